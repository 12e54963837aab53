#!/usr/bin/env python3
"""Writes content/Scenes/Main.scene, the lab, and the two level map templates content/Maps/Map0 and Map1.

The lab is laid out in code because its walls, fences and door openings follow from a few measures;
the JSON it writes is the content the game loads. Running it again writes byte-identical files:

    python3 tools/make_main_scene.py [--out CONTENT_DIR]

Plan, seen from above (metres; x to the right, z forward, y up), the player starting at the entrance
and looking down the main corridor:

    hunting ground (fenced)            z 46 .. 100
    sniper post (raised, railing)      z 38 .. 42, reached by a ramp through the corridor's end door
    main corridor                      x -3 .. 3, z -2 .. 34
    lab wing, three rooms, one bed     x -11 .. -3, z 4 .. 28 (left of the corridor)
    DNA machine room                   x 3 .. 13, z 8 .. 22 (right of the corridor)
    zoo, eight enclosures              x 16 .. 44, z 0 .. 33.5 (right of the DNA room; tools/make_zoo.py)

Scene order follows start-up: the camera holder before the player's place, then the light, the game and
its managers, the UI (HUD and the three screens), then the lab itself.
"""
import json
import math
import os
import sys

import catalogue
import generator_cli
import make_bed_station
import make_lab_hud
import make_machine_panel
import make_physics_layers
import make_tutorial
import services_ui
import surfaces

# Layers: 0 holds the solid world; trigger volumes sit on IGNORE_RAYCAST so that the sniper's shot passes
# through them; the creatures' templates put themselves on ANIMAL_LAYER (docs/catalogue.md), the player's
# character (Player/PlayerRig) on PLAYER_LAYER: the shot, fired from behind its head, passes it too.
IGNORE_RAYCAST = 2
PLAYER_LAYER = 9
# Seen only by the overlay camera that shows the capture popup's copy of the caught animal above the HUD.
POPUP_LAYER = 10
ANIMAL_LAYER = catalogue.ANIMAL_LAYER
SHOT_MASK = (1 << 0) | (1 << ANIMAL_LAYER)

WALL_HEIGHT = 3.0
WALL_THICKNESS = 0.2
DOOR_WIDTH = 2.0  # the opening; the panel slides its own width into the wall (Controllers/Door)
DOOR_HEIGHT = 2.4

# Colours: one hue per area so that each reads at a glance.
C = {
    "grass": "#8BC34A", "huntGrass": "#6FA83A", "corridorFloor": "#A7B6C6", "guide": "#F4B400",
    "corridorWall": "#ECEDE8", "labFloor": "#93C2EC", "labWall": "#E6F0FA", "lab": "#2F80ED",
    "dnaFloor": "#C3A9E6", "dnaWall": "#F1EAFA", "dna": "#8E44AD", "sniper": "#FB8C00",
    "platform": "#A1887F", "fence": "#8D6E63", "trunk": "#6D4C41", "leaves": "#2E7D32", "rock": "#9E9E9E",
    "water": "#4FC3F7", "zoo": "#43A047", "avenue": "#E6D3A3", "pen": "#D7B98E", "penFence": "#5D4037",
    "doorFrame": "#37474F", "doorPanel": "#90A4AE", "white": "#FFFFFF", "dark": "#263238",
}
# The syringe colours in their stored order: Red, Yellow, Green, Blue, Orange, Purple, Cyan, Pink, Black.
SYRINGE_COLOURS = ["#E53935", "#FDD835", "#43A047", "#1E88E5", "#FB8C00", "#8E24AA", "#00ACC1", "#EC407A",
                   "#212121"]


def r(value):
    """Rounds away float noise so that the files stay stable and short."""
    return round(value, 3) + 0.0


