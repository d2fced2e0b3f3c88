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

CELL_X = [-150, 0, 150]
CELL_Y = [150, 0, -150]
CARD = 500  # the card's side, canvas units


def cell(i):
    x, y = CELL_X[i % 3], CELL_Y[i // 3]
    return node(f"Item{i}", [rt((x, y), (140, 140)), {"type": "CardItem_kem"}], [
        picture("Reward", "UI/Burst", (0, 0), (210, 210), active=False, color=[1, 1, 1, 0]),
        picture("Black", "png_match/scratch_image (1)", (0, 0), (110, 110)),
        picture("White", "png_match/scratch_image (1)", (0, 0), (110, 110), color=[1, 1, 1, 0]),
    ])


def scratch_area():
    # Laid out below the overlay's counters at the top of the screen.
    card_y = 120
    table = [text_node(f"Match{i}", "", 26, INK, (-150 + 300 * (i % 2), -240 - 34 * (i // 2)),
                       (300, 34))
             for i in range(9)]
    # Inactive: it waits on the canvas until the scratch card's form takes it in.
    return {
        "name": "ScrachPanlTrans", "layer": 5, "active": False,
        "components": [{"type": "RectTransform", "stretch": True},
                       {"type": "ScratchManager_kem", "dismissLine": 70}],
        "children": [
            node("Content", [rt((0, -55), (660, 1060)),
                             {"type": "Image", "sprite": "UI/Panel", "raycastTarget": True}], [
                label("Title", "SCRATCH & WIN", 54, TITLE, (0, 470)),
                node("Count", [rt((0, 405), (300, 60))], [
                    picture("Icon", "UI/Scratch", (-50, 0), (60, 60)),
                    text_node("Value", "0", 42, INK, (30, 0), (100, 60)),
                ]),
                node("Card", [rt((0, card_y), (CARD, CARD)), {"type": "CanvasGroup"}], [
                    picture("Ground", "UI/ScratchCard", (0, 0), (CARD, CARD)),
                    *[cell(i) for i in range(9)],
                    node("Mesh", [rt((0, 0), (CARD, CARD)),
                                  {"type": "Image", "sprite": "UI/ScratchCover",
                                   "raycastTarget": True},
                                  {"type": "ScratchSurface", "maskSize": [128, 128],
                                   "brushRadius": 40}]),
                ]),
                picture("NoTouchBlack", "UI/ScratchCoverDark", (0, card_y), (CARD, CARD),
                        active=False),
                text_node("NoTouch", "Rub the card with your finger!", 30, MUTED, (0, -160),
                          (600, 46)),
                text_node("TableTitle", "PRIZES", 32, TITLE, (0, -202), (400, 40)),
                node("Table", [rt((0, 0), (660, 1060))], table),
                node("Fragment", [rt((0, -418), (600, 46))], [
                    text_node("Label", "Fragment gift every 3rd win:", 26, MUTED, (-50, 0),
                              (440, 46)),
                    text_node("CurText", "0", 30, TITLE, (196, 0), (50, 46)),
                    text_node("Of", "/ 3", 30, TITLE, (240, 0), (60, 46)),
                ]),
                button("CloseBtn", "Close", (0, -474), (320, 66), green=None),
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

def sector(i, dial):
    # Sector i sits 45 degrees x i clockwise from the top, as the dial's art has it.
    return {"name": f"Sector{i}", "layer": 5, "transform": {"rotation": [0, 0, -45 * i]},
            "components": [rt((0, 0), (dial, dial))],
            "children": [picture("Icon", "UI/jinbi", (0, dial * 0.355), (66, 66)),
                         text_node("Value", "", 34, WHITE, (0, dial * 0.25), (140, 46))]}


def turn_table_panel():
    dial, dial_y = 560, 115
    return form("TurnTablePanel", [node("BG", [rt((0, -55), (660, 1060)),
                                               {"type": "Image", "sprite": "UI/Panel",
                                                "raycastTarget": True}], [
        label("Title", "LUCKY WHEEL", 54, TITLE, (0, 485)),
        node("turntable", [rt((0, dial_y), (dial, dial)),
                           {"type": "Image", "sprite": "UI/TurnTableDial"},
                           {"type": "TurnTable"}], [sector(i, dial) for i in range(8)]),
        picture("Pointer", "UI/TurnTablePointer", (0, dial_y + dial / 2 + 10), (80, 100)),
        text_node("CountLabel", "Spins left:", 34, MUTED, (-40, -230), (300, 50)),
        text_node("TurnTableCount", "0", 44, INK, (110, -230), (100, 60)),
        button("ViewVideoBtn", "SPIN!", (0, -340)),
        button("NothanksBtn", "Close", (0, -450), (320, 66), green=None),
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
