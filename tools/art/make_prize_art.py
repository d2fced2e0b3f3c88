#!/usr/bin/env python3
"""Writes the prize screens' pictures into assets/art/, in the style of make_art.py: the
seven day pictures of the daily bonus (DailyBonusTexture/Day1 ... Day7, the names the
configuration's signin_reward_lits uses), the signed mark, the floating bubble of the prize
board and its burst frames, the turning light behind a won fragment, and the gift artwork of
the redeem screen."""
import math

from make_art import svg, write, text, coin_body, bill_body, GOLD, GREEN, NAVY


def coin_pile(n):
    # n coins stacked in a small heap.
    parts = []
    spots = [(128, 150), (84, 170), (172, 170), (106, 120), (150, 120), (128, 92), (62, 190),
             (194, 190)][:n]
    for x, y in sorted(spots, key=lambda p: p[1]):
        parts.append(f'<g transform="translate({x - 56} {y - 56}) scale(0.4375)">'
                     f'{coin_body(None, GOLD, symbol="$")}</g>')
    return "\n".join(parts)


def bill_stack(n):
    parts = []
    for i in range(n):
        dx, dy = -18 + 18 * i, 40 - 22 * i
        parts.append(f'<g transform="translate({30 + dx} {40 + dy}) scale(0.76) rotate({-8 + 8 * i} 128 128)">'
                     f'{bill_body("$")}</g>')
    return "\n".join(parts)


def puzzle():
    piece = ("M56 76 H106 C106 48 150 48 150 76 H200 V126 C228 126 228 170 200 170 V220 H56 "
             "V170 C84 170 84 126 56 126 Z")
    return (f'<path d="{piece}" fill="#6A3FD0" transform="translate(0 8)"/>'
            f'<path d="{piece}" fill="#B38CFF" stroke="#6A3FD0" stroke-width="8" '
            'stroke-linejoin="round"/>'
            + text(128, 148, "?", 84, "#FFFFFF", stroke="#6A3FD0"))


def money_bag():
    face, rim, deep = GREEN
    return (f'<path d="M92 78 C60 110 40 150 44 186 C48 222 84 236 128 236 C172 236 208 222 212 186 '
            f'C216 150 196 110 164 78 Z" fill="{deep}"/>'
            f'<path d="M92 72 C60 104 40 144 44 180 C48 216 84 228 128 228 C172 228 208 216 212 180 '
            f'C216 144 196 104 164 72 Z" fill="{rim}"/>'
            f'<path d="M100 86 C76 112 62 146 66 176 C70 204 96 212 128 212 C160 212 186 204 190 176 '
            f'C194 146 180 112 156 86 Z" fill="{face}"/>'
            f'<path d="M96 44 L160 44 L148 76 H108 Z" fill="{rim}" stroke="{deep}" stroke-width="6" '
            'stroke-linejoin="round"/>'
            f'<rect x="98" y="68" width="60" height="16" rx="8" fill="#FFD23F" stroke="#B86F00" '
            'stroke-width="4"/>'
            + text(128, 158, "$", 76, "#FFFFFF", stroke=deep))


def day_picture(day):
    # The day's reward, drawn on a round ground: coins, bills, the puzzle, the big bag.
    ground = ('<circle cx="128" cy="132" r="116" fill="#FFF1C9"/>'
              '<circle cx="128" cy="132" r="116" fill="none" stroke="#FFC94D" stroke-width="6"/>')
    body = {1: coin_pile(3), 2: bill_stack(1), 3: coin_pile(5), 4: puzzle(), 5: bill_stack(2),
            6: coin_pile(8), 7: money_bag()}[day]
    return svg(256, 256, ground + body)


def signed_mark():
    return svg(128, 128, '<circle cx="64" cy="68" r="56" fill="#137532"/>'
                         '<circle cx="64" cy="62" r="56" fill="#23A84A"/>'
                         '<circle cx="64" cy="62" r="46" fill="#5EDB7A"/>'
                         '<path d="M38 62 L56 82 L92 42" fill="none" stroke="#FFFFFF" '
                         'stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>')


