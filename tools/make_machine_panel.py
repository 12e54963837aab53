"""The DNA machine station's content: the machine itself, the world-space panel in front of it with the
DNA strand, one colour key per syringe colour (each carrying the material of its colour and its stock
counter), the dinosaur picture and the pad's paging buttons, the hints, the character's spot and the
station's action volume.

The keys are the game's one table from a syringe colour to its material: everything else that shows a
colour (the DNA slots, the recipe pad, the stock counters on the HUD, the character's syringe) takes the
material from the key of that colour at run time. tools/make_main_scene.py places the machine with
`machine_model()`, the station with `machine_station()` and its action volume with `dna_station()`;
tools/make_dna_room.py adds the strand's controller, the effects and the incubators. This module only
builds object trees.

Plan (metres, world): the machine stands at MACHINE_POS in the DNA room (x 3 .. 13, z 8 .. 22), on the
line of the corridor's DNA door, so the waypoint travel walks straight in. The panel faces the door; the
character stops SPOT_DISTANCE in front of it, far enough back that the camera riding 3.2 m behind its
back stays inside the room and looks over its head at the whole panel. Idle, the panel sits
PANEL_OFFSET canvas units (3.5 m) lower, under the floor, and rises out of a slot in it.
"""

import catalogue
import make_main_scene as scene

# The colours in their stored order, Red = 0 .. Black = 8 (frame/SyringeType.h).
COLOUR_NAMES = ["Red", "Yellow", "Green", "Blue", "Orange", "Purple", "Cyan", "Pink", "Black"]

MACHINE_POS = (10.2, 0.0, 15.0)
PANEL_X = -1.6  # machine-local: the panel stands just in front of the machine's base
PANEL_HEIGHT = 2.2  # centre of the raised panel above the floor
SPOT_DISTANCE = 2.0  # from the panel to the character's spot

UNITS = 100.0  # canvas units per metre
PANEL_SIZE = (310.0, 230.0)
KEY_SIZE = 46.0
KEY_STEP = 54.0
KEY_DEPTH = 8.0
KEYPAD_CENTRE = (-76.0, -30.0)
STRAND_Y = 80.0
SLOT_SIZE = 38.0
SLOT_STEP = 56.0
SIDE_X = 78.0  # centre of the right-hand column: the dinosaur picture, paging and the reward button

EMPTY_SLOT = "#CFD8DC"


def key_position(index):
    """Three rows of three, Red at the top left, read like a keypad."""
    row, col = divmod(index, 3)
    cx, cy = KEYPAD_CENTRE
    return cx + (col - 1) * KEY_STEP, cy + (1 - row) * KEY_STEP


def key_material(colour):
    return {"color": colour, "shading": "Unlit"}


def slot_material(colour):
    return {"color": colour, "specular": 0.6, "shininess": 48}


def colour_key(index, name, colour):
    """The clickable key on the canvas (transparent: its 3D key shows the colour) with the 3D key and the
    counter; the material is the colour's entry in the table. The 3D key is the key's child, so a press
    sinks both into the board."""
    x, y = key_position(index)
    oid = "machineKey" + name
    mesh = scene.obj("KeyMesh", oid=oid + "Mesh", pos=(0, 0, KEY_DEPTH / 2 + 0.5),
                     scale=(KEY_SIZE, KEY_SIZE, KEY_DEPTH), comps=[scene.mesh("Cube", colour, shading="Unlit")])
    # Idle, the keys take no taps; the machine makes them clickable for a visit.
    return scene.ui("Key" + name, scene.rect(pos=(x, y), size=(KEY_SIZE, KEY_SIZE)), [
        scene.image("#FFFFFF00", raycast=False),
        scene.comp("Button", transition="None"),
        scene.comp("UI_MachineButton", syringeType=name, mat=key_material(colour),
                   meshButton={"ref": oid + "Mesh"}, _tValue={"ref": oid + "Count"}),
    ], [
        mesh,
        scene.ui("Count", scene.stretch(), [scene.text_comp("0", 30), scene.shadow(2, 0.9)], oid=oid + "Count"),
    ], oid=oid)


