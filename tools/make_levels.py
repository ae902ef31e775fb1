#!/usr/bin/env python3
"""Writes the game's level scenes, the boot screen and the game-completed screen.

    python3 tools/make_levels.py                # writes the five scenes into content/scenes/
    python3 tools/make_levels.py --check        # only checks the levels and prints their routes
    python3 tools/make_levels.py --preview DIR  # also draws a map of each level as DIR/LevelN.png

The scenes are committed: neither the build nor the game needs this script. Each level is
a terrain (grown by the game's TerrainGenerator from the fields written here), a runway,
the aeroplane, obstacles, a route of pickup spheres, bird flocks, the bounds volume, the
camera, the menu and HUD canvas (written by tools/level_ui.py), the sound and the
level's controllers. Spheres are placed above the ground the game will grow
(tools/terrain.py mirrors its maths), and the script refuses to write a level whose route
is too close to the ground or to an obstacle, leaves its bounds, or cannot be flown on the
default fuel.

Obstacle prefabs are one unit in size and stand on their origin; the instances scale
them to metres: Tree (capsule, uniform scale), Rock (box), Tower (capsule) and Arch (two
pillars and a lintel, scaled to its opening: x width, y height, z depth).
"""

import argparse
import json
import math
import os
import random
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from level_ui import (MENU, NAVY_SOLID, SERVICE_PREFABS, TILT_HINT, TITLE,  # noqa: E402
                      button, call, level_canvas, sound_volumes_component, text,
                      with_button_sounds)
from translations import panel_words_object, translate  # noqa: E402
from terrain import Terrain  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content", "scenes")

# What the route checks assume of the aeroplane and the tank (content/prefabs/Aeroplane.json
# and FuelController's defaults).
CRUISE_SPEED = 35.0  # m/s
ROUTE_SLACK = 1.3  # a real line through the spheres is this much longer than the straight one
FULL_TANK_SECONDS = 100.0
SPHERE_SECONDS = 25.0
LIFT_OFF_RUN = 150.0  # metres of runway the aeroplane rolls before it leaves the ground

SPHERE_CLEARANCE = 18.0  # metres above any ground within SPHERE_GROUND_RADIUS
SPHERE_GROUND_RADIUS = 12.0
SPHERE_OBSTACLE_CLEARANCE = 20.0
LEG_GROUND_CLEARANCE = 8.0
LEG_OBSTACLE_CLEARANCE = 10.0
BOUNDS_MARGIN = 60.0

RUNWAY_SIZE = (24.0, 0.1, 200.0)
AEROPLANE_HEIGHT = 0.65  # of the aeroplane's origin above the runway's top, wheels down
LEVEL_INDEX_LIMIT = 4
BIRD_LAYER = 8  # content/prefabs/Bird.json  # one above the last level's build index


# --- JSON ----------------------------------------------------------------------------------


def _num(v):
    if isinstance(v, float):
        r = round(v, 2)
        return int(r) if r == int(r) and abs(r) < 1e9 else r
    return v