def vec(*values):
    return [r(v) for v in values]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, oid=None, tag=None, active=None,
        layer=None):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = vec(*pos)
    if rot is not None:
        o["rotation"] = vec(*rot)
    if scale is not None:
        o["scale"] = vec(*scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def mesh(shape, color, **material):
    material = dict({"color": color}, **material)
    return comp("MeshRenderer", shape=shape, materials=[material])


def solid(name, shape, pos, size, color, collider=False, rot=None, **material):
    comps = [mesh(shape, color, **material)]
    if collider:
        comps.append(comp("BoxCollider"))
    return obj(name, pos=pos, rot=rot, scale=size, comps=comps)


def box(name, center, size, color, collider=True, rot=None, **material):
    return solid(name, "Cube", center, size, color, collider, rot, **material)


def floor(name, x0, x1, z0, z1, color, top=0.03):
    return box(name, ((x0 + x1) / 2, top - 0.05, (z0 + z1) / 2), (x1 - x0, 0.1, z1 - z0), color, specular=0)


def door(name, pos, yaw):
    oid = name[0].lower() + name[1:]
    return {"template": "Lab/Door", "id": oid, "name": name, "position": vec(*pos), "rotation": vec(0, yaw, 0)}


def wall(name, axis, fixed, start, end, color, doors=()):
    """A straight wall along `axis` ("x" or "z") at the other coordinate `fixed`, from `start` to `end`,
    with door openings centred on `doors` (name, centre) and their lintels above."""
    parts = []
    edges = [start]
    for _, centre in doors:
        edges += [centre - DOOR_WIDTH / 2, centre + DOOR_WIDTH / 2]
    edges.append(end)

    def piece(label, a, b, y0, y1):
        length, centre = b - a, (a + b) / 2
        if axis == "x":
            return box(label, (centre, (y0 + y1) / 2, fixed), (length, y1 - y0, WALL_THICKNESS), color)
        return box(label, (fixed, (y0 + y1) / 2, centre), (WALL_THICKNESS, y1 - y0, length), color)

    for i in range(0, len(edges), 2):
        if edges[i + 1] - edges[i] > 0.01:
            parts.append(piece("Segment%d" % (i // 2), edges[i], edges[i + 1], 0, WALL_HEIGHT))
    for door_name, centre in doors:
        parts.append(piece(door_name + "Lintel", centre - DOOR_WIDTH / 2, centre + DOOR_WIDTH / 2, DOOR_HEIGHT,
                           WALL_HEIGHT))
        pos = (centre, 0, fixed) if axis == "x" else (fixed, 0, centre)
        parts.append(door(door_name, pos, 0 if axis == "x" else 90))
    return obj(name, children=parts)


def world_sign(name, text, pos, board_color, yaw=0.0, width=1.6, height=0.45):
    """A board with a label, readable by a viewer looking along the sign's forward axis."""
    units = 100.0  # canvas units per metre
    return obj(name, pos=pos, rot=(0, yaw, 0), children=[
        # Solid, so that the camera stops in front of a sign rather than looking out from inside it.
        box("Board", (0, 0, 0.04), (width + 0.1, height + 0.1, 0.06), board_color),
        obj("Label", pos=(0, 0, 0), scale=(1 / units, 1 / units, 1 / units), comps=[
            comp("RectTransform", sizeDelta=vec(width * units, height * units)),
            comp("Canvas", renderMode="WorldSpace", size=vec(width * units, height * units)),
        ], children=[ui("Text", stretch(), [text_comp(text, int(height * units * 0.62))])]),
    ])


# --- lab structure ---

def corridor():
    lab_doors = [("LabDoor1", 8.0), ("LabDoor2", 16.0), ("LabDoor3", 24.0)]
    return obj("Corridor", children=[
        floor("Floor", -3, 3, -2, 34, C["corridorFloor"]),
        box("GuideLine", (0, 0.035, 16), (0.3, 0.02, 32), C["guide"], collider=False, specular=0),
        wall("FrontWall", "x", -2, -3.1, 3.1, C["corridorWall"], [("EntranceDoor", 0.0)]),
        wall("LeftWall", "z", -3, -2, 34, C["corridorWall"], lab_doors),
        wall("RightWall", "z", 3, -2, 34, C["corridorWall"], [("DnaDoor", 15.0), ("ZooPassageDoor", 31.0)]),
        wall("EndWall", "x", 34, -3.1, 3.1, C["corridorWall"], [("SniperDoor", 0.0)]),
        world_sign("LabSign1", "LAB 1", (-2.7, 2.75, 8), C["lab"], yaw=-90),
        world_sign("LabSign2", "LAB 2", (-2.7, 2.75, 16), C["lab"], yaw=-90),
        world_sign("LabSign3", "LAB 3", (-2.7, 2.75, 24), C["lab"], yaw=-90),
        world_sign("DnaSign", "DNA", (2.1, 2.65, 15), C["dna"]),
        world_sign("SniperSign", "SNIPER POST", (0, 2.7, 33.8), C["sniper"], width=2.2),
    ])


def bed_room(index, z0, z1):
    zc = (z0 + z1) / 2
    return obj("Room%d" % index, children=[
        floor("Floor", -11, -3, z0, z1, C["labFloor"]),
        {"template": "Lab/Bed", "name": "BedModel", "position": vec(-8.3, 0, zc), "rotation": vec(0, 90, 0)},
        obj("Monitor", pos=(-9.8, 0, zc + 1.6), children=[
            solid("Stand", "Cylinder", (0, 0.7, 0), (0.12, 0.7, 0.12), C["dark"]),
            box("Screen", (0, 1.55, 0), (0.1, 0.5, 0.7), C["dark"], collider=False),
            box("Trace", (0.06, 1.55, 0), (0.02, 0.36, 0.56), "#00E676", collider=False, shading="Unlit"),
        ]),
    ])


def lab_wing():
    rooms = [(4.0, 12.0), (12.0, 20.0), (20.0, 28.0)]
    return obj("LabWing", children=[bed_room(i + 1, z0, z1) for i, (z0, z1) in enumerate(rooms)] + [
        wall("OuterWall", "z", -11, 3.9, 28.1, C["labWall"]),
        wall("FrontWall", "x", 4, -11.1, -3, C["labWall"]),
        wall("Divider1", "x", 12, -11, -3, C["labWall"]),
        wall("Divider2", "x", 20, -11, -3, C["labWall"]),
        wall("BackWall", "x", 28, -11.1, -3, C["labWall"]),
    ])


def dna_room():
    return obj("DnaRoom", children=[
        floor("Floor", 3, 13, 8, 22, C["dnaFloor"]),
        wall("FrontWall", "x", 8, 3, 13.1, C["dnaWall"]),
        wall("BackWall", "x", 22, 3, 13.1, C["dnaWall"]),
        wall("SideWall", "z", 13, 7.9, 22.1, C["dnaWall"], [("ZooDoor", 15.0)]),
        make_machine_panel.machine_model(),
        world_sign("ZooSign", "ZOO", (12.2, 2.65, 15), C["zoo"], yaw=90, width=1.2),
    ])


def railing(name, a, b, height, color):
    """Posts about every metre from a to b (points on the deck) and a top rail."""
    (ax, az), (bx, bz) = a, b
    length = ((bx - ax) ** 2 + (bz - az) ** 2) ** 0.5
    count = max(2, int(round(length)) + 1)
    posts = [solid("Post%d" % i, "Cylinder", (ax + (bx - ax) * i / (count - 1), height / 2,
                                              az + (bz - az) * i / (count - 1)), (0.08, height / 2, 0.08), color)
             for i in range(count)]
    rail_size = (length + 0.1, 0.08, 0.08) if abs(bx - ax) > abs(bz - az) else (0.08, 0.08, length + 0.1)
    posts.append(box("Rail", ((ax + bx) / 2, height, (az + bz) / 2), rail_size, color))
    return obj(name, children=posts)


def sniper_post():
    deck, ramp_start, ramp_end = 2.0, 34.1, 38.0
    run = ramp_end - ramp_start
    slope = math.degrees(math.atan2(deck, run))
    return obj("SniperStation", children=[
        box("Ramp", (0, deck / 2 - 0.05, (ramp_start + ramp_end) / 2), (3.0, 0.1, math.hypot(run, deck)),
            C["platform"], rot=(-slope, 0, 0)),
        obj("Platform", pos=(0, deck, 40), children=[
            box("Deck", (0, -0.1, 0), (8, 0.2, 4), C["platform"]),
        ] + [solid("Pillar%d" % i, "Cylinder", (x, -deck / 2, z), (0.3, deck / 2, 0.3), C["sniper"])
             for i, (x, z) in enumerate([(-3.7, -1.7), (3.7, -1.7), (-3.7, 1.7), (3.7, 1.7)])] + [
            railing("RailingFront", (-4, 2), (4, 2), 1.0, C["sniper"]),
            railing("RailingLeft", (-4, -2), (-4, 2), 1.0, C["sniper"]),
            railing("RailingRight", (4, -2), (4, 2), 1.0, C["sniper"]),
        ]),
    ])


def fence(name, x0, x1, z0, z1, color, step, height=1.2):
    """A rail fence round a rectangle: posts every `step` metres and two rails per side."""
    parts = []
    sides = [((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))]
    for s, ((ax, az), (bx, bz)) in enumerate(sides):
        length = abs(bx - ax) + abs(bz - az)
        count = max(1, int(round(length / step)))
        for i in range(count):
            t = i / count
            parts.append(solid("Post%d_%d" % (s, i), "Cylinder", (ax + (bx - ax) * t, height / 2, az + (bz - az) * t),
                               (0.16, height / 2, 0.16), color))
        for k, y in enumerate((height * 0.45, height * 0.9)):
            size = (length, 0.1, 0.06) if az == bz else (0.06, 0.1, length)
            parts.append(box("Rail%d_%d" % (s, k), ((ax + bx) / 2, y, (az + bz) / 2), size, color,
                             collider=(k == 0)))
    return obj(name, children=parts)


TREES = [(-24, 52), (-15, 58), (-26, 70), (-18, 84), (-8, 95), (6, 90), (16, 96), (25, 86), (22, 66),
         (27, 54), (12, 56), (-4, 68)]
ROCKS = [(-10, 62, 1.4), (8, 76, 1.8), (18, 74, 1.1), (-20, 92, 1.6), (2, 52, 0.9)]


def hunting_ground():
    trees = [obj("Tree%d" % i, pos=(x, 0, z), comps=[comp("IdleSway", angle=1.5, period=3.5 + (i % 3) * 0.6)],
                 children=[
        solid("Trunk", "Cylinder", (0, 1.2, 0), (0.5, 1.2, 0.5), C["trunk"]),
        solid("Leaves", "Sphere", (0, 3.3, 0), (3.2, 3.0, 3.2), C["leaves"], specular=0),
    ]) for i, (x, z) in enumerate(TREES)]
    rocks = [solid("Rock%d" % i, "Sphere", (x, s * 0.25, z), (s * 1.4, s * 0.8, s), C["rock"], specular=0)
             for i, (x, z, s) in enumerate(ROCKS)]
    return obj("HuntingArea", children=[
        floor("Grass", -30, 30, 46, 100, C["huntGrass"], top=0.02),
        fence("Fence", -30, 30, 46, 100, C["fence"], step=4.0),
        solid("Pond", "Cylinder", (-2, 0.03, 80), (9, 0.02, 6), C["water"], specular=0.6),
        obj("Trees", children=trees),
        obj("Rocks", children=rocks),
    ])


def station_volume(name, action, size):
    return obj(name, layer=IGNORE_RAYCAST,
               comps=[comp("BoxCollider", isTrigger=True, size=vec(*size), center=vec(0, size[1] / 2, 0)),
                      comp("ActionTrigger", actionType=action)])


def indicator(icon, color, after=()):
    # Above the wall tops, clear of the station signs; stepping up over the indicators listed in `after`.
    return comp("WaypointIndicator", onScreenSprite="Sprites/Hud/" + icon, onScreenColor=color,
                worldOffset=vec(0, 3.7, 0), offScreenSprite="Sprites/Hud/EdgeArrow", offScreenColor=color,
                offScreenIconSize=vec(340, 340), canvas={"ref": "hudCanvas"},
                stackAfter=[{"ref": oid} for oid in after])


# The travel's path points: the corridor's centre line. Every station the travel goes to stands in the
# corridor or at its end, so the candidates, sorted by distance from the character, always run along the
# line and the last leg is a short step sideways into the station.
PATH_POINTS = [(0, 0, 5), (0, 0, 10), (0, 0, 15), (0, 0, 24), (0, 0, 31), (0, 0, 33.2)]


def waypoints():
    points = [obj("PathPoint%d" % i, pos=p, oid="path%d" % i) for i, p in enumerate(PATH_POINTS)]
    return obj("Waypoints", comps=[comp("WaypointController", sniperWaypoint={"ref": "sniperStation"},
                                        machineWaypoint={"ref": "machineStation"},
                                        zooWaypoint={"ref": "zooStation"},
                                        points=[{"ref": "path%d" % i} for i in range(len(PATH_POINTS))])],
               children=points)


# Spawn points on the hunting ground, in front of the sniper post and clear of trees, rocks and the pond;
# each animal wanders about three metres round its own.
SPAWN_POINTS = [(-6, 57), (5, 60), (-14, 66), (13, 68), (-3, 64), (3, 71), (-9, 74), (10, 80)]


def room_clock(oid):
    """The countdown over a bed: a radial fill on a world-space canvas that keeps facing the camera (the
    canvas turned round inside its billboard, so that the fill reads the right way)."""
    units = 100.0
    return obj("Clock", pos=(0, 2.6, 0), oid=oid + "Clock", comps=[comp("LookAtCamera")], children=[
        obj("Face", rot=(0, 180, 0), scale=(1 / units, 1 / units, 1 / units), comps=[
            comp("RectTransform", sizeDelta=vec(90, 90)),
            comp("Canvas", renderMode="WorldSpace", size=vec(90, 90)),
        ], children=[
            ui("Back", stretch(), [image("#263238CC", "Sprites/SoftDot", raycast=False)]),
            ui("Fill", stretch(8), [image(C["lab"], "Sprites/SoftDot", raycast=False, type="Filled",
                                          fillMethod="Radial360", fillOrigin=2, fillAmount=1)], oid=oid + "Fill"),
        ]),
    ])


def syringe_prop(oid):
    """The syringe waiting on the bedside stand until the character takes the syringe action."""
    return obj("SyringeStand", pos=(1.0, 0, 1.3), children=[
        solid("Stand", "Cylinder", (0, 0.45, 0), (0.35, 0.45, 0.35), "#B0BEC5", collider=True),
        obj("Syringe", pos=(0, 1.05, 0), rot=(0, 0, 90), oid=oid + "Syringe", children=[
            solid("Barrel", "Cylinder", (0, 0, 0), (0.09, 0.2, 0.09), "#E3F2FD", shading="Unlit"),
            solid("Dose", "Cylinder", (0, -0.05, 0), (0.07, 0.12, 0.07), C["lab"], shading="Unlit"),
            solid("Needle", "Cylinder", (0, 0.28, 0), (0.015, 0.1, 0.015), "#607D8B"),
            solid("Plunger", "Cylinder", (0, -0.24, 0), (0.12, 0.02, 0.12), C["dark"]),
        ]),
    ])


def bed_station(index, zc):
    oid = "bed%d" % index
    # The syringe action starts inside the room's door, at the floor marker, and the character's lunge of
    # five metres reaches the patient's head on the pillow (make_bed_station).
    return obj("Bed%d" % index, pos=(-8.3, 0, zc), oid=oid, comps=[
        comp("Room", animalPos={"ref": oid + "AnimalPos"}, iFill={"ref": oid + "Fill"},
             clock={"ref": oid + "Clock"}, syringe={"ref": oid + "Syringe"}),
    ], children=[
        make_bed_station.volume(),
        make_bed_station.floor_marker(),
        # One metre under the mattress's top: the lab lays the patient one metre above this point.
        obj("AnimalPos", pos=(0, -0.3, 0), rot=(0, -90, 0), oid=oid + "AnimalPos"),
        room_clock(oid),
        syringe_prop(oid),
    ])


def hunting_station():
    points = [obj("Spawn%d" % i, pos=(x, 0, z)) for i, (x, z) in enumerate(SPAWN_POINTS)]
    return obj("HuntingGround", comps=[comp("EntitySpawner", defaultEntity="Animals/Goat")], children=points)


def catalogue_station():
    dinos = [{"id": d["id"], "dnaPatter": d["recipe"], "dino": d["template"], "icon": d["icon"],
              "iconOutline": d["iconOutline"], "isReward": d["isReward"]} for d in catalogue.DINOS]
    return obj("DinoManager", comps=[comp("DinoManager", dinos=dinos, missingDino=catalogue.MISSING_ICON)])


# Each station: its action volume, and beside it the indicator's own object, where the travel ends and
# which way the character then faces. The indicator's object is switched off by level at the start (at
# level 1 all three), so it must not carry the volume.
def stations():
    import make_dna_room  # it builds on this module's helpers
    return obj("Stations", children=[
        obj("SniperPost", pos=(0, 2.0, 40.5), comps=[
            comp("HuntController", mask=SHOT_MASK, fxShoot={"ref": "muzzle"}, fxHit="Fx/Hit",
                 arrowTemplate="Hunt/Dart", doorCollider={"ref": "sniperDoor"}),
        ], oid="huntController", children=[
            station_volume("SniperVolume", "Sniper", (3, 2, 3)),
            obj("SniperIndicator", oid="sniperStation", comps=[indicator("Gun", C["sniper"])]),
        ]),
        make_machine_panel.dna_station(),
        obj("ZooStation", pos=(1.8, 0, 31), rot=(0, 90, 0), children=[
            obj("ZooIndicator", oid="zooStation", comps=[indicator("Chicken", C["zoo"], ["sniperStation", "machineStation"])]),
        ]),
        hunting_station(),
        make_machine_panel.machine_station(),
        *make_dna_room.dna_room_stations(),
        catalogue_station(),
        # The rooms in the order in which captures fill them: the first free one takes the next animal.
        obj("Lab", comps=[comp("LabController", _roomContainer={"ref": "rooms"},
                               _dinoPopupContainer={"ref": "popupContainer"}, _uiBedTemplate="Lab/UIBed")]),
        obj("Rooms", oid="rooms", children=[bed_station(i + 1, zc) for i, zc in enumerate((8.0, 16.0, 24.0))]),
    ])


def lab():
    import make_zoo  # it builds on this module's helpers
    return obj("Lab", children=[
        box("Ground", (10, -0.5, 40), (140, 1.0, 140), C["grass"], specular=0),
        corridor(),
        lab_wing(),
        dna_room(),
        sniper_post(),
        hunting_ground(),
        make_zoo.zoo(),
        stations(),
    ])


# --- UI ---

# Height of the bottom row of HUD buttons above the screen's lower edge (canvas units): clear of the ad
# banner, which takes the lowest 200 units of the reference height.
BOTTOM_ROW = 250

def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    amax = amax or amin
    return comp("RectTransform", anchorMin=vec(*amin), anchorMax=vec(*amax), pivot=vec(*pivot),
                anchoredPosition=vec(*pos), sizeDelta=vec(*size))


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def ui(name, rect_comp, comps=(), children=None, oid=None, active=None):
    return obj(name, comps=[rect_comp] + list(comps), children=children, oid=oid, active=active)


def image(color, sprite=None, raycast=True, **fields):
    if sprite:
        fields["sprite"] = sprite
    if not raycast:
        fields["raycastTarget"] = False
    return comp("UiImage", color=color, **fields)


def text_comp(value, size, color=C["white"], align="MiddleCenter", bold=True):
    fields = {"text": value, "fontSize": size, "alignment": align, "color": color, "raycastTarget": False}
    if bold:
        fields["fontStyle"] = "Bold"
    return comp("Text", **fields)


def shadow(distance=6, alpha=0.75):
    return comp("Shadow", effectDistance=vec(0, -distance), effectColor=[0, 0, 0, alpha])


def label(value, size, color=C["white"], rect_comp=None, name="Label"):
    return ui(name, rect_comp or stretch(), [text_comp(value, size, color), shadow(max(3, size // 16))])


def icon(sprite, rect_comp=None, oid=None, color=C["white"], name="Icon"):
    return ui(name, rect_comp or stretch(24), [image(color, sprite, raycast=False, preserveAspect=True),
                                               shadow(5, 0.45)], oid=oid)


def button(oid, name, rect_comp, color, children=(), active=None):
    return ui(name, rect_comp, [image(color), comp("Button"), shadow(12, 0.5)], list(children), oid=oid,
              active=active)


def sprite(name):
    return {"path": "Sprites/Hud/" + name, "size": [128, 128]}


def fit(text_object, largest):
    """Shrinks the label's font until its text fits on one line of its rectangle."""
    text_object["components"][1]["fields"].update(resizeTextForBestFit=True, maxSize=largest, minSize=40, wrap=False)
    return text_object


def title_block(title, subtitle, title_color):
    return [
        fit(label(title, 150, title_color, rect((0.5, 0.6), pivot=(0.5, 0.5), size=(1180, 220)), "Title"), 150),
        label(subtitle, 68, "#E3F2FD", rect((0.5, 0.6), pivot=(0.5, 0.5), pos=(0, -170), size=(1100, 110)),
              "Subtitle"),
    ]


def screen(oid, component, background, title, subtitle, title_color, field, button_text, button_color,
           decoration=None):
    children = [ui("Background", stretch(), [image(background)])]
    if decoration:
        children.append(decoration)
    children += title_block(title, subtitle, title_color)
    children.append(button(field, button_text.title() + "Button", rect((0.5, 0.3), size=(660, 230)), button_color,
                           [label(button_text, 112)]))
    return ui(component, stretch(), [comp(component, **{field: {"ref": field}})], children, oid=oid, active=False)


def main_panel():
    beds = ui("BedContainer", rect((0, 1), pivot=(0, 1), pos=(40, -260), size=(260, 1000)),
              [comp("VerticalLayoutGroup", spacing=24)], oid="bedContainer")
    return ui("MainPanel", stretch(), [], oid="mainPanel", children=[
        beds,
        button("bSetting", "SettingButton", rect((1, 1), pivot=(1, 1), pos=(-40, -70), size=(160, 160)),
               "#455A64", [icon("Sprites/Hud/Gear", stretch(28))]),
        button("bPad", "PadButton", rect((0, 0), pivot=(0, 0), pos=(60, BOTTOM_ROW), size=(250, 250)), "#1E88E5", [
            icon("Sprites/Hud/PadOff", rect((0, 0), (1, 1), pos=(0, 22), size=(-80, -90)), oid="iPad"),
            label("PAD", 52, rect_comp=rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 12), size=(0, 64))),
        ]),
        button("bAction", "ActionButton", rect((0.5, 0), pivot=(0.5, 0), pos=(0, BOTTOM_ROW), size=(360, 360)),
               "#FF8F00", [icon("Sprites/Hud/Gun", stretch(60), oid="iAction")]),
        button("bFood", "FoodButton", rect((1, 0), pivot=(1, 0), pos=(-60, BOTTOM_ROW), size=(250, 250)), "#FBC02D", [
            icon("Sprites/Hud/Chicken", rect((0, 0), (1, 1), pos=(0, 22), size=(-80, -90))),
            label("FEED", 52, rect_comp=rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 12), size=(0, 64))),
        ]),
    ] + make_lab_hud.stock_displays())


def scope_panel():
    # The lens is a square in the middle; dark bars fill the rest of any screen shape. Nothing here but
    # the two buttons takes presses, so the aiming drag goes through to the gesture.
    lens = 1248
    return ui("ScopePanel", stretch(), [], oid="scopePanel", children=[
        ui("Lens", rect(size=(lens, lens)), [image("#000000E6", "Sprites/Hud/Scope", raycast=False)]),
        ui("BarTop", rect((0, 0.5), (1, 1), pivot=(0.5, 0), pos=(0, lens / 2), size=(0, -lens / 2)),
           [image("#000000E6", raycast=False)]),
        ui("BarBottom", rect((0, 0), (1, 0.5), pivot=(0.5, 1), pos=(0, -lens / 2), size=(0, -lens / 2)),
           [image("#000000E6", raycast=False)]),
        ui("BarLeft", rect((0, 0.5), pivot=(1, 0.5), pos=(-lens / 2 + 2, 0), size=(2000, lens)),
           [image("#000000E6", raycast=False)]),
        ui("BarRight", rect((1, 0.5), (1, 0.5), pivot=(0, 0.5), pos=(-2, 0), size=(2000, lens)),
           [image("#000000E6", raycast=False)]),
        # Flashes round the cross-hairs when a dart is on its way to an animal.
        ui("HitMarker", rect(size=(260, 260)), [image("#FFEB3B", "Sprites/Hud/HitMarker", raycast=False)],
           oid="iHitMarker", active=False),
        button("bShoot", "ShootButton", rect((1, 0), pivot=(1, 0), pos=(-70, BOTTOM_ROW + 40), size=(330, 330)), "#E53935", [
            icon("Sprites/Hud/Gun", stretch(70)),
            ui("Reload", stretch(), [image("#00000099", raycast=False, type="Filled", fillMethod="Radial360",
                                           fillOrigin=2, fillAmount=0)], oid="iFillShoot"),
            label("FIRE", 58, rect_comp=rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 16), size=(0, 70))),
        ]),
        button("bCancel", "CancelButton", rect((0, 1), pivot=(0, 1), pos=(40, -70), size=(160, 160)), "#546E7A",
               [icon("Sprites/Hud/Close", stretch(36))]),
    ])


def pad_panel():
    return ui("PadPanel", stretch(), [], oid="padPanel", children=[
        button("bPrevDino", "PrevDinoButton", rect((0, 0.36), pivot=(0, 0.5), pos=(30, 0), size=(170, 220)),
               "#1E88E5", [icon("Sprites/Hud/ArrowLeft", stretch(34))]),
        button("bNextDino", "NextDinoButton", rect((1, 0.36), pivot=(1, 0.5), pos=(-30, 0), size=(170, 220)),
               "#1E88E5", [icon("Sprites/Hud/ArrowRight", stretch(34))]),
    ])


def machine_panel():
    return ui("MachinePanel", stretch(), [], oid="machinePanel", children=[
        button("bCancelMachine", "CancelMachineButton", rect((0, 1), pivot=(0, 1), pos=(40, -70), size=(160, 160)),
               "#546E7A", [icon("Sprites/Hud/Close", stretch(36))]),
        button("bEraser", "EraserButton", rect((1, 0), pivot=(1, 0), pos=(-60, BOTTOM_ROW), size=(280, 220)), "#8E24AA", [
            icon("Sprites/Hud/Eraser", rect((0, 0), (1, 1), pos=(0, 24), size=(-90, -100))),
            label("UNDO", 52, rect_comp=rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, 12), size=(0, 64))),
        ]),
    ])


