"""The level terrain in Python, for placing things on it from tools/make_levels.py.

A mirror of src/platform/math/Noise.cpp and src/levelflow/TerrainGenerator.cpp: the same
noise, the same shapes, the same triangles. The game builds its terrain itself; this copy
only tells the level generator where the ground is. Change the two together (the level
scene tests check that every sphere stands clear of the ground the game builds).

    python3 tools/terrain.py --check-golden [FILE]

compares this copy with the ground heights the game grows for each level's terrain (the
TerrainGenerator of content/scenes/LevelN.json), kept in tests/data/terrain_heights.json;
the game's own test checks the same table.
"""

import argparse
import json
import math
import os
import sys

_MASK64 = (1 << 64) - 1


def _make_permutation():
    p = list(range(256))
    state = 0x504150455257494E
    for i in range(255, 0, -1):
        state = (state + 0x9E3779B97F4A7C15) & _MASK64
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & _MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & _MASK64
        z ^= z >> 31
        j = z % (i + 1)
        p[i], p[j] = p[j], p[i]
    return [p[i & 255] for i in range(512)]


_PERM = _make_permutation()


def _fade(t):
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0)


def _gradient(h, x, y):
    return (-x if h & 1 else x) + (-y if h & 2 else y)


def perlin(x, y):
    fx = math.floor(x)
    fy = math.floor(y)
    xi = int(fx) & 255
    yi = int(fy) & 255
    dx = x - fx
    dy = y - fy
    u = _fade(dx)
    v = _fade(dy)
    a = _PERM[xi] + yi
    b = _PERM[xi + 1] + yi
    n00 = _gradient(_PERM[a], dx, dy)
    n10 = _gradient(_PERM[b], dx - 1.0, dy)
    n01 = _gradient(_PERM[a + 1], dx, dy - 1.0)
    n11 = _gradient(_PERM[b + 1], dx - 1.0, dy - 1.0)
    nx0 = n00 + (n10 - n00) * u
    nx1 = n01 + (n11 - n01) * u
    return 0.5 + 0.5 * (nx0 + (nx1 - nx0) * v)


def fractal_perlin(x, y, octaves=4, lacunarity=2.0, gain=0.5):
    octaves = max(octaves, 1)
    total = 0.0
    weight = 0.0
    amplitude = 1.0
    frequency = 1.0
    for i in range(octaves):
        shift = i * 31.7
        total += amplitude * (perlin(x * frequency + shift, y * frequency - shift) - 0.5)
        weight += abs(amplitude)
        amplitude *= gain
        frequency *= lacunarity
    return 0.5 + total / weight


def smooth_step(x):
    t = min(max(x, 0.0), 1.0)
    return t * t * (3.0 - 2.0 * t)


def _place_for(seed, layer):
    z = ((seed & 0xFFFFFFFF) * 0x9E3779B97F4A7C15 + layer * 0xC2B2AE3D27D4EB4F) & _MASK64
    z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & _MASK64
    z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & _MASK64
    z ^= z >> 31
    return ((z & 0xFFFF) / 256.0, ((z >> 16) & 0xFFFF) / 256.0)


