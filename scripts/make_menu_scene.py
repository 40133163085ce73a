#!/usr/bin/env python3
"""Writes the menu scene (assets/scenes/01_menu.json) and the menu's card templates
(assets/templates/ui/menu_cards.json). Change this script and run it again rather than editing
the generated files: the layout is a few hundred objects.

The menu is a portrait phone screen of 1080 x 1920 layout units inside a canvas that expands
(the whole column is always on screen; a wider or taller window shows more backdrop). From the
top: the title and the soft currency, the shown tab, the tab bar. The map's pieces are placed
around their container's centre, where the tab moves the current state.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Palette, shared with the battle screen.
PANEL = "#14213AF2"
DARK = "#1E2A3A"
GOLD = "#FFD54A"
COIN = "#F5C542"
SKY = "#BFD3F2"
GREEN = "#47C26B"
BLUE = "#3D6FD9"
GREY = "#5A6478"
WHITE = "#FFFFFF"
RARE = "#C58BFF"
NORMAL = "#8FD3FF"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=None, pos=(0, 0), size=(0, 0)):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min)}
    if pivot:
        r["pivot"] = list(pivot)
    if pos != (0, 0):
        r["anchoredPosition"] = list(pos)
    r["sizeDelta"] = list(size)
    return r


def fill_parent(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color, radius=0, raycast=False, **extra):
    i = {"type": "Image", "color": color}
    if radius:
        i["cornerRadius"] = radius
    if not raycast:
        i["raycastTarget"] = False
    i.update(extra)
    return i


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "wrap": False,
            "raycastTarget": False, "color": color}


def obj(name, components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = components
    if children:
        o["children"] = children
    return o


def label(name, value, size, color=WHITE, r=None, align="MiddleCenter"):
    return obj(name, [r or fill_parent(), text(value, size, color, align)])


def button(name, path, r, color, caption=None, caption_size=56, children=None, radius=50):
    kids = list(children or [])
    if caption is not None:
        kids.append(label("Label", caption, caption_size))
    return obj(name, [r, image(color, radius, raycast=True), {"type": "Button", "targetGraphic": path}], kids)


def coin(name, r):
    return obj(name, [r, image(COIN, radius=r["sizeDelta"][0] / 2)])


def portrait_disc():
    # A plain disc until the unit's portrait (rendered at start-up with a window) replaces it.
    return image("#DDE6F5", 400, preserveAspect=True)


def look(color, sprite=None):
    l = {"color": color}
    if sprite:
        l["sprite"] = sprite
    return l


# [SECTION] the menu's card templates

def unit_card():
    bar = "Bar"
    return {
        "id": "menu_unit_card",
        "name": "UnitCard",
        "components": [
            {"type": "RectTransform", "sizeDelta": [320, 440]},
            image(DARK, 36, raycast=True),
            {"type": "Button", "targetGraphic": "."},
            {"type": "UnitView", "unitName": "Name", "levelText": "Level", "unitImage": "Portrait",
             "unitUpgradeBarView": bar, "viewButton": ".", "backgroundImage": ".",
             "lockedUnitBackgroundSprite": look("#2A3140"), "normalRaritySprite": look("#2F5FA8"),
             "rareRaritySprite": look("#6B3FA8"), "rareColor": RARE, "normalColor": NORMAL,
             "notificationObject": "Badge"},
        ],
        "children": [
            obj("Portrait", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(220, 220)),
                             portrait_disc()]),
            label("Name", "", 44, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -252), (0, 56))),
            label("Level", "LEVEL 0", 36, SKY, rect((0, 1), (1, 1), (0.5, 1), (0, -308), (0, 44))),
            obj(bar, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(270, 56)),
                      {"type": "UnitUpgradeBarView", "upgradeFillBarImage": "Bar/Fill", "upgradeArrow": "Bar/Arrow",
                       "readyToUpgradeFillBarSprite": look(GREEN), "upgradeFillBarSprite": look(BLUE),
                       "upgradeFillBarText": "Bar/Count"}], [
                obj("Back", [fill_parent(), image("#0B1324", 28)]),
                obj("Fill", [fill_parent(4), image(BLUE, 24, fillMethod="Horizontal", fillAmount=0)]),
                label("Count", "0/1", 34),
                obj("Arrow", [rect((0, 0.5), pos=(0, 0), size=(60, 60)), image(GOLD, 30)],
                    [label("Plus", "+", 52, "#14213A")], active=False),
            ]),
            obj("Badge", [rect((1, 1), pos=(-24, -24), size=(36, 36)), image("#FF5A4E", 18)], active=False),
        ],
    }


def card_result():
    return {
        "id": "menu_card_result",
        "name": "CardResult",
        "components": [
            {"type": "RectTransform", "sizeDelta": [170, 230]},
            image(DARK, 24),
            {"type": "CardResultView", "unitImage": "Portrait", "rarityImage": "Frame", "unitNameText": "Name",
             "normalRaritySprite": look("#2F5FA8"), "rareRaritySprite": look("#6B3FA8"),
             "rareColor": RARE, "normalColor": NORMAL},
        ],
        "children": [
            obj("Frame", [fill_parent(6), image("#2F5FA8", 20)]),
            obj("Portrait", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -18), size=(130, 130)),
                             portrait_disc()]),
            label("Name", "", 28, WHITE, rect((0, 0), (1, 0), (0.5, 0), (0, 20), (0, 40))),
        ],
    }


# [SECTION] the scene

def top_bar():
    return obj("TopBar", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 150))], [
        label("Title", "LANEFRONT", 72, GOLD, rect((0, 0.5), pivot=(0, 0.5), pos=(40, 0), size=(600, 100)),
              "MiddleLeft"),
        gear("MenuCanvas/Phone/TopBar/SettingsButton", rect((1, 0.5), pivot=(1, 0.5), pos=(-330, 0), size=(110, 110))),
        obj("SoftCurrency", [rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(280, 96)), image(DARK, 40),
                             {"type": "SoftCurrencyView", "quantityText": "MenuCanvas/Phone/TopBar/SoftCurrency/Amount"}], [
            coin("Coin", rect((0, 0.5), pos=(52, 0), size=(64, 64))),
            label("Amount", "0", 52, GOLD, rect((0, 0), (1, 1), pos=(40, 0), size=(-90, 0))),
        ]),
    ])


# The map: one piece per state, winding up the screen from the first state.
STATES = [("nevada", "Nevada", (-120, -900)), ("utah", "Utah", (120, -520)), ("colorado", "Colorado", (-120, -140)),
          ("texas", "Texas", (120, 240)), ("florida", "Florida", (-120, 620))]
BEYOND = (120, 1000)
TAB_BODY = rect((0, 0), (1, 1), pos=(0, 40), size=(0, -400))  # between the top bar and the tab bar


def state_piece(key, name, pos, base):
    p = base + "/" + key
    return obj(key, [rect(pos=pos, size=(420, 300)),
                     {"type": "StateView", "stateUncompletedImage": p + "/Base", "stateCompletedImage": p + "/Done",
                      "unreachedState": p + "/Unreached",
                      "unlockUnitPinContainer": p + "/UnitPin", "unlockUnitPinText": p + "/UnitPin/Label",
                      "unlockUnitPinImage": p + "/UnitPin/Portrait", "stateProgress": p + "/Progress",
                      "completedPinContainer": p + "/DonePin"}], [
        obj("Base", [fill_parent(), image("#3A4A66", 60)]),
        obj("Done", [fill_parent(), image(GREEN, 60, fillMethod="Vertical", fillAmount=0)]),
        label("Name", name.upper(), 58, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -40), (0, 80))),
        label("Progress", "0%", 64, GOLD, rect((0, 0), (1, 0), (0.5, 0), (0, 50), (0, 90))),
        obj("Unreached", [fill_parent(), image("#0B1324B0", 60)], [
            label("Lock", "LOCKED", 44, SKY, rect((0, 0), (1, 0), (0.5, 0), (0, 56), (0, 70)))]),
        obj("DonePin", [rect((1, 1), pos=(-30, -30), size=(96, 96)), image(GOLD, 48)], [
            label("Check", "OK", 40, "#14213A")]),
        obj("UnitPin", [rect((0, 1), pos=(30, -20), size=(150, 190)), image(GOLD, 30)], [
            obj("Portrait", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(130, 130)),
                             portrait_disc()]),
            label("Label", "1-1", 36, "#14213A", rect((0, 0), (1, 0), (0.5, 0), (0, 6), (0, 44))),
        ], active=False),
    ])


def states_tab():
    tab = "MenuCanvas/Phone/StatesTab"
    container = tab + "/MapView/Viewport/Map"
    pieces = [state_piece(k, n, pos, container) for k, n, pos in STATES]
    # A piece beyond the campaign, standing for no state: it always looks unreached.
    pieces.append(obj("beyond", [rect(pos=BEYOND, size=(420, 300)),
                                 {"type": "StateView", "stateUncompletedImage": container + "/beyond/Base",
                                  "unreachedState": container + "/beyond/Unreached",
                                  "stateProgress": container + "/beyond/Soon"}], [
        obj("Base", [fill_parent(), image("#2A3140", 60)]),
        label("Soon", "", 40, SKY),
        obj("Unreached", [fill_parent(), image("#0B132480", 60)], [label("Text", "MORE SOON", 48, SKY)]),
    ]))
    # The road between the pieces, drawn below them.
    road = [obj("Road%d" % i, [rect(pos=((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), size=(300, 120)),
                               image("#2B3B58", 60)])
            for i, (a, b) in enumerate(zip([s[2] for s in STATES], [s[2] for s in STATES[1:]] + [BEYOND]))]
    infos = [{"stateKey": k, "view": container + "/" + k} for k, _, _ in STATES]
    infos.append({"stateKey": "", "view": container + "/beyond"})
    return obj("StatesTab", [TAB_BODY,
                             {"type": "StatesUiTab", "tabButton": "MenuCanvas/Phone/TabBar/MapTab",
                              "startGameButton": tab + "/StartGameButton", "stateTitleName": tab + "/StateTitle",
                              "levelTitleName": tab + "/StartGameButton/Level", "stateInfos": infos,
                              "statesContainer": container},
                             {"type": "StatesMenuJuice"}], [
        label("StateTitle", "", 80, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -10), (0, 110))),
        obj("MapView", [rect((0, 0), (1, 1), pos=(0, 60), size=(-40, -380)), image("#102038", 40, raycast=True),
                        {"type": "ScrollRect", "content": tab + "/MapView/Viewport/Map",
                         "viewport": tab + "/MapView/Viewport", "horizontal": False, "movementType": "Elastic"}], [
            obj("Viewport", [fill_parent(), {"type": "RectMask2D"}], [
                obj("Map", [rect(size=(1040, 2600))], road + pieces),
            ]),
        ]),
        button("StartGameButton", tab + "/StartGameButton",
               rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(620, 190)), GREEN, children=[
                   label("Label", "START", 84, WHITE, rect((0, 0.5), (1, 1), size=(0, 0))),
                   label("Level", "LEVEL 1", 44, "#E8FFE8", rect((0, 0), (1, 0.5), size=(0, 0))),
               ], radius=70),
    ])


def buy_button(name, path, quantity, x):
    return obj(name, [rect(pos=(x, 0), size=(420, 200)), image(BLUE, 44, raycast=True),
                      {"type": "Button", "targetGraphic": path},
                      {"type": "BuyUnitCopiesButtonView", "quantityToBuy": quantity, "cardTitleText": path + "/Title",
                       "currencyQuantityText": path + "/Price/Amount", "buyButton": path,
                       "cardBackgroundImage": path,
                       "ableToBuyBackgroundSprite": look(BLUE), "unableToBuyBackgroundSprite": look(GREY)}], [
        label("Title", "Get Card x%d" % quantity, 50, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -24), (0, 70))),
        obj("Price", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 26), size=(260, 80)), image(DARK, 36)], [
            coin("Coin", rect((0, 0.5), pos=(44, 0), size=(52, 52))),
            label("Amount", "0", 46, GOLD, rect((0, 0), (1, 1), pos=(30, 0), size=(-70, 0))),
        ]),
    ])


def units_tab():
    # Hidden until the menu has set its tabs, which waits for the map's fill: the map is what
    # shows first.
    tab = "MenuCanvas/Phone/UnitsTab"
    return obj("UnitsTab", [TAB_BODY,
                            {"type": "UnitsTabUI", "tabButton": "MenuCanvas/Phone/TabBar/UnitsTab",
                             "unitViewTemplate": "menu_unit_card", "unitsContainer": tab + "/List/Viewport/Grid",
                             "buyButtons": [tab + "/Shop/BuyOne", tab + "/Shop/BuyTen"]},
                            {"type": "UnitsMenuJuice"}], [
        label("Title", "YOUR UNITS", 80, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -10), (0, 110))),
        obj("List", [rect((0, 0), (1, 1), pos=(0, 130), size=(-40, -520)), image("#102038", 40, raycast=True),
                     {"type": "ScrollRect", "content": tab + "/List/Viewport/Grid", "viewport": tab + "/List/Viewport",
                      "horizontal": False, "movementType": "Elastic"}], [
            obj("Viewport", [fill_parent(), {"type": "RectMask2D"}], [
                obj("Grid", [rect((0, 1), (1, 1), (0.5, 1), size=(0, 0)),
                             {"type": "GridLayoutGroup", "padding": {"left": 20, "right": 20, "top": 24, "bottom": 24},
                              "cellSize": [320, 440], "spacing": [20, 24], "childAlignment": "UpperCenter",
                              "constraint": "FixedColumnCount", "constraintCount": 3},
                             {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
            ]),
        ]),
        obj("Shop", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 260))], [
            label("Title", "CARD SHOP", 44, SKY, rect((0, 1), (1, 1), (0.5, 1), (0, 20), (0, 50))),
            buy_button("BuyOne", tab + "/Shop/BuyOne", 1, -240),
            buy_button("BuyTen", tab + "/Shop/BuyTen", 10, 240),
        ]),
    ], active=False)


def tab_bar():
    bar = "MenuCanvas/Phone/TabBar"

    def tab_button(name, caption, x):
        path = bar + "/" + name
        return obj(name, [rect(pos=(x, 0), size=(420, 150)), image(GREY, 50, raycast=True),
                          {"type": "Button", "targetGraphic": path},
                          {"type": "MainMenuTabButton", "backgroundImage": path, "button": path,
                           "selectedBackgroundColor": "#F08A24", "unselectedBackgroundColor": GREY,
                           "horizontalMultiplierWhenSelected": 1.2}], [label("Label", caption, 60)])

    return obj("TabBar", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 220)), image(DARK, 0),
                          {"type": "MainMenuTabsJuice"}], [
        tab_button("MapTab", "MAP", -250),
        tab_button("UnitsTab", "UNITS", 250),
    ])


def modal(name, component, panel_size, children, active=False):
    return obj(name, [fill_parent(), component], [
        obj("Dim", [fill_parent(), image([0, 0, 0, 0.6], raycast=True)]),
        obj("Panel", [rect(size=panel_size), image(PANEL, 48)], children),
    ], active=active)


def stat_row(name, caption, y, base):
    p = base + "/" + name
    return obj(name, [rect((0, 1), (1, 1), (0.5, 1), (0, y), (-80, 80)), image(DARK, 30),
                      {"type": "UnitStatView", "currentStatsText": p + "/Value", "statsToAddText": p + "/Gain"}], [
        label("Caption", caption, 42, SKY, rect((0, 0), (0.5, 1), pos=(30, 0), size=(-30, 0)), "MiddleLeft"),
        label("Value", "0.00", 42, WHITE, rect((0.45, 0), (0.75, 1), size=(0, 0)), "MiddleRight"),
        label("Gain", "", 42, GREEN, rect((0.75, 0), (1, 1), pos=(-20, 0), size=(-20, 0)), "MiddleRight"),
    ])


def stats_panel():
    base = "MenuCanvas/Phone/UnitStats"
    panel = base + "/Panel"
    rows_base = panel + "/Stats"
    rows = [("AttackSpeed", "Attack speed"), ("Damage", "Damage"), ("Health", "Health"), ("Speed", "Speed"),
            ("Range", "Range"), ("Cost", "Deploy cost")]
    return modal("UnitStats", {"type": "UnitStatsContainer", "upgradeButton": panel + "/Upgrade",
                               "upgradeButtonImage": panel + "/Upgrade", "closeButton": panel + "/Close",
                               "unitUpgradeBarView": panel + "/Bar", "unitImage": panel + "/Portrait",
                               "rarityText": panel + "/Rarity", "levelText": panel + "/Level", "unitName": panel + "/Name",
                               "attackSpeedView": rows_base + "/AttackSpeed", "healthView": rows_base + "/Health",
                               "rangeView": rows_base + "/Range", "speedView": rows_base + "/Speed",
                               "damageView": rows_base + "/Damage", "costView": rows_base + "/Cost",
                               "upgradeButtonAvailableSprite": look(GREEN),
                               "upgradeButtonUnavailableSprite": look(GREY)}, (940, 1460), [
        obj("Portrait", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(280, 280)),
                         portrait_disc()]),
        label("Name", "", 70, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -340), (0, 90))),
        label("Level", "LEVEL 1", 48, GOLD, rect((0, 1), (0.5, 1), (0.5, 1), (0, -430), (0, 60))),
        label("Rarity", "UNIT", 48, SKY, rect((0.5, 1), (1, 1), (0.5, 1), (0, -430), (0, 60))),
        obj("Bar", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -510), size=(600, 70)),
                    {"type": "UnitUpgradeBarView", "upgradeFillBarImage": panel + "/Bar/Fill",
                     "upgradeArrow": panel + "/Bar/Arrow", "readyToUpgradeFillBarSprite": look(GREEN),
                     "upgradeFillBarSprite": look(BLUE), "upgradeFillBarText": panel + "/Bar/Count"}], [
            obj("Back", [fill_parent(), image("#0B1324", 34)]),
            obj("Fill", [fill_parent(5), image(BLUE, 30, fillMethod="Horizontal", fillAmount=0)]),
            label("Count", "0/1", 42),
            obj("Arrow", [rect((0, 0.5), size=(76, 76)), image(GOLD, 38)], [label("Plus", "+", 64, "#14213A")],
                active=False),
        ]),
        obj("Stats", [rect((0, 1), (1, 1), (0.5, 1), (0, -610), (0, 560))],
            [stat_row(n, c, -i * 92, rows_base) for i, (n, c) in enumerate(rows)]),
        button("Upgrade", panel + "/Upgrade", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(560, 150)), GREEN,
               "UPGRADE", 64, radius=60),
        button("Close", panel + "/Close", rect((1, 1), pos=(-30, -30), size=(100, 100)), "#D9534F", "X", 56),
    ])


def cards_result():
    base = "MenuCanvas/Phone/CardsResult"
    panel = base + "/Panel"
    return modal("CardsResult", {"type": "CardsResultContainer", "cardsContainer": panel + "/Cards",
                                 "cardResultTemplate": "menu_card_result", "closeButton": panel + "/Close",
                                 "buyUnitCopiesButtons": [panel + "/Buy/BuyOne", panel + "/Buy/BuyTen"]}, (980, 1200), [
        label("Title", "NEW CARDS", 80, GOLD, rect((0, 1), (1, 1), (0.5, 1), (0, -40), (0, 110))),
        obj("Cards", [rect((0, 1), (1, 1), (0.5, 1), (0, -170), (-40, 520)),
                      {"type": "GridLayoutGroup", "cellSize": [170, 230], "spacing": [14, 24],
                       "childAlignment": "UpperCenter", "constraint": "FixedColumnCount", "constraintCount": 5}]),
        obj("Buy", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 190), size=(900, 200))], [
            buy_button("BuyOne", panel + "/Buy/BuyOne", 1, -225),
            buy_button("BuyTen", panel + "/Buy/BuyTen", 10, 225),
        ]),
        button("Close", panel + "/Close", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(420, 120)), GREY,
               "CLOSE", 52),
    ])


def unlock_menu():
    panel = "MenuCanvas/Phone/UnlockUnit/Panel"
    return modal("UnlockUnit", {"type": "UnlockUnitMenu", "unitMainIcon": panel + "/Portrait",
                                "confirmButton": panel + "/Confirm", "spawnCostText": panel + "/Cost/Amount",
                                "unitName": panel + "/Name"}, (860, 1100), [
        label("Title", "NEW UNIT!", 96, GOLD, rect((0, 1), (1, 1), (0.5, 1), (0, -50), (0, 120))),
        obj("Glow", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -190), size=(420, 420)), image("#FFD54A40", 210)]),
        obj("Portrait", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -210), size=(380, 380)),
                         portrait_disc()]),
        label("Name", "", 80, WHITE, rect((0, 1), (1, 1), (0.5, 1), (0, -620), (0, 100))),
        obj("Cost", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -740), size=(420, 90)), image(DARK, 40)], [
            label("Caption", "Deploy", 44, SKY, rect((0, 0), (0.5, 1), pos=(20, 0), size=(-20, 0)), "MiddleLeft"),
            label("Amount", "x0", 52, GOLD, rect((0.5, 0), (1, 1), pos=(-20, 0), size=(-20, 0)), "MiddleRight"),
        ]),
        button("Confirm", panel + "/Confirm", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(520, 150)), GREEN,
               "GREAT!", 64, radius=60),
    ])


def gear(path, r):
    """The settings button: a cog drawn from four rounded shapes."""
    def part(name, size, color, radius):
        return obj(name, [rect(size=size), image(color, radius)])
    return obj("SettingsButton", [r, image(DARK, 55, raycast=True), {"type": "Button", "targetGraphic": path},
                                  {"type": "SettingsButton", "settingsPanelTemplate": "settings_panel"}], [
        part("ToothAcross", (74, 22), SKY_TEETH, 6), part("ToothDown", (22, 74), SKY_TEETH, 6),
        part("Wheel", (54, 54), SKY_TEETH, 27), part("Hub", (22, 22), DARK, 11)])


SKY_TEETH = "#BFD3F2"
# The sound of a tap, by button: the unit upgrade has its own.
BUTTON_SOUNDS = {"MenuCanvas/Phone/UnitStats/Panel/Upgrade": "Upgrade_Unit"}


def with_button_feel(node, path):
    """Every button of the menu clicks and punches when tapped, like the battle's."""
    here = path + "/" + node["name"] if path else node["name"]
    types = [c["type"] for c in node.get("components", [])]
    if "Button" in types and "ButtonSoundComponent" not in types:
        sound = {"type": "ButtonSoundComponent"}
        if here in BUTTON_SOUNDS:
            sound["audioKey"] = BUTTON_SOUNDS[here]
        node["components"].append(sound)
        node["components"].append({"type": "ButtonPunchScale", "punchScaleThis": here,
                                   "animationCurves": "animation_curves"})
    for child in node.get("children", []):
        with_button_feel(child, here)
    return node


