#!/usr/bin/env python3
"""Rebuilds the market panel ("StorePanel") and the upgrade shop ("ShopPanel") of the HUD
template from the tables below, leaving every other object of the file as it is.

    tools/make-market-panels.py [HUD.json]
"""
import json
import sys

HUD = sys.argv[1] if len(sys.argv) > 1 else "content/templates/Scene/HUD.json"

WHITE = [1, 1, 1, 1]
DARK = [0.12, 0.15, 0.13, 1]
ORANGE = [0.99, 0.57, 0.09, 1]
GREEN = [0.3, 0.7, 0.35, 1]
# Watch-an-ad buttons: plum, apart from the buy (green) and the haggle (amber) buttons.
AD = [1, 0.45, 0.5, 1]
GREY = [0.3, 0.3, 0.3, 0.85]


def rect(pos, size, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite, color, raycast=False):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}


def text(value, size, color=WHITE, alignment=4):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": alignment,
            "color": color, "raycastTarget": False}


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def fill(name, components, children=None, active=True):
    return obj(name, [rect((0, 0), (0, 0), (0, 0), (1, 1))] + components, children, active)


def label(value, size=24, color=WHITE):
    return fill("Label", [text(value, size, color)])


def button(name, pos, size, on_click, caption, color=ORANGE, active=True, extra=None,
           children=None, amin=(0.5, 0.5)):
    comps = [rect(pos, size, amin), image("ui/button", color, True),
             {"type": "Button", "onClick": on_click}, {"type": "UiSoundCall"},
             {"type": "buttonAction"}]
    kids = [label(caption)] if caption is not None else []
    return obj(name, comps + (extra or []), kids + (children or []), active)


def sound():
    return {"target": "@Managers", "op": "PlayHUDSound", "component": "SoundManager"}


# --- Market -------------------------------------------------------------------------------
# Sections of the strip from the left: pots, seeds, water, nutrients, accessories. The strip's
# hidden width is 5000 so the sections start at the positions the tabs scroll to
# (0, 0.192, 0.472, 0.659, 0.846).
HIDDEN = 5000
# The strip's view holds five whole cards (with a section's start among them) and no part of
# a sixth but the edge the fade and the arrow mark.
VIEW_W, VIEW_H = 1220, 520
STARTS = [0, 0.192, 0.472, 0.659, 0.846]
CARD_W, CARD_H, GAP = 220, 420, 14

POTS = [("Basic Pot", "pot"), ("Steel Pot", "pot"), ("Pro Pot", "pot"), ("Platinum Pot", "pot")]
SEEDS = [("Sour Diesel", "seed/SourDiesel", 0), ("Durban Poison", "seed/DurbanPoison", 0),
         ("Purple Khush", "seed/PurpleKhush", 1), ("Blue Dream", "seed/BlueDream", 2),
         ("Pink Rozay", "seed/PinkRozay", 3), ("White Rhino", "seed/WhiteRhino", 4)]
# name, bottles per pack, litres per bottle (multiples of what one pour of that kind takes)
WATER = [("Small Bottles", 4, 0.5), ("Bottles", 4, 1.0), ("Big Bottles", 3, 2.0),
         ("Water Cans", 3, 4.0)]
NUTRIENTS = ["Grow Boost", "Bloom Max", "Root Power", "Mega Yield"]
# name, units per purchase, cash price of one purchase
ACCESSORIES = [("Rolling Papers", 10, 15), ("Lighter", 5, 20), ("Grinder", 3, 45),
               ("Glass Pipe", 2, 50)]
# Each accessory's own picture (content/sprites/accessory/).
ACCESSORY_PICTURES = ["accessory/RollingPapers", "accessory/Lighter", "accessory/Grinder",
                      "accessory/GlassPipe"]

CARDS = "@Canvas/StorePanel/Window/Strip/Content"
TABS = "@Canvas/StorePanel/Window/Tabs"


