"""The first game's guidance as content: the hint overlay on the HUD, the patient that already sleeps on
the first bed, the guided walk's steps, and the signs that say why a shut station is shut.

tools/make_main_scene.py places `hint()` in the in-game HUD, and `tutorial()` and `station_locks()` among
the scene's objects; `write_sprites` writes the hand and padlock pictures.

The walk (metres, world; the character starts at the entrance, z 2, facing down the corridor):
  1. to the corridor in front of LAB 1, turning towards its door;
  2. into the room, onto the bed's start marker: held there until the first prick ends;
  3. back out to the corridor, turning towards the DNA room;
  4. along the corridor to the DNA room's door;
  5. through it onto the DNA machine's spot, facing its panel; then the player has the controls again.
"""
import math
import os

import make_bed_station
import make_machine_panel
import make_main_scene as scene
from pngwrite import in_polygon, write_png

FIRST_BED = (-8.3, 0.0, 8.0)  # the first room's bed, where captures and the first patient go


def bed_start():
    """Just inside the first bed's start marker, in its action volume."""
    return (FIRST_BED[0] + make_bed_station.START_X - 0.1, 0.0, FIRST_BED[2])


def machine_spot():
    """The DNA machine's character spot, where its station volume stands: in front of the machine's panel
    when make_machine_panel lays the machine out, else the station in front of the DNA room's door."""
    if not hasattr(make_machine_panel, "MACHINE_POS"):
        return (1.8, 0.0, 15.0)
    x, y, z = make_machine_panel.MACHINE_POS
    return (x + make_machine_panel.PANEL_X - make_machine_panel.SPOT_DISTANCE, y, z)


def walk_steps():
    """(position, yaw in degrees, walk seconds, held until a prick ends) per step."""
    return [
        ((0.0, 0.0, 8.0), -90.0, 2.0, False),
        (bed_start(), -90.0, 1.2, True),
        ((0.0, 0.0, 8.0), 0.0, 1.4, False),
        ((0.0, 0.0, 15.0), 90.0, 2.0, False),
        (machine_spot(), 90.0, 2.2, False),
    ]


def tutorial():
    walk = walk_steps()
    points = [scene.obj("Step%d" % i, pos=pos, rot=(0, yaw, 0), oid="tutoStep%d" % i)
              for i, (pos, yaw, _, _) in enumerate(walk)]
    steps = [{"point": {"ref": "tutoStep%d" % i}, "duration": duration, "stop": stop}
             for i, (_, _, duration, stop) in enumerate(walk)]
    return scene.obj("Tutorial", children=[
        scene.obj("TutoDino", pos=FIRST_BED, comps=[scene.comp("TutoDino", dino="Animals/Goat")]),
        scene.obj("TutoPath", comps=[scene.comp("TutoPath", _steps=steps)], children=points),
    ])


def hint():
    """A band across the lower screen with a tapping hand and a one-line prompt, clear of the buttons: the
    big button it names is the action button at a station and FIRE in the scope. It takes no presses:
    the touch that dismisses it also reaches the game."""
    band = scene.rect((0, 0), (1, 0), pivot=(0.5, 0), pos=(0, scene.BOTTOM_ROW + 560), size=(0, 200))
    return scene.ui("TutoHint", scene.stretch(), [scene.comp("CanvasGroup", interactable=False, blocksRaycasts=False),
                                                  scene.comp("Tuto")], oid="tutoHint", children=[
        scene.ui("Prompt", band, [scene.image("#000000A0", raycast=False)], children=[
            scene.ui("Hand", scene.rect((0, 0.5), pivot=(0, 0.5), pos=(120, -10), size=(190, 190)),
                     [scene.image(scene.C["white"], "Sprites/Tutorial/Hand", raycast=False, preserveAspect=True),
                      scene.shadow(6, 0.5)]),
            scene.ui("Text", scene.rect((0, 0), (1, 1), pos=(120, 0), size=(-360, -20)),
                     [scene.text_comp("TAP THE BIG BUTTON", 76), scene.shadow(4)]),
        ]),
    ])