def _clean(v):
    if isinstance(v, dict):
        return {k: _clean(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_clean(x) for x in v]
    return _num(v)


def dumps(value, indent=0):
    """JSON with short lists and small objects on one line, like the hand-written files."""
    flat = json.dumps(value, ensure_ascii=False)
    pad = " " * (indent + 2)
    if isinstance(value, list):
        if not any(isinstance(v, dict) for v in value) and len(flat) + indent <= 96:
            return flat
        return "[\n" + ",\n".join(pad + dumps(v, indent + 2) for v in value) + "\n" + \
            " " * indent + "]"
    if isinstance(value, dict):
        nested = any(isinstance(v, list) and any(isinstance(x, dict) for x in v)
                     for v in value.values())
        if not nested and len(flat) + indent <= 96:
            return flat
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    return flat


# Labels found without a translation while writing (tools/translations.py).
UNTRANSLATED_LABELS = []


def write_scene(name, objects):
    objects = objects + [panel_words_object()]
    translate(objects, name, UNTRANSLATED_LABELS)
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(_clean({"objects": objects})) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


def sound_fx_object(*components, volumes=None):
    """The shared source of the one-shots (the clicks find it by this name) and the
    player's music and effects volumes (with the settings screen's sliders in a level)."""
    return {"name": "SoundFX", "components": [{"type": "AudioSource"}, *components,
                                              volumes or {"type": "SoundVolumes"}]}


def music_object():
    """The menu and gameplay tracks and their controller."""
    def track(name, clip):
        return {"name": name, "components": [{"type": "AudioSource", "clip": clip,
                                              "loop": True, "volume": 0.8}]}
    return {"name": "Music",
            "components": [{"type": "MusicController", "menu": "Music/Menu",
                            "gameplay": "Music/Gameplay"}],
            "children": [track("Menu", "menu_music"), track("Gameplay", "gameplay_music")]}


def write_prefab(name, obj):
    path = os.path.join(ROOT, "content", "prefabs", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(_clean(obj)) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


def camera_object(name="MainCamera", clear=(0.45, 0.65, 0.85, 1), effects=True):
    comps = [{"type": "Camera", "fieldOfView": 60, "farClip": 3000, "clearColor": list(clear)}]
    if effects:
        comps += [{"type": "BloomEffect", "intensity": 0.8, "threshold": 1.0},
                  {"type": "ColorCorrectionEffect", "saturation": 0},
                  {"type": "NoiseAndScratchesEffect", "enabled": False}]
    comps.append({"type": "AudioListener"})
    return {"name": name, "components": comps}


# --- geometry ------------------------------------------------------------------------------


def _yaw_dir(yaw):
    r = math.radians(yaw)
    return math.sin(r), math.cos(r)


class Box:
    """A box turned about y: centre, half sizes, yaw in degrees."""

    def __init__(self, c, half, yaw):
        self.c, self.half, self.yaw = c, half, yaw

    def distance(self, p):
        sx, cx = _yaw_dir(self.yaw)  # local +z in world
        dx, dy, dz = p[0] - self.c[0], p[1] - self.c[1], p[2] - self.c[2]
        # local axes: x = (cos, 0, -sin), z = (sin, 0, cos)
        lx = dx * cx - dz * sx
        lz = dx * sx + dz * cx
        qx = max(abs(lx) - self.half[0], 0.0)
        qy = max(abs(dy) - self.half[1], 0.0)
        qz = max(abs(lz) - self.half[2], 0.0)
        return math.sqrt(qx * qx + qy * qy + qz * qz)


class Capsule:
    def __init__(self, a, b, radius):
        self.a, self.b, self.r = a, b, radius

    def distance(self, p):
        ax, ay, az = self.a
        bx, by, bz = self.b
        abx, aby, abz = bx - ax, by - ay, bz - az
        apx, apy, apz = p[0] - ax, p[1] - ay, p[2] - az
        ll = abx * abx + aby * aby + abz * abz
        t = 0.0 if ll == 0 else max(0.0, min(1.0, (apx * abx + apy * aby + apz * abz) / ll))
        qx, qy, qz = ax + abx * t - p[0], ay + aby * t - p[1], az + abz * t - p[2]
        return max(math.sqrt(qx * qx + qy * qy + qz * qz) - self.r, 0.0)


def _rotate_local(offset, yaw):
    s, c = _yaw_dir(yaw)
    x, y, z = offset
    return x * c + z * s, y, -x * s + z * c


# --- obstacles -----------------------------------------------------------------------------


class Obstacle:
    """One prefab instance standing on the ground, with the volumes its colliders fill."""

    def __init__(self, kind, pos, scale, yaw=0.0):
        self.kind, self.pos, self.scale, self.yaw = kind, pos, scale, yaw
        x, y, z = pos
        sx, sy, sz = scale
        if kind == "Tree":  # capsule r 0.3, height 1, from 0 to 1
            r = 0.3 * max(sx, sz)
            self.volumes = [Capsule((x, y + r, z), (x, y + sy - r, z), r)]
        elif kind == "Tower":  # capsule r 0.5, height 1
            r = 0.5 * max(sx, sz)
            self.volumes = [Capsule((x, y + r, z), (x, y + max(sy - r, r), z), r)]
        elif kind == "Rock":  # box 1 x 0.8 x 1 with its centre 0.3 up
            self.volumes = [Box((x, y + 0.3 * sy, z), (0.5 * sx, 0.4 * sy, 0.5 * sz), yaw)]
        elif kind == "Arch":  # pillars 0.16 wide at x = +-0.42, lintel 0.15 thick at the top
            self.volumes = []
            for px in (-0.42, 0.42):
                ox, _, oz = _rotate_local((px * sx, 0, 0), yaw)
                self.volumes.append(Box((x + ox, y + 0.425 * sy, z + oz),
                                        (0.08 * sx, 0.425 * sy, 0.5 * sz), yaw))
            self.volumes.append(Box((x, y + 0.925 * sy, z), (0.5 * sx, 0.075 * sy, 0.5 * sz),
                                    yaw))
        else:
            raise ValueError(kind)

    def distance(self, p):
        return min(v.distance(p) for v in self.volumes)

    def to_json(self, name):
        obj = {"prefab": self.kind, "name": name, "position": list(self.pos)}
        if self.yaw:
            obj["rotation"] = [0, self.yaw, 0]
        obj["scale"] = list(self.scale)
        return obj


# --- a level -------------------------------------------------------------------------------


class Level:
    def __init__(self, name, title, hint, terrain_fields, runway, ground_color, sky,
                 water=None, gauge="circle"):
        self.name, self.title, self.hint = name, title, hint
        self.gauge = gauge  # the HUD's fuel gauge: "circle", "dial" or "bar"
        self.ground_color, self.sky = ground_color, sky
        self.runway_xz = runway  # (x, z) of the runway's middle; it runs along +z
        self.water = water
        tf = dict(terrain_fields)
        rx, rz = runway
        cx, cy, cz = tf["corner"]
        tf.update(flatten_around=(rx, cy, rz), flatten_radius=40.0,
                  flatten_length=RUNWAY_SIZE[2] + 60.0, flatten_blend=90.0)
        # The runway strip sits at the ground's own mean height along the runway.
        probe = Terrain(**tf)
        probe._setup()
        samples = [probe.natural_height(rx - cx + dx, rz - cz + dz)
                   for dx in (-12.0, 0.0, 12.0) for dz in range(-100, 101, 20)]
        floor_y = round(cy + sum(samples) / len(samples), 1)
        if water is not None:
            floor_y = max(floor_y, water + 4.0)
        self.runway_y = floor_y
        tf["flatten_around"] = (rx, floor_y, rz)
        self.terrain = Terrain(**tf)
        self.obstacles = []
        self.spheres = []  # (name, (x, y, z)) in route order
        self.flocks = []  # (name, (x, y, z), names of the spheres it carries, birds, active)
        self.bounds = None  # (centre, size) of the one bounds box

    # where things go
    def canyon_middle(self, z):
        """World x of the canyon's middle at world z."""
        t = self.terrain
        t.heights()
        return round(t.canyon_middle(z - t.corner[2]) + t.corner[0], 1)

    def ground(self, x, z, radius=0.0):
        h = self.terrain.max_height_near(x, z, radius) if radius > 0 else \
            self.terrain.height_at(x, z)
        if self.water is not None:
            h = max(h, self.water)
        return h

    def start(self):
        rx, rz = self.runway_xz
        return (rx, self.runway_y + RUNWAY_SIZE[1] + AEROPLANE_HEIGHT, rz - 90.0)

    def lift_off(self):
        x, y, z = self.start()
        return (x, y + 3.0, z + LIFT_OFF_RUN)

    def sphere(self, x, z, above=25.0, y=None):
        """A sphere `above` metres over the highest ground near it, or at world height y."""
        if y is None:
            y = self.ground(x, z, SPHERE_GROUND_RADIUS) + above
        name = "Sphere%02d" % (len(self.spheres) + 1)
        self.spheres.append((name, (x, y, z)))
        return name

    def place(self, kind, x, z, scale, yaw=0.0, sink=1.0):
        """An obstacle standing on the lowest ground under its footprint, sunk a little."""
        reach_scale = scale if kind != "Tree" else tuple(v * 0.6 for v in scale)
        y = self._base(x, z, reach_scale, sink)
        self.obstacles.append(Obstacle(kind, (x, round(y, 2), z), scale, yaw))

    def _base(self, x, z, scale, sink):
        reach = 0.5 * max(scale[0], scale[2])
        lows = [self.terrain.height_at(x + dx * reach, z + dz * reach)
                for dx in (-1, 0, 1) for dz in (-1, 0, 1)]
        return min(lows) - sink

    def arch_at(self, sphere_name, width, headroom=28.0, depth=10.0):
        """An arch the route flies through at a sphere, facing along the route, its lintel
        `headroom` metres above the sphere."""
        i = [s[0] for s in self.spheres].index(sphere_name)
        p = self.spheres[i][1]
        prev = self.spheres[i - 1][1] if i > 0 else self.lift_off()
        nxt = self.spheres[i + 1][1] if i + 1 < len(self.spheres) else p
        dx, dz = nxt[0] - prev[0], nxt[2] - prev[2]
        yaw = round(math.degrees(math.atan2(dx, dz)), 1)
        base = self._base(p[0], p[2], (width, 1.0, depth), 2.0)
        height = round((p[1] - base + headroom) / 0.85, 1)
        self.place("Arch", p[0], p[2], (width, height, depth), yaw=yaw, sink=2.0)

    def scatter(self, kind, centre, radius, count, size_range, rng, uniform=True, avoid=0.0):
        """Obstacles spread around a point, kept off the route by `avoid` metres."""
        placed = 0
        tries = 0
        while placed < count and tries < count * 40:
            tries += 1
            a = rng.uniform(0, 2 * math.pi)
            d = radius * math.sqrt(rng.uniform(0, 1))
            x = centre[0] + math.cos(a) * d
            z = centre[1] + math.sin(a) * d
            s = rng.uniform(*size_range)
            if uniform:
                scale = (s, s, s)
            else:
                scale = (s * rng.uniform(0.8, 1.3), s * rng.uniform(0.5, 0.9),
                         s * rng.uniform(0.8, 1.3))
            if self.water is not None and self.terrain.height_at(x, z) < self.water + 1.5:
                continue
            if self._too_close_to_route(x, z, max(scale) + avoid):
                continue
            yaw = round(rng.uniform(0, 360), 1) if not uniform else 0.0
            self.place(kind, round(x, 1), round(z, 1), tuple(round(v, 1) for v in scale), yaw)
            placed += 1

    def _too_close_to_route(self, x, z, gap):
        rx, rz = self.runway_xz
        if abs(x - rx) < 60 + gap and rz - 160 - gap < z < rz + 420 + gap:
            return True  # the runway and the climb-out
        for a, b in self.legs():
            if _segment_distance_2d((x, z), (a[0], a[2]), (b[0], b[2])) < gap:
                return True
        return False

    def lift_legs(self, step=3.0):
        """Raises the spheres at both ends of every leg that would cut through the ground
        until each leg clears it."""
        for _ in range(200):
            low = None
            for i, (a, b) in enumerate(self.legs()):
                for k in range(1, 40):
                    t = k / 40
                    p = tuple(a[j] + (b[j] - a[j]) * t for j in range(3))
                    if i == 0 and t < 0.2:
                        continue
                    if p[1] - self.ground(p[0], p[2], 6.0) < LEG_GROUND_CLEARANCE + 2:
                        low = i
                        break
                if low is not None:
                    break
            if low is None:
                return
            for k in (low - 1, low):
                if k >= 0:
                    name, (x, y, z) = self.spheres[k]
                    self.spheres[k] = (name, (x, round(y + step, 1), z))
        raise RuntimeError(self.name + ": a leg still cuts through the ground")

    def legs(self):
        points = [self.lift_off()] + [s[1] for s in self.spheres]
        return list(zip(points[:-1], points[1:]))

    # checks
    def check(self):
        problems = []
        n = len(self.spheres)
        if not 12 <= n <= 30:
            problems.append("%d spheres" % n)
        for name, p in self.spheres:
            clear = p[1] - self.ground(p[0], p[2], SPHERE_GROUND_RADIUS)
            if clear < SPHERE_CLEARANCE - 1e-6:
                problems.append("%s only %.1f m above the ground" % (name, clear))
            for o in self.obstacles:
                d = o.distance(p)
                if d < SPHERE_OBSTACLE_CLEARANCE:
                    problems.append("%s %.1f m from a %s at %s" % (name, d, o.kind, o.pos[::2]))
            if not self._inside_bounds(p, BOUNDS_MARGIN):
                problems.append("%s near the edge of the bounds" % name)
        fuel = FULL_TANK_SECONDS
        for i, (a, b) in enumerate(self.legs()):
            length = _dist(a, b)
            fuel -= length * ROUTE_SLACK / CRUISE_SPEED
            if fuel < 15:
                problems.append("%.0f s of fuel left on reaching %s" % (fuel, self.spheres[i][0]))
            fuel += SPHERE_SECONDS
            steps = max(2, int(length / 8))
            worst_ground, worst_obstacle = (1e9, None), (1e9, None)
            for k in range(steps + 1):
                t = k / steps
                p = tuple(a[j] + (b[j] - a[j]) * t for j in range(3))
                if i == 0 and t < 0.2:
                    continue  # still climbing away from the runway
                worst_ground = min(worst_ground, (p[1] - self.ground(p[0], p[2], 6.0), t))
                for o in self.obstacles:
                    worst_obstacle = min(worst_obstacle, (o.distance(p), o.kind))
            if worst_ground[0] < LEG_GROUND_CLEARANCE:
                problems.append("the leg to %s passes %.1f m over the ground, %.0f%% along" %
                                (self.spheres[i][0], worst_ground[0], worst_ground[1] * 100))
            if worst_obstacle[0] < LEG_OBSTACLE_CLEARANCE:
                problems.append("the leg to %s passes %.1f m from a %s" %
                                (self.spheres[i][0], worst_obstacle[0], worst_obstacle[1]))
        if not self._inside_bounds(self.start(), 5):
            problems.append("the aeroplane starts outside the bounds")
        return problems

    def _inside_bounds(self, p, margin):
        c, s = self.bounds
        return all(abs(p[i] - c[i]) <= s[i] / 2 - margin for i in range(3))

    def report(self):
        total = sum(_dist(a, b) for a, b in self.legs())
        lines = ["%s: %s, %d spheres, %d obstacles, route %.1f km (%.0f s at %.0f m/s)" %
                 (self.name, self.title, len(self.spheres), len(self.obstacles), total / 1000,
                  total / CRUISE_SPEED, CRUISE_SPEED)]
        prev = self.lift_off()
        for name, p in self.spheres:
            lines.append("  %s  (%7.1f, %6.1f, %7.1f)  %5.1f m above the ground, leg %4.0f m" %
                         (name, p[0], p[1], p[2],
                          p[1] - self.ground(p[0], p[2], SPHERE_GROUND_RADIUS), _dist(prev, p)))
            prev = p
        return "\n".join(lines)

    # the scene
    def objects(self):
        t = self.terrain
        rx, rz = self.runway_xz
        ax, ay, az = self.start()
        objs = []
        terrain_fields = {"type": "TerrainGenerator", "seed": t.seed, "columns": t.columns,
                          "rows": t.rows, "size": list(t.size), "style": t.style,
                          "flattenAround": list(t.flatten_around),
                          "flattenRadius": t.flatten_radius, "flattenLength": t.flatten_length,
                          "flattenBlend": t.flatten_blend}
        if self.water is not None:
            terrain_fields["waterLevel"] = self.water
        terrain_comps = [terrain_fields, {"type": "HeightfieldCollider"},
                         {"type": "MeshRenderer", "mesh": "terrain",
                          "material": {"color": list(self.ground_color)}}]
        if self.water is not None:
            # Beaches just above the sea and snow on the highest peaks.
            terrain_comps.append({"type": "TerrainPalette", "sandLevel": self.water + 3,
                                  "snowLevel": 140})
        objs.append({"name": "Terrain", "position": list(t.corner), "components": terrain_comps})
        if self.water is not None:
            cx, _, cz = t.corner
            mid = (cx + t.size[0] / 2, self.water - 1.0, cz + t.size[2] / 2)
            objs.append({"name": "Water", "position": list(mid),
                         "components": [{"type": "BoxCollider", "size": [6000, 2, 6000]}],
                         "children": [{"name": "WaterSurface", "position": [0, 1, 0],
                                       "scale": [6000, 1, 6000],
                                       "components": [{"type": "MeshRenderer", "mesh": "plane",
                                                       "castShadows": False,
                                                       "material": {"color": [0.05, 0.22, 0.32,
                                                                              1]}},
                                                      # moving ripples, the sky in it
                                                      {"type": "WaterSurface", "rippleSize": 22,
                                                       "rippleSpeed": 1.6,
                                                       "choppiness": 0.55}]}]})
        objs.append({"name": "Runway", "tag": "TakeOffPlatform",
                     "position": [rx, self.runway_y + RUNWAY_SIZE[1] / 2, rz],
                     "components": [{"type": "BoxCollider", "size": list(RUNWAY_SIZE)},
                                    {"type": "MeshRenderer", "mesh": "runway"}]})
        objs.append({"prefab": "Aeroplane", "position": [ax, ay, az],
                     "overrides": {".": {"AirplaneUserControl": {"enabled": False}}},
                     "components": [
                         {"type": "TakeOffPublisher"}, {"type": "ObjectResetter"},
                         {"type": "AudioSource"},
                         {"type": "CrashController", "crashImpulse": 200, "hitImpulse": 100, "crash": "hit", "hit": "crash"},
                         {"type": "LevelBroundsTracker", "levelBoundsTag": "LevelBounds",
                          "resetSound": "reset"}]})
        bc, bs = self.bounds
        objs.append({"name": "Bounds", "tag": "LevelBounds", "position": list(bc),
                     "components": [{"type": "BoxCollider", "isTrigger": True,
                                     "size": list(bs)}]})
        objs.append({"name": "CameraRig", "position": [ax, ay + 2.25, az - 12],
                     "components": [{"type": "FollowCameraRig", "enabled": False,
                                     "moveSpeed": 3, "turnSpeed": 1.2, "rollSpeed": 0.2}],
                     # The pivot faces forward, as the chase view needs: the menu view
                     # looks past the aeroplane down the runway, and the start glide
                     # only moves the pivot back and up (it never turns it).
                     "children": [{"name": "Pivot", "position": [0, 3.0, -6],
                                   "rotation": [20, 0, 0],
                                   "children": [camera_object(clear=self.sky)]}]})
        counts = {}
        obstacle_objs = []
        for o in self.obstacles:
            counts[o.kind] = counts.get(o.kind, 0) + 1
            obstacle_objs.append(o.to_json("%s%02d" % (o.kind, counts[o.kind])))
        objs.append({"name": "Obstacles", "children": obstacle_objs})
        flock_spheres = {name for flock in self.flocks for name in flock[2]}
        spheres = [{"prefab": "PickupSphere", "name": name, "position": list(p)}
                   for name, p in self.spheres if name not in flock_spheres]
        objs.append({"name": "Spheres", "children": spheres})
        late = []
        for flock, centre, names, birds, active in self.flocks:
            obj = {"name": flock, "position": list(centre),
                   "components": [{"type": "BoidMaster", "boidTemplate": "Bird",
                                   "spawnCount": birds, "spawnRadius": 30,
                                   "neighborDistance": 12, "speed": 9, "speedVariation": 0.5,
                                   "rotationCoefficient": 3, "searchLayer": 1 << BIRD_LAYER}]}
            if not active:
                obj["active"] = False
                late.append(flock)
            children = [{"prefab": "PickupSphere", "name": name,
                         "position": [p[i] - centre[i] for i in range(3)]}
                        for name, p in self.spheres if name in names]
            if children:
                obj["children"] = children
            objs.append(obj)
        objs.append(level_canvas({"title": self.title, "hint": self.hint,
                                  "spheres": self.spheres, "gauge": self.gauge}))
        objs.append(sound_fx_object(
            {"type": "SfxController", "audioSource": "SoundFX", "lowFuelSound": "fuel_low",
             "levelFailSound": "fuel_empty", "userRevivedSound": "revive"},
            volumes=sound_volumes_component()))
        objs.append(music_object())
        objs.append({"name": "Level", "components": [
            # The level start switches off the menu root the canvas's reveal shows.
            {"type": "StartLevelController", "mainMenu": MENU},
            {"type": "UIEventsPublisher"},
            {"type": "PauseController", "enabled": False,
             "pausePanelObject": "Canvas/PausePanel"},
            {"type": "FuelController"},
            {"type": "GameProgressTracker"},
            {"type": "LevelFailController", "levelFailMenu": "Canvas/FailMenu"},
            {"type": "RevivePermissionProvider", "bypassAdsProvider": True},
            {"type": "LevelCompleteController", "levelIndexLimit": LEVEL_INDEX_LIMIT},
            # The goal banner greets the level's first take-off only.
            {"type": "ActivateOnTakeOff", "delay": 1.5, "onlyFirstTakeOff": True,
             "objectsToActivate": ["Canvas/GoalBanner", TILT_HINT] + late},
            {"type": "SaturationController"},
            {"type": "FOVController", "maxFovChangeFactor": 1.2},
            # Keeps the frame rate up on a slow device by lowering the resolution.
            {"type": "DynamicResolution"}]})
        return objs

    def flock(self, name, centre=None, sphere=None, birds=12, active=True):
        """A flock of birds circling a point, or a sphere it then carries as its child."""
        if sphere is not None:
            centre = dict(self.spheres)[sphere]
        self.flocks.append((name, centre, [sphere] if sphere else [], birds, active))


def _dist(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def _segment_distance_2d(p, a, b):
    abx, abz = b[0] - a[0], b[1] - a[1]
    ll = abx * abx + abz * abz
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * abx + (p[1] - a[1]) * abz) / ll))
    dx, dz = a[0] + abx * t - p[0], a[1] + abz * t - p[1]
    return math.sqrt(dx * dx + dz * dz)