def strand():
    """The DNA strand across the top of the panel: a backbone and one sphere per slot, slot 0 at the
    left. DNAController gives the spheres their colours and shrinks the whole strand while it creates."""
    count = catalogue.SLOTS
    first = -SLOT_STEP * (count - 1) / 2
    slots = [scene.obj("Slot%d" % i, oid="dnaSlot%d" % i, pos=(first + i * SLOT_STEP, 0, -6),
                       scale=(SLOT_SIZE, SLOT_SIZE, SLOT_SIZE),
                       comps=[scene.comp("MeshRenderer", shape="Sphere", materials=[slot_material(EMPTY_SLOT)])])
             for i in range(count)]
    length = SLOT_STEP * (count - 1) + SLOT_SIZE
    backbone = scene.obj("Backbone", pos=(0, 0, 2), rot=(0, 0, 90), scale=(8, length / 2, 8),
                         comps=[scene.mesh("Cylinder", "#80DEEA", shading="Unlit")])
    return scene.obj("Strand", oid="dnaStrand", pos=(0, STRAND_Y, 0), children=[backbone] + slots)


def page_button(oid, name, sprite, x):
    return scene.ui(name, scene.rect(pos=(x, 20), size=(36, 70)), [scene.image("#1E88E5"), scene.comp("Button")],
                    [scene.icon(sprite, scene.stretch(4))], oid=oid)