def tutorial_bubble(name, value, y):
    return obj(name, [rect(pos=(0, y), size=(960, 220)), image("#1E2A3AF2", 34)], [
        obj("Label", [rect((0, 0), (1, 1), size=(-70, -30)), dict(text(value, 54), wrap=True)]),
    ], active=False)


def tutorial():
    """The menu visit's guided tutorial: the overlay that dims the menu and takes every tap (the
    element a step lifts goes above it), the texts and the pointing hand drawn above that, and the
    sequencer with its two steps."""
    scaler = {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
              "screenMatchMode": "Expand"}
    overlay = obj("TutorialOverlay", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10}, scaler], [
        obj("Dim", [fill_parent(), image("#081020B4", raycast=True)]),
    ], active=False)
    top = "TutorialTop"
    pointer = obj("Pointer", [rect(size=(160, 160)),
                              {"type": "FtuePointerJuice", "hand": top + "/Pointer/Hand", "ring": top + "/Pointer/Ring",
                               "direction": [-1, 1]}], [
        obj("Ring", [rect(pos=(-62, 62), size=(90, 90)), image(GOLD)]),
        obj("Hand", [rect(size=(150, 150)), image(WHITE)]),
    ], active=False)
    texts = obj(top, [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 11}, scaler], [
        obj("Phone", [rect((0.5, 0), (0.5, 1), size=(1080, 0))], [
            tutorial_bubble("NewUnitText", "A new soldier joined your army! Tap GREAT! to welcome him.", 700),
            tutorial_bubble("StartText", "Ready? Tap START to play the next level!", -250),
        ]),
        pointer,
    ])
    steps = [
        obj("CloseNewUnit", [{"type": "CloseNewUnitLevel2FtuePart",
                              "closeNewUnit": "MenuCanvas/Phone/UnlockUnit/Panel/Confirm",
                              "allScreenShow": top + "/Phone/NewUnitText"}], active=False),
        obj("StartLevel", [{"type": "InitLevelStartLevel2FtuePart",
                            "startGameButtonObject": "MenuCanvas/Phone/StatesTab/StartGameButton",
                            "messageText": top + "/Phone/StartText"}], active=False),
    ]
    sequencer = obj("MenuTutorial", [{"type": "StartLevel2FtueManager",
                                      "ftueParts": ["MenuTutorial/" + step["name"] for step in steps],
                                      "tutorialCanvas": "TutorialOverlay", "pointerView": top + "/Pointer"}], steps)
    return [overlay, texts, sequencer]


