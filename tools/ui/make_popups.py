#!/usr/bin/env python3
"""Writes the reward pop-ups' form templates (assets/Resources/UIPrefabs/<Form>.json): one
card on the canvas with a title, pictures, texts and buttons at the child paths the forms
look up. Rerun after changing a layout."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Resources",
                   "UIPrefabs")
TITLE = [0.96, 0.55, 0.18, 1]
INK = [0.36, 0.24, 0.14, 1]
WHITE = [1, 1, 1, 1]
MUTED = [0.55, 0.5, 0.45, 1]


def rt(pos=(0, 0), size=(100, 100), **extra):
    d = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    d.update(extra)
    return d


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": 5}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def label(name, text, size, color, pos=(0, 0), box=(540, 70)):
    return node(name, [rt(pos, box), {"type": "Text", "text": text, "fontSize": size,
                                      "color": color}])


def picture(name, sprite, pos, size, active=True, color=None):
    img = {"type": "Image", "sprite": sprite}
    if color:
        img["color"] = color
    return node(name, [rt(pos, size), img], active=active)


def button(name, text, pos, size=(420, 112), green=True, active=True, extra=None):
    if green is None:  # a quiet text button
        img = {"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True}
        kids = [node("Text", [{"type": "RectTransform", "stretch": True},
                              {"type": "Text", "text": text, "fontSize": 34, "color": MUTED}])]
    else:
        img = {"type": "Image", "sprite": "UI/ButtonGreen" if green else "UI/Button",
               "raycastTarget": True}
        kids = [node("Text", [{"type": "RectTransform", "stretch": True},
                              {"type": "Text", "text": text, "fontSize": 44, "color": WHITE}])]
    if extra:
        kids = extra
    return node(name, [rt(pos, size), img, {"type": "Button"}], kids, active=active)


def price_button(name, pos):
    # "<money icon> 0.5": the price text is the BuyValue child.
    return button(name, "", pos, green=False, extra=[
        picture("Icon", "UI/lvbi", (-70, 4), (70, 70)),
        node("BuyValue", [rt((40, 0), (200, 80)),
                          {"type": "Text", "text": "0", "fontSize": 46, "color": WHITE}]),
    ])


# Cards sit a little below the middle, clear of the HUD's row of side buttons above and of
# the bullets and the skill button below.
CARD_Y = -60


def card(name, size, children):
    return node(name, [rt((0, CARD_Y), size), {"type": "Image", "sprite": "UI/Panel",
                                               "raycastTarget": True}], children)


def form(name, children, fields=None):
    comp = {"type": name}
    if fields:
        comp.update(fields)
    return {"name": name, "layer": 5,
            "components": [{"type": "RectTransform", "stretch": True}, comp],
            "children": children}


SPRITES = {"CoinSprite": "UI/jinbi", "MoneySprite": "UI/lvbi"}

FORMS = {
    "FeverSettlementPanel": form("FeverSettlementPanel", [card("Content", (600, 700), [
        label("Title", "FEVER TOTAL", 54, TITLE, (0, 270)),
        label("Hint", "Watch a video to collect it all again!", 28, MUTED, (0, 205), (540, 50)),
        node("Coin", [rt((0, 95), (500, 110))], [
            picture("Icon", "UI/jinbi", (-170, 0), (96, 96)),
            node("CoinValue", [rt((50, 0), (320, 100)),
                               {"type": "Text", "text": "0", "fontSize": 60, "color": INK}]),
        ]),
        node("Money", [rt((0, -25), (500, 110))], [
            picture("Icon", "UI/lvbi", (-170, 0), (96, 96)),
            node("MoneyValue", [rt((50, 0), (320, 100)),
                                {"type": "Text", "text": "0.00", "fontSize": 60,
                                 "color": [0.14, 0.6, 0.28, 1]}]),
        ]),
        button("DoubleBtn", "▶  Collect x2", (0, -170)),
        button("CloseBtn", "No, thanks", (0, -275), (320, 70), green=None, active=False),
    ])]),
    "RewardBoxPanel": form("RewardBoxPanel", [
        card("Content", (600, 740), [
            # The burst glows behind the chest, inside the card: drawn first, under the rest.
            picture("SoulExplosionOrange", "UI/Burst", (0, 140), (380, 380), active=False),
            label("Title", "REWARD BOX", 56, TITLE, (0, 290)),
            picture("Chest", "UI/Chest", (0, 150), (240, 195)),
            picture("Icon", "UI/jinbi", (-110, -5), (110, 110)),
            node("Value", [rt((50, -5), (300, 100)),
                           {"type": "Text", "text": "0", "fontSize": 64, "color": INK}]),
            button("DoubleBtn", "▶  Open", (0, -165)),
            button("GetBtn", "No, thanks", (0, -275), (320, 70), green=None, active=False),
        ])], SPRITES),
    "GetBulletPanel": form("GetBulletPanel", [card("Bg", (600, 760), [
        label("Title", "OUT OF BALLS", 54, TITLE, (0, 300)),
        picture("Icon", "UI/BulletIcon", (0, 170), (150, 150)),
        label("Des", "+0", 68, INK, (0, 50), (400, 90)),
        button("ViewVideoBtn", "▶  Free", (0, -80)),
        price_button("BuyBtn", (0, -210)),
        button("NoThankBtn", "No, thanks", (0, -315), (320, 70), green=None),
    ])]),
    "ReleaseSkillPanel": form("ReleaseSkillPanel", [card("Content", (600, 760), [
        label("Title", "NUCLEAR BOMB", 54, TITLE, (0, 300)),
        picture("Icon", "UI/BombIcon", (0, 165), (160, 160)),
        label("Des", "Blast the whole table at once!", 32, INK, (0, 50), (540, 60)),
        button("VideoBtn", "▶  Free", (0, -80)),
        price_button("BuyBtn", (0, -210)),
        button("NothanksBtn", "No, thanks", (0, -315), (320, 70), green=None),
    ])]),
    "RewardLevelGetBulletPanel": form("RewardLevelGetBulletPanel", [card("Content", (600, 600), [
        label("Title", "ONE MORE SHOT?", 52, TITLE, (0, 220)),
        picture("Icon", "UI/BulletIcon", (0, 85), (140, 140)),
        label("Des", "The chest is still standing!", 32, INK, (0, -25), (540, 60)),
        button("VideoBtn", "▶  +1 shot", (0, -130)),
        button("JumpBtn", "Skip", (0, -235), (320, 70), green=None),
    ])]),
    "FragmentCoinMoneyPanel": form("FragmentCoinMoneyPanel", [card("Content", (600, 620), [
        picture("SoulExplosionOrange(Clone)", "UI/Burst", (0, 70), (340, 340), active=False),
        label("Title", "YOU GOT", 54, TITLE, (0, 240)),
        picture("Icon", "UI/jinbi", (0, 70), (190, 190)),
        label("Des", "0", 64, INK, (0, -85), (500, 90)),
        button("GetBtn", "Collect", (0, -210)),
    ])], SPRITES),
    "EvaluatePanel": form("EvaluatePanel", [card("Content", (640, 520), [
        label("Title", "Enjoying Tumble?", 52, TITLE, (0, 170)),
        label("Des", "Tap a star to rate us", 32, INK, (0, 95), (540, 60)),
        node("Star", [rt((0, -40), (620, 130))], [
            node(f"Star{i + 1}", [rt((-240 + 120 * i, 0), (104, 104)),
                                   {"type": "Image", "sprite": "UI/StarGrey",
                                    "raycastTarget": True}, {"type": "Button"}])
            for i in range(5)]),
        # The way out for a player who does not want to rate.
        button("CloseBtn", "Not now", (0, -175), (320, 70), green=None),
    ])], {"YellowStar": "UI/StarYellow"}),
}


def main():
    for name, tree in FORMS.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(tree, f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