def card_base(name, x, title, picture, buy_caption="Buy"):
    path = lambda child: "%s/%s/%s/%s" % (CARDS, SECTION[0], name, child)
    kids = [
        obj("Title", [rect((0, -16), (CARD_W - 16, 50), (0.5, 1), (0.5, 1), (0.5, 1)),
                      text(title, 24)]),
        obj("Picture", [rect((0, 40), (120, 120)), image(picture, WHITE)]),
        obj("Owned", [rect((0, -50), (CARD_W - 16, 36)), text("0", 26)]),
        obj("Price", [rect((0, -95), (CARD_W - 16, 36)), text("0", 26, [1, 0.85, 0.3, 1])]),
        button("Buy", (0, 20), (CARD_W - 40, 70), [sound()], buy_caption, GREEN,
               amin=(0.5, 0)),
        button("RV", (0, 20), (CARD_W - 40, 70), [sound()], "Free (ad)", AD, active=False,
               amin=(0.5, 0)),
        obj("Overlay", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("ui/panel", [1, 0.9, 0.2, 0.35])],
            [obj("Hand", [rect((60, -120), (80, 80)), image("ui/hand", WHITE)], active=False)],
            active=False),
        obj("Lock", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("ui/dim", GREY, True)],
            [label("Locked", 28)], active=False),
    ]
    o = obj(name, [rect((x, 0), (CARD_W, CARD_H), (0, 0.5), (0, 0.5), (0, 0.5)),
                   image("ui/panel", DARK)], kids)
    return o, path


SECTION = [""]


def section(name, index, width, cards):
    x = STARTS[index] * HIDDEN
    SECTION[0] = name
    built = [c() for c in cards]
    return obj(name, [rect((x, 0), (width, 0), (0, 0), (0, 1), (0, 0.5))], built)


def market_sections():
    secs, lists = [], {"pots": [], "seeds": [], "water": [], "nutrients": [], "acc": []}
    widths = []
    for i in range(5):
        end = STARTS[i + 1] * HIDDEN if i < 4 else HIDDEN + VIEW_W
        widths.append(end - STARTS[i] * HIDDEN)

    def x_of(i):
        return 20 + i * (CARD_W + GAP)

    def pot(i):
        def make():
            name = "Pot%d" % i
            o, p = card_base(name, x_of(i), POTS[i][0], "ui/bud")
            o["components"].append({
                "type": "PotScript", "PotID": i, "AmountOwnText": p("Owned"),
                "Overlay": p("Overlay"), "potPrice": p("Price"), "buyButton": p("Buy"),
                "basicContent": "@Canvas/StorePanel/Window/Strip", "Lock": p("Lock"),
                "RVBtn": p("RV")})
            lists["pots"].append("%s/Pots/%s" % (CARDS, name))
            return o
        return make

    def seed(i):
        def make():
            name = "Seed%d" % i
            o, p = card_base(name, x_of(i), SEEDS[i][0], SEEDS[i][1])
            o["components"].append({
                "type": "SeadsID", "SeadID": i, "AmountOwnText": p("Owned"),
                "myUnlockLevel": SEEDS[i][2], "lockICON": p("Lock"), "Overlay": p("Overlay"),
                "buyButton": p("Buy"), "itemPriceText": p("Price")})
            lists["seeds"].append("%s/Seeds/%s" % (CARDS, name))
            return o
        return make

    def water(i):
        def make():
            name = "Water%d" % i
            n, count, litres = WATER[i]
            title = "%s\n%d x %g L" % (n, count, litres)
            o, p = card_base(name, x_of(i), title, "ui/water")
            o["components"].append({
                "type": "waterPack", "WaterPackID": i, "waterPackAmount": count,
                "PerBottleLitre": litres, "pricetext": p("Price"), "totalOwnedText": p("Owned"),
                "Overlay": p("Overlay"), "buyButton": p("Buy"), "lockOverlay": p("Lock")})
            lists["water"].append("%s/Water/%s" % (CARDS, name))
            return o
        return make

    def nutrient(i):
        def make():
            name = "Nutrient%d" % i
            o, p = card_base(name, x_of(i), NUTRIENTS[i], "nutrient/N%d" % i)
            o["components"].append({
                "type": "Niutrients", "NiutrientsID": i, "AmountOwnText": p("Owned"),
                "Overlay": p("Overlay"), "nutrientPrice": p("Price"), "buyButton": p("Buy"),
                "lockOverlay": p("Lock"), "RVButton": p("RV")})
            lists["nutrients"].append("%s/Nutrients/%s" % (CARDS, name))
            return o
        return make

    def accessory(i):
        def make():
            name = "Accessory%d" % i
            n, qty, price = ACCESSORIES[i]
            o, p = card_base(name, x_of(i), "%s\nx%d" % (n, qty), ACCESSORY_PICTURES[i])
            o["components"].append({
                "type": "Accessory", "Index": i, "Name": n, "PurchasePrice": price,
                "PurchaseQuanity": qty, "AmountOwnText": p("Owned"), "Overlay": p("Overlay"),
                "AccessoryPrice": p("Price"), "buyButton": p("Buy"), "lockOverlay": p("Lock"),
                "RVButton": p("RV")})
            lists["acc"].append("%s/Accessories/%s" % (CARDS, name))
            return o
        return make

    secs.append(section("Pots", 0, widths[0], [pot(i) for i in range(len(POTS))]))
    secs.append(section("Seeds", 1, widths[1], [seed(i) for i in range(len(SEEDS))]))
    secs.append(section("Water", 2, widths[2], [water(i) for i in range(len(WATER))]))
    secs.append(section("Nutrients", 3, widths[3], [nutrient(i) for i in range(len(NUTRIENTS))]))
    secs.append(section("Accessories", 4, widths[4],
                        [accessory(i) for i in range(len(ACCESSORIES))]))
    return secs, lists


