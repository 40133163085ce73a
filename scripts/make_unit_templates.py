#!/usr/bin/env python3
"""Writes the twelve unit templates (six kinds, two sides) under assets/templates/units/.

The soldiers are built from the engine's procedural meshes, so their shape lives here in one
place instead of twelve hand-kept copies. Run it after changing a body:
    python3 scripts/make_unit_templates.py
Fields that other work adds to the templates belong in this script too, or they are lost on
the next run.
"""

import os

from template_json import compact_json, mesh

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "templates", "units")

# Layers the battle uses (battle/BattleLayers.h).
UNIT_LAYER = 9
RAGDOLL_LAYER = 10

TEAM = {
    # Player: bright sky blue; enemy: deeper brick red. They differ in hue and in brightness,
    # so the sides read apart even for colour-blind players and in greyscale.
    "player": {"main": [0.22, 0.55, 1.0, 1], "dark": [0.10, 0.24, 0.55, 1], "trim": [0.85, 0.92, 1.0, 1]},
    "enemy": {"main": [0.78, 0.16, 0.12, 1], "dark": [0.36, 0.07, 0.05, 1], "trim": [0.25, 0.2, 0.18, 1]},
}
SKIN = [0.96, 0.78, 0.62, 1]
GUN = [0.18, 0.19, 0.22, 1]
OLIVE = [0.36, 0.46, 0.2, 1]
STEEL = [0.62, 0.66, 0.7, 1]

KINDS = {
    # kind: (class name, seconds into the attack animation at which the blow lands)
    "rifleman": ("Rifleman", 0.25),
    "shield": ("Shield", 0.2),
    "drone": ("Drone", 0.25),
    "grenadier": ("Grenadier", 0.35),
    "rocketman": ("Rocketman", 0.4),
    "sniper": ("Sniper", 0.45),
}

# The sound a kind makes when it attacks (an AudioKey); the others are heard through what they
# throw (a grenade's blast) or not at all (the shield's blow).
SHOT_SOUNDS = {"rifleman": "Shot_1", "sniper": "Shot_2", "drone": "Shot_3", "rocketman": "Shot_2"}


def bone(name, position, collider, joint_to=None, anchor=(0, 0, 0), children=(), mass=3):
    comps = [collider, {"type": "Rigidbody", "mass": mass, "isKinematic": True}]
    if joint_to:
        comps.append({"type": "Joint", "connectedBody": joint_to, "anchor": list(anchor),
                      "swingLimit": 40, "twistLimit": 25})
    return {"name": name, "layer": RAGDOLL_LAYER, "position": list(position), "components": comps,
            "children": list(children)}


def weapon(kind, team):
    """The weapon objects and the path of the muzzle below Body/Pelvis/Torso."""
    c = TEAM[team]
    if kind == "rifleman":
        parts = [mesh("Stock", "box", GUN, (0, 0, -0.05), (0.08, 0.12, 0.3)),
                 mesh("Barrel", "cylinder", GUN, (0, 0.02, 0.35), (0.05, 0.2, 0.05), (90, 0, 0))]
        return {"name": "Rifle", "position": [0.22, -0.05, 0.28], "children": parts + [
            {"name": "Muzzle", "position": [0, 0.02, 0.6]}]}, "Rifle/Muzzle"
    if kind == "sniper":
        parts = [mesh("Stock", "box", GUN, (0, 0, -0.1), (0.08, 0.12, 0.4)),
                 mesh("Barrel", "cylinder", GUN, (0, 0.02, 0.6), (0.04, 0.45, 0.04), (90, 0, 0)),
                 mesh("Scope", "cylinder", STEEL, (0, 0.11, 0.1), (0.06, 0.12, 0.06), (90, 0, 0))]
        return {"name": "LongRifle", "position": [0.22, -0.05, 0.25], "children": parts + [
            {"name": "Muzzle", "position": [0, 0.02, 1.05]}]}, "LongRifle/Muzzle"
    if kind == "rocketman":
        parts = [mesh("Tube", "cylinder", OLIVE, (0, 0, 0.1), (0.2, 0.55, 0.2), (90, 0, 0)),
                 mesh("Warhead", "cone", c["dark"], (0, 0, 0.72), (0.16, 0.25, 0.16), (90, 0, 0)),
                 mesh("Grip", "box", GUN, (0, -0.15, 0.05), (0.06, 0.16, 0.08))]
        return {"name": "RocketTube", "position": [0.3, 0.35, 0], "children": parts + [
            {"name": "Muzzle", "position": [0, 0, 0.8]}]}, "RocketTube/Muzzle"
    if kind == "grenadier":
        grenades = [mesh("Grenade%d" % i, "sphere", OLIVE, (x, -0.28, 0.19), (0.13, 0.15, 0.13))
                    for i, x in enumerate((-0.18, 0, 0.18))]
        parts = [mesh("Belt", "box", GUN, (0, -0.28, 0), (0.58, 0.08, 0.38))] + grenades + [
            mesh("Launcher", "cylinder", GUN, (0.22, -0.05, 0.35), (0.14, 0.22, 0.14), (90, 0, 0))]
        return {"name": "GrenadeBelt", "position": [0, 0, 0], "children": parts + [
            {"name": "Muzzle", "position": [0.22, -0.05, 0.62]}]}, "GrenadeBelt/Muzzle"
    if kind == "shield":
        parts = [mesh("Plate", "rounded-box", c["trim"], (0, 0, 0), (0.9, 1.25, 0.1)),
                 mesh("Boss", "sphere", STEEL, (0, 0.1, 0.06), (0.22, 0.22, 0.1)),
                 mesh("Visor", "box", GUN, (0, 0.4, 0.05), (0.5, 0.06, 0.04))]
        return {"name": "ShieldPlate", "position": [0, -0.15, 0.42], "children": parts + [
            {"name": "Muzzle", "position": [0, 0.2, 0.2]}]}, "ShieldPlate/Muzzle"
    raise ValueError(kind)


