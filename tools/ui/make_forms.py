#!/usr/bin/env python3
"""Writes the form templates of the HUD and the start screens into assets/Resources/UIPrefabs/
from short descriptions built with the UI kit below. Every element takes its look from a
style of assets/Resources/UIStyles.json (panels, buttons, chips, bars, outlined text), so all
forms share one look; a template states only its layout (positions and sizes on the 720 x 1280
canvas, centre origin, y up) and its texts. Run it after changing a layout.
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources",
                    "UIPrefabs")
UI_LAYER = 5
W, H = 720, 1280


# ---- the kit ----

def rect(pos=(0, 0), size=(100, 100), anchor=None, pivot=None, stretch=False, inset=0):
    r = {"type": "RectTransform"}
    if stretch:
        r["anchorMin"], r["anchorMax"] = [0, 0], [1, 1]
        r["sizeDelta"] = [-2 * inset, -2 * inset]
        r["anchoredPosition"] = [0, 0]
        return r
    if anchor:
        r["anchorMin"] = r["anchorMax"] = list(anchor)
    if pivot:
        r["pivot"] = list(pivot)
    r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def node(name, rt, *components, children=(), active=True):
    n = {"name": name, "layer": UI_LAYER}
    if not active:
        n["active"] = False
    n["components"] = [rt] + [c for c in components if c]
    if children:
        n["children"] = list(children)
    return n


def image(style=None, **fields):
    c = {"type": "Image"}
    if style:
        c["style"] = style
    c.update(fields)
    return c


def label(s, style, **fields):
    c = {"type": "Text", "style": style, "text": s}
    c.update(fields)
    return c


def text_node(name, s, style, pos=(0, 0), size=(300, 60), **fields):
    return node(name, rect(pos, size), label(s, style, **fields))


def picture(name, sprite, pos=(0, 0), size=(96, 96), active=True, **fields):
    return node(name, rect(pos, size), image(sprite=sprite, raycastTarget=False, **fields),
                active=active)


def button(name, pos, size, style, caption=None, caption_size=56, children=(), extra=()):
    kids = []
    if caption is not None:
        kids.append(node("Text", rect(stretch=True), label(caption, "Button", fontSize=caption_size)))
    kids.extend(children)
    return node(name, rect(pos, size), image(style), {"type": "Button"}, *extra, children=kids)


def bar(name, pos, size, fill_color=None, children=()):
    fill = image("BarFill", fillAmount=0, raycastTarget=False)
    if fill_color:
        fill["color"] = fill_color
    return node(name, rect(pos, size), image("BarTrack", raycastTarget=False),
                children=[node("Content", rect(stretch=True, inset=7), fill)] + list(children))


def form(name, *children, color=None, blocks=True, extra=()):
    comps = []
    if color:
        comps.append(image(color=color, raycastTarget=blocks))
    comps.append({"type": name})
    comps.extend(extra)
    return node(name, rect(stretch=True), *comps, children=children)


def write(name, doc):
    path = os.path.join(ROOT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write("\n")


# ---- the start screens ----

def loading_panel():
    return form(
        "LoadingPanel",
        text_node("Title", "TUMBLE", "Title", (0, 250), (680, 170), color="#FFD23F", fontSize=128),
        text_node("Tagline", "Knock them all off the tables!", "Heading", (0, 130), (680, 60),
                  fontSize=36, outlineWidth=3),
        picture("Blocks", "UI/TitleBlocks", (0, -90), (420, 300)),
        text_node("Reason", "", "Body", (0, -320), (660, 50), color="#2E3A59"),
        bar("Slider", (0, -400), (560, 48), fill_color="#5BD65B"),
        text_node("Loading", "Loading...", "Small", (0, -470), (400, 44), fontSize=32),
        color="#8FD3FF")


def main_panel():
    return form(
        "MainPanel",
        text_node("Title", "TUMBLE", "Title", (0, 330), (680, 170), color="#FFD23F", fontSize=132),
        node("SubtitleChip", rect((0, 190), (580, 78)), image("Chip", raycastTarget=False),
             children=[node("Subtitle", rect(stretch=True),
                            label("Knock them all off the tables!", "Small", fontSize=30))]),
        picture("Blocks", "UI/TitleBlocks", (0, -20), (420, 300)),
        button("StartGameBtn", (0, -330), (440, 150), "ButtonGreen", "PLAY", 76),
        color="#CFEAFF59")


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("LoadingPanel", loading_panel())
    write("MainPanel", main_panel())
    return 0


if __name__ == "__main__":
    sys.exit(main())