def popup_panel():
    # Narrow enough to leave the bed list on the left free; the copy of the animal turns below it.
    return ui("PopupPanel", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -300), size=(600, 180)),
              [image("#0D47A1E6", raycast=False), shadow(10, 0.5)], oid="popupPanel", children=[
                  ui("Message", stretch(16), [text_comp("NEW CAPTURE!", 66), shadow(5)], oid="tPopup"),
              ])


def rate_popup():
    return services_ui.rate_popup()


def menu_game():
    refs = {name: {"ref": name} for name in (
        "bSetting", "bShoot", "bCancel", "bEraser", "bPad", "bCancelMachine", "bNextDino", "bPrevDino", "bAction",
        "bFood", "iAction", "mainPanel", "scopePanel", "padPanel", "machinePanel", "popupPanel", "iPad",
        "tPopup", "bedContainer", "iFillShoot", "ratePopup", "iHitMarker")}
    fields = dict(refs, gunIcon=sprite("Gun"), dnaIcon=sprite("Dna"), syringeIcon=sprite("Syringe"),
                  sPadOn=sprite("PadOn"), sPadOff=sprite("PadOff"))
    ordered = {k: fields[k] for k in (
        "bSetting", "bShoot", "bCancel", "bEraser", "bPad", "bCancelMachine", "bNextDino", "bPrevDino", "bAction",
        "bFood", "iAction", "gunIcon", "dnaIcon", "syringeIcon", "mainPanel", "scopePanel", "padPanel",
        "machinePanel", "popupPanel", "iPad", "sPadOn", "sPadOff", "tPopup", "bedContainer", "iFillShoot",
        "ratePopup", "iHitMarker")}
    return ui("MenuGame", stretch(), [comp("MenuGame", **ordered)], oid="menuGame", children=[
        main_panel(), make_lab_hud.syringe_game(), pad_panel(), machine_panel(), scope_panel(), popup_panel(),
        make_tutorial.hint(), rate_popup(),
    ])