def tab(name, x, child, caption, op_target, op):
    return button(name, (x, -100), (230, 60),
                  [{"target": op_target, "op": op, "arg": child}, sound()], None, GREY,
                  children=[fill("Mark", [image("ui/pill", ORANGE)]), label(caption, 24)],
                  amin=(0.5, 1))


def strip(content_w, sections, view_w=VIEW_W):
    # The clear image takes the presses between the cards, so a drag anywhere on the strip
    # scrolls it; the strip rests on whole cards.
    return obj("Strip", [
        rect((0, -20), (view_w, VIEW_H)),
        {"type": "Image", "color": [0, 0, 0, 0]},
        {"type": "ScrollRect", "content": "@%s/Content" % "{STRIP}", "horizontal": True,
         "snapToItems": True, "vertical": False},
    ], [obj("Content", [rect((0, 0), (content_w, VIEW_H), (0, 0.5), (0, 0.5), (0, 0.5))],
            sections)])


def market_window(old):
    keep = {c["name"]: c for c in old["children"]}
    secs, lists = market_sections()
    tabs_children = [tab("Tab%d" % i, -520 + i * 260, i, c, TABS, "ActivePanelAt")
                     for i, c in enumerate(["Pots", "Seeds", "Water", "Nutrients", "Accessories"])]
    tabs = obj("Tabs", [rect((0, 0), (1320, 0), (0.5, 1), (0.5, 1), (0.5, 1)), {
        "type": "StorePanelSelection",
        "allstorePanelActivationBtns": ["%s/Tab%d" % (TABS, i) for i in (0, 2, 3, 1, 4)],
        "CantBuy": "@Canvas/OutOfCash", "levelbar": "@Canvas/LevelBar",
        "allStorePanels": ["%s/%s" % (CARDS, s) for s in
                           ("Pots", "Seeds", "Water", "Nutrients", "Accessories")],
        "BackBtn": "@Canvas/StorePanel/Window/Close",
        "allContent": "@Canvas/StorePanel/Window/Strip", "TopBar": "@Canvas/StorePanel/Window/Title",
        "pasueBtn": "@Canvas/PauseBtn", "store": "@Canvas/StorePanel"}], tabs_children)
    s = strip(HIDDEN + VIEW_W, secs)
    s["components"][2]["content"] = "@Canvas/StorePanel/Window/Strip/Content"
    close = keep["Close"]
    for c in close["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": "@Canvas/StorePanel/Window/Tabs", "op": "HideStore",
                             "component": "StorePanelSelection"}, sound()]
    to_shop = button("ToShop", (24, 24), (220, 80),
                     [{"target": "@Managers", "op": "ShopBtnFunction", "component": "UIManager"},
                      sound()], "Upgrades", ORANGE, amin=(0, 0))
    to_shop["components"][0]["pivot"] = [0, 0]
    old["children"] = [keep["Title"], close, tabs, s, to_shop, keep["FreeCash"], keep["BackHint"]]
    return lists


# --- Upgrade shop -------------------------------------------------------------------------
# Sections from the left: a first page, grow-room upgrades, shop upgrades, cash exchange; the
# hidden width 8000 puts them at the tabs' positions (0, 0.11, 0.4, 0.72).
SHOP_HIDDEN = 8000
# Five whole cards at the upgrade shop's step (230) and its sections' starts.
SHOP_VIEW_W = 1200
SHOP_STARTS = [0, 0.11, 0.4, 0.72]
GROW_CARDS = ["CO2 Cylinder", "Air Conditioner", "Fan Shelf 1", "Fan Shelf 2", "Fan Shelf 3",
              "Fan Shelf 4", "LED Shelf 1", "LED Shelf 2", "LED Shelf 3", "LED Shelf 4"]
