"""The lab's HUD content: the syringe and chicken stocks with their counter templates (content/Lab/
UISyringe and content/Lab/UIItem).

tools/make_main_scene.py puts `stock_displays()` on the HUD's main panel and calls `write_templates`;
this module only builds the object trees.
"""
import os

import make_main_scene as scene


def comp(kind, **fields):
    return scene.comp(kind, **fields)


def obj(name, **kwargs):
    return scene.obj(name, **kwargs)


def vec(*values):
    return scene.vec(*values)

COUNTER_SIZE = (230, 104)


def ui_rect(amin, amax, pivot, pos, size):
    return comp("RectTransform", anchorMin=vec(*amin), anchorMax=vec(*amax), pivot=vec(*pivot),
                anchoredPosition=vec(*pos), sizeDelta=vec(*size))


def ui_image(color, sprite, size, **fields):
    return comp("UiImage", color=color, raycastTarget=False, sprite=sprite, spriteSize=list(size), **fields)


def counter(name, component, icon, icon_color, panel_color):
    """A rounded panel with the icon on the left and "x<count>" on the right; the icon and the label are
    the component's references `icon` and `label`."""
    _, height = COUNTER_SIZE
    kind, fields = component
    return obj(name, comps=[
        ui_rect((0, 1), (0, 1), (0.5, 0.5), (0, 0), COUNTER_SIZE),
        ui_image(panel_color, "Sprites/Hud/BedPanel", (260, 150)),
        scene.shadow(5, 0.45),
        comp(kind, **fields),
    ], children=[
        obj("Icon", oid="icon", comps=[ui_rect((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (height - 10, height - 10)),
                                       ui_image(icon_color, icon, (128, 128), preserveAspect=True)]),
        obj("Count", oid="label", comps=[ui_rect((0, 0), (1, 1), (1, 0.5), (-10, 0), (-height - 6, -8)),
                                         scene.text_comp("x0", 58, align="MiddleRight"), scene.shadow(3)]),
    ])


def ui_syringe_template():
    # The icon is white so that the stock's tint (the colour's material) shows as it is.
    return counter("UISyringe", ("UI_Syringe", {"tSyringe": {"ref": "label"}, "iSyringe": {"ref": "icon"}}),
                   "Sprites/Hud/Syringe", "#FFFFFF", "#263238D9")


def ui_item_template():
    return counter("UIItem", ("UI_Item", {"tItem": {"ref": "label"}}), "Sprites/Hud/Chicken", "#FFFFFF",
                   "#E65100D9")


def stock_displays(top=-260):
    """The chicken stock under the settings button at the top right, the syringe column below it."""
    width, height = COUNTER_SIZE
    return [
        obj("ItemStack", oid="itemStack", comps=[
            ui_rect((1, 1), (1, 1), (1, 1), (-40, top), (width, height)),
            comp("VerticalLayoutGroup", spacing=16),
            comp("ItemStack", uiItem="Lab/UIItem"),
        ]),
        obj("SyringeStack", oid="syringeStack", comps=[
            ui_rect((1, 1), (1, 1), (1, 1), (-40, top - height - 24), (width, 1100)),
            comp("VerticalLayoutGroup", spacing=16),
            comp("SyringeStack", uiSyringe="Lab/UISyringe"),
        ]),
    ]


def write_templates(root):
    scene.write(os.path.join(root, "Lab", "UISyringe.prefab"), ui_syringe_template())
    scene.write(os.path.join(root, "Lab", "UIItem.prefab"), ui_item_template())


# --- the syringe game ---

ZONE_COLOURS = {"red": "#E53935", "green": "#43A047", "yellow": "#FDD835"}


def zone(name, oid, colour):
    """A zone of the bar; the game sets its horizontal anchors (the whole bar until then)."""
    return obj(name, oid=oid, comps=[ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
                                     comp("UiImage", color=colour, raycastTarget=False)])


def syringe_bar():
    """The bar: a white frame, the three zones (red under green under yellow) and the cursor, a white
    needle standing out above and below the bar so that the eye can follow it."""
    return obj("Bar", comps=[ui_rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -50), (960, 130))], children=[
        obj("Frame", comps=[ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (20, 20)),
                            comp("UiImage", color="#FFFFFF", raycastTarget=False)]),
        zone("RedZone", "syringeRedZone", ZONE_COLOURS["red"]),
        zone("GreenZone", "syringeGreenZone", ZONE_COLOURS["green"]),
        zone("YellowZone", "syringeYellowZone", ZONE_COLOURS["yellow"]),
        obj("Cursor", oid="syringeCursor", comps=[
            ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
            comp("Slider", interactable=False, transition="None", handleRect={"ref": "syringeHandle"}),
        ], children=[
            obj("Handle", oid="syringeHandle", comps=[ui_rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (30, 110)),
                                                      comp("UiImage", color="#FFFFFF", raycastTarget=False),
                                                      scene.shadow(6, 0.8)], children=[
                obj("Core", comps=[ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-14, -14)),
                                   comp("UiImage", color="#263238", raycastTarget=False)]),
            ]),
        ]),
    ])


def game_button(oid, name, text, colour, pos, size, font):
    return obj(name, oid=oid, comps=[ui_rect((0.5, 0.7), (0.5, 0.7), (0.5, 0.5), pos, size),
                                     comp("UiImage", color=colour), comp("Button"), scene.shadow(12, 0.5)],
               children=[obj("Label", comps=[ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-20, 0)),
                                             scene.text_comp(text, font), scene.shadow(4)])])


def syringe_game():
    """The timing game over the bed, in the upper part of the screen (the character stands below it):
    the panel with the prompt and the bar, and under it the retry and give-up buttons. The game hides
    its own object when it starts."""
    container = obj("Container", oid="syringeContainer", comps=[
        ui_rect((0.5, 0.7), (0.5, 0.7), (0.5, 0.5), (0, 0), (1100, 420)),
        ui_image("#0D1B2AE6", "Sprites/Hud/BedPanel", (260, 150)),
        scene.shadow(10, 0.5),
    ], children=[
        obj("Prompt", oid="syringePrompt", comps=[ui_rect((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -95), (1000, 120)),
                                                  scene.text_comp("TAP TO PRICK!", 88), scene.shadow(5)]),
        syringe_bar(),
    ])
    return obj("SyringeGame", comps=[
        ui_rect((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)),
        comp("SyringeController", container={"ref": "syringeContainer"}, cursor={"ref": "syringeCursor"},
             iGreenZone={"ref": "syringeGreenZone"}, iYellowZone={"ref": "syringeYellowZone"},
             iRedZone={"ref": "syringeRedZone"}, bRetry={"ref": "syringeRetry"}, bLoose={"ref": "syringeLoose"},
             tText={"ref": "syringePrompt"}),
    ], children=[
        container,
        game_button("syringeRetry", "RetryButton", "ONE MORE TRY (AD)", "#43A047", (0, -350), (820, 190), 70),
        game_button("syringeLoose", "GiveUpButton", "GIVE UP", "#546E7A", (0, -560), (480, 140), 60),
    ])
