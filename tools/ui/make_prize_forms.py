#!/usr/bin/env python3
"""Writes the prize screens' form templates into assets/Resources/UIPrefabs/ with the UI kit of
make_forms.py (every look from a style of UIStyles.json): the prize widget UIMyPrize, the
fragment pop-ups, the exchange shop and its result, redeem and its shortfall note, the big
prizes board with its bubbles, and the daily bonus. Each element sits at the child path its
form looks up. Run it after changing a layout."""
import sys

from make_forms import rect, node, image, label, text_node, picture, button, bar, write

INK = "#2E3A59"
MUTED = "#7A819C"
GREEN_INK = "#1E8A3A"


def popup(name, *children, fields=None):
    """A pop-up form: the whole canvas (the mask under it darkens the game), its component
    with `fields`, its elements as children."""
    comp = {"type": name}
    if fields:
        comp.update(fields)
    return node(name, rect(stretch=True), comp, children=children)


def card(name, pos, size, *children, style="Panel"):
    return node(name, rect(pos, size), image(style), children=children)


def header(s, y, width=460):
    """The orange title ribbon across the top edge of a card."""
    return node("Header", rect((0, y), (width, 96)), image("PanelHeader", raycastTarget=False),
                children=[node("Text", rect(stretch=True),
                               label(s, "Heading", fontSize=46))])


def quiet(name, s, pos, size=(320, 70), active=True):
    """A text button that does not shout: "No, thanks"."""
    return node(name, rect(pos, size), image(color="#FFFFFF00", raycastTarget=True),
                {"type": "Button"},
                children=[node("Text", rect(stretch=True),
                               label(s, "Body", fontSize=34, color=MUTED))], active=active)


def body(name, s, pos, size, font=34, color=INK, **fields):
    return node(name, rect(pos, size), label(s, "Body", fontSize=font, color=color, **fields))


# ---- the prize widget ----

PRIZE_W, PRIZE_H = 200, 270


def ui_my_prize():
    return node("UIMyPrize", rect((0, 0), (PRIZE_W, PRIZE_H)), {"type": "UIMyPrize"}, children=[
        node("Bg", rect(stretch=True, inset=6), image("Panel", cornerRadius=28, shadeOffset=8,
                                                      outlineWidth=4, raycastTarget=False)),
        node("RewardIcon", rect((0, 42), (150, 150)),
             image(sprite="UIPhoneFragment/IPhone", raycastTarget=True), {"type": "Button"}),
        body("Des", "iPhone", (0, -56), (188, 40), font=19),
        bar("Slider", (0, -100), (168, 40), fill_color="#A36BFF", children=[
            node("Value", rect(stretch=True), label("0/0", "Small", fontSize=24)),
        ]),
    ])


# ---- the fragment pop-ups ----

def get_fragment_panel():
    return popup(
        "GetFragmentPanel",
        card("Card", (0, 20), (620, 760)),
        node("Header", rect((0, 400), (460, 96)), image("PanelHeader", raycastTarget=False),
             children=[node("Text", rect(stretch=True),
                            label("NEW PUZZLE!", "Heading", fontSize=46))]),
        node("Show", rect((0, 140), (440, 440)), children=[
            picture("Light3", "UI/Light", (0, 0), (440, 440)),
            picture("Explosion", "UI/Burst", (0, 0), (380, 380), active=False),
            picture("Reward", "UIPhoneFragment/IPhone_1", (0, 0), (230, 230)),
        ]),
        body("Des", "iPhone *1", (0, -130), (580, 70), font=44),
        button("GetBtn", (0, -250), (420, 120), "ButtonGreen", "   Collect", 50, children=[
            picture("BtnIcon", "UI/VideoIcon", (-130, 2), (72, 72)),
        ]),
        quiet("CloseBtn", "No, thanks", (0, -355), active=False),
        fields={"GetSprite": "UI/VideoIcon"})


def exchange_fragment_panel():
    return popup(
        "ExchangeFragmentPanel",
        card("Content", (0, 20), (640, 640),
             header("PUZZLES", 300),
             picture("Reward", "UIPhoneFragment/IPhone_1", (0, 110), (220, 220)),
             body("Des", "Collect all the puzzles of a prize to get it!", (0, -50), (600, 50),
                  font=28, color=MUTED),
             body("Des2", "Collect 50 Puzzles Cloud Exchange iPhone", (0, -115), (610, 60),
                  font=25),
             ),
        button("OkBtn", (0, -230), (360, 116), "ButtonGreen", "OK", 52))


# ---- the exchange shop ----

