"""The main scene's layer collision settings (engine::LayerCollision), called by make_main_scene.py.

Creatures (catalogue.ANIMAL_LAYER) pass through each other: a crowded hunting ground then costs Bullet
no contact between creatures, which is most of its work with hundreds of animals. Nothing in the game
rests on creatures bumping into each other; they still stand on the ground, stop at fences and meet
the player's character and thrown chickens, which are on other layers.
"""

import catalogue


def settings():
    return {"name": "PhysicsLayers", "components": [
        {"type": "LayerCollision", "fields": {"layerA": catalogue.ANIMAL_LAYER, "layerB": catalogue.ANIMAL_LAYER,
                                               "collide": False}}]}
