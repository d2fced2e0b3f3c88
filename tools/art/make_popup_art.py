#!/usr/bin/env python3
"""Writes the reward pop-ups' pictures into assets/art/UI/, in the style of make_art.py:
stars of the rating prompt, the burst behind a reward, the bullet and bomb icons of the
offers and the open chest of the reward box."""
import math

from make_art import svg, write, GOLD

def star_points(cx, cy, r_out, r_in, n=5):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def star(face, rim, deep):
    s = 160
    return svg(s, s, "\n".join([
        f'<polygon points="{star_points(80, 88, 72, 32)}" fill="{deep}" stroke="{deep}" '
        'stroke-width="10" stroke-linejoin="round"/>',
        f'<polygon points="{star_points(80, 82, 72, 32)}" fill="{rim}" stroke="{rim}" '
        'stroke-width="10" stroke-linejoin="round"/>',
        f'<polygon points="{star_points(80, 82, 56, 25)}" fill="{face}"/>',
        '<ellipse cx="62" cy="58" rx="14" ry="7" fill="#FFFFFF" fill-opacity="0.55" '
        'transform="rotate(-30 62 58)"/>',
    ]))


def burst():
    s = 512
    c = s / 2
    rays = []
    for i in range(16):
        a0 = i * 2 * math.pi / 16
        a1 = a0 + math.pi / 16
        rays.append(f'<polygon points="{c},{c} {c + 250 * math.cos(a0):.1f},{c + 250 * math.sin(a0):.1f} '
                    f'{c + 250 * math.cos(a1):.1f},{c + 250 * math.sin(a1):.1f}" fill="#FFD23F" '
                    'fill-opacity="0.45"/>')
    return svg(s, s, "\n".join([
        '<defs><radialGradient id="g"><stop offset="0" stop-color="#FFF6C8" stop-opacity="1"/>'
        '<stop offset="1" stop-color="#FFB020" stop-opacity="0"/></radialGradient></defs>',
        *rays,
        f'<circle cx="{c}" cy="{c}" r="180" fill="url(#g)"/>',
    ]))


def bullet_icon():
    s = 200
    return svg(s, s, "\n".join([
        '<circle cx="100" cy="108" r="78" fill="#2E5FB8"/>',
        '<circle cx="100" cy="100" r="78" fill="#4DA3FF"/>',
        '<circle cx="100" cy="100" r="60" fill="#7FC0FF"/>',
        '<ellipse cx="72" cy="70" rx="24" ry="13" fill="#FFFFFF" fill-opacity="0.7" '
        'transform="rotate(-35 72 70)"/>',
    ]))


def bomb_icon():
    s = 200
    return svg(s, s, "\n".join([
        '<path d="M128 52 Q150 20 176 30" fill="none" stroke="#8A5A2B" stroke-width="10" '
        'stroke-linecap="round"/>',
        '<circle cx="178" cy="28" r="12" fill="#FFB020"/>',
        '<circle cx="176" cy="28" r="6" fill="#FFF6C8"/>',
        '<rect x="108" y="44" width="36" height="30" rx="8" fill="#3B3F58" '
        'transform="rotate(35 126 59)"/>',
        '<circle cx="92" cy="120" r="70" fill="#23263A"/>',
        '<circle cx="92" cy="114" r="70" fill="#3B3F58"/>',
        '<ellipse cx="66" cy="86" rx="22" ry="12" fill="#FFFFFF" fill-opacity="0.45" '
        'transform="rotate(-35 66 86)"/>',
    ]))


def chest():
    w, h = 320, 260
    face, rim, deep = GOLD
    return svg(w, h, "\n".join([
        f'<rect x="30" y="120" width="260" height="130" rx="22" fill="#7A3E12"/>',
        f'<rect x="30" y="112" width="260" height="130" rx="22" fill="#B8641F"/>',
        f'<rect x="52" y="132" width="216" height="94" rx="14" fill="#D9822B"/>',
        f'<rect x="140" y="112" width="40" height="130" fill="{rim}"/>',
        f'<rect x="136" y="150" width="48" height="40" rx="10" fill="{face}" stroke="{deep}" stroke-width="5"/>',
        f'<path d="M30 112 L60 30 L260 30 L290 112 Z" fill="#9C4F18"/>',
        f'<path d="M48 106 L72 44 L248 44 L272 106 Z" fill="#C96F25"/>',
        f'<circle cx="110" cy="100" r="26" fill="{rim}"/><circle cx="110" cy="96" r="26" fill="{face}"/>',
        f'<circle cx="170" cy="92" r="26" fill="{rim}"/><circle cx="170" cy="88" r="26" fill="{face}"/>',
        f'<circle cx="220" cy="100" r="22" fill="{rim}"/><circle cx="220" cy="97" r="22" fill="{face}"/>',
    ]))


def main():
    write("UI/StarYellow", star("#FFD23F", "#F2A900", "#B86F00"))
    write("UI/StarGrey", star("#E3E6EE", "#C5CAD8", "#9AA1B5"))
    write("UI/Burst", burst())
    write("UI/BulletIcon", bullet_icon())
    write("UI/BombIcon", bomb_icon())
    write("UI/Chest", chest())


if __name__ == "__main__":
    main()