def shop_row(name, y, sprite, title, count_name):
    return card(name, (0, y), (580, 250),
                picture("Icon", sprite, (-195, 20), (150, 150)),
                body("Title", title, (70, 70), (330, 56), font=36),
                body(count_name, "3 times remaining", (70, 20), (330, 40), font=26, color=MUTED),
                button("ExchangeBtn", (70, -60), (300, 100), "ButtonOrange", children=[
                    picture("Coin", "UI/jinbi", (-80, 2), (64, 64)),
                    node("ExchangeValue", rect((24, 0), (180, 80)),
                         label("1.0K", "Button", fontSize=44)),
                ]),
                style="Panel")


def exchange_shop_panel():
    return popup(
        "ExchangeShopPanel",
        node("Content", rect((0, 0), (660, 930)), image("Panel"), children=[
            header("EXCHANGE SHOP", 450, 520),
            body("Lead", "Turn your coins into cash and puzzles!", (0, 360), (600, 50), font=28,
                 color=MUTED),
            shop_row("Money", 190, "UI/lvbi", "Cash", "MoneyCount"),
            shop_row("Fragment", -80, "UIPhoneFragment/IPhone_1", "Puzzle piece",
                     "FragmentCount"),
            body("CalcTime", "Store will be closed in: 00:00:00", (0, -260), (600, 50), font=28,
                 color="#D2457F"),
            quiet("NoThankBtn", "No, thanks", (0, -370)),
        ]))


def exchange_shop_end_panel():
    return popup(
        "ExchangeShopEndPanel",
        node("Content", rect((0, 0), (600, 640)), image("Panel"), children=[
            header("YOU GOT", 300),
            picture("SoulExplosionOrange(Clone)", "UI/Burst", (0, 70), (440, 440), active=False),
            picture("Icon", "UI/lvbi", (0, 70), (200, 200)),
            body("Des", "0", (0, -90), (500, 80), font=60),
            button("GetBtn", (0, -210), (400, 116), "ButtonGreen", "Collect", 52),
        ]),
        fields={"MoneySprite": "UI/lvbi"})


# ---- redeem ----

def redeem_option(name, y, art, title, value, currency):
    return node(name, rect((0, y), (580, 190)), image("Panel", cornerRadius=30, shadeOffset=8),
                {"type": "Button"}, children=[
                    picture("Gift", art, (-175, 0), (190, 119)),
                    body("Title", title, (120, 40), (320, 50), font=32),
                    picture("Currency", currency, (10, -30), (50, 50)),
                    node("value1", rect((180, -30), (290, 56)),
                         label(value, "Counter", fontSize=28, color="#FFD23F",
                               alignment="MiddleLeft")),
                ])


def redeem_panel():
    return popup(
        "RedeemPanel",
        node("Show", rect((0, 0), (660, 960)), image("Panel"), children=[
            header("REDEEM", 465),
            body("Lead", "Collect coins and cash, then pick a reward!", (0, 375), (620, 50),
                 font=26, color=MUTED),
            node("Content", rect((0, -20), (620, 700)), children=[
                redeem_option("Amazon", 225, "UI/GiftCoins", "Gift card", "100.0K=$10",
                              "UI/jinbi"),
                redeem_option("Amazon2", 0, "UI/GiftCash", "Gift card", "50", "UI/lvbi"),
                redeem_option("PayPal", -225, "UI/GiftMoney", "Cash out", "100", "UI/lvbi"),
            ]),
            button("CloseBtn", (0, -410), (320, 100), "ButtonBlue", "Close", 44),
        ]))


def exchange_money_panel():
    return popup(
        "ExchangeMoneyPanel",
        node("Content", rect((0, 20), (640, 440)), image("Panel"), children=[
            header("NOT YET", 200),
            body("Lead", "Keep playing, you are almost there!", (0, 90), (600, 50), font=28,
                 color=MUTED),
            # The text begins with spaces that leave room for the icon at its left.
            picture("Icon", "UI/jinbi", (-240, -10), (80, 80)),
            body("Des", "", (0, -10), (600, 60), font=26, alignment="MiddleLeft"),
        ]),
        button("OkBtn", (0, -210), (340, 110), "ButtonGreen", "OK", 50),
        fields={"GoldIcon": "UI/jinbi", "MoneyIcon": "UI/lvbi"})


# ---- the big prizes board ----

BUBBLES = [(-220, 155), (0, 95), (220, 155), (-220, -140), (0, -200), (220, -140)]