def soldier_body(kind, team):
    c = TEAM[team]
    gun, muzzle = weapon(kind, team)
    head = bone("Head", (0, 0.52, 0), {"type": "SphereCollider", "radius": 0.2},
                "Body/Pelvis/Torso", (0, -0.2, 0), mass=1, children=[
                    mesh("Face", "sphere", SKIN, (0, 0, 0), (0.36, 0.38, 0.36)),
                    mesh("Helmet", "sphere", c["dark"], (0, 0.08, -0.01), (0.42, 0.3, 0.44))])
    torso = bone("Torso", (0, 0.45, 0), {"type": "BoxCollider", "size": [0.55, 0.6, 0.35]},
                 "Body/Pelvis", (0, -0.25, 0), mass=4, children=[
                     mesh("TorsoMesh", "rounded-box", c["main"], (0, 0, 0), (0.56, 0.62, 0.36)),
                     mesh("ArmL", "capsule", c["main"], (-0.36, -0.05, 0.08), (0.16, 0.26, 0.16), (-30, 0, 0)),
                     mesh("ArmR", "capsule", c["main"], (0.36, -0.05, 0.08), (0.16, 0.26, 0.16), (-30, 0, 0)),
                     {"name": "Chest", "position": [0, 0.05, 0.1]},
                     gun, head])
    pelvis = bone("Pelvis", (0, 0.85, 0), {"type": "BoxCollider", "size": [0.5, 0.3, 0.32]},
                  mass=4, children=[
                      mesh("Hips", "rounded-box", c["dark"], (0, 0, 0), (0.5, 0.3, 0.32)),
                      mesh("LegL", "capsule", c["dark"], (-0.13, -0.42, 0), (0.2, 0.3, 0.2)),
                      mesh("LegR", "capsule", c["dark"], (0.13, -0.42, 0), (0.2, 0.3, 0.2)),
                      mesh("BootL", "rounded-box", GUN, (-0.13, -0.78, 0.05), (0.2, 0.12, 0.3)),
                      mesh("BootR", "rounded-box", GUN, (0.13, -0.78, 0.05), (0.2, 0.12, 0.3)),
                      torso])
    paths = {"renderer": "Body/Pelvis/Torso/TorsoMesh", "chest": "Body/Pelvis/Torso/Chest",
             "muzzle": "Body/Pelvis/Torso/" + muzzle, "weapons": ["Body/Pelvis/Torso/" + gun["name"]]}
    return {"name": "Body", "children": [pelvis]}, paths


def drone_body(team):
    c = TEAM[team]
    rotors = []
    for i, (x, z) in enumerate(((-0.55, -0.55), (0.55, -0.55), (-0.55, 0.55), (0.55, 0.55))):
        rotors.append({"name": "Arm%d" % i, "position": [x * 0.5, 0, z * 0.5],
                       "children": [mesh("Strut", "box", GUN, (0, 0, 0), (0.6, 0.06, 0.08), (0, 45 if x * z > 0 else -45, 0))]})
        rotors.append({"name": "Rotor%d" % i, "position": [x, 0.12, z], "children": [
            mesh("Hub", "cylinder", GUN, (0, 0, 0), (0.08, 0.06, 0.08)),
            mesh("Blades", "torus", c["trim"], (0, 0.02, 0), (0.7, 0.3, 0.7), shadows=False)]})
    hull = bone("Hull", (0, 2.0, 0), {"type": "SphereCollider", "radius": 0.45}, mass=3, children=[
        mesh("HullMesh", "rounded-box", c["main"], (0, 0, 0), (0.7, 0.32, 0.8)),
        mesh("Dome", "sphere", c["dark"], (0, 0.16, 0.05), (0.4, 0.25, 0.45)),
        mesh("Eye", "sphere", STEEL, (0, -0.02, 0.4), (0.18, 0.14, 0.1)),
        {"name": "Chest", "position": [0, 0, 0]},
        {"name": "Gun", "position": [0, -0.22, 0.2], "children": [
            mesh("Barrel", "cylinder", GUN, (0, 0, 0.15), (0.07, 0.2, 0.07), (90, 0, 0)),
            {"name": "Muzzle", "position": [0, 0, 0.4]}]}] + rotors)
    paths = {"renderer": "Body/Hull/HullMesh", "chest": "Body/Hull/Chest", "muzzle": "Body/Hull/Gun/Muzzle",
             "weapons": ["Body/Hull/Gun"]}
    return {"name": "Body", "children": [hull]}, paths