def scene():
    canvas = obj("MenuCanvas", [{"type": "RectTransform"}, {"type": "Canvas"},
                                {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                                 "referenceResolution": [1080, 1920], "screenMatchMode": "Expand"}], [
        obj("Backdrop", [fill_parent(), image("#1B2D4F")]),
        obj("Phone", [rect((0.5, 0), (0.5, 1), size=(1080, 0))], [
            top_bar(), states_tab(), units_tab(), tab_bar(), stats_panel(), cards_result(), unlock_menu()]),
    ])
    with_button_feel(canvas, "")
    root = obj("MainMenu", [
        {"type": "MainMenuSceneManager", "mainMenuTabUiManager": "MainMenu", "unitsMenuManager": "MainMenu",
         "statesMenuManager": "MainMenu", "unlockUnitMenu": "MenuCanvas/Phone/UnlockUnit",
         "tutorials": ["MenuTutorial"]},
        {"type": "MainMenuTabUIManager"},
        {"type": "StatesMenuManager", "statesUiTab": "MenuCanvas/Phone/StatesTab"},
        {"type": "UnitsMenuManager", "unitsTabUi": "MenuCanvas/Phone/UnitsTab",
         "unitStatsContainer": "MenuCanvas/Phone/UnitStats", "cardsResultContainer": "MenuCanvas/Phone/CardsResult"},
    ])
    camera = obj("MenuCamera", [{"type": "Camera", "orthographic": True, "orthographicSize": 10,
                                 "backgroundColor": [0.16, 0.27, 0.47, 1], "nearClipPlane": 0.3, "farClipPlane": 100}])
    camera["tag"] = "MainCamera"
    camera["position"] = [0, 10, -10]
    camera["rotation"] = [45, 0, 0]
    return {"buildIndex": 1, "name": "01 - Menu", "objects": [camera, canvas, root] + tutorial()}


HEADER = "// Written by scripts/make_menu_scene.py: change the script and run it again.\n"


def write(path, value, comment):
    with open(os.path.join(ROOT, path), "w") as f:
        f.write(HEADER + comment + json.dumps(value, indent=1) + "\n")


if __name__ == "__main__":
    write("assets/scenes/01_menu.json", scene(),
          "// The menu: the map of states and the unit collection with its card shop, two tabs on a\n"
          "// portrait column that the canvas keeps whole in any window.\n")
    write("assets/templates/ui/menu_cards.json", [unit_card(), card_result()],
          "// The menu's cards: one per unit kind in the collection, one per card drawn in the shop.\n")
