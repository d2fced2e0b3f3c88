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


# ---- the HUD and its overlay ----

def frames(name, count, framerate, **fields):
    c = {"type": "FrameAnimator", "frames": [f"{name}_{i}" for i in range(count)],
         "framerate": framerate, "loop": True, "enabled": False}
    c.update(fields)
    return c


def counter(name, pos, icon_name, sprite, value_name, value, icon_size=100):
    return node(name, rect(pos, (300, 84)), image("Chip", raycastTarget=False), children=[
        picture(icon_name, sprite, (-128, 0), (icon_size, icon_size)),
        node(value_name, rect((26, 0), (220, 72)),
             label(value, "Counter", fontSize=44, raycastTarget=False)),
    ])


def ui_effect_panel():
    return form(
        "UIEffectPanel",
        counter("CoinCounter", (-172, 574), "CoinIcon", "UI/jinbi", "CoinValue", "0"),
        counter("MoneyCounter", (172, 574), "MoneyIcon", "UI/lvbi", "MoneyValue", "0",
                icon_size=110),
        node("FeverEffect", rect((0, -510), (720, 260)),
             image(sprite="UI/FeverFlame_0", raycastTarget=False),
             frames("UI/FeverFlame", 6, 12), active=False),
        node("FeverEffect2", rect((0, 488), (460, 460)),
             image(sprite="UI/FeverRays_0", color="#FFFFFFB0", raycastTarget=False),
             frames("UI/FeverRays", 6, 10), active=False),
        node("FeverGuide", rect((0, -330), (300, 220)), children=[
            text_node("GuideText", "TAP TAP TAP!", "Heading", (0, 80), (420, 60), fontSize=44),
            picture("Hand", "UI/Hand", (0, -30), (120, 120)),
        ], active=False),
        node("RandomRewardIcon", rect((0, 0), (150, 150)),
             image(sprite="UI/TurnTable", raycastTarget=False), active=False),
        node("TipText", rect((0, 0), (680, 90)), label("", "Tip"), active=False))


SIDE = 104  # side buttons, canvas units
ROW = 392  # their row, just below the experience bar


def side_button(name, pos, style, sprite, badge_name=None, badge="1", icon_name="Icon"):
    kids = [picture(icon_name, sprite, (0, 4), (80, 80))]
    if badge_name:  # the count on a badge in the corner
        kids.append(node(badge_name, rect((38, 40), (64, 46)), image("Badge", raycastTarget=False),
                         label(badge, "Small", fontSize=26, raycastTarget=False)))
    return button(name, pos, (SIDE, SIDE), style, children=kids)


def game_panel():
    bird_figure = node("Niao", rect((0, 0), (400, 300)), children=[
        node("niao", rect(stretch=True), image(sprite="Niao/niao_0", raycastTarget=False),
             frames("Niao/niao", 4, 10)),
    ])
    bird_figure["transform"] = {"scale": [0.5, 0.5, 0.5]}
    return form(
        "GamePanel",
        # The experience bar, with the fever label and its glow.
        node("SliderEffect", rect((0, 490), (660, 90)), children=[
            picture("FireFieldIntenseRed", "UI/Glow", (0, 0), (660, 110), color="#FF5A3AC0"),
            picture("PowerupGlow5", "UI/Glow", (0, 0), (420, 80)),
        ], active=False),
        bar("ExpSlider", (0, 490), (600, 46), fill_color="#FFD23F", children=[
            node("SliderText", rect(stretch=True),
                 label("FEVER!", "Heading", fontSize=40, outlineWidth=3), active=False),
        ]),
        # One row under the bar, clear of the playfield: the prize games on the left;
        # cash-out, the store and the gift box on the right.
        side_button("TurnTable", (-298, ROW), "ButtonBlue", "UI/TurnTable", "TurnTableCount"),
        side_button("BonusBtn", (-182, ROW), "ButtonOrange", "UI/Scratch", "BonusCount"),
        side_button("PhoneFragmentBtn", (-66, ROW), "ButtonPurple", "UIPhoneFragment/IPhone_1",
                    icon_name="FragmentIcon"),
        side_button("RedeemBtn", (66, ROW), "ButtonGreen", "UI/Redeem"),
        node("SpecialStoreBtn", rect((182, ROW), (SIDE, SIDE)), image("ButtonPink"),
             {"type": "Button"}, children=[
                 picture("Icon", "UI/Store", (0, 4), (80, 80)),
                 node("SpecialValue", rect((0, -74), (140, 38)), image("Chip", raycastTarget=False),
                      label("00:00:00", "Small", fontSize=24, raycastTarget=False)),
             ], active=False),
        side_button("WebBoxBtn", (298, ROW), "ButtonPurple", "UI/WebBox"),
        # Bottom left: the bullets and the refill countdown; bottom right: the skill.
        node("BulletChip", rect((-222, -556), (236, 86)), image("Chip", raycastTarget=False),
             children=[picture("Ball", "UI/Ball", (-88, 0), (80, 80))]),
        node("BulletCount", rect((-194, -556), (170, 72)),
             label("X 50", "Counter", fontSize=46, raycastTarget=False)),
        node("AutoFillBulletValue", rect((-222, -620), (300, 40)),
             label("Next in：120", "Small", fontSize=28, raycastTarget=False)),
        button("SkillBtn", (254, -548), (160, 160), "ButtonOrange", children=[
            picture("Icon", "UI/Skill", (0, 18), (100, 100)),
            node("CdTrack", rect((0, -46), (124, 34)), image("BarTrack", raycastTarget=False,
                                                              cornerRadius=16, outlineWidth=3)),
            node("CdContent", rect((0, -46), (112, 24)),
                 image("BarFill", color="#5BD65B", cornerRadius=12, fillAmount=1,
                       raycastTarget=False)),
            node("SkillBulletCount", rect((0, -46), (124, 34)), label("0/0", "Small", fontSize=24)),
        ], extra=()),
        # The flying bird: parked off screen until it flies.
        node("NiaoImage", rect((460, 250), (200, 150)), children=[
            node("NiaoBtn", rect(stretch=True), image(color="#FFFFFF00"), {"type": "Button"},
                 children=[bird_figure]),
        ]))


def main():
    os.makedirs(ROOT, exist_ok=True)
    write("LoadingPanel", loading_panel())
    write("MainPanel", main_panel())
    write("UIEffectPanel", ui_effect_panel())
    write("GamePanel", game_panel())
    return 0


if __name__ == "__main__":
    sys.exit(main())
