"""The zoo of the main scene: the passage from the corridor, the avenue, one enclosure per catalogue
dinosaur with its spawn point and sign, the feeding area's trigger volume and the AnimalZoo holding
them together. tools/make_main_scene.py places what zoo() returns in the lab; nothing here writes files.

Plan, seen from above (metres; x to the right, z forward), right of the DNA room:

    passage from the corridor's zoo door   x 3 .. 16, z 30 .. 32, walled; its gate at x 16
    path from the DNA room's zoo door      x 13 .. 26, z 14 .. 16; its gate at x 15.5
    avenue                                 x 26 .. 34, z 0 .. 33
    enclosures, west row (ids 0 .. 3)      x 17 .. 25, from the passage southwards
    enclosures, east row (ids 4 .. 7)      x 35 .. 43, the same spans
    feeding area (trigger)                 x 16 .. 44, z 0 .. 33.5, everything above

The west row stops short of the passage and both rows leave the DNA room's path free, so each way in
ends on the avenue. The starter dinosaur's enclosure is the first one past the passage. Each fence has an
invisible wall as high as its lower rail, which keeps even a level-1 dinosaur (half size) in while a
thrown chicken flies over the top rail.
"""
import catalogue
import make_main_scene as scene
from make_main_scene import C, IGNORE_RAYCAST, box, comp, floor, obj, solid, stretch, ui, vec, wall, world_sign

FENCE_HEIGHT = 1.0
WALL_HEIGHT = 0.7  # the invisible part of a fence that holds the dinosaurs
AVENUE = (26.0, 34.0, 0.0, 33.0)
ROWS = [(17.0, 25.0), (35.0, 43.0)]
# Enclosure spans along z, from the passage southwards; the gap between the second and third leaves
# the DNA room's path free.
SPANS = [(23.0, 29.0), (16.5, 22.5), (7.5, 13.5), (1.0, 7.0)]
AREA = (16.0, 44.0, 0.0, 33.5)
AREA_HEIGHT = 4.0

# Each enclosure's sign in the colour of the DNA of the dinosaur that lives there.
DINO_COLOURS = {d["id"]: scene.SYRINGE_COLOURS[catalogue.COLOURS.index(d["colour"])] for d in catalogue.DINOS}


def pen_layout():
    """(id, x0, x1, z0, z1, row) of every enclosure, one per catalogue id in catalogue order."""
    slots = [(row, x0, x1, z0, z1) for row, (x0, x1) in enumerate(ROWS) for (z0, z1) in SPANS]
    ids = [d["id"] for d in catalogue.DINOS]
    assert len(ids) <= len(slots), "one enclosure per catalogue id"
    return [(dino_id, x0, x1, z0, z1, row) for dino_id, (row, x0, x1, z0, z1) in zip(ids, slots)]


def pen_fence(x0, x1, z0, z1):
    """Posts every two metres, two rails (for the eye only) and an invisible wall along each side."""
    parts = []
    sides = [((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))]
    for s, ((ax, az), (bx, bz)) in enumerate(sides):
        length = abs(bx - ax) + abs(bz - az)
        count = max(1, int(round(length / 2.0)))
        for i in range(count):
            t = i / count
            parts.append(solid("Post%d_%d" % (s, i), "Cylinder",
                               (ax + (bx - ax) * t, FENCE_HEIGHT / 2, az + (bz - az) * t),
                               (0.16, FENCE_HEIGHT / 2, 0.16), C["penFence"]))
        along_x = az == bz
        for k, y in enumerate((FENCE_HEIGHT * 0.45, FENCE_HEIGHT * 0.9)):
            size = (length, 0.1, 0.06) if along_x else (0.06, 0.1, length)
            parts.append(box("Rail%d_%d" % (s, k), ((ax + bx) / 2, y, (az + bz) / 2), size, C["penFence"],
                             collider=False))
        size = (length + 0.2, WALL_HEIGHT, 0.2) if along_x else (0.2, WALL_HEIGHT, length + 0.2)
        parts.append(obj("Wall%d" % s, pos=((ax + bx) / 2, WALL_HEIGHT / 2, (az + bz) / 2), scale=size,
                         comps=[comp("BoxCollider")]))
    return obj("Fence", children=parts)


