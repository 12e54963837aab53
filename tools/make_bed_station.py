"""A lab bed's station content: the syringe action's volume and the floor marker where the action
starts.

The character takes the syringe action from the marker (the volume's origin, inside the room's door),
turns to the patient and lunges five metres towards it; the volume reaches over the whole way to the
bed, so that the lunge never leaves it (leaving the volume ends the action) and the action is offered
wherever in the room the player stands. tools/make_main_scene.py places both in every bed's station.
"""

import make_main_scene as scene

# Bed-local x of the spot where the action starts (the bed's centre is 0, the room's door at 5.3).
START_X = 4.9
# The volume, bed-local: from just behind the bed's head end to the door, over the room's middle.
VOLUME_X = (-1.6, 5.3)
VOLUME_SIZE_YZ = (2.0, 4.0)


def volume():
    x0, x1 = VOLUME_X
    height, depth = VOLUME_SIZE_YZ
    return scene.obj("BedVolume", layer=scene.IGNORE_RAYCAST, pos=(START_X, 0, 0), comps=[
        scene.comp("BoxCollider", isTrigger=True, size=scene.vec(x1 - x0, height, depth),
                   center=scene.vec((x0 + x1) / 2 - START_X, height / 2, 0)),
        scene.comp("ActionTrigger", actionType="Syringe"),
    ])


def floor_marker():
    """A blue ring on the floor with a white syringe in it, flat under the start spot."""
    units = 100.0
    return scene.obj("StartMarker", pos=(START_X, 0, 0), children=[
        scene.solid("Ring", "Cylinder", (0, 0.04, 0), (1.3, 0.01, 1.3), scene.C["lab"], shading="Unlit"),
        scene.solid("Inner", "Cylinder", (0, 0.045, 0), (1.05, 0.01, 1.05), scene.C["labFloor"], shading="Unlit"),
        scene.obj("Icon", pos=(0, 0.06, 0), rot=(90, -90, 0), scale=(1 / units, 1 / units, 1 / units), comps=[
            scene.comp("RectTransform", sizeDelta=scene.vec(80, 80)),
            scene.comp("Canvas", renderMode="WorldSpace", size=scene.vec(80, 80)),
        ], children=[scene.ui("Syringe", scene.stretch(), [scene.image(scene.C["lab"], "Sprites/Hud/Syringe",
                                                                        raycast=False, preserveAspect=True)])]),
    ])