def reward_button():
    """Shown while the pad's dinosaur is a reward dinosaur: a rewarded ad creates it."""
    return scene.ui("RewardButton", scene.rect(pos=(SIDE_X, -70), size=(150, 62)),
                    [scene.image("#FFB300"), scene.comp("Button"), scene.shadow(3, 0.5)], [
                        scene.ui("Icon", scene.rect((0, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(54, 54)),
                                 [scene.image("#FFFFFF", raycast=False, preserveAspect=True)], oid="dnaRewardIcon"),
                        scene.ui("Label", scene.rect((1, 0.5), pivot=(1, 0.5), pos=(-6, 0), size=(88, 54)),
                                 [scene.text_comp("FREE\nDINO", 20), scene.shadow(2)]),
                    ], oid="dnaReward")


def first_recipe_hint():
    """The first game's hint: which keys make the first dinosaur, spelt from the catalogue."""
    first = next(d for d in catalogue.DINOS if d["id"] == catalogue.UNLOCK_ORDER[0])["recipe"]
    if len(set(first)) == 1:
        return "TAP %s %d TIMES" % (first[0].upper(), len(first))
    return "TAP " + ", ".join(c.upper() for c in first)


def hint():
    return scene.ui("Hint", scene.rect(pos=(0, PANEL_SIZE[1] / 2 + 34), size=(PANEL_SIZE[0], 52)),
                    [scene.image("#263238E6", raycast=False)], [
                        scene.ui("Text", scene.stretch(4), [scene.text_comp(first_recipe_hint(), 30, "#FFEB3B"),
                                                           scene.shadow(2)]),
                    ], oid="machineTuto", active=False)


def panel():
    width, height = PANEL_SIZE
    colours = scene.SYRINGE_COLOURS
    keys = [colour_key(i, name, colours[i]) for i, name in enumerate(COLOUR_NAMES)]
    board = scene.obj("Board", pos=(0, 0, 14), scale=(width, height, 8),
                      comps=[scene.mesh("Cube", scene.C["dark"], specular=0.3)])
    rim = scene.obj("Rim", pos=(0, 0, 16), scale=(width + 10, height + 10, 6),
                    comps=[scene.mesh("Cube", scene.C["dna"], specular=0.3)])
    picture = scene.ui("Dino", scene.rect(pos=(SIDE_X, 20), size=(84, 84)),
                       [scene.image("#FFFFFF", catalogue.MISSING_ICON["path"], raycast=False, preserveAspect=True)],
                       oid="machineDinoImage")
    return scene.ui("Panel", scene.stretch(), [], oid="machinePanelBoard", children=[board, rim, strand()] + [
        picture,
        page_button("machinePrevious", "PreviousButton", "Sprites/Hud/ArrowLeft", SIDE_X - 56),
        page_button("machineNext", "NextButton", "Sprites/Hud/ArrowRight", SIDE_X + 56),
        reward_button(),
        hint(),
    ] + keys)


def next_key_hint():
    """The shuffle's hint beside the orange key: an arrow pointing at it. The machine places it."""
    size = 40.0
    return scene.obj("KeyHint", oid="machineTutoV2", active=False, rot=(0, 90, 0),
                     scale=(1 / UNITS, 1 / UNITS, 1 / UNITS), comps=[
                         scene.comp("RectTransform", sizeDelta=scene.vec(size, size)),
                         scene.comp("Canvas", renderMode="WorldSpace", size=scene.vec(size, size), sortingOrder=1),
                     ], children=[scene.ui("Arrow", scene.stretch(), [
                         scene.image("#FFEB3B", "Sprites/Hud/ArrowRight", raycast=False, preserveAspect=True),
                         scene.shadow(2)])])


def machine_station():
    """The station object: the controller, the character's spot, the camera's target and the panel
    (the machine's centre is the object's origin)."""
    width, height = PANEL_SIZE
    canvas = scene.obj("Canvas", oid="machineCanvas", pos=(PANEL_X, PANEL_HEIGHT, 0), rot=(0, 90, 0),
                       scale=(1 / UNITS, 1 / UNITS, 1 / UNITS), comps=[
                           scene.comp("RectTransform", sizeDelta=scene.vec(width, height)),
                           scene.comp("Canvas", renderMode="WorldSpace", size=scene.vec(width, height)),
                       ], children=[panel()])
    controller = scene.comp(
        "MachineController", _characterPos={"ref": "machineCharacterPos"}, _eyeTarget={"ref": "machineEyeTarget"},
        _canvas={"ref": "machineCanvas"}, _tuto={"ref": "machineTuto"}, _tutoV2={"ref": "machineTutoV2"},
        _panel={"ref": "machinePanelBoard"}, _bNext={"ref": "machineNext"}, _bPrevious={"ref": "machinePrevious"},
        _iDino={"ref": "machineDinoImage"}, _defaultButtonMat=key_material("#B0BEC5"),
        syringeDatas=[{"syringeType": name, "mat": key_material(scene.SYRINGE_COLOURS[i])}
                      for i, name in enumerate(COLOUR_NAMES)],
        doorCollider={"ref": "dnaDoor"}, showPadDino=True)
    return scene.obj("DnaMachine", pos=MACHINE_POS, comps=[controller], children=[
        scene.obj("CharacterPos", oid="machineCharacterPos", pos=(PANEL_X - SPOT_DISTANCE, 0, 0), rot=(0, 90, 0)),
        scene.obj("EyeTarget", oid="machineEyeTarget", pos=(PANEL_X, PANEL_HEIGHT, 0)),
        # The new dinosaur floats over the front of the machine's cap, turned three quarters towards the
        # character.
        scene.obj("DinoSpot", oid="dnaDinoSpot", pos=(-0.7, 3.3, 0), rot=(0, -140, 0)),
        canvas,
        next_key_hint(),
    ])


def dna_station():
    """The action volume on the character's spot, and the indicator where the travel ends (on the same
    spot, facing the panel): the travel walks from the corridor straight through the DNA door."""
    x, y, z = MACHINE_POS
    return scene.obj("DnaStation", pos=(x + PANEL_X - SPOT_DISTANCE, y, z), rot=(0, 90, 0), children=[
        scene.station_volume("DnaVolume", "DNA", (1.6, 2, 1.6)),
        scene.obj("DnaIndicator", oid="machineStation", comps=[scene.indicator("Dna", scene.C["dna"], ["sniperStation"])]),
    ])


def machine_model():
    """The machine: a glass chamber with a helix of genes on a dark base, a cap the new dinosaur stands
    on, and the floor slot the panel rises from."""
    colours = scene.SYRINGE_COLOURS
    genes = [scene.solid("Gene%d" % i, "Sphere", (0.45 * (1 if i % 2 else -1), 0.9 + i * 0.3, 0),
                         (0.26, 0.26, 0.26), colours[i % 8], shading="Unlit") for i in range(7)]
    return scene.obj("MachineModel", pos=MACHINE_POS, children=[
        scene.solid("Base", "Cylinder", (0, 0.3, 0), (2.8, 0.3, 2.8), scene.C["dark"], collider=True),
        scene.solid("Core", "Cylinder", (0, 1.75, 0), (0.18, 1.1, 0.18), "#80DEEA", shading="Unlit"),
        scene.obj("Genes", children=genes),
        scene.solid("Chamber", "Cylinder", (0, 1.75, 0), (2.0, 1.15, 2.0), "#4DD0E180", blend="Fade"),
        scene.solid("Cap", "Cylinder", (0, 3.0, 0), (2.4, 0.1, 2.4), scene.C["dark"]),
        scene.solid("Landing", "Cylinder", (0, 3.12, 0), (1.2, 0.03, 1.2), scene.C["dna"], shading="Unlit"),
        scene.box("PanelSlot", (PANEL_X, 0.035, 0), (0.3, 0.02, PANEL_SIZE[0] / UNITS + 0.2), "#111111",
                  collider=False, specular=0),
    ])
