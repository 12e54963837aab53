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
