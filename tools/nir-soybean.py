#!/usr/bin/env python3
"""The near-infrared band in the leaves' energy balance, for the validation
page: the soybean example's day run twice in stream mode (the same seed),
under the 2 x PAR rule and with --bands par,nir, and the leaf temperature at
noon by height, sunlit and shaded leaves apart, drawn as an SVG profile.

usage: nir-soybean.py CANOPYPS EXAMPLE_FOLDER DOCS_FOLDER WORK_FOLDER

Appends its section to DOCS_FOLDER/validation.md (which canopyps_validate
writes first) and its figure to DOCS_FOLDER/validation/nir-soybean.svg.
Plain Python 3: no package beyond the standard library."""

import csv
import os
import subprocess
import sys
import time

HOUR = 12          # the hour of the profile
LAYER_CM = 10      # height layers of the profile
THREADS = "4"


def run(canopyps, example, work, name, extra):
    with open(os.path.join(example, "box.txt")) as f:
        box = f.read().split()
    table = os.path.join(work, name + ".txt")
    args = [canopyps, "200", "12", *box, "0.5", os.path.join(example, "canopy.txt"), table, "0", "0", "2", "1",
            "6", "18", "1", "1", os.path.join(example, "parameters.txt"), "0", "0", "0", "none", "1", "1", "1",
            "0", "--random", "stream", "--threads", THREADS, "--long", os.path.join(work, name + ".csv"),
            "--budget", os.path.join(work, name + ".budget.tsv")] + extra
    start = time.monotonic()
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return table, time.monotonic() - start


def heights(table):
    """Each facet's centre height (cm), by facet number from 1."""
    out = {}
    with open(table) as f:
        next(f)
        for n, line in enumerate(f, 1):
            v = line.split("\t")
            out[n] = (float(v[2]) + float(v[5]) + float(v[8])) / 3
    return out


def noon_leaves(long_csv):
    """facet -> (area cm2, sunlit, Tleaf) of the leaf facets at HOUR."""
    out = {}
    with open(long_csv) as f:
        for row in csv.DictReader(f):
            if float(row["hour"]) != HOUR or int(row["leaf"]) <= 0:
                continue
            direct = float(row["direct_front_umol_s"]) + float(row["direct_back_umol_s"])
            out[int(row["facet"])] = (float(row["area_cm2"]), direct > 0, float(row["Tleaf_C"]))
    return out