# --- the levels ----------------------------------------------------------------------------


def level1():
    """A rolling meadow: a long loop round the valley, over the southern ridge and the
    north-east hills, between copses and standing stones."""
    lv = Level("Level1", "Meadow Run", "Sweep round the valley and over the hills",
               dict(corner=(-1024.0, 0.0, -400.0), seed=5, size=(2048.0, 160.0, 2048.0),
                    style="meadow"),
               runway=(0.0, 90.0), ground_color=(0.35, 0.55, 0.25, 1), sky=(0.5, 0.7, 0.9, 1))
    s = lv.sphere
    s(0, 480, 22)
    s(-70, 800, 24)
    s(-280, 1080, 22)
    s(-600, 1280, 20)     # down into the low valley behind the copse
    s(-820, 1020, 30)
    s(-700, 660, 28)
    s(-440, 380, 38)
    s(-660, 90, 30)
    s(-420, -190, 30)     # up over the southern ridge
    s(0, -260, 32)
    s(380, -130, 28)
    s(260, 300, 20)       # back down into the hollow
    s(520, 560, 22)
    s(820, 760, 40)
    s(620, 1060, 24)
    s(300, 1340, 24)
    s(600, 1500, 30)      # the climb over the north-east hills
    s(120, 1560, 28)
    s(-300, 1460, 26)
    s(-20, 1140, 22)
    lv.arch_at("Sphere03", 70)
    lv.arch_at("Sphere10", 70)
    lv.arch_at("Sphere13", 70)
    rng = random.Random(105)
    for centre in [(-420, 1200), (-760, 820), (-560, 250), (200, 120), (700, 420),
                   (460, 1200), (-120, 1350), (-250, 600), (300, 800), (-850, 1400)]:
        lv.scatter("Tree", centre, 140, 9, (12, 20), rng, avoid=25)
    for centre in [(-250, -60), (150, -320), (880, 1000), (420, 1500), (-700, -250)]:
        lv.scatter("Rock", centre, 120, 4, (14, 28), rng, uniform=False, avoid=30)
    for x, z in [(-540, -300), (500, -280), (880, 1200), (-900, 600)]:
        lv.scatter("Tower", (x, z), 40, 1, (16, 16), rng, avoid=40)
    lv.flock("FlockCopse", sphere="Sphere05")
    lv.flock("FlockValley", centre=(250.0, 120.0, 900.0), birds=16)
    lv.flock("FlockAhead", centre=(60.0, 110.0, 700.0), active=False)
    lv.bounds = ((0.0, 200.0, 624.0), (2000.0, 500.0, 2000.0))
    return lv