def health_bar(height):
    """The world bar over a unit: a dark back and a green fill scaled along x by the health left."""
    def strip(name, position, scale, color):
        obj = mesh(name, "box", color, position, scale, shadows=False)
        obj["components"][0]["material"]["lit"] = False
        return obj
    return {"name": "HealthBar", "position": [0, height, 0],
            "components": [{"type": "UnitHealthBar", "fillInTransform": "HealthBar/Bar/FillPivot",
                            "barContainer": "HealthBar/Bar"}],
            "children": [{"name": "Bar", "children": [
                strip("Back", (0, 0, 0), (1.0, 0.16, 0.04), [0.12, 0.12, 0.12, 1]),
                {"name": "FillPivot", "position": [-0.46, 0, -0.03], "children": [
                    strip("Fill", (0.46, 0, 0), (0.92, 0.1, 0.04), [0.36, 0.82, 0.42, 1])]}]}]}


HEADER = """// The %s of the %s side, generated by scripts/make_unit_templates.py (edit the script, not this file).
// Layout shared by every unit template:
//   root  NormalUnit, NavMeshAgent, the hit collider (CapsuleCollider on the unit layer, 9),
//         Animator (animations/soldier.json: "idle", "walking", "hit"), RagdollUnitHandler (the skeleton),
//         UnitPoseJuice (bounces the body while walking, leans it into a strike), blob-shadow Decal
//   HealthBar  the world bar over the unit (UnitHealthBar), hidden until the unit is first hurt
//   Body  every visual part, nothing else. Its bones (Pelvis > Torso > Head; a drone's Hull) carry
//         Rigidbody + collider + Joint on the ragdoll layer (10), off while the unit lives; meshes hang
//         below the bones so the ragdoll carries them. `renderer` is the torso (hull) mesh, the one
//         that flashes on a hit; Chest is what others aim at; the weapon object holds the Muzzle.
"""


def template(kind, team):
    cls, hit_time = KINDS[kind]
    body, paths = drone_body(team) if kind == "drone" else soldier_body(kind, team)
    aerial = kind == "drone"
    hit_collider = {"type": "CapsuleCollider", "center": [0, 2.0 if aerial else 0.9, 0],
                    "radius": 0.45 if aerial else 0.35, "height": 0.9 if aerial else 1.8}
    comps = [
        {"type": "NormalUnit", "mainCollider": ".", "renderer": paths["renderer"],
         "unitChestView": paths["chest"], "shootSpawnPoint": paths["muzzle"], "weaponsView": paths["weapons"],
         "unitNavMeshAgent": ".", "animator": ".", "ragdollHandler": ".", "healthBar": "HealthBar",
         "timeToHitOnAnimation": hit_time,
         "deathRagdollMaterial": {"color": [0.32, 0.32, 0.34, 1]}},
        {"type": "NavMeshAgent", "speed": 2.5, "acceleration": 20, "radius": 0.35, "stoppingDistance": 0.2},
        hit_collider,
        {"type": "Animator", "controller": "animations/soldier.json"},
        {"type": "RagdollUnitHandler"},
        {"type": "UnitPoseJuice", "animator": ".", "body": "Body", "weapon": paths["weapons"][0]},
        {"type": "Decal", "size": [1.3, 1.3] if aerial else [1.0, 1.0], "color": [0, 0, 0, 0.3 if aerial else 0.4]},
    ]
    if kind in SHOT_SOUNDS:
        comps[0]["startActionAudioKey"] = SHOT_SOUNDS[kind]
        comps[0]["hasAudioOnAction"] = True
    doc = {"id": "unit_%s_%s" % (kind, team), "name": cls, "layer": UNIT_LAYER, "components": comps,
           "children": [body, health_bar(3.0 if aerial else 2.05)]}
    text = compact_json(doc)
    return HEADER % (cls.lower(), team) + text + "\n"


def main():
    for kind in KINDS:
        for team in TEAM:
            with open(os.path.join(OUT, "unit_%s_%s.json" % (kind, team)), "w") as f:
                f.write(template(kind, team))


if __name__ == "__main__":
    main()
