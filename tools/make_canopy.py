#!/usr/bin/env python3
"""Generate a soybean-like row-crop canopy for canopyps (canopy layout 2).

Each plant is a main stem with one trifoliate leaf per node; node 1 is the
lowest, the top node carries the youngest leaf. A leaf is three leaflets, each
an ellipse cut into a fan of triangles and bent slightly along its midrib.
Leaf inclination follows a spread around a mean angle; azimuths are random,
except that leaves which would leave the simulation box are turned back in, so
that the whole canopy lies strictly inside the box in x and y.

Columns written per facet (layout 2): the three vertices (cm), leaf number,
leaf length (cm), relative height of the node (0 bottom, 1 top), depth (leaf
area index above the facet, m2 m-2), transmittance and reflectance (percent),
and leaf nitrogen per area (g m-2).

Standard library only. The output is fully determined by the arguments.
"""

import argparse
import math
import random
import sys


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--rows", type=int, default=4, help="number of rows (along y), spaced in x")
    p.add_argument("--plants", type=int, default=20, help="plants per row")
    p.add_argument("--row-spacing", type=float, default=38.0, help="cm between rows (x)")
    p.add_argument("--plant-spacing", type=float, default=5.0, help="cm between plants in a row (y)")
    p.add_argument("--nodes", type=int, default=20, help="leaves (nodes) per plant, numbered 1 to N upwards")
    p.add_argument("--internode", type=float, default=4.5, help="cm between nodes")
    p.add_argument("--leaflet-triangles", type=int, default=4, help="triangles per leaflet")
    p.add_argument("--leaf-length", type=float, default=10.0, help="cm, length of the largest leaflet")
    p.add_argument("--mean-angle", type=float, default=40.0, help="degrees, mean leaf inclination")
    p.add_argument("--angle-spread", type=float, default=15.0, help="degrees, spread of the inclination")
    p.add_argument("--seed", type=int, default=1, help="seed of the generator's own random numbers")
    p.add_argument("--box", metavar="FILE", help="also write the box 'min_x max_x min_y max_y min_z max_z'")
    p.add_argument("--target-facets", type=int, default=0,
                   help="choose the number of plants per row to reach about this many facets")
    p.add_argument("-o", "--output", default="-", help="canopy file to write ('-' for standard output)")
    return p.parse_args(argv)


def rotate(v, axis, angle):
    """Rodrigues rotation of v about a unit axis."""
    c, s = math.cos(angle), math.sin(angle)
    ax, ay, az = axis
    x, y, z = v
    dot = ax * x + ay * y + az * z
    cx, cy, cz = ay * z - az * y, az * x - ax * z, ax * y - ay * x
    return (x * c + cx * s + ax * dot * (1 - c),
            y * c + cy * s + ay * dot * (1 - c),
            z * c + cz * s + az * dot * (1 - c))