def level2():
    """A canyon: up the winding gorge between sandstone spires and under two arches,
    out over the rim and back across the plateau, down into the gorge past the runway,
    and out over the western plateau."""
    lv = Level("Level2", "Canyon Dash", "Follow the gorge, then climb over the rim",
               dict(corner=(-1024.0, 0.0, -400.0), seed=7, size=(2048.0, 200.0, 2560.0),
                    style="canyon"),
               runway=(0.0, 90.0), ground_color=(0.75, 0.45, 0.3, 1), sky=(0.6, 0.75, 0.9, 1),
               gauge="dial")
    mid = lv.canyon_middle
    s = lv.sphere
    s(mid(420), 420, 26)
    s(mid(640), 640, 24)
    s(mid(860), 860, 26)
    s(mid(1060), 1060, 24)
    s(mid(1250), 1250, 26)
    s(mid(1450), 1450, 24)
    s(mid(1650), 1650, 26)
    s(mid(1830), 1830, y=70)    # climbing at the head of the gorge
    s(mid(2010), 2010, y=150)
    s(-80, 2060, 30)            # over the rim
    s(300, 1900, 28)
    s(650, 1650, 28)
    s(760, 1300, 28)
    s(560, 1000, 28)
    s(620, 680, 28)
    s(175, 400, 30)             # the edge of the rim, then the dive
    s(-40, 150, y=90)
    s(mid(-100), -100, y=95)    # and straight up again out of the gorge
    s(mid(-280), -280, y=175)
    s(-600, -180, 30)
    s(-760, 260, 28)
    s(-620, 700, 28)
    s(-800, 1100, 28)
    s(-560, 1500, 30)
    lv.arch_at("Sphere03", 80)
    lv.arch_at("Sphere06", 80)
    rng = random.Random(207)
    # Spires on the gorge floor, off to the sides of the line.
    for z in (540, 750, 960, 1150, 1350, 1550, 1750):
        m = mid(z)
        side = 1 if (z // 100) % 2 else -1
        lv.place("Tower", round(m + side * 55, 1), z, (16, rng.uniform(60, 90), 16))
    for centre in [(300, 1500), (800, 900), (-850, 700), (-700, -50), (200, 800)]:
        lv.scatter("Tower", centre, 160, 3, (18, 24), rng, uniform=False, avoid=40)
        lv.scatter("Rock", centre, 200, 4, (16, 30), rng, uniform=False, avoid=30)
    for centre in [(-400, 1300), (650, 300), (-900, 1500)]:
        lv.scatter("Tree", centre, 120, 6, (10, 16), rng, avoid=25)
    lv.flock("FlockRim", sphere="Sphere12")
    lv.flock("FlockGorge", centre=(mid(1150), 90.0, 1150.0), birds=16)
    lv.flock("FlockCliffs", centre=(-200.0, 120.0, 600.0), active=False)
    lv.bounds = ((0.0, 220.0, 880.0), (2000.0, 520.0, 2520.0))
    return lv


def level3():
    """Islands: hop round the archipelago clockwise, low over the water between sea stacks
    and through sea arches, across saddles and over the peaks."""
    water = 20.0
    lv = Level("Level3", "Island Hop", "Skim the sea, climb the peaks",
               dict(corner=(-1280.0, 0.0, -600.0), seed=7, size=(2560.0, 180.0, 2560.0),
                    style="islands", water_level=water),
               runway=(0.0, 90.0), ground_color=(0.45, 0.6, 0.3, 1), sky=(0.55, 0.8, 0.95, 1),
               water=water, gauge="bar")
    s = lv.sphere
    sea = water + 22
    s(0, 520, y=sea + 6)    # off the home island
    s(360, 760, y=sea)
    s(300, 1400, y=sea)     # through the arch among the sea stacks
    s(120, 1840, 30)        # over the north peak
    s(520, 1680, y=sea)     # and down to the water
    s(640, 1160, y=sea)
    s(1120, 1280, 30)       # over the eastern ridge
    s(940, 760, y=sea)
    s(700, 620, y=sea)      # under the arch by the islet
    s(960, 280, y=sea)
    s(960, -20, 28)
    s(740, -120, y=sea)
    s(420, -120, y=sea)
    s(220, -240, y=sea)
    s(-200, -300, y=sea)    # the arch off the south-west island
    s(-520, -80, 30)        # then straight up over its peak
    s(-900, 240, y=sea)
    s(-640, 760, y=sea)
    s(-600, 1300, y=sea)
    s(-880, 1440, 30)       # up onto the western peak
    s(-420, 1560, y=sea)
    s(-480, 1000, y=sea)
    s(-560, 560, y=sea)
    s(-280, 240, y=sea)
    lv.lift_legs()
    lv.arch_at("Sphere03", 80, headroom=30)
    lv.arch_at("Sphere09", 90, headroom=30)
    lv.arch_at("Sphere15", 80, headroom=30)
    rng = random.Random(307)
    # Sea stacks stand in the water beside the low legs.
    for x, z in [(220, 1300), (380, 1480), (250, 1540), (880, 1450), (760, 780), (600, 560),
                 (820, 560), (-100, -500), (160, -520), (-960, 520), (-1000, 120), (-560, 1120),
                 (-300, 1000), (-250, 380)]:
        h = rng.uniform(50, 95)
        if lv.terrain.height_at(x, z) < water:
            lv.place("Tower", x, z, (round(rng.uniform(12, 18), 1), round(h, 1), 14), sink=0.0)
    for centre in [(60, 200), (-150, 760), (150, 1050), (250, 1760), (1100, 1250),
                   (-850, 1350), (-880, 820), (-560, -150), (440, -340), (320, 160)]:
        lv.scatter("Tree", centre, 120, 7, (9, 15), rng, avoid=25)
        lv.scatter("Rock", centre, 160, 2, (10, 20), rng, uniform=False, avoid=30)
    lv.flock("FlockIslet", sphere="Sphere09")
    lv.flock("FlockPeak", centre=(120.0, 230.0, 1800.0), birds=16)
    lv.flock("FlockGulls", centre=(100.0, 70.0, 600.0), active=False)
    lv.bounds = ((0.0, 220.0, 680.0), (2500.0, 520.0, 2500.0))
    return lv


LEVELS = [level1, level2, level3]


# --- preview -------------------------------------------------------------------------------


def _png(path, w, h, rgb):
    raw = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data +
                struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def preview(lv, path, metres_per_pixel=4.0):
    """A map, north up: ground in grey by height, water blue, obstacles brown, the route
    red with its spheres yellow."""
    t = lv.terrain
    cx, cy, cz = t.corner
    sx, sy, sz = t.size
    w, h = int(sx / metres_per_pixel), int(sz / metres_per_pixel)
    top = cy + sy * 1.1
    img = bytearray(w * h * 3)

    def put(i, j, col):
        if 0 <= i < w and 0 <= j < h:
            img[(j * w + i) * 3:(j * w + i) * 3 + 3] = bytes(col)

    for j in range(h):
        z = cz + sz - (j + 0.5) * metres_per_pixel
        for i in range(w):
            x = cx + (i + 0.5) * metres_per_pixel
            g = t.height_at(x, z)
            v = int(max(0, min(255, (g - cy) / (top - cy) * 255)))
            put(i, j, (0, 40, 90 + v // 2) if lv.water is not None and g < lv.water else (v, v, v))

    def to_px(x, z):
        return int((x - cx) / metres_per_pixel), int((cz + sz - z) / metres_per_pixel)

    for o in lv.obstacles:
        i, j = to_px(o.pos[0], o.pos[2])
        r = max(1, int(0.5 * max(o.scale[0], o.scale[2]) / metres_per_pixel))
        for di in range(-r, r + 1):
            for dj in range(-r, r + 1):
                if di * di + dj * dj <= r * r:
                    put(i + di, j + dj, (150, 90, 40) if o.kind != "Tree" else (40, 140, 40))
    for a, b in lv.legs():
        n = int(_dist(a, b) / metres_per_pixel) + 1
        for k in range(n + 1):
            i, j = to_px(a[0] + (b[0] - a[0]) * k / n, a[2] + (b[2] - a[2]) * k / n)
            put(i, j, (220, 40, 40))
    for _, p in lv.spheres:
        i, j = to_px(p[0], p[2])
        for di in range(-3, 4):
            for dj in range(-3, 4):
                put(i + di, j + dj, (255, 230, 0))
    _png(path, w, h, list(img))


# --- boot and closing screens --------------------------------------------------------------


def boot_objects():
    return [
        {"name": "MainCamera", "position": [0, 2, -10],
         "components": [{"type": "Camera", "clearColor": [0.98, 0.78, 0.55, 1]},
                        {"type": "AudioListener"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            text("Title", (0.5, 0.5), (0, 80), (1400, 240), TITLE, 180, (1, 1, 1, 1), bold=True),
            text("Tagline", (0.5, 0.5), (0, -90), (1400, 90), "fold, launch, fly", 56,
                 (1, 1, 1, 0.85))]},
        {"name": "Game", "components": [
            {"type": "RandomLevel", "levelIndexLimit": LEVEL_INDEX_LIMIT},
            {"type": "LoadAfterDelay", "delay": 2.5,
             "onDone": [call("Game", "RandomLevel.PlayGame")]}]},
    ]


def completed_objects():
    return [
        {"name": "MainCamera", "position": [0, 2, -10],
         "components": [{"type": "Camera", "clearColor": [0.3, 0.45, 0.75, 1]},
                        {"type": "AudioListener"}]},
        *with_button_sounds([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            text("Title", (0.5, 1), (0, -220), (1600, 160), "Every sphere collected", 96,
                 (1, 0.95, 0.6, 1), bold=True),
            text("Thanks", (0.5, 0.5), (0, 60), (1400, 90), "Thanks for flying Paperwing", 56),
            button("PlayAgainButton", (0.5, 0.5), (0, -150), (520, 150),
                   [call("Game", "RandomLevel.PlayGame")], "FLY AGAIN"),
            # Home: the title screen, which hands over to a level's main menu.
            button("HomeButton", (0.5, 0.5), (-165, -320), (300, 110),
                   [call("Canvas/HomeButton", "LoadSceneButton.OnClick")], "HOME",
                   color=NAVY_SOLID, extra=[{"type": "LoadSceneButton", "sceneName": "Boot"}]),
            button("QuitButton", (0.5, 0.5), (165, -320), (300, 110),
                   [call("Canvas/QuitButton", "ExitApp.Exit")], "EXIT", color=NAVY_SOLID,
                   icon="icon_exit", extra=[{"type": "ExitApp"}])]}]),
        sound_fx_object(),
        {"name": "Game", "components": [
            {"type": "RandomLevel", "levelIndexLimit": LEVEL_INDEX_LIMIT}]},
    ]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="check and report only")
    parser.add_argument("--preview", metavar="DIR", help="draw a map of each level here")
    args = parser.parse_args()
    levels = [make() for make in LEVELS]
    failed = False
    for lv in levels:
        print(lv.report())
        for problem in lv.check():
            print("  PROBLEM:", problem)
            failed = True
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            preview(lv, os.path.join(args.preview, lv.name + ".png"))
    if failed:
        print("not written: fix the problems above")
        return 1
    if args.check:
        return 0
    write_scene("Boot", boot_objects())
    for lv in levels:
        write_scene(lv.name, lv.objects())
    write_scene("GameCompletedScreen", completed_objects())
    for label in UNTRANSLATED_LABELS:
        print("  NOT TRANSLATED (left English; add it to tools/translations.py, unless a "
              "component writes that label):", label)
    for name, make in SERVICE_PREFABS.items():
        write_prefab(name, make())
    return 0


if __name__ == "__main__":
    sys.exit(main())
