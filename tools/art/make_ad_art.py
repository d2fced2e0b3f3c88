#!/usr/bin/env python3
"""Writes the simulated ad network's advert pictures into assets/art/Ads/, in the style of
make_art.py (flat rounded shapes, soft rims, one highlight, saturated colours). The adverts
are for made-up games of ours."""
import math

from make_art import svg, write, rounded

BUBBLES = ["#FF5A7A", "#FFB020", "#5EDB7A", "#4DA3FF", "#B37BFF"]


def bubble(cx, cy, r, fill):
    return "\n".join([
        f'<circle cx="{cx}" cy="{cy + r * 0.08:.1f}" r="{r}" fill="#000000" fill-opacity="0.15"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>',
        f'<circle cx="{cx}" cy="{cy}" r="{r * 0.82:.1f}" fill="#FFFFFF" fill-opacity="0.12"/>',
        f'<ellipse cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.38:.1f}" rx="{r * 0.3:.1f}" '
        f'ry="{r * 0.17:.1f}" fill="#FFFFFF" fill-opacity="0.7" '
        f'transform="rotate(-35 {cx - r * 0.35:.1f} {cy - r * 0.38:.1f})"/>',
    ])


def video_picture():
    # "Bubble Garden": a garden bed under a sky full of bubbles, in a rounded frame.
    w = h = 640
    parts = [
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7FD3FF"/><stop offset="1" stop-color="#D9F4FF"/>'
        '</linearGradient></defs>',
        f'<rect x="0" y="0" width="{w}" height="{h}" rx="56" fill="url(#sky)"/>',
        f'<ellipse cx="{w / 2}" cy="{h - 20}" rx="{w * 0.62}" ry="150" fill="#5EDB7A"/>',
        f'<ellipse cx="{w / 2}" cy="{h + 10}" rx="{w * 0.7}" ry="130" fill="#23A84A"/>',
    ]
    for i in range(7):
        x = 70 + i * 84
        parts.append(f'<rect x="{x - 5}" y="{h - 170}" width="10" height="70" rx="5" fill="#137532"/>')
        parts.append(bubble(x, h - 180, 22, BUBBLES[i % len(BUBBLES)]))
    rows = [(150, 6, 44), (250, 5, 52), (360, 4, 58)]
    k = 0
    for y, n, r in rows:
        span = (n - 1) * r * 2.2
        for i in range(n):
            x = w / 2 - span / 2 + i * r * 2.2
            parts.append(bubble(round(x, 1), y + 10 * math.sin(i * 1.7), r, BUBBLES[k % len(BUBBLES)]))
            k += 1
    parts.append(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="52" fill="none" '
                 'stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="12"/>')
    return svg(w, h, "\n".join(parts))


def card_picture():
    # "Tile Trek": a winding path of square tiles towards a flag, on a warm card.
    w, h = 600, 600
    parts = [rounded(w, h, 56, "#FFF4D6", "#FFD27A", "#F2A900", False)]
    path = [(90, 480), (190, 470), (280, 420), (330, 340), (300, 260), (360, 190), (460, 170)]
    for i, (x, y) in enumerate(path):
        c = BUBBLES[i % len(BUBBLES)]
        parts.append(f'<rect x="{x - 38}" y="{y - 30}" width="76" height="76" rx="16" fill="#000000" fill-opacity="0.15"/>')
        parts.append(f'<rect x="{x - 38}" y="{y - 38}" width="76" height="76" rx="16" fill="{c}"/>')
        parts.append(f'<rect x="{x - 26}" y="{y - 28}" width="34" height="12" rx="6" fill="#FFFFFF" fill-opacity="0.55"/>')
    parts.append('<rect x="452" y="60" width="10" height="110" rx="5" fill="#8A5A2B"/>')
    parts.append('<path d="M462 64 L540 88 L462 112 Z" fill="#FF5A7A"/>')
    return svg(w, h, "\n".join(parts))


def main():
    write("Ads/AdvertVideo", video_picture())
    write("Ads/AdvertCard", card_picture())


if __name__ == "__main__":
    main()