def lock_sign(name, door_ref, text, pos, yaw, beds_full=False):
    """A padlock and a one-line reason on a board, shown while the door is shut (or every bed taken)."""
    units = 100.0
    width, height = 2.1, 0.74
    sign = scene.obj(name + "Sign", pos=pos, rot=(0, yaw, 0), children=[
        scene.box("Board", (0, 0, 0.03), (width + 0.08, height + 0.08, 0.04), "#263238", collider=False),
        scene.obj("Face", scale=(1 / units, 1 / units, 1 / units), comps=[
            scene.comp("RectTransform", sizeDelta=scene.vec(width * units, height * units)),
            scene.comp("Canvas", renderMode="WorldSpace", size=scene.vec(width * units, height * units)),
        ], children=[
            scene.ui("Lock", scene.rect((0, 0.5), pivot=(0, 0.5), pos=(6, 0), size=(50, 50)),
               [scene.image("#FFCA28", "Sprites/Tutorial/Lock", raycast=False, preserveAspect=True)]),
            scene.ui("Reason", scene.rect((0, 0), (1, 1), pos=(30, 0), size=(-70, -8)),
               [scene.comp("Text", text=text, fontSize=16, alignment="MiddleLeft", color=scene.C["white"], fontStyle="Bold",
                     wrap=True, raycastTarget=False)]),
        ]),
    ])
    fields = {"door": {"ref": door_ref}} if door_ref else {}
    if beds_full:
        fields["whenBedsFull"] = True
    return scene.obj(name, comps=[scene.comp("StationLock", sign={"ref": name + "SignObject"}, **fields)],
               children=[dict(sign, id=name + "SignObject")])


def station_locks():
    return scene.obj("StationLocks", children=[
        lock_sign("DnaLock", "dnaDoor", "Prick the animal on the lab bed to open the DNA room", (2.84, 1.45, 15.0),
                  90.0),
        lock_sign("SniperLock", "sniperDoor", "Make your first dinosaur to open the sniper post",
                  (0.0, 1.45, 33.84), 0.0),
        # On the post's deck, over the rail in front of the character: the scope stays shut while the
        # lab has no bed for a capture.
        lock_sign("BedsFullLock", None, "Every lab bed is taken: prick an animal to free one",
                  (0.0, 3.7, 42.1), 0.0, beds_full=True),
    ])


# --- pictures (white on transparent; the UI images tint them) ---

def hand(u, v):
    """A hand pointing down: a finger, the back of the hand and a thumb."""
    finger = abs(u + 0.12) <= 0.13 and -0.85 <= v <= 0.1 or math.hypot(u + 0.12, v + 0.85) <= 0.13
    palm = in_polygon(u, v, [(-0.3, 0.05), (0.55, 0.05), (0.6, 0.75), (-0.3, 0.75)])
    thumb = in_polygon(u, v, [(0.5, 0.2), (0.8, -0.2), (0.9, -0.1), (0.62, 0.45)])
    cuff = in_polygon(u, v, [(-0.35, 0.8), (0.65, 0.8), (0.65, 0.95), (-0.35, 0.95)])
    return finger or palm or thumb or cuff


def lock(u, v):
    body = in_polygon(u, v, [(-0.7, -0.85), (0.7, -0.85), (0.7, 0.15), (-0.7, 0.15)])
    keyhole = math.hypot(u, v + 0.3) <= 0.14 or (abs(u) <= 0.06 and -0.65 <= v <= -0.3)
    shackle = abs(math.hypot(u, v - 0.2) - 0.45) <= 0.1 and v >= 0.15
    return (body and not keyhole) or shackle


def render(path, size, inside):
    offsets = (0.25, 0.75)

    def alpha_at(x, y):
        hits = sum(1 for oy in offsets for ox in offsets
                   if inside((x + ox) / size * 2.0 - 1.0, 1.0 - (y + oy) / size * 2.0))
        return int(round(255 * hits / 4))

    write_png(path, size, size, lambda x, y: (255, 255, 255, alpha_at(x, y)))


def write_sprites(root):
    folder = os.path.join(root, "Sprites", "Tutorial")
    os.makedirs(folder, exist_ok=True)
    render(os.path.join(folder, "Hand.png"), 128, hand)
    render(os.path.join(folder, "Lock.png"), 64, lock)
