#!/usr/bin/env python3
"""The service layer's UI content: the settings panel with its language list and the hidden debug window
(content/Toolvane/SettingsPanel.prefab, placed on the services root), the rating popup (a part of the
in-game HUD, built into the main scene by tools/make_main_scene.py), the switch badges
(content/Sprites/Settings), and the pass that turns the scene's English texts into translation keys.

    python3 tools/services_ui.py [--out CONTENT_DIR]

writes the panel and the badges; tools/make_main_scene.py calls rate_popup() and keyed() for the scene.

Keying: every Text whose text is a key of tools/i18n_texts.py, or the English text of exactly one key,
gets that key as its text and an I18nElement beside it, so the language service shows it in the
player's language. Content code may therefore write either the key or the English text.
"""
import json
import math
import os
import sys

import generator_cli
import i18n_texts
import make_hud_sprites as hud
from pngwrite import write_png

REFERENCE = [1248, 2688]
INK = "#263238"


# --- object helpers (the object format of docs/architecture.md) ---

def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def obj(name, comps=None, children=None, oid=None, active=None):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if active is not None:
        o["active"] = active
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return comp("RectTransform", anchorMin=list(amin), anchorMax=list(amax), pivot=list(pivot),
                anchoredPosition=list(pos), sizeDelta=list(size))


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def ui(name, rect_comp, comps=(), children=None, oid=None, active=None):
    return obj(name, [rect_comp] + list(comps), children, oid, active)


def image(color, sprite=None, raycast=True, **fields):
    """`sprite` is a path, or {"path", "size"} for a picture that keeps its aspect."""
    if isinstance(sprite, dict):
        fields["sprite"] = sprite["path"]
        fields["spriteSize"] = sprite["size"]
    elif sprite:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    return comp("UiImage", color=color, **fields)


def shadow(distance=6, alpha=0.5):
    return comp("Shadow", effectDistance=[0, -distance], effectColor=[0, 0, 0, alpha])


def text(value, size, color=INK, align="MiddleCenter", bold=True, fit=True, wrap=False, smallest=None):
    """A Text; with `fit` the font shrinks (down to `smallest`) until the text fits its rectangle."""
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False,
              "wrap": wrap}
    if bold:
        fields["fontStyle"] = "Bold"
    if fit:
        fields.update(resizeTextForBestFit=True, maxSize=size, minSize=smallest or max(20, size // 2))
    return comp("Text", **fields)


def label(value, size, rect_comp=None, color=INK, name="Label", oid=None, **options):
    return ui(name, rect_comp or stretch(), [text(value, size, color, **options)], oid=oid)


def button(oid, name, rect_comp, color, children=(), sprite=None, active=None):
    return ui(name, rect_comp, [image(color, sprite), comp("Button"), shadow(8, 0.35)], list(children), oid=oid,
              active=active)


def window(name, size, children, oid=None, active=None):
    return ui(name, rect(size=size), [image("#FAFAFA"), shadow(14, 0.5)], children, oid=oid, active=active)


def close_button(oid):
    return button(oid, "CloseButton", rect((1, 1), pivot=(1, 1), pos=(-24, -24), size=(120, 120)), "#546E7A",
                  [ui("Icon", stretch(26), [image("#FFFFFF", "Sprites/Hud/Close", raycast=False, preserveAspect=True)])])


def hud_sprite(name, size=128):
    return {"path": "Sprites/Hud/" + name, "size": [size, size]}


# --- keying ---

def _english_index():
    index = {}
    for key, value in i18n_texts.EN.items():
        index.setdefault(value, []).append(key)
    return index


def keyed(tree):
    """Turns every keyable Text of `tree` (objects and children, in place) into a translated label."""
    english = _english_index()

    def visit(node):
        if isinstance(node, dict):
            comps = node.get("components")
            if isinstance(comps, list):
                kinds = [c.get("type") for c in comps]
                for c in comps:
                    if c.get("type") != "Text" or "I18nElement" in kinds or "LangSelector" in kinds:
                        continue
                    value = c.get("fields", {}).get("text")
                    key = value if value in i18n_texts.EN else None
                    if key is None and len(english.get(value, [])) == 1:
                        key = english[value][0]
                    if key:
                        fields = c["fields"]
                        fields["text"] = key
                        # Translations differ in length: a keyed label shrinks to fit unless it already does.
                        if not fields.get("resizeTextForBestFit"):
                            size = fields.get("fontSize", 32)
                            fields.update(resizeTextForBestFit=True, maxSize=size, minSize=max(10, size // 2))
                        comps.append(comp("I18nElement"))
                        break
            for value in node.values():
                visit(value)
        elif isinstance(node, list):
            for item in node:
                visit(item)

    visit(tree)
    return tree


# --- rating popup (in the HUD) ---

def rate_popup():
    stars = [button("star%d" % i, "Star%d" % i, rect((0.5, 0.5), pos=((i - 2) * 175, -110), size=(160, 160)),
                    "#FFC107", sprite=hud_sprite("Star")) for i in range(5)]
    for star in stars:
        star["components"][1]["fields"]["preserveAspect"] = True
    popup = comp("QXRatePopup", _starsWindow={"ref": "starsWindow"},
                 _bStars=[{"image": {"ref": "star%d" % i}, "button": {"ref": "star%d" % i}} for i in range(5)],
                 _bStarClose={"ref": "starClose"}, _improvementWindow={"ref": "improvementWindow"},
                 _bImprovementSubmit={"ref": "improvementSubmit"}, _iEmptyStar=hud_sprite("StarEmpty"),
                 _iStar=hud_sprite("Star"), initialValue=4, minValueForRedirect=4, showOnce=False)
    return ui("RatePopup", stretch(), [image("#000000A0"), popup], oid="ratePopup", active=False, children=[
        window("StarsWindow", (1060, 700), oid="starsWindow", children=[
            label("RATE_TITLE", 76, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -110), size=(880, 120)), name="Title"),
            label("RATE_SUBTITLE", 48, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -240), size=(880, 80)),
                  color="#546E7A", name="Subtitle", bold=False),
            ui("Stars", stretch(), [], children=stars),
            close_button("starClose"),
        ]),
        window("ImprovementWindow", (1060, 700), oid="improvementWindow", active=False, children=[
            label("RATE_FEEDBACK_TITLE", 70, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -70), size=(900, 120)),
                  name="Title"),
            label("RATE_FEEDBACK_TEXT", 52, rect((0.5, 0.5), pos=(0, 40), size=(880, 220)), color="#455A64",
                  name="Message", bold=False, wrap=True, smallest=28),
            button("improvementSubmit", "SubmitButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 70), size=(480, 170)),
                   "#43A047", [label("RATE_SEND", 80, stretch(16), color="#FFFFFF")]),
        ]),
    ])


