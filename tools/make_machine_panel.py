"""The DNA machine station's content: the world-space panel in front of the machine with one colour key
per syringe colour, each key carrying the material of its colour and its stock counter.

The keys are the game's one table from a syringe colour to its material: everything else that shows a
colour (the DNA slots, the recipe pad, the stock counters on the HUD, the character's syringe) takes the
material from the key of that colour at run time. tools/make_main_scene.py places the station with
`machine_station()`; this module only builds the object tree.
"""

import make_main_scene as scene

# The colours in their stored order, Red = 0 .. Black = 8 (frame/SyringeType.h).
COLOUR_NAMES = ["Red", "Yellow", "Green", "Blue", "Orange", "Purple", "Cyan", "Pink", "Black"]

UNITS = 120.0  # canvas units per metre
PANEL_SIZE = (250.0, 320.0)
KEY_SIZE = 64.0
KEY_STEP = 76.0
KEY_DEPTH = 8.0
# The panel's centre, relative to the machine: by the back wall (z 22), left of the machine.
PANEL_POS = (-2.5, 1.65, 6.1)


def key_position(index):
    """Three rows of three, Red at the top left, read like a keypad."""
    row, col = divmod(index, 3)
    return (col - 1) * KEY_STEP, 85.0 - row * KEY_STEP


def key_material(colour):
    return {"color": colour, "shading": "Unlit"}


def colour_key(index, name, colour):
    """The clickable key on the canvas (transparent: the 3D key behind it shows the colour) and its
    counter; the material is the colour's entry in the table."""
    x, y = key_position(index)
    oid = "machineKey" + name
    return scene.ui("Key" + name, scene.rect(pos=(x, y), size=(KEY_SIZE, KEY_SIZE)), [
        scene.image("#FFFFFF00"),
        scene.comp("Button", transition="None"),
        scene.comp("UI_MachineButton", syringeType=name, mat=key_material(colour),
                   meshButton={"ref": oid + "Mesh"}, _tValue={"ref": oid + "Count"}),
    ], [
        scene.ui("Count", scene.stretch(), [scene.text_comp("0", 34), scene.shadow(2, 0.8)], oid=oid + "Count"),
    ], oid=oid)


def key_mesh(index, name, colour):
    """The 3D key behind the canvas key: its first material's colour is what a shuffle recolours."""
    x, y = key_position(index)
    return scene.obj("KeyMesh" + name, oid="machineKey" + name + "Mesh", pos=(x, y, KEY_DEPTH / 2 + 0.5),
                     scale=(KEY_SIZE, KEY_SIZE, KEY_DEPTH), comps=[scene.mesh("Cube", colour, shading="Unlit")])


def page_button(oid, name, sprite, x):
    return scene.ui(name, scene.rect(pos=(x, -132), size=(70, 44)), [scene.image("#1E88E5"), scene.comp("Button")],
                    [scene.icon(sprite, scene.stretch(6))], oid=oid)


def panel():
    width, height = PANEL_SIZE
    colours = scene.SYRINGE_COLOURS
    keys = [colour_key(i, name, colours[i]) for i, name in enumerate(COLOUR_NAMES)]
    meshes = [key_mesh(i, name, colours[i]) for i, name in enumerate(COLOUR_NAMES)]
    board = scene.obj("Board", pos=(0, 0, 14), scale=(width, height, 8),
                      comps=[scene.mesh("Cube", scene.C["dark"], specular=0.3)])
    return scene.ui("Panel", scene.stretch(), [], oid="machinePanelBoard", children=[board] + meshes + [
        scene.ui("Title", scene.rect(pos=(0, 138), size=(160, 34)),
                 [scene.text_comp("DNA", 30, "#CE93D8"), scene.shadow(2)]),
        scene.ui("Dino", scene.rect(pos=(0, -132), size=(44, 44)), [scene.image("#FFFFFF", raycast=False,
                                                                                preserveAspect=True)],
                 oid="machineDinoImage"),
        page_button("machinePrevious", "PreviousButton", "Sprites/Hud/ArrowLeft", -80),
        page_button("machineNext", "NextButton", "Sprites/Hud/ArrowRight", 80),
    ] + keys)


def machine_station():
    """The station object: the controller, the character's spot, the camera's target and the panel. The
    machine's centre is the object's origin; the panel stands by the room's back wall beside the machine,
    facing the room, and the character's spot is 2.6 m in front of it, far enough inside the room that
    the camera behind the character stays clear of the walls and the machine."""
    width, height = PANEL_SIZE
    canvas = scene.obj("Canvas", oid="machineCanvas", pos=PANEL_POS, scale=(1 / UNITS, 1 / UNITS, 1 / UNITS),
                       comps=[
                           scene.comp("RectTransform", sizeDelta=scene.vec(width, height)),
                           scene.comp("Canvas", renderMode="WorldSpace", size=scene.vec(width, height)),
                       ], children=[panel()])
    controller = scene.comp(
        "MachineController", _characterPos={"ref": "machineCharacterPos"}, _eyeTarget={"ref": "machineEyeTarget"},
        _canvas={"ref": "machineCanvas"}, _panel={"ref": "machinePanelBoard"}, _bNext={"ref": "machineNext"},
        _bPrevious={"ref": "machinePrevious"}, _iDino={"ref": "machineDinoImage"},
        _defaultButtonMat=key_material("#B0BEC5"),
        syringeDatas=[{"syringeType": name, "mat": key_material(scene.SYRINGE_COLOURS[i])}
                      for i, name in enumerate(COLOUR_NAMES)],
        doorCollider={"ref": "dnaDoor"})
    px, py, pz = PANEL_POS
    return scene.obj("DnaMachine", pos=(9, 0, 15), comps=[controller], children=[
        scene.obj("CharacterPos", oid="machineCharacterPos", pos=(px, 0, pz - 2.6)),
        scene.obj("EyeTarget", oid="machineEyeTarget", pos=PANEL_POS),
        canvas,
    ])
