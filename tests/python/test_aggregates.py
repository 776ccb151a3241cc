"""The leaves, plants and profiles as Python frames: the same tables as the
command line writes, and plants that add up to the canopy."""

import os
import subprocess
from pathlib import Path

import numpy as np
import pandas as pd

import canopyps

SOURCE = Path(os.environ.get("CANOPYPS_SOURCE_DIR", Path(__file__).resolve().parents[2]))
PROGRAM = os.environ.get("CANOPYPS_BIN", str(SOURCE / "build" / "canopyps"))
SMALL = SOURCE / "examples" / "small"


def keys(tmp_path, **outputs):
    """The small example from 9 to 15 h, split into two plants of 120 lines."""
    plants = tmp_path / "plants.csv"
    plants.write_text("plant\n" + "1\n" * 120 + "2\n" * 120)
    return dict(
        day=200,
        hours=dict(start=9, end=15, interval=3),
        box=dict(min_x_cm=0, max_x_cm=40, min_y_cm=0, max_y_cm=40, min_z_cm=0, max_z_cm=59.5),
        tracing=dict(nd_cm=0.5),
        canopy=dict(file=str(SMALL / "canopy.txt"), layout=2, plant_file=str(plants)),
        leaf=dict(parameter_file=str(SMALL / "parameters.txt"), energy_balance=True, thermal=True, stomata=True),
        console=dict(silence=True),
        profile=dict(layers=5),
        outputs=dict(outputs),
    )


def test_the_frames_are_the_tables_of_the_command_line(tmp_path):
    outputs = dict(table="t.txt", leaves="leaves.csv", plants="plants_out.csv", profile="profile.csv")
    run_file = tmp_path / "run.toml"
    run_file.write_text(canopyps._toml(keys(tmp_path, **outputs)))
    done = subprocess.run([PROGRAM, "run", str(run_file)], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    result = canopyps.run(**keys(tmp_path))
    for frame, name in [(result.leaves, "leaves.csv"), (result.leaves_daily, "leaves.daily.csv"),
                        (result.plants, "plants_out.csv"), (result.plants_daily, "plants_out.daily.csv"),
                        (result.profile, "profile.csv")]:
        table = pd.read_csv(tmp_path / name, float_precision="round_trip")
        pd.testing.assert_frame_equal(frame, table, check_exact=True)
    assert sorted(result.plants["plant"].unique()) == [1, 2]
    assert set(result.profile["cut"]) == {"height", "lai"}
    assert (result.profile["cut"] == "height").sum() == 5 * 3


def test_the_plants_add_up_to_the_canopy_and_E_is_in_every_frame(tmp_path):
    result = canopyps.run(**keys(tmp_path))
    ground = 0.16  # m2
    totals = result.totals.set_index("hour")
    by_hour = result.plants.groupby("hour").sum(numeric_only=True)
    leaf_area = totals["rubisco_limited_leaf_area_m2"] + totals["light_limited_leaf_area_m2"]
    assert np.allclose(by_hour["leaf_area_cm2"] * 1e-4, leaf_area, rtol=1e-12)
    assert np.allclose(by_hour["net_A_umol_s"] / ground, totals["net_A_umol_m2_s"], rtol=1e-12)
    assert np.allclose(by_hour["E_mmol_s"] / ground, totals["E_mmol_m2_s"], rtol=1e-12)
    assert np.allclose(totals["sunlit_leaf_area_m2"] + totals["shaded_leaf_area_m2"], leaf_area, rtol=1e-12)
    facets = result.facets
    assert (facets["E_mmol_m2_s"][facets["leaf"] > 0] > 0).all()
    assert (facets["Tair_C"] == 25).all()
    daily = result.daily.iloc[0]
    assert daily["LUE_mol_mol"] == daily["net_A_mol_m2_d"] / daily["absorbed_photons_mol_m2_d"]