# --- settings panel (on the services root) ---

SWITCHES = [("bSoundEffect", "SoundButton", "Sound", "SETTINGS_SOUND"),
            ("bSoundMusic", "MusicButton", "Music", "SETTINGS_MUSIC"),
            ("bVibration", "VibrationButton", "Vibration", "SETTINGS_VIBRATION")]


def switch(oid, name, badge, caption):
    return ui(name + "Cell", rect(size=(220, 300)), [], children=[
        button(oid, name, rect((0.5, 1), pivot=(0.5, 1), size=(190, 190)), "#FFFFFF",
               sprite={"path": "Sprites/Settings/" + badge, "size": [192, 192]}),
        label(caption, 44, rect((0.5, 0), pivot=(0.5, 0), size=(220, 90)), name="Caption"),
    ])


def language_cell():
    flag = button("bLang", "LanguageButton", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(190, 127)),
                  "#FFFFFF", sprite={"path": "Sprites/I18n/EN", "size": [96, 64]})
    return ui("LanguageCell", rect(size=(220, 300)), [], children=[
        flag, label("SETTINGS_LANGUAGE", 44, rect((0.5, 0), pivot=(0.5, 0), size=(220, 90)), name="Caption")])


def language_list():
    entry = ui("LangEntry", rect(size=(620, 88)), [image("#ECEFF1"), comp("Button"),
                                                  comp("LangSelector", bLang={"ref": "langEntry"},
                                                       icon={"ref": "langFlag"}, tName={"ref": "langName"})],
               oid="langEntry", children=[
                   ui("Flag", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(96, 64)),
                      [image("#FFFFFF", {"path": "Sprites/I18n/EN", "size": [96, 64]}, raycast=False)], oid="langFlag"),
                   ui("Name", rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(64, 0), size=(-168, -10)),
                      [text("EN", 46, align="MiddleLeft", bold=False, smallest=24)], oid="langName"),
               ])
    return ui("LangsContent", rect(size=(700, 1440)),
              [image("#263238F5"), comp("VerticalLayoutGroup", spacing=10, childAlignment="UpperCenter",
                                        padding={"left": 40, "right": 40, "top": 40, "bottom": 40}), shadow(14, 0.5)],
              [entry], oid="langsContent", active=False)