def canvas():
    home_logo = icon("Sprites/Hud/Dna", rect((0.5, 0.78), size=(380, 380)), color="#4DD0E1", name="Logo")
    return obj("Canvas", oid="hudCanvas", comps=[
        comp("RectTransform"),
        comp("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=0),
        comp("CanvasScaler", uiScaleMode="ScaleWithScreenSize", referenceResolution=[1248, 2688],
             matchWidthOrHeight=0.5),
    ], children=[
        menu_game(),
        screen("menuHome", "MenuHome", "#0E2A47", "CLADEWORKS", "The Dino Lab", "#FFD54F", "bPlay", "PLAY",
               "#43A047", home_logo),
        screen("menuLose", "MenuLose", "#3B0D0DF2", "LEVEL FAILED", "Give it another go!", "#FF8A80", "bRetry",
               "RETRY", "#FB8C00"),
        screen("menuWin", "MenuWin", "#0B3D2CF2", "LEVEL COMPLETE!", "The lab grows!", "#B9F6CA", "bNext", "NEXT",
               "#43A047"),
    ])


# --- the scene ---

PLAYER_START = (0.0, 0.0, 2.0)


def popup_camera():
    # Far below the world, drawn over the HUD: the capture popup turns its copy of the caught animal in
    # front of it, in the upper middle of the screen, at the same size on every screen.
    return obj("PopupCamera", pos=(0, -200, 0), comps=[
        comp("Camera", fieldOfView=30, nearClip=1, farClip=30, depth=1, cullingMask=1 << POPUP_LAYER),
    ], children=[obj("PopupContainer", oid="popupContainer", layer=POPUP_LAYER, pos=(0, 0.6, 8), rot=(12, 0, 0),
                     scale=(0.6, 0.6, 0.6))])


def scene():
    px, py, pz = PLAYER_START
    return {"objects": [
        make_physics_layers.settings(),
        # Behind and above the player's head, looking down the corridor.
        obj("Cam", oid="cam", tag="MainCamera", pos=(px, py + 3.1, pz - 3.2), rot=(16, 0, 0), comps=[
            comp("Cam", qxCamera={"ref": "cam"}),
            comp("Camera", fieldOfView=90, nearClip=0.1, farClip=250, clearColor="#8CC4EB",
                 cullingMask=0xFFFFFFFF & ~(1 << POPUP_LAYER)),
            comp("AudioListener"),
            comp("CameraCollision", mask=1 << 0),
        ], children=[
            # The rifle's muzzle flash just below the centre of the view.
            {"template": "Fx/Muzzle", "id": "muzzle", "name": "Muzzle", "position": vec(0.25, -0.35, 1.2)},
        ]),
        popup_camera(),
        {"template": "Player/PlayerRig", "name": "Player", "position": vec(*PLAYER_START),
         "components": [comp("Player", huntController={"ref": "huntController"}),
                        comp("PadController", padButton={"ref": "bPad"})]},
        obj("Sun", rot=(50, -30, 0), comps=[comp("Light", color="#FFF6E8", intensity=1.0,
                                                  ambientColor="#5A6270", shadows=True, shadowDistance=20)]),
        obj("Game", comps=[comp("Game", menuHome={"ref": "menuHome"}, menuGame={"ref": "menuGame"},
                                menuLose={"ref": "menuLose"}, menuWin={"ref": "menuWin"})]),
        obj("DataManager", comps=[comp("DataManager")]),
        obj("ResourcesManager", comps=[comp("ResourcesManager", numberMaps=2, ignoreFirstMapRandom=1)]),
        canvas(),
        lab(),
        waypoints(),
        make_tutorial.tutorial(),
        make_tutorial.station_locks(),
    ]}


# --- templates ---

def door_template():
    return obj("Door", layer=IGNORE_RAYCAST, comps=[
        comp("Animator", controller="Controllers/Door"),
        comp("BoxCollider", isTrigger=True, center=vec(0, DOOR_HEIGHT / 2, 0), size=vec(DOOR_WIDTH, DOOR_HEIGHT, 3)),
        comp("Door"),
    ], children=[
        box("Panel", (0, DOOR_HEIGHT / 2, 0), (DOOR_WIDTH, DOOR_HEIGHT, 0.08), C["doorPanel"]),
        box("FrameLeft", (-DOOR_WIDTH / 2 - 0.1, 1.3, 0), (0.2, 2.6, 0.3), C["doorFrame"], collider=False),
        box("FrameRight", (DOOR_WIDTH / 2 + 0.1, 1.3, 0), (0.2, 2.6, 0.3), C["doorFrame"], collider=False),
        box("FrameTop", (0, 2.5, 0), (DOOR_WIDTH + 0.4, 0.2, 0.3), C["doorFrame"], collider=False),
    ])


def bed_template():
    legs = [solid("Leg%d" % i, "Cylinder", (x, 0.2, z), (0.08, 0.2, 0.08), "#B0BEC5")
            for i, (x, z) in enumerate([(-0.45, -0.95), (0.45, -0.95), (-0.45, 0.95), (0.45, 0.95)])]
    return obj("Bed", children=legs + [
        box("Frame", (0, 0.45, 0), (1.1, 0.12, 2.1), "#ECEFF1"),
        box("Mattress", (0, 0.6, 0.05), (1.0, 0.18, 1.9), "#64B5F6", collider=False, specular=0.05),
        box("Pillow", (0, 0.74, -0.72), (0.7, 0.12, 0.35), C["white"], collider=False, specular=0),
        box("Headboard", (0, 0.75, -1.02), (1.1, 0.9, 0.08), "#1565C0", collider=False),
    ])


def map_template(index):
    # The level maps only dress the entrance hall: the lab itself is the scene.
    if index == 0:
        props = [obj("Plant%d" % i, pos=(x, 0, 0.2), children=[
            solid("Pot", "Cylinder", (0, 0.3, 0), (0.6, 0.3, 0.6), "#D84315"),
            solid("Leaves", "Sphere", (0, 1.0, 0), (0.9, 1.0, 0.9), C["leaves"], specular=0),
        ]) for i, x in enumerate((-2.3, 2.3))]
    else:
        props = [box("Crate%d" % i, (x, h / 2, 0.4), (h, h, h), "#BC8F5A", rot=(0, yaw, 0))
                 for i, (x, h, yaw) in enumerate(((-2.2, 0.8, 10), (-2.4, 0.5, -20), (2.3, 0.7, 35)))]
    return obj("Map%d" % index, comps=[comp("Map")], children=props)


# --- output ---

def dump(value, indent=0):
    """Objects one per line block, components one per line: short enough to read, stable to diff."""
    pad = "  " * indent
    if isinstance(value, dict) and ("name" in value or "objects" in value or "template" in value):
        lines = []
        for key, item in value.items():
            if key in ("children", "objects"):
                inner = ",\n".join(dump(child, indent + 2) for child in item)
                lines.append('%s  "%s": [\n%s\n%s  ]' % (pad, key, inner, pad))
            elif key == "components":
                inner = ",\n".join(pad + "    " + json.dumps(c) for c in item)
                lines.append('%s  "components": [\n%s\n%s  ]' % (pad, inner, pad))
            else:
                lines.append('%s  "%s": %s' % (pad, key, json.dumps(item)))
        return "%s{\n%s\n%s}" % (pad, ",\n".join(lines), pad)
    return pad + json.dumps(value)


def write(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(dump(value) + "\n")


def main():
    args, report = generator_cli.start(__doc__, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content"))
    root = args.out
    # English texts of the scene become translation keys (tools/i18n_texts.py).
    main_scene = surfaces.mark_static(surfaces.dress(services_ui.keyed(scene()), C), "Lab",
                                      keep_moving=("MachineModel", "Stations", "Trees"))
    write(os.path.join(root, "Scenes", "Main.scene"), main_scene)
    services_ui.write_templates(root)
    write(os.path.join(root, "Lab", "Door.prefab"), surfaces.dress(door_template(), C))
    write(os.path.join(root, "Lab", "Bed.prefab"), surfaces.dress(bed_template(), C))
    make_lab_hud.write_templates(root)
    import make_dna_room
    make_dna_room.write_templates(root)
    make_tutorial.write_sprites(root)
    for index in range(2):
        write(os.path.join(root, "Maps", "Map%d.prefab" % index), map_template(index))
    report()


if __name__ == "__main__":
    main()