def leaflet(base, azimuth, inclination, length, width, triangles):
    """A bent elliptic leaflet from `base`, pointing along `azimuth`: its
    outline (base, right edge, tip, left edge) cut into a fan of triangles
    around its centre. The outline runs counter-clockwise seen from the upper
    side, so the normals point up."""
    direction = (math.cos(azimuth), math.sin(azimuth), 0.0)
    side = (-math.sin(azimuth), math.cos(azimuth), 0.0)

    def point(u, w):
        # u along the midrib (0..1), w across it (-1..1); the tip droops.
        incl = inclination - 0.35 * u
        along = u * length
        droop = 0.25 * u * u * length
        x = along * math.cos(incl)
        z = along * math.sin(incl) - droop * math.cos(incl)
        return (base[0] + direction[0] * x + side[0] * w * width,
                base[1] + direction[1] * x + side[1] * w * width,
                base[2] + z)

    m = max(1, (triangles - 2) // 2)
    outline = [point(0.0, 0.0)]
    outline += [point(k / (m + 1), -0.5 * math.sin(math.pi * k / (m + 1))) for k in range(1, m + 1)]
    outline.append(point(1.0, 0.0))
    outline += [point(k / (m + 1), 0.5 * math.sin(math.pi * k / (m + 1))) for k in range(m, 0, -1)]
    centre = point(0.5, 0.0)
    return [(centre, outline[i], outline[(i + 1) % len(outline)]) for i in range(len(outline))]


def area(t):
    (ax, ay, az), (bx, by, bz), (cx, cy, cz) = t
    ux, uy, uz = bx - ax, by - ay, bz - az
    vx, vy, vz = cx - ax, cy - ay, cz - az
    nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
    return 0.5 * math.sqrt(nx * nx + ny * ny + nz * nz)


def inside(tris, box, margin=0.5):
    min_x, max_x, min_y, max_y = box
    return all(min_x + margin < x < max_x - margin and min_y + margin < y < max_y - margin
               for t in tris for (x, y, _) in t)


def leaf(stem, z, azimuth, inclination, size, triangles, box):
    """A trifoliate leaf on a petiole from the stem at height z, turned or
    shrunk as needed to stay inside the box."""
    for scale in (1.0, 0.8, 0.6, 0.4, 0.2):
        for flip_x, flip_y in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
            az = math.atan2(flip_y * math.sin(azimuth), flip_x * math.cos(azimuth))
            length = size * scale
            petiole = 0.6 * length
            base = (stem[0] + petiole * math.cos(az), stem[1] + petiole * math.sin(az), z)
            tris = []
            for k, turn in enumerate((0.0, 0.9, -0.9)):
                leaflet_length = length if k == 0 else 0.85 * length
                tris += leaflet(base, az + turn, inclination, leaflet_length, 0.45 * leaflet_length, triangles)
            if inside(tris, box):
                return tris, length
    raise SystemExit("make_canopy: the box is too small for the plants; widen the row or plant spacing")


def generate(a):
    rng = random.Random(a.seed)
    width_x = a.rows * a.row_spacing
    width_y = a.plants * a.plant_spacing
    height = (a.nodes + 1) * a.internode + a.leaf_length
    box = (0.0, width_x, 0.0, width_y)
    ground_area_m2 = width_x * width_y * 1e-4
    facets = []
    for row in range(a.rows):
        x0 = (row + 0.5) * a.row_spacing
        for plant in range(a.plants):
            y0 = (plant + 0.5) * a.plant_spacing
            jitter_x = rng.uniform(-1.0, 1.0)
            jitter_y = rng.uniform(-1.0, 1.0)
            phase = rng.uniform(0, 2 * math.pi)
            for node in range(1, a.nodes + 1):
                rel = node / a.nodes
                # Leaves are largest in the middle of the stem and smaller at
                # both ends; the top leaves are still growing.
                size = a.leaf_length * (0.55 + 0.45 * math.sin(math.pi * min(1.0, rel * 1.1)))
                z = node * a.internode
                incl = math.radians(max(5.0, min(80.0, rng.gauss(a.mean_angle, a.angle_spread))))
                azimuth = phase + node * math.radians(137.5) + rng.uniform(-0.3, 0.3)
                # Older leaves transmit and reflect a little more; nitrogen falls with age.
                kt = round(5.0 + 3.0 * (1 - rel) + rng.uniform(-0.5, 0.5), 2)
                kr = round(8.0 + 2.0 * (1 - rel) + rng.uniform(-0.5, 0.5), 2)
                npa = round(1.2 + 1.3 * rel + rng.uniform(-0.1, 0.1), 3)
                stem = (x0 + jitter_x, y0 + jitter_y)
                tris, length = leaf(stem, z, azimuth, incl, size, a.leaflet_triangles, box)
                for t in tris:
                    facets.append({"v": t, "leaf": node, "len": length, "pos": rel, "kt": kt, "kr": kr,
                                   "np": npa, "zc": (t[0][2] + t[1][2] + t[2][2]) / 3, "area": area(t)})
    # Depth: leaf area index above each facet's centre.
    order = sorted(range(len(facets)), key=lambda i: -facets[i]["zc"])
    above = 0.0
    for i in order:
        facets[i]["depth"] = above / 1e4 / ground_area_m2
        above += facets[i]["area"]
    return facets, (0.0, width_x, 0.0, width_y, 0.0, height)


def facets_per_plant(a):
    return a.nodes * 3 * (2 * max(1, (a.leaflet_triangles - 2) // 2) + 2)


def main(argv):
    a = parse_args(argv)
    if a.target_facets > 0:
        a.plants = max(1, round(a.target_facets / (a.rows * facets_per_plant(a))))
    facets, box = generate(a)
    lines = []
    for f in facets:
        coords = " ".join("%.4f" % c for p in f["v"] for c in p)
        lines.append("%s %d %.2f %.3f %.4f %.2f %.2f %.3f\n" % (coords, f["leaf"], f["len"], f["pos"], f["depth"],
                                                                 f["kt"], f["kr"], f["np"]))
    if a.output == "-":
        sys.stdout.writelines(lines)
    else:
        with open(a.output, "w") as fh:
            fh.writelines(lines)
    if a.box:
        with open(a.box, "w") as fh:
            fh.write("%g %g %g %g %g %g\n" % box)
    lai = sum(f["area"] for f in facets) * 1e-4 / ((box[1] - box[0]) * (box[3] - box[2]) * 1e-4)
    print("%d facets, leaf area index %.2f, box x %g..%g y %g..%g z %g..%g" % ((len(facets), lai) + box),
          file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv[1:])