GROW_INFO = ["Plants grow faster", "Plants drink less", "Less water on shelf 1",
             "Less water on shelf 2", "Less water on shelf 3", "Less water on shelf 4",
             "More grams on shelf 1", "More grams on shelf 2", "More grams on shelf 3",
             "More grams on shelf 4"]
SHOP_CARDS = ["Sofa Set", "Vending Machine", "Showcase Shelf", "Posters"]
SHOP = "@Canvas/ShopPanel/Window/Strip/Content"
STABS = "@Canvas/ShopPanel/Window/Tabs"


def upgrade_card(section_name, name, x, title, info, kind, item_id):
    p = lambda child: "%s/%s/%s/%s" % (SHOP, section_name, name, child)
    buy = button("Buy", (0, 20), (CARD_W - 40, 70), [sound()], None, GREEN, amin=(0.5, 0),
                 children=[
                     obj("PriceHolder", [rect((-60, 0), (40, 40))],
                         [obj("Icon", [rect((0, 0), (40, 40)), image("ui/cash", WHITE)])]),
                     fill("Price", [text("0", 28)]),
                     fill("Bought", [text("Owned", 28)], active=False)])
    kids = [
        obj("Title", [rect((0, -16), (CARD_W - 16, 60), (0.5, 1), (0.5, 1), (0.5, 1)),
                      text(title, 24)]),
        obj("Info", [rect((0, 10), (CARD_W - 20, 120)), text(info, 20)]),
        buy,
        obj("Overlay", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("ui/panel", [1, 0.9, 0.2, 0.3])],
            active=False),
    ]
    comp = {"type": kind, "itemID": item_id, "buyButton": p("Buy"), "Overlay": p("Overlay")}
    return obj(name, [rect((x, 0), (CARD_W, CARD_H), (0, 0.5), (0, 0.5), (0, 0.5)),
                      image("ui/panel", DARK), comp], kids)


