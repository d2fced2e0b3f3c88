#!/usr/bin/env python3
"""Writes the game's SVG pictures into assets/art/ (one file per picture, named by the path
the game loads it by). Run it after changing a style; the build rasterises every SVG there
with rsvg-convert into the build tree's assets/Resources/<name>.png.

One style for everything: flat shapes with rounded corners, a soft darker rim, one white
highlight, saturated colours on light pastel grounds, DejaVu Sans Bold for numbers.
"""
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
FONT = "DejaVu Sans"

GOLD = ("#FFD23F", "#F2A900", "#B86F00")      # face, rim, deep
GREEN = ("#5EDB7A", "#23A84A", "#137532")
COIN_VALUES = [1, 5, 25, 100, 500]
MONEY_VALUES = [1, 2, 5, 10, 50]
PRIZES = ["IPhone", "IPad", "EarPhone", "Mac", "SK", "Cheng", "YanYing", "ZhaZhiJi"]


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def write(name, text):
    path = os.path.join(ROOT, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def text(x, y, s, size, fill, stroke=None, weight="bold"):
    st = f' stroke="{stroke}" stroke-width="{size * 0.08:.1f}" paint-order="stroke"' if stroke else ""
    # y is the middle of the digits: the baseline sits 0.36 em below it (DejaVu's cap height
    # is 0.73 em).
    return (f'<text x="{x}" y="{y + size * 0.36:.1f}" font-family="{FONT}" font-weight="{weight}" '
            f'font-size="{size}" text-anchor="middle" fill="{fill}"{st}>{s}</text>')


def coin_body(label, colors, size=256, symbol=None):
    face, rim, deep = colors
    c = size / 2
    parts = [
        f'<circle cx="{c}" cy="{c + 6}" r="{c - 8}" fill="{deep}"/>',
        f'<circle cx="{c}" cy="{c}" r="{c - 8}" fill="{rim}"/>',
        f'<circle cx="{c}" cy="{c}" r="{c - 30}" fill="{face}"/>',
        f'<circle cx="{c}" cy="{c}" r="{c - 30}" fill="none" stroke="{deep}" '
        f'stroke-opacity="0.35" stroke-width="6"/>',
        f'<ellipse cx="{c - 40}" cy="{c - 58}" rx="34" ry="18" fill="#FFFFFF" '
        f'fill-opacity="0.55" transform="rotate(-30 {c - 40} {c - 58})"/>',
    ]
    if symbol:
        parts.append(text(c, c + 4, symbol, size * 0.5, deep))
    if label is not None:
        fs = size * (0.42 if len(label) <= 2 else 0.33 if len(label) == 3 else 0.27)
        parts.append(text(c, c + 4, label, fs, "#FFFFFF", stroke=deep))
    return "\n".join(parts)


def bill_body(label, size=256):
    face, rim, deep = GREEN
    return "\n".join([
        f'<rect x="14" y="54" width="{size - 28}" height="{size - 100}" rx="26" fill="{deep}"/>',
        f'<rect x="14" y="46" width="{size - 28}" height="{size - 100}" rx="26" fill="{rim}"/>',
        f'<rect x="34" y="64" width="{size - 68}" height="{size - 136}" rx="16" fill="{face}"/>',
        f'<circle cx="{size / 2}" cy="{size / 2 - 4}" r="46" fill="{rim}" fill-opacity="0.45"/>',
        f'<rect x="44" y="72" width="70" height="14" rx="7" fill="#FFFFFF" fill-opacity="0.5"/>',
        text(size / 2, size / 2 - 2, label, 64 if len(label) <= 3 else 52, "#FFFFFF", stroke=deep),
    ])


def background():
    # Stretched over the playfield's 48 x 12 m backdrop, whose foot stands on the floor behind
    # the tables (42.7 px a metre either way). The portrait camera sees about the middle
    # 20 m across and the lowest 7 m (rows 213..512 here); narrower phones see a little
    # higher, wider windows more of the sides. Sky, sun and clouds above soft hills that
    # meet the floor.
    w, h = 2048, 512
    hills = []
    for i, (y, col) in enumerate([(420, "#D4F2DE"), (448, "#C3EBD0"), (476, "#B4E3C3")]):
        hills.append(f'<path d="M0 {y} Q 300 {y - 46 + i * 12} 620 {y - 6} T 1240 {y - 16} '
                     f'T 2048 {y - 4} L 2048 {h} L 0 {h} Z" fill="{col}"/>')
    clouds = []
    for cx, cy, s in [(760, 300, 0.55), (1010, 250, 0.7), (1330, 330, 0.45), (420, 270, 0.8),
                      (1640, 260, 0.75)]:
        clouds.append(
            f'<g fill="#FFFFFF" fill-opacity="0.92" transform="translate({cx} {cy}) scale({s})">'
            '<ellipse cx="0" cy="0" rx="90" ry="40"/><ellipse cx="-60" cy="12" rx="56" ry="30"/>'
            '<ellipse cx="64" cy="14" rx="60" ry="28"/><ellipse cx="12" cy="-28" rx="54" ry="38"/>'
            '</g>')
    body = "\n".join([
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#7CC6FF"/><stop offset="0.45" stop-color="#BFE4FF"/>'
        '<stop offset="0.75" stop-color="#E6F4FF"/><stop offset="1" stop-color="#FFF3DC"/>'
        '</linearGradient></defs>',
        f'<rect width="{w}" height="{h}" fill="url(#sky)"/>',
        '<circle cx="1230" cy="300" r="40" fill="#FFF1A8"/>',
        '<circle cx="1230" cy="300" r="62" fill="#FFF1A8" fill-opacity="0.35"/>',
        *clouds, *hills,
    ])
    return svg(w, h, body)


def rounded(w, h, r, fill, rim, deep, highlight=True):
    parts = [
        f'<rect x="4" y="10" width="{w - 8}" height="{h - 14}" rx="{r}" fill="{deep}"/>',
        f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="{r}" fill="{rim}"/>',
        f'<rect x="12" y="12" width="{w - 24}" height="{h - 30}" rx="{r - 8}" fill="{fill}"/>',
    ]
    if highlight:
        parts.append(f'<rect x="{r}" y="18" width="{w - 2 * r}" height="{(h - 30) * 0.28:.0f}" '
                     f'rx="{(h - 30) * 0.14:.0f}" fill="#FFFFFF" fill-opacity="0.35"/>')
    return "\n".join(parts)


# ---- prize icons: generic objects, our own drawings ----

def prize_shape(kind):
    dark = "#3B3F58"
    if kind == "IPhone":
        return (f'<rect x="78" y="28" width="100" height="200" rx="22" fill="{dark}"/>'
                '<rect x="88" y="46" width="80" height="160" rx="10" fill="#7FD3FF"/>'
                '<rect x="112" y="34" width="32" height="6" rx="3" fill="#8A8FAF"/>'
                '<circle cx="128" cy="216" r="5" fill="#8A8FAF"/>')
    if kind == "IPad":
        return (f'<rect x="40" y="38" width="176" height="184" rx="20" fill="{dark}"/>'
                '<rect x="52" y="52" width="152" height="156" rx="8" fill="#A8E6A1"/>'
                '<circle cx="128" cy="215" r="4" fill="#8A8FAF"/>')
    if kind == "EarPhone":
        return (f'<path d="M58 150 C58 60 198 60 198 150" fill="none" stroke="{dark}" '
                'stroke-width="18" stroke-linecap="round"/>'
                '<rect x="40" y="134" width="44" height="76" rx="18" fill="#FF7A9C"/>'
                '<rect x="172" y="134" width="44" height="76" rx="18" fill="#FF7A9C"/>'
                '<rect x="52" y="146" width="12" height="40" rx="6" fill="#FFFFFF" fill-opacity="0.5"/>')
    if kind == "Mac":
        return (f'<rect x="50" y="52" width="156" height="110" rx="12" fill="{dark}"/>'
                '<rect x="62" y="64" width="132" height="86" rx="4" fill="#FFD166"/>'
                '<path d="M28 174 H228 L214 198 H42 Z" fill="#B8BDD6"/>'
                '<rect x="108" y="176" width="40" height="6" rx="3" fill="#8A8FAF"/>')
    if kind == "SK":
        return ('<rect x="92" y="26" width="72" height="34" rx="8" fill="#E04E6A"/>'
                '<rect x="76" y="58" width="104" height="166" rx="24" fill="#FFC2D1"/>'
                '<rect x="92" y="108" width="72" height="60" rx="10" fill="#FFFFFF" fill-opacity="0.8"/>'
                '<rect x="86" y="70" width="14" height="120" rx="7" fill="#FFFFFF" fill-opacity="0.45"/>')
    if kind == "Cheng":
        return ('<circle cx="128" cy="142" r="82" fill="#FF9F1C"/>'
                '<circle cx="128" cy="142" r="82" fill="none" stroke="#E07B00" stroke-width="6"/>'
                '<path d="M128 62 C120 40 134 28 150 26 C150 44 142 58 128 62 Z" fill="#3FBF5A"/>'
                '<ellipse cx="96" cy="110" rx="22" ry="14" fill="#FFFFFF" fill-opacity="0.5" '
                'transform="rotate(-35 96 110)"/>')
    if kind == "YanYing":
        cells = []
        colors = ["#FF8FB1", "#B28DFF", "#7FD3FF", "#FFD166", "#7BE0A5", "#FF9F7A"]
        for i, col in enumerate(colors):
            x = 58 + (i % 3) * 50
            y = 88 + (i // 3) * 56
            cells.append(f'<circle cx="{x + 20}" cy="{y + 22}" r="20" fill="{col}"/>')
        return (f'<rect x="32" y="64" width="192" height="140" rx="22" fill="{dark}"/>'
                '<rect x="42" y="74" width="172" height="120" rx="14" fill="#F5F0FF"/>' + "".join(cells))
    if kind == "ZhaZhiJi":
        return ('<path d="M78 58 H178 L166 176 H90 Z" fill="#CDEBFF" stroke="#3B3F58" stroke-width="8" '
                'stroke-linejoin="round"/>'
                '<path d="M88 110 H168 L162 170 H94 Z" fill="#FF7A59"/>'
                '<rect x="68" y="36" width="120" height="26" rx="10" fill="#3B3F58"/>'
                '<rect x="70" y="176" width="116" height="50" rx="14" fill="#5A6CF0"/>'
                '<circle cx="128" cy="201" r="10" fill="#FFFFFF"/>')
    raise ValueError(kind)


def prize_icon(kind):
    body = ('<circle cx="128" cy="128" r="122" fill="#FFF6D6"/>'
            '<circle cx="128" cy="128" r="122" fill="none" stroke="#FFC94D" stroke-width="8"/>'
            + prize_shape(kind))
    return svg(256, 256, body)


def prize_fragment(kind):
    # A puzzle piece holding the prize: the piece's shape clips the drawing.
    piece = ("M40 60 H100 C100 30 156 30 156 60 H216 V120 C246 120 246 176 216 176 V236 H40 "
             "V176 C70 176 70 120 40 120 Z")
    body = (f'<defs><clipPath id="p"><path d="{piece}"/></clipPath></defs>'
            f'<path d="{piece}" fill="#8C5CF0" transform="translate(0 6)"/>'
            f'<path d="{piece}" fill="#B38CFF"/>'
            f'<g clip-path="url(#p)"><rect x="40" y="30" width="200" height="210" fill="#EFE6FF"/>'
            f'<g transform="translate(26 28) scale(0.8)">{prize_shape(kind)}</g></g>'
            f'<path d="{piece}" fill="none" stroke="#6A3FD0" stroke-width="8" stroke-linejoin="round"/>')
    return svg(256, 256, body)


# ---- the HUD: side-button icons, the bird, the fever frames ----

NAVY = "#2E3A59"


def icon(body, size=128):
    return svg(size, size, body)


def title_blocks():
    # A stack of blocks tipping over, one already falling, a ball flying in.
    blocks = [(120, 196, "#FF5A7A", 0), (200, 196, "#4FA8FF", 0), (280, 196, "#7BD65B", 0),
              (160, 116, "#FFB52E", -6), (240, 112, "#A36BFF", 8), (206, 34, "#FF8A3D", 24),
              (330, 64, "#4FD6C8", 38)]
    parts = ['<ellipse cx="210" cy="286" rx="190" ry="12" fill="#2E3A59" fill-opacity="0.18"/>']
    for x, y, col, rot in blocks:
        parts.append(f'<g transform="rotate({rot} {x + 38} {y + 38})">'
                     f'<rect x="{x}" y="{y + 6}" width="76" height="76" rx="14" fill="{NAVY}" '
                     f'fill-opacity="0.35"/>'
                     f'<rect x="{x}" y="{y}" width="76" height="76" rx="14" fill="{col}" '
                     f'stroke="{NAVY}" stroke-width="5"/>'
                     f'<rect x="{x + 12}" y="{y + 10}" width="30" height="12" rx="6" '
                     f'fill="#FFFFFF" fill-opacity="0.5"/></g>')
    parts.append(f'<circle cx="58" cy="96" r="30" fill="{NAVY}"/>'
                 '<circle cx="48" cy="86" r="9" fill="#FFFFFF" fill-opacity="0.6"/>'
                 '<path d="M6 120 L26 108 M0 96 L22 96 M6 72 L26 84" stroke="#FFFFFF" '
                 'stroke-width="6" stroke-linecap="round"/>')
    return svg(420, 300, "\n".join(parts))


def ball_icon():
    return icon(f'<circle cx="64" cy="68" r="50" fill="{NAVY}"/>'
                '<circle cx="64" cy="64" r="50" fill="#3F4E78"/>'
                '<circle cx="46" cy="44" r="14" fill="#FFFFFF" fill-opacity="0.55"/>')


def wheel_icon():
    cols = ["#FF5A7A", "#FFD23F", "#4FA8FF", "#7BD65B", "#A36BFF", "#FF8A3D"]
    parts = [f'<circle cx="64" cy="66" r="56" fill="{NAVY}"/>']
    for i, col in enumerate(cols):
        a0, a1 = math.radians(i * 60 - 90), math.radians((i + 1) * 60 - 90)
        x0, y0 = 64 + 50 * math.cos(a0), 64 + 50 * math.sin(a0)
        x1, y1 = 64 + 50 * math.cos(a1), 64 + 50 * math.sin(a1)
        parts.append(f'<path d="M64 64 L{x0:.1f} {y0:.1f} A50 50 0 0 1 {x1:.1f} {y1:.1f} Z" '
                     f'fill="{col}"/>')
    parts.append('<circle cx="64" cy="64" r="12" fill="#FFFFFF" stroke="#2E3A59" stroke-width="4"/>'
                 '<path d="M52 4 H76 L64 24 Z" fill="#FFFFFF" stroke="#2E3A59" stroke-width="4" '
                 'stroke-linejoin="round"/>')
    return icon("".join(parts))


def scratch_icon():
    return icon(f'<rect x="10" y="22" width="108" height="88" rx="14" fill="{NAVY}"/>'
                '<rect x="10" y="18" width="108" height="88" rx="14" fill="#FFD23F"/>'
                '<rect x="22" y="32" width="84" height="60" rx="8" fill="#C9CED9"/>'
                '<path d="M30 76 Q50 50 66 70 T100 48" stroke="#FFFFFF" stroke-width="10" '
                'fill="none" stroke-linecap="round"/>'
                '<circle cx="92" cy="80" r="14" fill="#F2A900" stroke="#B86F00" stroke-width="4"/>')


def redeem_icon():
    return icon(f'<rect x="12" y="40" width="104" height="72" rx="14" fill="{NAVY}"/>'
                '<rect x="12" y="34" width="104" height="72" rx="14" fill="#23A84A"/>'
                '<rect x="22" y="44" width="84" height="52" rx="8" fill="#5EDB7A"/>'
                '<circle cx="64" cy="70" r="16" fill="#23A84A"/>'
                '<path d="M64 60 V80 M58 64 H68 M58 76 H70" stroke="#FFFFFF" stroke-width="4" '
                'stroke-linecap="round"/>'
                '<path d="M40 34 L64 12 L88 34" fill="none" stroke="#FFD23F" stroke-width="8" '
                'stroke-linecap="round" stroke-linejoin="round"/>')


def store_icon():
    return icon(f'<path d="M20 44 H108 L100 118 H28 Z" fill="{NAVY}" transform="translate(0 4)"/>'
                '<path d="M20 44 H108 L100 118 H28 Z" fill="#FF6FA8" stroke="#6E1A3D" '
                'stroke-width="5" stroke-linejoin="round"/>'
                '<path d="M44 56 V36 C44 12 84 12 84 36 V56" fill="none" stroke="#6E1A3D" '
                'stroke-width="7" stroke-linecap="round"/>'
                '<path d="M64 66 L70 80 L85 81 L73 90 L77 105 L64 96 L51 105 L55 90 L43 81 '
                'L58 80 Z" fill="#FFD23F"/>')


def gift_icon():
    return icon(f'<rect x="16" y="52" width="96" height="66" rx="10" fill="{NAVY}"/>'
                '<rect x="16" y="48" width="96" height="66" rx="10" fill="#A36BFF"/>'
                '<rect x="10" y="34" width="108" height="26" rx="8" fill="#C39BFF" '
                'stroke="#3A1F73" stroke-width="4"/>'
                '<rect x="56" y="34" width="16" height="80" fill="#FFD23F"/>'
                '<path d="M64 34 C40 6 22 30 64 34 C106 30 88 6 64 34 Z" fill="#FFD23F" '
                'stroke="#B86F00" stroke-width="4"/>')


def bomb_icon():
    return icon(f'<circle cx="58" cy="74" r="44" fill="{NAVY}"/>'
                '<circle cx="44" cy="60" r="12" fill="#FFFFFF" fill-opacity="0.45"/>'
                '<rect x="76" y="20" width="22" height="24" rx="6" fill="#5A6687" '
                'transform="rotate(40 87 32)"/>'
                '<path d="M96 22 Q104 8 116 12" stroke="#B86F00" stroke-width="5" fill="none"/>'
                '<circle cx="116" cy="12" r="9" fill="#FFD23F"/><circle cx="116" cy="12" r="4" '
                'fill="#FF5A3A"/>')


def hand_icon():
    return icon('<path d="M52 18 C52 8 68 8 68 18 V62 L70 50 C72 42 86 42 86 52 V66 L88 58 '
                'C90 50 104 50 104 60 V92 C104 112 90 122 72 122 H62 C48 122 40 114 32 100 '
                'L18 74 C14 66 24 58 32 64 L52 84 Z" fill="#FFE0C2" stroke="#2E3A59" '
                'stroke-width="6" stroke-linejoin="round"/>')


def bird_frame(i):
    # A round bird carrying a gift, wings at four positions of a flap.
    wing = [-40, -10, 20, -10][i]
    bob = [0, 2, 4, 2][i]
    body = "\n".join([
        f'<g transform="translate(0 {bob})">',
        '<rect x="70" y="96" width="52" height="44" rx="8" fill="#FF6FA8" stroke="#2E3A59" '
        'stroke-width="5"/>',
        '<rect x="90" y="96" width="12" height="44" fill="#FFD23F"/>',
        '<path d="M96 96 V80" stroke="#2E3A59" stroke-width="4"/>',
        '<ellipse cx="100" cy="66" rx="48" ry="38" fill="#FFD23F" stroke="#2E3A59" '
        'stroke-width="6"/>',
        '<ellipse cx="88" cy="78" rx="24" ry="14" fill="#FFF1A8"/>',
        '<circle cx="128" cy="56" r="9" fill="#FFFFFF" stroke="#2E3A59" stroke-width="3"/>',
        '<circle cx="131" cy="56" r="4" fill="#2E3A59"/>',
        '<path d="M144 64 L170 70 L144 78 Z" fill="#FF8A3D" stroke="#2E3A59" stroke-width="4" '
        'stroke-linejoin="round"/>',
        '<path d="M56 56 L20 50 L36 66 L18 74 L56 72 Z" fill="#FFB52E" stroke="#2E3A59" '
        'stroke-width="4" stroke-linejoin="round"/>',
        f'<g transform="rotate({wing} 96 54)"><path d="M96 54 C80 10 56 6 50 14 C64 24 72 40 84 58 Z" '
        'fill="#FFB52E" stroke="#2E3A59" stroke-width="5" stroke-linejoin="round"/></g>',
        '</g>'])
    return svg(200, 150, body)


def fever_flames(i):
    # Flames along the bottom edge of the screen, six frames of one flicker.
    w, h = 720, 260
    parts = ['<defs><linearGradient id="f" x1="0" y1="1" x2="0" y2="0">'
             '<stop offset="0" stop-color="#FF3D00" stop-opacity="0.95"/>'
             '<stop offset="0.55" stop-color="#FF9F1C" stop-opacity="0.75"/>'
             '<stop offset="1" stop-color="#FFE066" stop-opacity="0"/></linearGradient></defs>']
    d = [f"M0 {h}"]
    n = 14
    for k in range(n + 1):
        x = k * w / n
        peak = 120 + 70 * (0.5 + 0.5 * math.sin(k * 1.7 + i * 1.05)) + 30 * math.sin(k * 0.6 + i)
        d.append(f"Q {x - w / n / 2:.0f} {h - peak * 0.4:.0f} {x:.0f} {h - peak:.0f}")
    d.append(f"L {w} {h} Z")
    parts.append(f'<path d="{" ".join(d)}" fill="url(#f)"/>')
    return svg(w, h, "".join(parts))


def fever_rays(i):
    # A sunburst behind the fever banner, turning a little from frame to frame.
    parts = ['<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF1A8" stop-opacity="0.9"/>'
             '<stop offset="1" stop-color="#FFB52E" stop-opacity="0"/></radialGradient></defs>']
    for k in range(12):
        a = math.radians(k * 30 + i * 5)
        b = math.radians(k * 30 + i * 5 + 12)
        parts.append(f'<path d="M256 256 L{256 + 250 * math.cos(a):.0f} {256 + 250 * math.sin(a):.0f} '
                     f'L{256 + 250 * math.cos(b):.0f} {256 + 250 * math.sin(b):.0f} Z" fill="url(#g)"/>')
    parts.append('<circle cx="256" cy="256" r="90" fill="url(#g)"/>')
    return svg(512, 512, "".join(parts))


def glow():
    return svg(256, 128, '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFFFFF"/>'
               '<stop offset="0.4" stop-color="#FFD23F" stop-opacity="0.8"/>'
               '<stop offset="1" stop-color="#FF5A3A" stop-opacity="0"/></radialGradient></defs>'
               '<ellipse cx="128" cy="64" rx="126" ry="62" fill="url(#g)"/>')


def write_hud():
    write("UI/TitleBlocks", title_blocks())
    write("UI/Ball", ball_icon())
    write("UI/TurnTable", wheel_icon())
    write("UI/Scratch", scratch_icon())
    write("UI/Redeem", redeem_icon())
    write("UI/Store", store_icon())
    write("UI/WebBox", gift_icon())
    write("UI/Skill", bomb_icon())
    write("UI/Hand", hand_icon())
    write("UI/Glow", glow())
    for i in range(4):
        write(f"Niao/niao_{i}", bird_frame(i))
    for i in range(6):
        write(f"UI/FeverFlame_{i}", fever_flames(i))
        write(f"UI/FeverRays_{i}", fever_rays(i))

# ---- obstacle faces: each covers one face of a block (the box maps the picture on all six) ----

TNT = ("#F0362F", "#B3141B", "#5A0A0E")       # face, rim, deep
WOOD = ("#F2C27B", "#C98B45", "#7A4A1C")


def tnt_face(size=256):
    face, rim, deep = TNT
    stripes = []
    for i in range(-2, 12):
        x = i * 36
        stripes.append(f'<path d="M{x} 0 L{x + 18} 0 L{x - 18} 52 L{x - 36} 52 Z" fill="#1E1E24"/>')
    band = (f'<clipPath id="band"><rect width="{size - 48}" height="52"/></clipPath>'
            f'<g transform="translate(24 {size - 70})" clip-path="url(#band)">'
            f'<rect width="{size}" height="52" fill="#FFD21F"/>{"".join(stripes)}</g>')
    return svg(size, size, "\n".join([
        f'<rect width="{size}" height="{size}" fill="{deep}"/>',
        f'<rect x="10" y="10" width="{size - 20}" height="{size - 20}" rx="18" fill="{rim}"/>',
        f'<rect x="24" y="24" width="{size - 48}" height="{size - 48}" rx="12" fill="{face}"/>',
        band,
        f'<rect x="24" y="{size - 70}" width="{size - 48}" height="52" fill="none" '
        f'stroke="{deep}" stroke-width="4"/>',
        text(size / 2, 92, "TNT", 88, "#FFFFFF", stroke=deep),
        # a fuse on top of the letters
        f'<path d="M{size / 2} 30 q 18 -6 30 8" fill="none" stroke="#1E1E24" stroke-width="7" '
        f'stroke-linecap="round"/>',
        f'<circle cx="{size / 2 + 32}" cy="40" r="9" fill="#FFD21F"/>',
    ]))


def splinter_face(size=256):
    face, rim, deep = WOOD
    planks = []
    for i in range(4):
        y = 14 + i * 58
        planks.append(f'<rect x="14" y="{y}" width="{size - 28}" height="52" rx="8" fill="{face}"/>')
        for k in range(3):  # grain
            gy = y + 12 + k * 14
            planks.append(f'<path d="M26 {gy} q 60 -6 110 0 t 96 2" fill="none" stroke="{rim}" '
                          f'stroke-width="3" stroke-opacity="0.7"/>')
        for nx in (30, size - 30):
            planks.append(f'<circle cx="{nx}" cy="{y + 26}" r="5" fill="{deep}"/>')
    crack = (f'<path d="M60 0 L92 62 L70 96 L118 150 L98 188 L142 256" fill="none" '
             f'stroke="{deep}" stroke-width="9" stroke-linejoin="round"/>'
             f'<path d="M118 150 L170 132 L196 160" fill="none" stroke="{deep}" stroke-width="6" '
             f'stroke-linejoin="round"/>')
    return svg(size, size, "\n".join([
        f'<rect width="{size}" height="{size}" fill="{deep}"/>',
        f'<rect x="6" y="6" width="{size - 12}" height="{size - 12}" rx="10" fill="{rim}"/>',
        *planks, crack,
    ]))


def random_reward_face(size=256):
    c = size / 2
    sparkles = []
    for x, y, r in [(52, 62, 14), (204, 70, 10), (196, 196, 13), (60, 190, 9)]:
        sparkles.append(f'<path d="M{x} {y - r} L{x + r * 0.3} {y - r * 0.3} L{x + r} {y} '
                        f'L{x + r * 0.3} {y + r * 0.3} L{x} {y + r} L{x - r * 0.3} {y + r * 0.3} '
                        f'L{x - r} {y} L{x - r * 0.3} {y - r * 0.3} Z" fill="#FFFFFF"/>')
    return svg(size, size, "\n".join([
        f'<circle cx="{c}" cy="{c}" r="{c}" fill="#7A1FD1"/>',
        f'<circle cx="{c}" cy="{c}" r="{c - 14}" fill="#FFD23F"/>',
        f'<circle cx="{c}" cy="{c}" r="{c - 26}" fill="#B04DFF"/>',
        *sparkles,
        text(c, c + 6, "?", 150, "#FFFFFF", stroke="#5A0FA0"),
    ]))


def main():
    write("UI/jinbi", svg(256, 256, coin_body(None, GOLD, symbol="$")))
    write("UI/lvbi", svg(256, 256, bill_body("$")))
    for v in COIN_VALUES:
        write(f"CoinSkin/jinbi_{v}", svg(256, 256, coin_body(str(v), GOLD)))
    for v in MONEY_VALUES:
        write(f"MoneySkin/lvbi_{v}", svg(256, 256, bill_body(f"${v}")))
    write("Map/Map0", background())
    write("UI/Button", svg(360, 120, rounded(360, 120, 44, "#FFB020", "#FF8A00", "#D96500")))
    write("UI/ButtonGreen", svg(360, 120, rounded(360, 120, 44, "#5EDB7A", "#23A84A", "#137532")))
    write("UI/Panel", svg(512, 512, rounded(512, 512, 48, "#FFFFFF", "#FFE3A3", "#F2B544", False)))
    write("Obstacle/tnt", tnt_face())
    write("Obstacle/splinter", splinter_face())
    write("Obstacle/RandomReward", random_reward_face())
    for kind in PRIZES:
        write(f"UIPhoneFragment/{kind}", prize_icon(kind))
        write(f"UIPhoneFragment/{kind}_1", prize_fragment(kind))
    write_hud()
    return 0


if __name__ == "__main__":
    sys.exit(main())