def settings_content():
    switches = [switch(*s) for s in SWITCHES] + [language_cell()]
    version = ui("Version", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(900, 100)),
                 [image("#00000000"), comp("Button", transition="None")], oid="bVersion", children=[
                     label("v", 40, stretch(), color="#78909C", name="Text", oid="tVersion", bold=False, fit=False)])
    return ui("Content", stretch(), [], oid="content", active=False, children=[
        button("bCloseBlackBG", "Backdrop", stretch(), "#000000B0"),
        window("Window", (1060, 1040), children=[
            label("SETTINGS_TITLE", 92, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(760, 130)), name="Title"),
            close_button("bClose"),
            ui("Switches", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -260), size=(960, 300)),
               [comp("HorizontalLayoutGroup", spacing=26, childAlignment="UpperCenter")], switches, oid="panelBts"),
            button("bDataPrivacy", "PrivacyButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 170), size=(720, 150)),
                   "#1E88E5", [label("SETTINGS_PRIVACY", 60, stretch(20), color="#FFFFFF")]),
            version,
        ]),
        language_list(),
    ])


# The debug window is the team's tool: its texts stay in English and are not keys.
def debug_text(value, size, rect_comp, name="Label", color=INK, oid=None, align="MiddleCenter"):
    return ui(name, rect_comp, [text(value, size, color, align=align, bold=False, smallest=20)], oid=oid)


def text_button(oid, name, rect_comp, color, caption, active=None):
    return button(oid, name, rect_comp, color, [debug_text(caption, 48, stretch(12), color="#FFFFFF")],
                  active=active)


def input_field(oid, rect_comp, placeholder):
    return ui("Input", rect_comp, [image("#ECEFF1"), comp("InputField", textComponent={"ref": oid + "Text"},
                                                          placeholder={"ref": oid + "Hint"})], oid=oid, children=[
        ui("Text", stretch(16), [text("", 52, align="MiddleLeft", bold=False, fit=False)], oid=oid + "Text"),
        ui("Hint", stretch(16), [text(placeholder, 48, "#90A4AE", align="MiddleLeft", bold=False, fit=False)],
           oid=oid + "Hint"),
    ])


def ok_cancel(cancel_id, ok_id, ok_caption="OK"):
    return [text_button(cancel_id, "CancelButton", rect((0.5, 0), pivot=(1, 0), pos=(-20, 50), size=(360, 130)),
                        "#78909C", "Cancel"),
            text_button(ok_id, "OkButton", rect((0.5, 0), pivot=(0, 0), pos=(20, 50), size=(360, 130)), "#43A047",
                        ok_caption)]


def debug_window():
    tools = ui("Tools", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -200), size=(880, 1060)),
               [comp("VerticalLayoutGroup", spacing=24, childAlignment="UpperCenter")], oid="cheatsContent", children=[
                   text_button("bMaxDebugger", "MediationDebugger", rect(size=(860, 140)), "#5E35B1",
                               "Mediation debugger"),
                   text_button("bChooseAB", "ChooseAB", rect(size=(860, 140)), "#5E35B1", "Force an A/B group"),
                   text_button("pfDebugButton", "DebugButton", rect(size=(860, 140)), "#3949AB", "Tool", active=False),
               ])
    dropdown = ui("Group", rect((0.5, 0.5), pos=(0, 30), size=(700, 130)),
                  [image("#ECEFF1"), comp("Dropdown", captionText={"ref": "abCaption"})], oid="abDropdown", children=[
                      ui("Caption", stretch(20), [text("control", 52, align="MiddleLeft", bold=False, fit=False)],
                         oid="abCaption")])
    fields = {name: {"ref": name} for name in (
        "pwdPopup", "pwdInput", "bPwdCancel", "bPwdOk", "cheatsWindow", "bClose", "pfDebugButton", "cheatsContent",
        "bMaxDebugger", "bChooseAB", "abInputWindow", "abDropdown", "bAbCancel", "bAbOk", "customInputWindow",
        "customInput", "bInputCancel", "bInputOk")}
    fields["bClose"] = {"ref": "bDebugClose"}
    return ui("DebugWindow", stretch(), [comp("SettingsDebugWindow", **fields)], oid="debugWindow", active=False,
              children=[
                  ui("Backdrop", stretch(), [image("#000000C8")]),
                  window("PasswordWindow", (1000, 700), oid="pwdPopup", children=[
                      debug_text("Debug tools", 72, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(800, 110))),
                      debug_text("Enter the unlock code", 48, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170),
                                                                  size=(800, 80)), "Hint", "#546E7A"),
                      input_field("pwdInput", rect((0.5, 0.5), pos=(0, 20), size=(760, 130)), "Code"),
                  ] + ok_cancel("bPwdCancel", "bPwdOk")),
                  window("ToolsWindow", (1000, 1300), oid="cheatsWindow", children=[
                      debug_text("Debug tools", 72, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(760, 110))),
                      close_button("bDebugClose"), tools]),
                  window("AbWindow", (1000, 700), oid="abInputWindow", active=False, children=[
                      debug_text("A/B group (erases all data and quits)", 48,
                                 rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(900, 100))),
                      dropdown] + ok_cancel("bAbCancel", "bAbOk", "Apply")),
                  window("InputWindow", (1000, 600), oid="customInputWindow", active=False, children=[
                      input_field("customInput", rect((0.5, 0.5), pos=(0, 60), size=(760, 130)), "Value"),
                  ] + ok_cancel("bInputCancel", "bInputOk")),
              ])