def bubble():
    # A soap bubble: a light rim, a faint fill and two highlights; the prize shows through.
    return svg(256, 256, '<defs><radialGradient id="b" cx="0.5" cy="0.5" r="0.5">'
                         '<stop offset="0.6" stop-color="#FFFFFF" stop-opacity="0.15"/>'
                         '<stop offset="0.92" stop-color="#9FE3FF" stop-opacity="0.55"/>'
                         '<stop offset="1" stop-color="#5AB8FF" stop-opacity="0.9"/>'
                         '</radialGradient></defs>'
                         '<circle cx="128" cy="128" r="120" fill="url(#b)"/>'
                         '<circle cx="128" cy="128" r="118" fill="none" stroke="#FFFFFF" '
                         'stroke-opacity="0.9" stroke-width="5"/>'
                         '<path d="M62 84 A78 78 0 0 1 112 48" fill="none" stroke="#FFFFFF" '
                         'stroke-width="12" stroke-linecap="round"/>'
                         '<circle cx="182" cy="186" r="9" fill="#FFFFFF" fill-opacity="0.8"/>')


def bubble_burst(i, frames=6):
    # Droplets flying apart from a fading ring.
    t = (i + 1) / frames
    parts = []
    ring = 60 + 70 * t
    parts.append(f'<circle cx="128" cy="128" r="{ring:.0f}" fill="none" stroke="#9FE3FF" '
                 f'stroke-opacity="{max(0.0, 0.9 - t):.2f}" stroke-width="{14 * (1 - t) + 2:.0f}"/>')
    for k in range(10):
        a = k * 2 * math.pi / 10 + 0.3
        r = 50 + 70 * t
        x, y = 128 + r * math.cos(a), 128 + r * math.sin(a)
        parts.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{12 * (1 - t) + 3:.0f}" fill="#FFFFFF" '
                     f'fill-opacity="{1 - 0.7 * t:.2f}" stroke="#5AB8FF" stroke-width="3"/>')
    return svg(256, 256, "\n".join(parts))


def light():
    # The light behind a won fragment: soft rays on a glow, turned while the pop-up shows.
    s, c = 512, 256
    rays = []
    for i in range(12):
        a0 = i * 2 * math.pi / 12
        a1 = a0 + math.pi / 14
        rays.append(f'<polygon points="{c},{c} {c + 250 * math.cos(a0):.1f},{c + 250 * math.sin(a0):.1f} '
                    f'{c + 250 * math.cos(a1):.1f},{c + 250 * math.sin(a1):.1f}" fill="#FFF2A8" '
                    'fill-opacity="0.7"/>')
    return svg(s, s, '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF"/>'
                     '<stop offset="1" stop-color="#FFE066" stop-opacity="0"/></radialGradient></defs>'
                     + "".join(rays) + f'<circle cx="{c}" cy="{c}" r="150" fill="url(#g)"/>')


def gift_card(top, bottom, mark):
    # A gift card: a rounded card with a ribbon and the card's mark.
    w, h = 320, 200
    return svg(w, h, f'<rect x="8" y="16" width="304" height="176" rx="24" fill="{NAVY}"/>'
                     f'<rect x="8" y="8" width="304" height="176" rx="24" fill="{bottom}"/>'
                     f'<rect x="8" y="8" width="304" height="84" rx="24" fill="{top}"/>'
                     f'<rect x="8" y="60" width="304" height="32" fill="{top}"/>'
                     '<rect x="220" y="8" width="26" height="176" fill="#FFD23F"/>'
                     '<path d="M233 60 C206 24 186 52 233 60 C280 52 260 24 233 60 Z" fill="#FFD23F" '
                     'stroke="#B86F00" stroke-width="4"/>'
                     + text(110, 112, mark, 68, "#FFFFFF", stroke=NAVY))


def video_icon():
    # The get button's icon when the reward comes after a video: a play sign on a screen.
    return svg(96, 96, f'<rect x="6" y="14" width="84" height="70" rx="16" fill="{NAVY}"/>'
                       '<rect x="6" y="10" width="84" height="70" rx="16" fill="#FFFFFF"/>'
                       '<path d="M38 28 L66 45 L38 62 Z" fill="#FF6FA8" stroke="#6E1A3D" '
                       'stroke-width="4" stroke-linejoin="round"/>')


def main():
    for day in range(1, 8):
        write(f"DailyBonusTexture/Day{day}", day_picture(day))
    write("UI/Signed", signed_mark())
    write("UI/Bubble", bubble())
    for i in range(6):
        write(f"UI/BubbleBurst_{i}", bubble_burst(i))
    write("UI/Light", light())
    write("UI/VideoIcon", video_icon())
    write("UI/GiftCoins", gift_card("#FFB52E", "#FF8A3D", "$"))
    write("UI/GiftCash", gift_card("#4FA8FF", "#2C73C4", "$"))
    write("UI/GiftMoney", gift_card("#5BD65B", "#2F9A3C", "$"))


if __name__ == "__main__":
    main()
