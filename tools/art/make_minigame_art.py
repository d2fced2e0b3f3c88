#!/usr/bin/env python3
"""Writes the mini-games' pictures into assets/art/, in the style of make_art.py: the 114
scratch-card symbols (png_match/scratch_image (1) ... (114)), the scratch cover and its dark
no-card twin, the card's ground, the prize wheel's dial and pointer and the title banners of
the offers.

A symbol is one of 19 shapes in one of 6 colours, so any two differ in shape or in colour and
can be told apart at a glance on a phone; each sits on a white disc with a dark rim so that it
reads on the card's light cells.
"""
import math

from make_art import svg, write, text

# Six hues far apart (face, rim).
COLOURS = [
    ("#FF4D5E", "#B3182B"),  # red
    ("#FF9A2E", "#B85A00"),  # orange
    ("#FFD23F", "#B88A00"),  # yellow
    ("#3FCB6A", "#137532"),  # green
    ("#3F8CFF", "#1A4FB0"),  # blue
    ("#A865F0", "#5E2AA0"),  # purple
]


def poly(points, face, rim):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<polygon points="{pts}" fill="{face}" stroke="{rim}" stroke-width="7" '
            'stroke-linejoin="round"/>')


def regular(n, r, rot=-90.0, cx=80.0, cy=82.0):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)),
             cy + r * math.sin(math.radians(rot + i * 360 / n))) for i in range(n)]