def shop_window(old):
    keep = {c["name"]: c for c in old["children"]}
    widths = []
    for i in range(4):
        end = SHOP_STARTS[i + 1] * SHOP_HIDDEN if i < 3 else SHOP_HIDDEN + SHOP_VIEW_W
        widths.append(end - SHOP_STARTS[i] * SHOP_HIDDEN)
    x_of = lambda i: 20 + i * (CARD_W + 10)

    def sec(name, i, kids):
        return obj(name, [rect((SHOP_STARTS[i] * SHOP_HIDDEN, 0), (widths[i], 0), (0, 0),
                               (0, 1), (0, 0.5))], kids)

    intro = sec("Welcome", 0, [obj("Text", [rect((20, 0), (widths[0] - 40, 400), (0, 0.5),
                                                  (0, 0.5), (0, 0.5)),
                                             text("Upgrade your grow room and your shop.\n\n"
                                                  "Grow-room equipment makes plants grow faster, "
                                                  "drink less or yield more.\n\nShop furniture "
                                                  "makes the shop look good.", 26)])])
    grow = sec("GrowRoom", 1, [upgrade_card("GrowRoom", "Grow%d" % i, x_of(i), GROW_CARDS[i],
                                            GROW_INFO[i], "GrowRoomUpgrades", i)
                               for i in range(len(GROW_CARDS))])
    shop = sec("ShopRoom", 2, [upgrade_card("ShopRoom", "Shop%d" % i, x_of(i), SHOP_CARDS[i],
                                            "Decoration", "ShopUpgrade", i)
                               for i in range(len(SHOP_CARDS))])
    cash_cards = []
    for i, (gold, cash) in enumerate([(5, 100), (10, 250), (25, 700)]):
        cash_cards.append(obj("Offer%d" % i, [
            rect((x_of(i), 0), (CARD_W, CARD_H), (0, 0.5), (0, 0.5), (0, 0.5)),
            image("ui/panel", DARK)], [
            obj("Title", [rect((0, -16), (CARD_W - 16, 60), (0.5, 1), (0.5, 1), (0.5, 1)),
                          text("%d Cash" % cash, 28)]),
            obj("Picture", [rect((0, 40), (120, 120)), image("ui/cash", WHITE)]),
            button("Buy", (0, 20), (CARD_W - 40, 70),
                   [{"target": "@Managers", "op": "purchaseCashByGold", "arg": i,
                     "component": "ReferenceManager"}, sound()], "%d Gold" % gold, GREEN,
                   amin=(0.5, 0))]))
    cash_cards.append(obj("AdCash", [
        rect((x_of(3), 0), (CARD_W, CARD_H), (0, 0.5), (0, 0.5), (0, 0.5)),
        image("ui/panel", DARK)], [
        obj("Title", [rect((0, -16), (CARD_W - 16, 60), (0.5, 1), (0.5, 1), (0.5, 1)),
                      text("Free Cash", 28)]),
        obj("Amount", [rect((0, 40), (CARD_W - 16, 60)), text("0", 34, [1, 0.85, 0.3, 1])]),
        button("Watch", (0, 20), (CARD_W - 40, 70),
               [{"target": "@Canvas/RvNotAvailable", "op": "SetActive", "arg": True}, sound()],
               "Watch ad", AD, amin=(0.5, 0))]))
    cash = sec("Cash", 3, cash_cards)

    tabs_children = []
    for i, caption in enumerate(["Upgrades", "Grow Room", "Shop", "Cash"]):
        t = button("Tab%d" % i, (-480 + i * 320, -100), (280, 60),
                   [{"target": STABS, "op": "ActivePanelAt", "arg": i}, sound()], None, GREY,
                   amin=(0.5, 1),
                   children=[fill("Active", [image("ui/pill", ORANGE)], [label(caption, 24)])])
        t["components"].append({"type": "ShopHeadButtons",
                                 "ActiveBtnImage": "%s/Tab%d/Active" % (STABS, i),
                                 "txt": "%s/Tab%d/Active/Label" % (STABS, i),
                                 "btn": "%s/Tab%d" % (STABS, i)})
        tabs_children.append(t)
    tabs = obj("Tabs", [rect((0, 0), (1320, 0), (0.5, 1), (0.5, 1), (0.5, 1)), {
        "type": "ShopPanelSelection",
        "allstorePanelActivationBtns": ["%s/Tab%d" % (STABS, i) for i in range(4)],
        "CantBuy": "@Canvas/OutOfCash", "levelbar": "@Canvas/LevelBar",
        "allStorePanels": ["%s/%s" % (SHOP, s) for s in ("Welcome", "GrowRoom", "ShopRoom", "Cash")],
        "BackBtn": "@Canvas/ShopPanel/Window/Close",
        "allContent": "@Canvas/ShopPanel/Window/Strip", "TopBar": "@Canvas/ShopPanel/Window/Title",
        "pasueBtn": "@Canvas/PauseBtn", "store": "@Canvas/ShopPanel",
        "rvText": "%s/Cash/AdCash/Amount" % SHOP}], tabs_children)
    s = strip(SHOP_HIDDEN + SHOP_VIEW_W, [intro, grow, shop, cash], SHOP_VIEW_W)
    s["components"][2]["content"] = "@Canvas/ShopPanel/Window/Strip/Content"
    close = keep["Close"]
    for c in close["components"]:
        if c["type"] == "Button":
            c["onClick"] = [{"target": STABS, "op": "HideStore", "component": "ShopPanelSelection"},
                            sound()]
    old["children"] = [keep["Title"], close, tabs, s, keep["FreeCash"], keep["BackHint"]]


def main():
    with open(HUD) as f:
        hud = json.load(f)
    panels = {c["name"]: c for c in hud["children"]}
    store, shop = panels["StorePanel"], panels["ShopPanel"]
    market_window(store["children"][0])
    store["components"] = [c for c in store["components"] if c["type"] != "OpenMarket"]
    store["components"].append({"type": "OpenMarket",
                                "shopButtonOnMarket": "@Canvas/StorePanel/Window/ToShop",
                                "PauseBtn": "@Canvas/PauseBtn", "LevelBtn": "@Canvas/LevelBar"})
    shop_window(shop["children"][0])
    # While the upgrade shop is open the HUD's shop button and level bar are down, and they come
    # back when it closes.
    shop["components"] = [c for c in shop["components"] if c["type"] != "OpenMarket"]
    shop["components"].append({"type": "OpenMarket", "PauseBtn": "@Canvas/ShopBtn",
                               "LevelBtn": "@Canvas/LevelBar"})
    with open(HUD, "w") as f:
        f.write(json.dumps(hud, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