def bubble(i, x, y):
    return node(f"Bubble{i + 1}", rect((x, y), (170, 170)),
                image(sprite="UIPhoneFragment/IPhone_1", raycastTarget=False),
                {"type": "UIBubbleReward"}, children=[
                    picture("Frame", "UI/Bubble", (0, 0), (215, 215)),
                    node("Value", rect((0, -86), (150, 48)), label("X1", "Counter", fontSize=36)),
                    node("VideoBtn", rect(stretch=True), image(color="#FFFFFF00", raycastTarget=True),
                         {"type": "Button"}, children=[
                             picture("Icon", "UI/VideoIcon", (66, 66), (56, 56)),
                         ]),
                ])


def win_big_prizes_panel():
    burst = {"type": "FrameAnimator", "frames": [f"UI/BubbleBurst_{i}" for i in range(6)],
             "framerate": 18, "loop": False, "ignoreTimeScale": False, "enabled": False}
    strip = {"type": "ScrollRect", "content": "Viewport/Content", "horizontal": True,
             "vertical": False}
    # Below the coin and money counters, which stay on top of every pop-up.
    return popup(
        "WinBigPrizesPanel",
        node("Bg", rect(stretch=True), image(color="#8FD3FF", raycastTarget=True), children=[
            node("Top", rect((0, 300), (720, 680)), children=[
                node("Title", rect((30, 170), (420, 90)), image("PanelHeader", raycastTarget=False),
                     children=[node("Text", rect(stretch=True),
                                    label("BIG PRIZES", "Heading", fontSize=50))]),
                body("Lead", "Collect all the puzzles of a prize to win it!", (0, 85), (680, 50),
                     font=28, color=INK),
                node("TopScroll", rect((0, -75), (720, 300)), image(color="#FFFFFF55",
                                                                    raycastTarget=True),
                     strip, children=[
                         node("Viewport", rect(stretch=True), children=[
                             node("Content", rect((0, 0), (PRIZE_W * 8, 290), anchor=(0, 0.5),
                                                  pivot=(0, 0.5))),
                         ]),
                     ]),
            ]),
            node("Bottom", rect((0, -300), (720, 680)), children=[
                body("Hint", "Pop a bubble for free puzzles!", (0, 330), (680, 50), font=30,
                     color=INK),
                node("Content", rect((0, 0), (720, 680)),
                     children=[bubble(i, x, y) for i, (x, y) in enumerate(BUBBLES)]),
                node("BubbleExplosion", rect((0, 0), (280, 280)),
                     image(sprite="UI/BubbleBurst_0", raycastTarget=False), burst, active=False),
            ]),
            button("BackBtn", (-280, 470), (130, 84), "ButtonBlue", "Back", 34),
        ]))


# ---- the daily bonus ----

def day_cell(day, pos, size=(140, 200)):
    w, h = size
    return node(f"Day{day}", rect(pos, size), image("Panel", color="#FFF1C9", cornerRadius=26,
                                                    shadeOffset=6, outlineWidth=4,
                                                    raycastTarget=False), children=[
        picture("Reward", f"DailyBonusTexture/Day{day}", (0, 6), (min(w, h) - 30, min(w, h) - 30)),
        picture("Signed", "UI/Signed", (w / 2 - 26, h / 2 - 26), (64, 64), active=False),
        node("Day", rect((0, -h / 2 + 24), (w, 36)), label(f"Day {day}", "Small", fontSize=24)),
    ])


def daily_bonus_panel():
    cells = [day_cell(d, (-240 + 160 * (d - 1), 130)) for d in range(1, 5)]
    cells += [day_cell(d, (-240 + 160 * (d - 5), -100)) for d in range(5, 7)]
    cells.append(day_cell(7, (160, -100), (300, 200)))
    cells.append(body("Hint", "Come back every day for a bigger reward!", (0, -245), (620, 44),
                      font=26, color=MUTED))
    return popup(
        "DailyBonusPanel",
        node("Content", rect((0, 0), (680, 900)), image("Panel"), children=[
            header("DAILY BONUS", 440, 500),
            node("RewrdContent", rect((0, 60), (660, 560)), children=cells),
            button("GetBtn", (0, -290), (420, 120), "ButtonGreen", "Collect", 52),
            quiet("NothankBtn", "No, thanks", (0, -390)),
        ]))


def main():
    write("UIMyPrize", ui_my_prize())
    write("GetFragmentPanel", get_fragment_panel())
    write("ExchangeFragmentPanel", exchange_fragment_panel())
    write("ExchangeShopPanel", exchange_shop_panel())
    write("ExchangeShopEndPanel", exchange_shop_end_panel())
    write("RedeemPanel", redeem_panel())
    write("ExchangeMoneyPanel", exchange_money_panel())
    write("WinBigPrizesPanel", win_big_prizes_panel())
    write("DailyBonusPanel", daily_bonus_panel())
    return 0


if __name__ == "__main__":
    sys.exit(main())