def star(n, r_out, r_in, cx=80.0, cy=84.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def shape(kind, face, rim):
    st = f'fill="{face}" stroke="{rim}" stroke-width="7" stroke-linejoin="round"'
    if kind == "circle":
        return f'<circle cx="80" cy="82" r="46" {st}/>'
    if kind == "square":
        return f'<rect x="36" y="38" width="88" height="88" rx="16" {st}/>'
    if kind == "triangle":
        return poly(regular(3, 56, cy=92), face, rim)
    if kind == "diamond":
        return poly([(80, 26), (128, 82), (80, 138), (32, 82)], face, rim)
    if kind == "star":
        return poly(star(5, 58, 24), face, rim)
    if kind == "heart":
        return (f'<path d="M80 136 C20 96 24 40 56 38 C70 37 78 48 80 56 C82 48 90 37 104 38 '
                f'C136 40 140 96 80 136 Z" {st}/>')
    if kind == "hexagon":
        return poly(regular(6, 52, rot=0), face, rim)
    if kind == "plus":
        return (f'<path d="M64 30 H96 V66 H132 V98 H96 V134 H64 V98 H28 V66 H64 Z" {st}/>')
    if kind == "moon":
        return (f'<path d="M100 34 A50 50 0 1 0 116 118 A40 40 0 1 1 100 34 Z" {st}/>')
    if kind == "sparkle":
        return poly(star(4, 60, 16), face, rim)
    if kind == "ring":
        return (f'<circle cx="80" cy="82" r="42" fill="none" stroke="{rim}" stroke-width="30"/>'
                f'<circle cx="80" cy="82" r="42" fill="none" stroke="{face}" stroke-width="18"/>')
    if kind == "arrow":
        return poly([(80, 24), (132, 80), (100, 80), (100, 136), (60, 136), (60, 80), (28, 80)],
                    face, rim)
    if kind == "drop":
        return f'<path d="M80 22 C108 62 126 84 126 102 A46 42 0 0 1 34 102 C34 84 52 62 80 22 Z" {st}/>'
    if kind == "bolt":
        return poly([(94, 20), (40, 92), (76, 92), (62, 144), (122, 66), (86, 66), (104, 20)],
                    face, rim)
    if kind == "clover":
        return (f'<rect x="74" y="96" width="12" height="46" rx="6" fill="{rim}"/>'
                f'<circle cx="80" cy="50" r="26" {st}/><circle cx="52" cy="92" r="26" {st}/>'
                f'<circle cx="108" cy="92" r="26" {st}/><circle cx="80" cy="80" r="14" fill="{face}"/>')
    if kind == "flower":
        petals = "".join(f'<circle cx="{80 + 32 * math.cos(math.radians(-90 + i * 72)):.1f}" '
                         f'cy="{82 + 32 * math.sin(math.radians(-90 + i * 72)):.1f}" r="22" {st}/>'
                         for i in range(5))
        return petals + '<circle cx="80" cy="82" r="18" fill="#FFFFFF" stroke="#3B3F58" stroke-width="5"/>'
    if kind == "cherry":
        return (f'<path d="M56 104 Q66 60 100 30 M104 104 Q100 60 100 30" fill="none" '
                f'stroke="#3B7A2A" stroke-width="7" stroke-linecap="round"/>'
                f'<circle cx="52" cy="110" r="26" {st}/><circle cx="108" cy="110" r="26" {st}/>')
    if kind == "crown":
        return poly([(28, 126), (28, 54), (56, 84), (80, 36), (104, 84), (132, 54), (132, 126)],
                    face, rim)
    if kind == "leaf":
        return (f'<path d="M36 128 C30 70 70 30 130 30 C132 90 96 132 36 128 Z" {st}/>'
                f'<path d="M40 124 L110 52" stroke="{rim}" stroke-width="6" stroke-linecap="round"/>')
    raise ValueError(kind)


SHAPES = ["circle", "square", "triangle", "diamond", "star", "heart", "hexagon", "plus", "moon",
          "sparkle", "ring", "arrow", "drop", "bolt", "clover", "flower", "cherry", "crown",
          "leaf"]
assert len(SHAPES) * len(COLOURS) == 114


def symbol(index):
    """Symbol `index` (0 ... 113): shapes change fastest, so neighbours differ in shape."""
    kind = SHAPES[index % len(SHAPES)]
    face, rim = COLOURS[index // len(SHAPES)]
    return svg(160, 160, "\n".join([
        shape(kind, face, rim),
        '<ellipse cx="62" cy="58" rx="14" ry="8" fill="#FFFFFF" fill-opacity="0.5" '
        'transform="rotate(-30 62 58)"/>',
    ]))


def cover(dark):
    """The scratch-off cover of the 3 x 3 grid: silver foil with coins and a call to scratch;
    the dark twin says that no card is left."""
    w = h = 512
    ground = ("#3B3F58", "#23263A") if dark else ("#C9CED9", "#A7AEBF")
    parts = [f'<rect x="0" y="0" width="{w}" height="{h}" rx="36" fill="{ground[1]}"/>',
             f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="30" fill="{ground[0]}"/>']
    for i in range(-8, 9):  # foil stripes
        x = 64 * i
        parts.append(f'<path d="M{x} 512 L{x + 512} 0" stroke="#FFFFFF" stroke-opacity="0.12" '
                     'stroke-width="22"/>')
    if dark:
        parts.append(text(256, 230, "NO CARDS", 64, "#FFFFFF"))
        parts.append(text(256, 310, "LEFT", 64, "#FFFFFF"))
    else:
        for cx, cy in [(110, 120), (400, 110), (120, 400), (392, 396)]:
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="34" fill="#F2A900"/>'
                         f'<circle cx="{cx}" cy="{cy - 3}" r="30" fill="#FFD23F"/>'
                         f'<text x="{cx}" y="{cy + 10}" font-family="DejaVu Sans" font-weight="bold" '
                         f'font-size="32" text-anchor="middle" fill="#B86F00">$</text>')
        parts.append(text(256, 230, "SCRATCH", 70, "#FFFFFF", stroke="#7A8196"))
        parts.append(text(256, 312, "HERE!", 70, "#FFFFFF", stroke="#7A8196"))
    return svg(w, h, "\n".join(parts))


def card_ground():
    """The card under the cover: a gold frame around nine light cells."""
    w = h = 512
    parts = ['<rect x="0" y="6" width="512" height="506" rx="36" fill="#B86F00"/>',
             '<rect x="0" y="0" width="512" height="506" rx="36" fill="#FFD23F"/>',
             '<rect x="18" y="18" width="476" height="470" rx="24" fill="#FFF6DA"/>']
    for r in range(3):
        for c in range(3):
            parts.append(f'<rect x="{30 + c * 152}" y="{30 + r * 150}" width="140" height="140" '
                         'rx="18" fill="#FFFFFF" stroke="#F2D48A" stroke-width="4"/>')
    return svg(w, h, "\n".join(parts))


SECTOR_COLOURS = ["#FF5A7A", "#FFD23F", "#4FA8FF", "#7BD65B", "#A36BFF", "#FF8A3D", "#3FD0C9",
                  "#FF7BC8"]


def dial():
    """The wheel's dial: eight sectors, sector i centred 45 degrees x i clockwise from the top
    (a counter-clockwise turn of 45 x i brings it under the pointer at the top)."""
    s = 640
    c = s / 2
    r = 300
    parts = [f'<circle cx="{c}" cy="{c + 6}" r="{r + 18}" fill="#7A3E12"/>',
             f'<circle cx="{c}" cy="{c}" r="{r + 18}" fill="#F2A900"/>']
    for i, col in enumerate(SECTOR_COLOURS):
        a0 = math.radians(i * 45 - 22.5)
        a1 = math.radians(i * 45 + 22.5)
        x0, y0 = c + r * math.sin(a0), c - r * math.cos(a0)
        x1, y1 = c + r * math.sin(a1), c - r * math.cos(a1)
        parts.append(f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z" '
                     f'fill="{col}" stroke="#FFFFFF" stroke-width="6"/>')
    for i in range(16):  # bulbs on the rim
        a = math.radians(i * 22.5)
        parts.append(f'<circle cx="{c + (r + 9) * math.sin(a):.1f}" cy="{c - (r + 9) * math.cos(a):.1f}" '
                     'r="7" fill="#FFF6C8"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="58" fill="#FFFFFF" stroke="#F2A900" stroke-width="10"/>')
    return svg(s, s, "\n".join(parts))


def pointer():
    return svg(120, 150, "\n".join([
        '<path d="M60 146 L14 40 A50 50 0 1 1 106 40 Z" fill="#B3182B"/>',
        '<path d="M60 138 L20 40 A44 44 0 1 1 100 40 Z" fill="#FF4D5E"/>',
        '<circle cx="60" cy="44" r="16" fill="#FFFFFF"/>',
    ]))


def banner(label, colour):
    w, h = 520, 120
    return svg(w, h, "\n".join([
        f'<path d="M20 24 H500 L480 60 L500 96 H20 L40 60 Z" fill="{colour[1]}"/>',
        f'<path d="M28 18 H492 L474 56 L492 90 H28 L46 56 Z" fill="{colour[0]}"/>',
        text(260, 54, label, 46, "#FFFFFF", stroke=colour[1]),
    ]))


def main():
    for i in range(114):
        write(f"png_match/scratch_image ({i + 1})", symbol(i))
    write("UI/ScratchCover", cover(dark=False))
    write("UI/ScratchCoverDark", cover(dark=True))
    write("UI/ScratchCard", card_ground())
    write("UI/TurnTableDial", dial())
    write("UI/TurnTablePointer", pointer())
    write("UI/TitleScratch", banner("SCRATCH CARD!", ("#FF9A2E", "#B85A00")))
    write("UI/TitleSpin", banner("FREE SPIN!", ("#A865F0", "#5E2AA0")))


if __name__ == "__main__":
    main()