def sign(dino_id, yaw):
    """A post with a board in the dinosaur's colour and a picture the Enclosure sets: the dinosaur's
    outline once unlocked, the missing picture before. Readable from the avenue."""
    units, width = 100.0, 1.3
    return obj("SignPost", rot=(0, yaw, 0), children=[
        solid("Pole", "Cylinder", (0, 1.0, 0), (0.12, 1.0, 0.12), C["trunk"]),
        obj("Sign", pos=(0, 2.35, 0), children=[
            box("Board", (0, 0, 0.05), (width + 0.12, width + 0.12, 0.06), DINO_COLOURS[dino_id], collider=False),
            box("Face", (0, 0, 0.015), (width, width, 0.02), "#FFF8E1", collider=False, specular=0),
            obj("Picture", scale=(1 / units, 1 / units, 1 / units), comps=[
                comp("RectTransform", sizeDelta=vec(width * units, width * units)),
                comp("Canvas", renderMode="WorldSpace", size=vec(width * units, width * units)),
            ], children=[ui("Image", stretch(8), [comp("UiImage", color="#FFFFFF", sprite=catalogue.MISSING_ICON["path"],
                                                        raycastTarget=False, preserveAspect=True)],
                            oid="enclosure%dSign" % dino_id)]),
        ]),
    ])


def enclosure(dino_id, x0, x1, z0, z1, row):
    oid = "enclosure%d" % dino_id
    # Row 0 lies west of the avenue: its animals face east, towards the avenue, and its sign stands on the
    # avenue side of the fence; row 1 mirrors it.
    facing = 90 if row == 0 else -90
    # The sign stands at the enclosure's north corner, so it does not hide the animals from someone in
    # front of the fence.
    sign_x = x1 + 0.6 if row == 0 else x0 - 0.6
    sign_z = z1 - 0.6
    centre = ((x0 + x1) / 2, 0, (z0 + z1) / 2)
    return obj("Enclosure%d" % dino_id, oid=oid, comps=[
        comp("Enclosure", id=dino_id, spawnPos={"ref": oid + "Spawn"}, spriteDino={"ref": oid + "Sign"}),
    ], children=[
        floor("Ground", x0, x1, z0, z1, C["pen"], top=0.04),
        pen_fence(x0, x1, z0, z1),
        obj("SpawnPos", oid=oid + "Spawn", pos=centre, rot=(0, facing, 0)),
        dict(sign(dino_id, -facing), position=vec(sign_x, 0, sign_z)),
    ])


def gate(name, pos):
    """An arch over a way into the zoo, its name readable by whoever walks in along +x."""
    return obj(name, pos=pos, children=[
        solid("PostLeft", "Cylinder", (0, 1.6, -1.4), (0.3, 1.6, 0.3), C["zoo"]),
        solid("PostRight", "Cylinder", (0, 1.6, 1.4), (0.3, 1.6, 0.3), C["zoo"]),
        box("Beam", (0, 3.25, 0), (0.3, 0.3, 3.4), C["zoo"]),  # solid: the camera stops in front of it
        world_sign("Sign", "ZOO", (-0.2, 2.7, 0), C["zoo"], yaw=90, width=1.4),
    ])


def feeding_area():
    x0, x1, z0, z1 = AREA
    return obj("FeedingArea", layer=IGNORE_RAYCAST, pos=((x0 + x1) / 2, 0, (z0 + z1) / 2), comps=[
        comp("BoxCollider", isTrigger=True, center=vec(0, AREA_HEIGHT / 2, 0), size=vec(x1 - x0, AREA_HEIGHT, z1 - z0)),
        comp("ZooArea"),
    ])


def zoo():
    pens = [enclosure(*layout) for layout in pen_layout()]
    ax0, ax1, az0, az1 = AVENUE
    return obj("ZooArea", children=[
        # The way in from the corridor: a walled passage to the zoo's gate, then open ground to the avenue.
        floor("Passage", 3, 26, 30.0, 32.0, C["avenue"], top=0.04),
        wall("PassageNorthWall", "x", 32, 3, 16, C["corridorWall"]),
        wall("PassageSouthWall", "x", 30, 3, 16, C["corridorWall"]),
        gate("PassageGate", (16.0, 0, 31.0)),
        floor("Path", 13, 26, 14.0, 16.0, C["avenue"], top=0.04),
        gate("Gate", (15.5, 0, 15.0)),
        floor("Avenue", ax0, ax1, az0, az1, C["avenue"], top=0.04),
        obj("AnimalZoo", comps=[comp("AnimalZoo", zooEnclosures=[{"ref": p["id"]} for p in pens])]),
        obj("Enclosures", children=pens),
        feeding_area(),
    ])