def settings_panel():
    fields = {name: {"ref": name} for name in (
        "content", "bClose", "bCloseBlackBG", "bDataPrivacy", "bSoundEffect", "bSoundMusic", "bVibration", "panelBts",
        "bLang", "langsContent", "tVersion", "bVersion", "debugWindow")}
    fields["langSelectors"] = [{"ref": "langEntry"}]
    fields["canvasScaler"] = {"ref": "settingsPanel"}
    panel = obj("SettingsPanel", oid="settingsPanel", comps=[
        comp("RectTransform"),
        comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=20000),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=REFERENCE, matchWidthOrHeight=0),
        comp("SettingManager", **fields),
    ], children=[settings_content(), debug_window()])
    return keyed(panel)


# --- switch badges ---

def speaker(u, v):
    body = hud.box(u, v, -0.32, 0, 0.14, 0.2)
    cone = u > -0.2 and u < 0.12 and abs(v) < 0.2 + (u + 0.2) * 1.1
    waves = u > 0.2 and (hud.ring(u - 0.05, v, 0.32, 0.08) or hud.ring(u - 0.05, v, 0.52, 0.08)) and abs(v) < u * 1.2
    return body or cone or waves


def note(u, v):
    heads = hud.disc(u, v, 0.16, -0.3, -0.38) or hud.disc(u, v, 0.16, 0.3, -0.28)
    stems = hud.box(u, v, -0.17, 0.0, 0.05, 0.4) or hud.box(u, v, 0.43, 0.08, 0.05, 0.38)
    beam = hud.segment(u, v, -0.17, 0.38, 0.43, 0.48, 0.16)
    return heads or stems or beam


def phone(u, v):
    outline = hud.box(u, v, 0, 0, 0.26, 0.5) and not hud.box(u, v, 0, 0.03, 0.17, 0.36)
    waves = any(hud.segment(u, v, sx * 0.38, -0.25 + dy, sx * 0.38, 0.25 + dy, 0.07) for sx in (-1, 1) for dy in (0,)) or \
        any(hud.segment(u, v, sx * 0.55, -0.15, sx * 0.55, 0.15, 0.07) for sx in (-1, 1))
    return outline or waves


BADGES = {"Sound": ("#43A047", speaker), "Music": ("#8E24AA", note), "Vibration": ("#FB8C00", phone)}


def badge(path, colour, glyph, size=192):
    base = tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))

    def pixel(x, y):
        covered = glyph_hits = 0
        for oy in (0.25, 0.75):
            for ox in (0.25, 0.75):
                u = (x + ox) / size * 2 - 1
                v = 1 - (y + oy) / size * 2
                if math.hypot(u, v) <= 0.96:
                    covered += 1
                    glyph_hits += 1 if glyph(u * 1.35, v * 1.35) else 0
        if not covered:
            return (0, 0, 0, 0)
        t = glyph_hits / covered
        rgb = tuple(int(round(c + (255 - c) * t)) for c in base)
        return rgb + (int(round(255 * covered / 4)),)

    write_png(path, size, size, pixel)


# --- output ---

def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(value, ensure_ascii=False, indent=1) + "\n")


def write_templates(root):
    write_json(os.path.join(root, "Toolvane", "SettingsPanel.prefab"), settings_panel())
    sprites = os.path.join(root, "Sprites", "Settings")
    os.makedirs(sprites, exist_ok=True)
    for name, (colour, glyph) in BADGES.items():
        badge(os.path.join(sprites, name + ".png"), colour, glyph)


def main():
    args, report = generator_cli.start(__doc__, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                             "content"))
    write_templates(args.out)
    report()


if __name__ == "__main__":
    main()
