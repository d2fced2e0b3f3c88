#!/usr/bin/env python3
"""Writes the mini-games' templates (assets/Resources/UIPrefabs/<Form>.json): the scratch
card's form and its scratch area (the scene object the form takes in on its first display),
the prize wheel and its result, and the two offers that lead into them. Same kit as
make_popups.py; rerun after changing a layout."""
import json
import os

from make_popups import (INK, MUTED, OUT, TITLE, WHITE, button, card, form, label, node, picture,
                         rt)

GREEN_INK = [0.14, 0.6, 0.28, 1]


def text_node(name, text, size, color, pos, box):
    return node(name, [rt(pos, box), {"type": "Text", "text": text, "fontSize": size,
                                      "color": color}])


# ---- scratch card ----

CELL_X = [-160, 0, 160]
CELL_Y = [160, 0, -160]


def cell(i):
    x, y = CELL_X[i % 3], CELL_Y[i // 3]
    return node(f"Item{i}", [rt((x, y), (150, 150)), {"type": "CardItem_kem"}], [
        picture("Reward", "UI/Burst", (0, 0), (220, 220), active=False, color=[1, 1, 1, 0]),
        picture("Black", "png_match/scratch_image (1)", (0, 0), (118, 118)),
        picture("White", "png_match/scratch_image (1)", (0, 0), (118, 118), color=[1, 1, 1, 0]),
    ])


def scratch_area():
    card_y = 70
    table = [text_node(f"Match{i}", "", 26, INK,
                       (-205 + 205 * (i % 3), -300 - 42 * (i // 3)), (205, 40))
             for i in range(9)]
    # Inactive: it waits on the canvas until the scratch card's form takes it in.
    return {
        "name": "ScrachPanlTrans", "layer": 5, "active": False,
        "components": [{"type": "RectTransform", "stretch": True},
                       {"type": "ScratchManager_kem", "dismissLine": 70}],
        "children": [
            card("Content", (680, 1180), [
                label("Title", "SCRATCH & WIN", 56, TITLE, (0, 525)),
                node("Count", [rt((0, 455), (300, 64))], [
                    picture("Icon", "UI/Scratch", (-60, 0), (64, 64)),
                    text_node("Value", "0", 44, INK, (30, 0), (120, 64)),
                ]),
                node("Card", [rt((0, card_y), (540, 540)), {"type": "CanvasGroup"}], [
                    picture("Ground", "UI/ScratchCard", (0, 0), (540, 540)),
                    *[cell(i) for i in range(9)],
                    node("Mesh", [rt((0, 0), (540, 540)),
                                  {"type": "Image", "sprite": "UI/ScratchCover",
                                   "raycastTarget": True},
                                  {"type": "ScratchSurface", "maskSize": [128, 128],
                                   "brushRadius": 40}]),
                ]),
                picture("NoTouchBlack", "UI/ScratchCoverDark", (0, card_y), (540, 540),
                        active=False),
                text_node("NoTouch", "Rub the card with your finger!", 30, MUTED, (0, -222),
                          (600, 50)),
                text_node("TableTitle", "PRIZES", 34, TITLE, (0, -258), (400, 44)),
                node("Table", [rt((0, 0), (680, 1180))], table),
                node("Fragment", [rt((0, -440), (600, 50))], [
                    text_node("Label", "Fragment gift every 3rd win:", 26, MUTED, (-50, 0),
                              (440, 50)),
                    text_node("CurText", "0", 30, TITLE, (196, 0), (50, 50)),
                    text_node("Of", "/ 3", 30, TITLE, (240, 0), (60, 50)),
                ]),
                button("CloseBtn", "Close", (0, -520), (320, 70), green=None),
            ]),
            node("RewardWindow", [{"type": "RectTransform", "stretch": True},
                                  {"type": "Image", "color": [0, 0, 0, 0.55],
                                   "raycastTarget": True}], [
                card("Content", (580, 600), [
                    label("Title", "YOU WON!", 58, TITLE, (0, 225)),
                    picture("Gold", "UI/jinbi", (0, 80), (160, 160)),
                    picture("Dollar", "UI/lvbi", (0, 80), (160, 160), active=False),
                    text_node("Money", "+0", 70, INK, (0, -50), (500, 90)),
                    button("DoubleBtn", "▶  Collect x2", (0, -160)),
                    button("GetBtn", "Collect", (0, -250), (320, 70), green=None),
                ]),
            ], active=False),
        ],
    }


# ---- prize wheel ----

def sector(i):
    # Sector i sits 45 degrees x i clockwise from the top, as the dial's art has it.
    return {"name": f"Sector{i}", "layer": 5, "transform": {"rotation": [0, 0, -45 * i]},
            "components": [rt((0, 0), (600, 600))],
            "children": [picture("Icon", "UI/jinbi", (0, 212), (70, 70)),
                         text_node("Value", "", 36, WHITE, (0, 152), (150, 50))]}


def turn_table_panel():
    dial_y = 110
    return form("TurnTablePanel", [node("BG", [rt((0, 0), (680, 1180)),
                                               {"type": "Image", "sprite": "UI/Panel",
                                                "raycastTarget": True}], [
        label("Title", "LUCKY WHEEL", 58, TITLE, (0, 520)),
        node("turntable", [rt((0, dial_y), (600, 600)),
                           {"type": "Image", "sprite": "UI/TurnTableDial"},
                           {"type": "TurnTable"}], [sector(i) for i in range(8)]),
        picture("Pointer", "UI/TurnTablePointer", (0, dial_y + 300), (84, 105)),
        text_node("CountLabel", "Spins left:", 34, MUTED, (-40, -250), (300, 50)),
        text_node("TurnTableCount", "0", 44, INK, (110, -250), (100, 60)),
        button("ViewVideoBtn", "SPIN!", (0, -370)),
        button("NothanksBtn", "Close", (0, -485), (320, 70), green=None),
    ])], {"CoinSprite": "UI/jinbi", "MoneySprite": "UI/lvbi", "BallSprite": "UI/Ball"})


def turn_table_end_panel():
    return form("TurnTableEndPanel", [
        picture("SoulExplosionOrange", "UI/Burst", (0, 120), (620, 620), active=False),
        card("Content", (600, 640), [
            label("Title", "YOU WON!", 58, TITLE, (0, 245)),
            picture("RewardIcon", "UI/jinbi", (0, 95), (170, 170)),
            text_node("RewardValue", "0", 70, INK, (0, -45), (500, 90)),
            button("DoubleBtn", "▶  Claim", (0, -160)),
            button("GetBtn", "No, thanks", (0, -260), (320, 70), green=None, active=False),
        ])], {"CoinSprite": "UI/jinbi", "MoneySprite": "UI/lvbi", "BallSprite": "UI/Ball"})


# ---- offers ----

def get_rand_reward_ob_panel():
    return form("GetRandRewardObPanel", [
        node("mask", [{"type": "RectTransform", "stretch": True},
                      {"type": "Image", "color": [0, 0, 0, 0.4], "raycastTarget": True}]),
        card("Content", (600, 640), [
            picture("Tittle", "UI/TitleSpin", (0, 250), (520, 120)),
            picture("Reward", "UI/TurnTable", (0, 80), (200, 200)),
            text_node("Des", "It's yours, play it now!", 32, INK, (0, -55), (540, 50)),
            button("GoBtn", "Play now", (0, -150)),
            button("CloseBtn", "Later", (0, -255), (320, 70), green=None),
        ])], {"BonusSprite": "UI/Scratch", "SpinSpirte": "UI/TurnTable",
              "BonusTittle": "UI/TitleScratch", "SpinTittle": "UI/TitleSpin"})


def view_video_panel():
    return form("ViewVideoPanel", [card("Content", (600, 620), [
        label("Title", "ONE MORE?", 56, TITLE, (0, 235)),
        picture("Reward", "UI/Scratch", (0, 80), (200, 200)),
        text_node("Des", "Watch a video to play again", 32, INK, (0, -55), (540, 50)),
        button("GetBtn", "▶  Free", (0, -150)),
        button("NoThanks", "No, thanks", (0, -255), (320, 70), green=None),
    ])], {"BonusSprite": "UI/Scratch", "SpinSprite": "UI/TurnTable"})


FORMS = {
    "ScratchPanel": form("ScratchPanel", []),
    "ScratchArea": scratch_area(),
    "TurnTablePanel": turn_table_panel(),
    "TurnTableEndPanel": turn_table_end_panel(),
    "GetRandRewardObPanel": get_rand_reward_ob_panel(),
    "ViewVideoPanel": view_video_panel(),
}


def main():
    for name, tree in FORMS.items():
        with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(tree, f, indent=2, ensure_ascii=False)
            f.write("\n")


if __name__ == "__main__":
    main()