class Terrain:
    """The fields of a TerrainGenerator and its object's position (the corner)."""

    def __init__(self, corner, seed, size, style, columns=129, rows=129, flatten_around=None,
                 flatten_radius=0.0, flatten_length=0.0, flatten_blend=60.0, water_level=0.0):
        self.corner = tuple(corner)
        self.seed = seed
        self.size = tuple(size)
        self.style = style
        self.columns = columns
        self.rows = rows
        self.flatten_around = tuple(flatten_around or (0.0, 0.0, 0.0))
        self.flatten_radius = flatten_radius
        self.flatten_length = flatten_length
        self.flatten_blend = flatten_blend
        self.water_level = water_level
        self._heights = None

    # --- the shapes, in metres above the corner at local x, z --------------------------

    def _setup(self):
        cx, cy, cz = self.corner
        fx, fy, fz = self.flatten_around
        self._strip = self.flatten_radius > 0
        self._strip_x = fx - cx
        self._strip_z = fz - cz
        self._strip_half = max(self.flatten_length, 0.0) * 0.5
        self._strip_height = fy - cy
        self._water = self.water_level - cy
        self._a = _place_for(self.seed, 1)
        self._b = _place_for(self.seed, 2)
        self._c = _place_for(self.seed, 3)

    def strip_distance(self, x, z):
        dx = x - self._strip_x
        dz = max(abs(z - self._strip_z) - self._strip_half, 0.0)
        return math.sqrt(dx * dx + dz * dz) - self.flatten_radius

    def _meadow(self, x, z):
        a, b = self._a, self._b
        sx, sy, sz = self.size
        base = fractal_perlin(x / 600.0 + a[0], z / 600.0 + a[1], 5)
        bumps = fractal_perlin(x / 140.0 + b[0], z / 140.0 + b[1], 3)
        h = 0.08 + 0.42 * smooth_step((base - 0.3) / 0.45) + 0.08 * (bumps - 0.5)
        across = abs(x / sx - 0.5) if sx != 0 else 0.0
        along = abs(z / sz - 0.5) if sz != 0 else 0.0
        edge = max(across, along) * 2.0
        h += 0.4 * smooth_step((edge - 0.7) / 0.3) * (0.5 + base)
        return h * sy

    def canyon_middle(self, z):
        """Local x of the canyon's middle line at local z."""
        a = self._a

        def wander(along):
            return (fractal_perlin(along / 800.0 + a[0], a[1], 2) - 0.5) * 840.0

        if not self._strip:
            return self.size[0] * 0.5 + wander(z)
        ease = smooth_step(abs(z - self._strip_z) / 400.0)
        return self._strip_x + (wander(z) - wander(self._strip_z)) * ease

    def _canyon(self, x, z):
        b, c = self._b, self._c
        from_middle = abs(x - self.canyon_middle(z))
        floor_half_width = 50.0 + 40.0 * perlin(z / 300.0 + b[0], b[1])
        wall = smooth_step((from_middle - floor_half_width) / 130.0)
        plateau = 0.72 + 0.28 * fractal_perlin(x / 450.0 + c[0], z / 450.0 + c[1], 4)
        bed = 0.03 + 0.05 * fractal_perlin(x / 160.0 + b[0], z / 160.0 + b[1], 3)
        return (bed + (plateau - bed) * wall) * self.size[1]

    def _islands(self, x, z):
        a, b = self._a, self._b
        mask = fractal_perlin(x / 480.0 + a[0], z / 480.0 + a[1], 4)
        land = smooth_step((mask - 0.54) / 0.1)
        if self._strip:
            land = max(land, 1.0 - smooth_step((self.strip_distance(x, z) - 60.0) / 200.0))
        peaks = fractal_perlin(x / 170.0 + b[0], z / 170.0 + b[1], 4)
        seabed = self._water - 18.0
        shore = self._water + 5.0
        hill = smooth_step((peaks - 0.4) / 0.35)
        return seabed + (shore - seabed) * land + land * land * hill * 0.7 * self.size[1]

    def natural_height(self, x, z):
        """Metres above the corner before the runway strip is flattened (local x, z)."""
        if self.style == "canyon":
            return self._canyon(x, z)
        if self.style == "islands":
            return self._islands(x, z)
        return self._meadow(x, z)

    # --- the grid and the surface -------------------------------------------------------

    def heights(self):
        if self._heights is not None:
            return self._heights
        self._setup()
        cols, rows = max(self.columns, 2), max(self.rows, 2)
        sx, sy, sz = self.size
        out = []
        for row in range(rows):
            z = sz * row / (rows - 1)
            for col in range(cols):
                x = sx * col / (cols - 1)
                h = self.natural_height(x, z)
                if self._strip:
                    d = self.strip_distance(x, z)
                    if self.flatten_blend > 0:
                        keep = smooth_step(d / self.flatten_blend)
                    else:
                        keep = 1.0 if d > 0 else 0.0
                    h = self._strip_height + (h - self._strip_height) * keep
                out.append(h / sy if sy != 0 else 0.0)
        self._heights = out
        return out

    def height_at(self, x, z):
        """World surface height at world x, z, on the collider's triangles."""
        hs = self.heights()
        cols, rows = max(self.columns, 2), max(self.rows, 2)
        cx0, cy0, cz0 = self.corner
        sx, sy, sz = self.size
        gx = min(max((x - cx0) / sx * (cols - 1), 0.0), cols - 1.0)
        gz = min(max((z - cz0) / sz * (rows - 1), 0.0), rows - 1.0)
        col = min(int(gx), cols - 2)
        row = min(int(gz), rows - 2)
        u = gx - col
        v = gz - row
        h00 = hs[row * cols + col]
        h10 = hs[row * cols + col + 1]
        h01 = hs[(row + 1) * cols + col]
        h11 = hs[(row + 1) * cols + col + 1]
        if u + v <= 1.0:
            h = h00 + (h10 - h00) * u + (h01 - h00) * v
        else:
            h = h11 + (h01 - h11) * (1.0 - u) + (h10 - h11) * (1.0 - v)
        return cy0 + h * sy

    def max_height_near(self, x, z, radius):
        """The highest ground within radius metres of world x, z (sampled)."""
        best = self.height_at(x, z)
        steps = max(2, int(radius / 8.0))
        for i in range(-steps, steps + 1):
            for j in range(-steps, steps + 1):
                dx, dz = radius * i / steps, radius * j / steps
                if dx * dx + dz * dz <= radius * radius:
                    best = max(best, self.height_at(x + dx, z + dz))
        return best


