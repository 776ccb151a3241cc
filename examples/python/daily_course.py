"""The small example's day from Python: run the model hour by hour from 6 to
18 h and plot the canopy's absorbed light and net assimilation per ground
area, with the leaf area under each limitation.

    PYTHONPATH=build/python python3 examples/python/daily_course.py [picture.png]

(or after `make python`: build-python/venv/bin/python examples/python/daily_course.py)
"""

import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")  # a file, no window
import matplotlib.pyplot as plt

import canopyps

small = Path(__file__).resolve().parent.parent / "small"
picture = sys.argv[1] if len(sys.argv) > 1 else "daily_course.png"

result = canopyps.run(
    day=200,
    hours=dict(start=6, end=18, interval=1),
    box=dict(min_x_cm=0, max_x_cm=40, min_y_cm=0, max_y_cm=40, min_z_cm=0, max_z_cm=59.5),
    tracing=dict(nd_cm=0.5),
    canopy=dict(file=str(small / "canopy.txt"), layout=2),
    leaf=dict(parameter_file=str(small / "parameters.txt"), energy_balance=True, thermal=True, stomata=True),
    console=dict(silence=True),
)
totals = result.totals
daily = result.daily.iloc[0]

figure, (light, carbon) = plt.subplots(2, 1, figsize=(7, 6), sharex=True)
light.plot(totals["hour"], totals["absorbed_PPFD_umol_m2_s"], "o-", color="#d08c00")
light.set_ylabel("absorbed PPFD\n(umol m$^{-2}$ ground s$^{-1}$)")
light.set_title(f"Small example, day 200: {daily['absorbed_photons_mol_m2_d']:.1f} mol photons and "
                f"{daily['net_A_mol_m2_d']:.3f} mol CO$_2$ m$^{{-2}}$ d$^{{-1}}$")
carbon.plot(totals["hour"], totals["net_A_umol_m2_s"], "o-", color="#2a7d2e", label="net assimilation")
carbon.set_ylabel("net assimilation\n(umol CO$_2$ m$^{-2}$ ground s$^{-1}$)")
carbon.set_xlabel("hour of the day")
share = carbon.twinx()
area = totals["rubisco_limited_leaf_area_m2"] + totals["light_limited_leaf_area_m2"]
share.plot(totals["hour"], totals["light_limited_leaf_area_m2"] / area, "s--", color="#555555",
           label="light-limited share of leaf area")
share.set_ylabel("light-limited share")
share.set_ylim(0, 1)
lines = carbon.get_lines() + share.get_lines()
carbon.legend(lines, [line.get_label() for line in lines], loc="lower center")
for axes in (light, carbon):
    axes.grid(alpha=0.3)
figure.tight_layout()
figure.savefig(picture, dpi=110)
print(f"wrote {picture}: {len(result.facets)} facet-hours, peak net assimilation "
      f"{totals['net_A_umol_m2_s'].max():.2f} umol m-2 s-1 at {totals.loc[totals['net_A_umol_m2_s'].idxmax(), 'hour']:g} h")
