#!/usr/bin/env python3
"""Writes the 19 small-level templates (stacks of obstacles for one table top) and the
reward obstacles that levels swap in, under assets/Resources/ObstacleLevel/.

Every block is a 0.5 m cube (planks are longer) standing on the table top at y = 0 of the
small level's root; everything fits inside x, z in [-1.4, 1.4]. Run from the repository root:
    python3 tools/levels/make_small_levels.py
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "assets", "Resources", "ObstacleLevel")
S = 0.5          # block edge, metres
GAP = 0.004      # vertical gap so stacked blocks start apart, not interpenetrating

PALETTES = [
    ["#FF3B5C", "#FFB01F", "#2EC4F0", "#7C4DFF"],
    ["#00C896", "#FF6B2C", "#3D7BFF", "#FF2E93"],
    ["#FFD21F", "#1FB5FF", "#FF4D4D", "#8A3FFC"],
]
# Splintering and explosive blocks wear a picture of their own (tools/art/make_art.py), so
# they read apart from the plain blocks by more than a shade; white leaves it as drawn.
SPLINTER_COLOR = "#FFFFFF"
SPLINTER_TEXTURE = "Obstacle/splinter"
TNT_COLOR = "#FFFFFF"
TNT_TEXTURE = "Obstacle/tnt"


def level_y(row, h=S):
    """Centre height of a block resting on `row` blocks below it."""
    return round(row * (S + GAP) + h / 2 + GAP, 4)


class Level:
    def __init__(self, number):
        self.number = number
        self.children = []
        self.slots = []
        self.palette = PALETTES[number % len(PALETTES)]

    def block(self, x, row, z, kind="normal", size=(S, S, S), slot=False, y=None):
        idx = len(self.children)
        prefix = {"normal": "b", "split": "split_", "tnt": "tnt_"}[kind]
        name = f"{prefix}{idx}"
        texture = None
        if kind == "normal":
            comp = {"type": "NormalObstacle", "type_": 0}
            color = self.palette[idx % len(self.palette)]
        elif kind == "split":
            comp = {"type": "SplinteringObstacle"}
            color, texture = SPLINTER_COLOR, SPLINTER_TEXTURE
        else:
            comp = {"type": "ExplosionObstacle"}
            color, texture = TNT_COLOR, TNT_TEXTURE
        comp.pop("type_", None)
        cy = y if y is not None else level_y(row, size[1])
        node = {
            "name": name, "tag": "Ob", "layer": 8,
            "transform": {"position": [round(x, 4), cy, round(z, 4)]},
            "components": [
                {"type": "Rigidbody", "mass": 1.0, "angularDrag": 0.05},
                {"type": "BoxCollider", "size": list(size)},
                {"type": "MeshRenderer", "shape": "box", "size": list(size), "color": color},
                comp,
            ],
        }
        if texture:
            node["components"][2]["texture"] = texture
        self.children.append(node)
        if slot:
            assert kind == "normal" and tuple(size) == (S, S, S)
            self.slots.append(name)
        return name

    def doc(self):
        assert self.children
        for c in self.children:
            x, _, z = c["transform"]["position"]
            sx, _, sz = c["components"][1]["size"]
            assert abs(x) + sx / 2 <= 1.45 and abs(z) + sz / 2 <= 1.45, (self.number, c["name"])
        return {
            "name": f"SmallLevel{self.number}",
            "components": [{"type": "RandRewardItemList", "RewardList": self.slots}],
            "children": self.children,
        }


def columns(lv, spots, height, kinds=None, slots=()):
    """Towers of `height` blocks at (x, z) spots; kinds maps (spot index, row) to a kind."""
    kinds = kinds or {}
    for i, (x, z) in enumerate(spots):
        for r in range(height):
            k = kinds.get((i, r), "normal")
            lv.block(x, r, z, k, slot=(k == "normal" and (i, r) in slots))


def pyramid_row(lv, base, z=0.0, kinds=None, slots=()):
    kinds = kinds or {}
    for r in range(base):
        n = base - r
        for i in range(n):
            x = (i - (n - 1) / 2) * (S + 0.02)
            k = kinds.get((r, i), "normal")
            lv.block(x, r, z, k, slot=(k == "normal" and (r, i) in slots))


def wall(lv, width, height, z=0.0, kinds=None, slots=()):
    kinds = kinds or {}
    for r in range(height):
        for i in range(width):
            x = (i - (width - 1) / 2) * (S + 0.02)
            k = kinds.get((r, i), "normal")
            lv.block(x, r, z, k, slot=(k == "normal" and (r, i) in slots))


def build(n):
    lv = Level(n)
    if n == 1:  # single tower
        columns(lv, [(0, 0)], 4, {(0, 2): "split"}, slots=[(0, 1), (0, 3)])
        lv.block(0.6, 0, 0, "tnt")
    elif n == 2:  # twin towers
        columns(lv, [(-0.5, 0), (0.5, 0)], 3, {(0, 0): "tnt", (1, 2): "split"},
                slots=[(0, 1), (1, 1), (0, 2)])
    elif n == 3:  # small pyramid
        pyramid_row(lv, 3, kinds={(0, 1): "tnt"}, slots=[(0, 0), (1, 0), (2, 0)])
    elif n == 4:  # big pyramid
        pyramid_row(lv, 4, kinds={(1, 1): "split", (0, 0): "tnt"},
                    slots=[(0, 2), (1, 0), (2, 1), (3, 0)])
    elif n == 5:  # wall
        wall(lv, 4, 3, kinds={(1, 1): "tnt", (2, 3): "split"}, slots=[(0, 0), (1, 2), (2, 1)])
    elif n == 6:  # low long wall
        wall(lv, 5, 2, kinds={(0, 2): "tnt", (1, 0): "split", (1, 4): "split"},
             slots=[(0, 0), (0, 4), (1, 2)])
    elif n == 7:  # bridge: two pillars, a plank, blocks on the plank
        for x in (-0.75, 0.75):
            lv.block(x, 0, 0, slot=(x < 0))
            lv.block(x, 1, 0, "split" if x > 0 else "normal")
        lv.block(0, 2, 0, size=(2.1, 0.25, 0.5), y=2 * (S + GAP) + 0.125 + GAP)
        top = 2 * (S + GAP) + 0.25 + GAP + S / 2 + GAP
        lv.block(-0.5, 0, 0, y=top, slot=True)
        lv.block(0.0, 0, 0, "tnt", y=top)
        lv.block(0.5, 0, 0, y=top, slot=True)
    elif n == 8:  # square pyramid 3x3, 2x2, 1
        for r, m in enumerate((3, 2, 1)):
            for i in range(m):
                for j in range(m):
                    x = (i - (m - 1) / 2) * (S + 0.02)
                    z = (j - (m - 1) / 2) * (S + 0.02)
                    kind = "tnt" if (r, i, j) == (0, 1, 1) else "normal"
                    kind = "split" if (r, i, j) == (1, 0, 1) else kind
                    lv.block(x, r, z, kind, slot=(kind == "normal" and (i + j + r) % 3 == 0))
    elif n == 9:  # 2x2 tower, three high
        spots = [(-0.26, -0.26), (0.26, -0.26), (-0.26, 0.26), (0.26, 0.26)]
        columns(lv, spots, 3, {(0, 1): "tnt", (3, 2): "split"}, slots=[(1, 0), (2, 1), (1, 2)])
    elif n == 10:  # plus shape with a centre tower
        for (x, z) in [(-1.0, 0), (-0.5, 0), (0.5, 0), (1.0, 0), (0, -1.0), (0, -0.5),
                       (0, 0.5), (0, 1.0)]:
            lv.block(x, 0, z, "split" if (x, z) == (1.0, 0) else "normal",
                     slot=(abs(x) + abs(z) == 1.0 and (x, z) != (1.0, 0)))
        columns(lv, [(0, 0)], 3, {(0, 0): "tnt"})
    elif n == 11:  # staircase
        for i in range(4):
            x = (i - 1.5) * (S + 0.02)
            for r in range(i + 1):
                kind = "tnt" if (i, r) == (2, 0) else ("split" if (i, r) == (3, 3) else "normal")
                lv.block(x, r, 0, kind, slot=(kind == "normal" and r == i))
    elif n == 12:  # two parallel walls
        wall(lv, 3, 2, z=-0.55, kinds={(0, 1): "tnt"}, slots=[(1, 0), (1, 2)])
        wall(lv, 3, 2, z=0.55, kinds={(1, 1): "split"}, slots=[(0, 0), (0, 2)])
    elif n == 13:  # ring of eight around a centre block
        ring = [(-0.9, -0.9), (0, -0.9), (0.9, -0.9), (0.9, 0), (0.9, 0.9), (0, 0.9),
                (-0.9, 0.9), (-0.9, 0)]
        for i, (x, z) in enumerate(ring):
            kind = "tnt" if i == 4 else ("split" if i == 1 else "normal")
            lv.block(x, 0, z, kind, slot=(kind == "normal" and i % 2 == 0))
        columns(lv, [(0, 0)], 2, slots=[(0, 1)])
    elif n == 14:  # mixed stack: wide base, narrower above, tnt inside
        wall(lv, 3, 1, z=0, slots=[(0, 0), (0, 2)])
        wall(lv, 3, 1, z=0.52, kinds={(0, 1): "tnt"})
        for x in (-0.26, 0.26):
            lv.block(x, 1, 0.26, "split" if x > 0 else "normal", slot=(x < 0))
        lv.block(0, 2, 0.26, slot=True)
    elif n == 15:  # splintering towers
        columns(lv, [(-0.8, 0), (0, 0), (0.8, 0)], 3,
                {(0, 1): "split", (1, 0): "split", (2, 2): "split", (1, 2): "tnt"},
                slots=[(0, 0), (1, 1), (2, 0)])
    elif n == 16:  # two-deck bridge
        for x in (-0.75, 0.75):
            lv.block(x, 0, 0, slot=True)
        deck1 = S + GAP + 0.125 + GAP
        lv.block(0, 0, 0, size=(2.1, 0.25, 0.5), y=deck1)
        row2 = deck1 + 0.125 + GAP + S / 2 + GAP
        lv.block(-0.75, 0, 0, "tnt", y=row2)
        lv.block(0.75, 0, 0, y=row2, slot=True)
        deck2 = row2 + S / 2 + GAP + 0.125 + GAP
        lv.block(0, 0, 0, size=(2.1, 0.25, 0.5), y=deck2)
        lv.block(0, 0, 0, "split", y=deck2 + 0.125 + GAP + S / 2 + GAP)
    elif n == 17:  # tall tower on a tnt base row
        wall(lv, 3, 1, kinds={(0, 0): "tnt", (0, 2): "tnt"}, slots=[(0, 1)])
        for x in (-0.52, 0.52):
            lv.block(x, 1, 0, slot=x < 0)
        for r in range(1, 3):
            kind = "split" if r == 2 else "normal"
            lv.block(0, r, 0, kind)
    elif n == 18:  # chequer of single blocks with two-high corners
        for i in range(3):
            for j in range(3):
                x, z = (i - 1) * 0.9, (j - 1) * 0.9
                corner = i != 1 and j != 1
                kind = "tnt" if (i, j) == (1, 1) else "normal"
                lv.block(x, 0, z, kind, slot=(kind == "normal" and not corner))
                if corner:
                    lv.block(x, 1, z, "split" if (i, j) == (2, 2) else "normal")
    elif n == 19:  # castle: four corner towers and low walls
        corners = [(-1.0, -1.0), (1.0, -1.0), (-1.0, 1.0), (1.0, 1.0)]
        columns(lv, corners, 3, {(0, 2): "split", (3, 0): "tnt"}, slots=[(1, 1), (2, 1)])
        for (x, z) in [(0, -1.0), (0, 1.0), (-1.0, 0), (1.0, 0)]:
            lv.block(x, 0, z, slot=(x == 0))
    else:
        raise ValueError(n)
    return lv.doc()


def reward(name, component, color, face_color=None):
    node = {
        "name": name, "tag": "Ob", "layer": 8,
        "components": [
            {"type": "Rigidbody", "mass": 1.0},
            {"type": "BoxCollider", "size": [S, S, S]},
            {"type": "MeshRenderer", "shape": "box", "size": [S, S, S], "color": color},
            {"type": component},
        ],
    }
    if face_color:
        node["children"] = [{
            "name": "Coin_AA",
            "transform": {"position": [0, 0, -S / 2 - 0.01], "rotation": [90, 0, 0]},
            "components": [{"type": "MeshRenderer", "shape": "cylinder",
                            "size": [0.36, 0.02, 0.36], "color": face_color}],
        }]
    return node


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for n in range(1, 20):
        write(os.path.join(OUT, "SmallLevel", f"{n}.json"), build(n))
    rr = os.path.join(OUT, "RandomRewardItem")
    write(os.path.join(rr, "RandRewardOb.json"),
          reward("RandRewardOb", "RandomRewardObstacle", "#B04DFF", "#FFFFFF"))
    write(os.path.join(rr, "CoinObstacle.json"),
          reward("CoinObstacle", "CoinObstacle", "#FFC400", "#FFE985"))
    write(os.path.join(rr, "MoneyObstacle.json"),
          reward("MoneyObstacle", "MoneyObstacle", "#1FBF4A", "#B6F5C6"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