# --- the heights the game grows ------------------------------------------------------------

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLDEN = os.path.join(ROOT, "tests", "data", "terrain_heights.json")
SCENES = os.path.join(ROOT, "content", "scenes")
# The game grows its ground in float and this copy in double: they part by a few
# millimetres at most where the slopes are steepest.
GOLDEN_TOLERANCE = 0.02  # metres
DIFFERS = "tools/terrain.py has"


def from_fields(position, generator):
    """A Terrain from a scene's TerrainGenerator fields (the game's defaults for the rest)."""
    g = generator
    return Terrain(corner=position, seed=g.get("seed", 0), size=g.get("size", (2048, 160, 2048)),
                   style=g.get("style", "meadow"), columns=g.get("columns", 129),
                   rows=g.get("rows", 129), flatten_around=g.get("flattenAround"),
                   flatten_radius=g.get("flattenRadius", 0.0),
                   flatten_length=g.get("flattenLength", 0.0),
                   flatten_blend=g.get("flattenBlend", 60.0),
                   water_level=g.get("waterLevel", 0.0))


def scene_terrain(path):
    """The Terrain of the first TerrainGenerator in a scene file (a root object's: the
    object's position is the terrain's corner), or None."""
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    for obj in scene.get("objects", []):
        for component in obj.get("components", []):
            if component.get("type") == "TerrainGenerator":
                return from_fields(obj.get("position", (0.0, 0.0, 0.0)), component)
    return None


def _shown(path):
    """A path as the messages show it: from the source tree's top when inside it."""
    path = os.path.abspath(path)
    return os.path.relpath(path, ROOT) if path.startswith(ROOT + os.sep) else path


def check_golden(path, scenes=SCENES):
    """Problems (one line each) with the table, and where this copy's ground differs
    from the table's."""
    name = _shown(path)
    try:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
    except (OSError, ValueError) as e:
        return ["%s: cannot be read: %s" % (name, e)]
    terrains = table.get("terrains") if isinstance(table, dict) else None
    if not terrains:
        return ["%s: no \"terrains\" list" % name]
    problems = []
    for entry in terrains:
        if not isinstance(entry, dict) or not isinstance(entry.get("scene"), str):
            problems.append("%s: %r has no \"scene\"" % (name, entry))
            continue
        scene = entry["scene"]
        label = "%s: %s" % (name, scene)
        scene_path = os.path.join(scenes, scene + ".json")
        try:
            terrain = scene_terrain(scene_path)
        except (OSError, ValueError) as e:
            problems.append("%s: %s cannot be read: %s" % (label, _shown(scene_path), e))
            continue
        if terrain is None:
            problems.append("%s: %s has no TerrainGenerator" % (label, _shown(scene_path)))
            continue
        points = entry.get("heights")
        if not isinstance(points, list) or not points:
            problems.append("%s: no \"heights\" list" % label)
            continue
        worst = 0.0
        for point in points:
            if not (isinstance(point, list) and len(point) == 3):
                problems.append("%s: %r is not [x, z, height]" % (label, point))
                continue
            x, z, expected = point
            got = terrain.height_at(x, z)
            worst = max(worst, abs(got - expected))
            if abs(got - expected) > GOLDEN_TOLERANCE:
                problems.append("%s: at x %g, z %g the game's ground is %.4f m, %s %.4f m" %
                                (label, x, z, expected, DIFFERS, got))
        print("%s: %d heights, largest difference %.4f m" % (label, len(points), worst))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check-golden", metavar="FILE", nargs="?", const=GOLDEN,
                        help="compare with the game's heights in FILE "
                             "(default tests/data/terrain_heights.json)")
    args = parser.parse_args()
    if args.check_golden is None:
        parser.print_help()
        return 2
    problems = check_golden(args.check_golden)
    for problem in problems:
        print(problem)
    if not problems:
        return 0
    if any(DIFFERS in problem for problem in problems):
        print("tools/terrain.py does not grow the table's ground: change it together with the "
              "game's terrain (after a deliberate change, rewrite the table as its \"about\" says)")
    return 1


if __name__ == "__main__":
    sys.exit(main())