def profile(z, leaves):
    """(layer centre, sunlit mean, shaded mean) by height layer, area-weighted; None where empty."""
    sums = {}
    for facet, (area, sunlit, t) in leaves.items():
        layer = int(z[facet] // LAYER_CM)
        s = sums.setdefault(layer, [0, 0, 0, 0])
        k = 0 if sunlit else 2
        s[k] += area * t
        s[k + 1] += area
    return [(LAYER_CM * (layer + 0.5), s[0] / s[1] if s[1] else None, s[2] / s[3] if s[3] else None)
            for layer, s in sorted(sums.items())]


def svg(series, title):
    """A profile: leaf temperature across, height up; series (label, colour, dashed, [(t, z)])."""
    w, h, left, right, top, bottom = 640, 420, 60, 200, 40, 50
    points = [p for _, _, _, pts in series for p in pts]
    t0, t1 = min(p[0] for p in points), max(p[0] for p in points)
    t0, t1 = float(int(t0) - 1), float(int(t1) + 2)
    z1 = max(p[1] for p in points) + LAYER_CM / 2
    X = lambda t: left + (t - t0) / (t1 - t0) * (w - left - right)
    Y = lambda z: h - bottom - z / z1 * (h - top - bottom)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" font-family="sans-serif" '
           f'font-size="12"><rect width="{w}" height="{h}" fill="white"/>',
           f'<text x="{w / 2}" y="20" text-anchor="middle" font-size="14">{title}</text>',
           f'<line x1="{left}" y1="{h - bottom}" x2="{w - right}" y2="{h - bottom}" stroke="black"/>',
           f'<line x1="{left}" y1="{top}" x2="{left}" y2="{h - bottom}" stroke="black"/>']
    t = t0
    while t <= t1:
        out.append(f'<line x1="{X(t):.1f}" y1="{h - bottom}" x2="{X(t):.1f}" y2="{h - bottom + 5}" stroke="black"/>'
                   f'<text x="{X(t):.1f}" y="{h - bottom + 18}" text-anchor="middle">{t:g}</text>')
        t += 1
    for z in range(0, int(z1) + 1, 20):
        out.append(f'<line x1="{left - 5}" y1="{Y(z):.1f}" x2="{left}" y2="{Y(z):.1f}" stroke="black"/>'
                   f'<text x="{left - 8}" y="{Y(z) + 4:.1f}" text-anchor="end">{z}</text>')
    out.append(f'<text x="{(left + w - right) / 2}" y="{h - 12}" text-anchor="middle">leaf temperature at '
               f'{HOUR}:00, degrees C (area-weighted mean of each {LAYER_CM} cm layer)</text>')
    out.append(f'<text x="16" y="{(top + h - bottom) / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {(top + h - bottom) / 2})">height of the facet centre, cm</text>')
    for k, (label, colour, dashed, pts) in enumerate(series):
        dash = ' stroke-dasharray="6 4"' if dashed else ""
        path = " ".join(f"{X(t):.1f},{Y(z):.1f}" for t, z in pts)
        out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="2"{dash}/>')
        out += [f'<circle cx="{X(t):.1f}" cy="{Y(z):.1f}" r="3" fill="{colour}"/>' for t, z in pts]
        ly = top + 10 + 20 * k
        out.append(f'<line x1="{w - right + 15}" y1="{ly}" x2="{w - right + 45}" y2="{ly}" stroke="{colour}" '
                   f'stroke-width="2"{dash}/><text x="{w - right + 50}" y="{ly + 4}">{label}</text>')
    out.append("</svg>\n")
    return "\n".join(out)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    canopyps, example, docs, work = sys.argv[1:]
    os.makedirs(work, exist_ok=True)
    rule_table, rule_s = run(canopyps, example, work, "rule", [])
    band_table, band_s = run(canopyps, example, work, "band", ["--bands", "par,nir"])
    z = heights(rule_table)
    rule, band = noon_leaves(os.path.join(work, "rule.csv")), noon_leaves(os.path.join(work, "band.csv"))
    pr, pb = profile(z, rule), profile(z, band)
    series = []
    for label, colour, dashed, prof, k in [("sunlit, 2 x PAR", "#d62728", True, pr, 1),
                                           ("sunlit, with NIR", "#d62728", False, pb, 1),
                                           ("shaded, 2 x PAR", "#1f77b4", True, pr, 2),
                                           ("shaded, with NIR", "#1f77b4", False, pb, 2)]:
        series.append((label, colour, dashed, [(p[k], p[0]) for p in prof if p[k] is not None]))
    os.makedirs(os.path.join(docs, "validation"), exist_ok=True)
    with open(os.path.join(docs, "validation", "nir-soybean.svg"), "w") as f:
        f.write(svg(series, "Soybean day 200: leaf temperature with and without the near-infrared band"))

    # The upper third of the canopy's sunlit leaves and the lower third's
    # shaded leaves: the band's change of their mean temperature.
    top = max(z[f] for f in rule)
    def change(sunlit, low, high):
        num = den = 0.0
        for f, (area, lit, t) in rule.items():
            if lit == sunlit and low <= z[f] / top < high:
                num += area * (band[f][2] - t)
                den += area
        return num / den if den else float("nan")
    upper, lower = change(True, 2 / 3, 1.01), change(False, 0, 1 / 3)
    cut = inc = 0.0
    with open(os.path.join(work, "band.budget.nir.tsv")) as f:
        next(f)
        for line in f:
            v = [float(x) for x in line.split("\t")]
            inc += v[1] + v[2]
            cut += abs(v[8])
    holds = upper < 0 and lower > 0
    with open(os.path.join(docs, "validation.md"), "a") as f:
        f.write(
            "\n## The near-infrared in the leaves' energy balance\n\n"
            "The soybean example's day (`examples/soybean`, day 200, hours 6 to 18, every leaf-model switch on) in "
            "stream mode with the same seed, under the energy balance's 2 × PAR rule (a leaf absorbs as much "
            "near-infrared as PAR energy) and with `--bands par,nir` (the near-infrared traced with a green leaf's "
            "reflectance 0.43 and transmittance 0.42, the ground's 0.25). The PAR, and so the PPFD of every "
            "facet-hour, is the same in both runs. At noon the band changes the mean temperature of the sunlit "
            f"leaves of the upper third of the canopy by {upper:+.2f} °C (they absorb less near-infrared than PAR "
            f"energy) and that of the shaded leaves of the lower third by {lower:+.2f} °C (the near-infrared the "
            "leaves above scatter reaches them): "
            + ("as expected.\n\n" if holds else "**not as expected**.\n\n")
            + "![near-infrared in the soybean day](validation/nir-soybean.svg)\n\n"
            f"Its runs took {rule_s:.1f} s and {band_s:.1f} s here ({band_s / rule_s:.2f} ×, {THREADS} threads); "
            f"the roulette's net (the band's budget's below_cutoff, summed over the hours as magnitudes) is "
            f"{cut / inc:.2e} of the band's incident light.\n")
    print(f"nir-soybean: upper sunlit {upper:+.3f} C, lower shaded {lower:+.3f} C, runs {rule_s:.1f} s and "
          f"{band_s:.1f} s, cut-off share {cut / inc:.2e}")
    return 0 if holds else 1


if __name__ == "__main__":
    sys.exit(main())
