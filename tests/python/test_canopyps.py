"""The Python package against the command line: the same tables from the same
run, the frames against the tables, errors and warnings as Python's own."""

import os
import subprocess
import sys
import threading
import time
from pathlib import Path

import numpy as np
import pandas as pd
import pytest

import canopyps

SOURCE = Path(os.environ.get("CANOPYPS_SOURCE_DIR", Path(__file__).resolve().parents[2]))
PROGRAM = os.environ.get("CANOPYPS_BIN", str(SOURCE / "build" / "canopyps"))
SMALL = SOURCE / "examples" / "small"


def small_keys(**changes):
    """The small example's day from 6 to 18 h every 3 h, every leaf switch on."""
    keys = dict(
        day=200,
        hours=dict(start=6, end=18, interval=3),
        box=dict(min_x_cm=0, max_x_cm=40, min_y_cm=0, max_y_cm=40, min_z_cm=0, max_z_cm=59.5),
        tracing=dict(nd_cm=0.5),
        canopy=dict(file=str(SMALL / "canopy.txt"), layout=2),
        leaf=dict(parameter_file=str(SMALL / "parameters.txt"), energy_balance=True, thermal=True, stomata=True),
        console=dict(silence=True),
    )
    for name, value in changes.items():
        if isinstance(value, dict):
            keys.setdefault(name, {}).update(value)
        else:
            keys[name] = value
    return keys


def toml_text(keys):
    return canopyps._toml(keys)


def run_command_line(run_file):
    done = subprocess.run([PROGRAM, "run", str(run_file)], capture_output=True, text=True)
    return done


@pytest.fixture
def noon_file(tmp_path):
    """The small example as a run file with a table, run by the command line."""
    path = tmp_path / "day.toml"
    path.write_text(toml_text(small_keys(outputs=dict(table="cli.txt"))))
    done = run_command_line(path)
    assert done.returncode == 0, done.stderr
    return path


@pytest.mark.parametrize("tracing", [
    {},                                                       # the reference mode
    {"random": "stream", "seed": 7, "threads": 3},            # stream mode, threads passed through
    {"random": "stream", "engine": "grid"},                   # stream mode on the grid
])
def test_write_table_equals_the_command_line_table(tmp_path, tracing):
    cli = tmp_path / "cli.toml"
    cli.write_text(toml_text(small_keys(tracing=tracing, outputs=dict(table="cli.txt"))))
    done = run_command_line(cli)
    assert done.returncode == 0, done.stderr
    # The command line traced stream mode on one thread: the tables must
    # not depend on the thread count.
    cli_text = (tmp_path / "cli.txt").read_bytes()
    result = canopyps.run(**small_keys(tracing=tracing))
    result.write_table(tmp_path / "py.txt")
    assert (tmp_path / "py.txt").read_bytes() == cli_text
    # run_file writes the outputs its file names, as canopyps run does.
    canopyps.run_file(cli)
    assert (tmp_path / "cli.txt").read_bytes() == cli_text


def test_read_table_gives_the_facets_to_print_precision(noon_file):
    result = canopyps.run_file(noon_file)
    read = canopyps.read_table(noon_file.parent / "cli.txt")
    facets = result.facets
    assert list(read.columns) == canopyps.FACET_COLUMNS == list(facets.columns)
    assert len(read) == len(facets) == 240 * 5
    for column in ["facet", "leaf", "hour", "RbcLim"]:
        assert (read[column].to_numpy() == facets[column].to_numpy()).all(), column
    # The table's decimals per column: a printed value is the nearest, so
    # it lies within half a unit of its last digit.
    digits = {"area_cm2": 4, "PPFD_umol_m2_s": 1, "Isat_umol_m2_s": 1, "Tleaf_C": 1, "gs_mmol_m2_s": 2,
              "Ci_umol_mol": 1, "A_umol_m2_s": 2}
    for column, d in digits.items():
        error = np.abs(read[column].to_numpy() - facets[column].to_numpy())
        assert error.max() <= 0.5 * 10.0 ** -d * (1 + 1e-9), column
    assert read[canopyps.LIGHT_COLUMNS].isna().all().all()
    # The light by kind and face adds up to the PPFD (umol s-1 over cm2).
    light = facets[canopyps.LIGHT_COLUMNS].sum(axis=1) / (1e-4 * facets["area_cm2"])
    assert np.allclose(light, facets["PPFD_umol_m2_s"], rtol=1e-12, atol=1e-9)


def test_geometry_areas_are_the_table_facet_areas(noon_file):
    geometry = canopyps.run_file(noon_file).geometry
    lines = (noon_file.parent / "cli.txt").read_text().splitlines()[1:]
    table_areas = [line.split("\t")[16] for line in lines]
    assert [f"{a:.4f}" for a in geometry.area[geometry.in_table]] == table_areas
    assert geometry.vertices.shape == (240, 3, 3) and geometry.normals.shape == (240, 3)
    assert np.allclose(np.linalg.norm(geometry.normals, axis=1), 1)
    # Half the cross product of two edges is the area.
    edges = np.cross(geometry.vertices[:, 1] - geometry.vertices[:, 0], geometry.vertices[:, 2] - geometry.vertices[:, 0])
    assert np.allclose(0.5 * np.linalg.norm(edges, axis=1), geometry.area)


def test_a_canopy_by_day_takes_the_latest_at_or_before_the_day(tmp_path):
    # The small canopy without its last facet from day 199 on, the whole one
    # from day 201: day 200 runs the smaller one, in the box of its box file.
    lines = (SMALL / "canopy.txt").read_text().splitlines()
    (tmp_path / "less.txt").write_text("\n".join(lines[:-1]) + "\n")
    (tmp_path / "less_box.txt").write_text("0 40 0 40 0 59.5\n")
    keys = small_keys(hours=dict(start=12, end=12, interval=1))
    keys["canopy"] = dict(layout=2, by_day={199: dict(file=str(tmp_path / "less.txt"),
                                                      box_file=str(tmp_path / "less_box.txt")),
                                            201: str(SMALL / "canopy.txt")})
    assert canopyps.run(**keys).geometry.vertices.shape == (len(lines) - 1, 3, 3)


def test_budget_and_totals_are_the_command_line_files(tmp_path):
    path = tmp_path / "day.toml"
    path.write_text(toml_text(small_keys(outputs=dict(table="t.txt", budget="b.txt", totals="totals.csv"))))
    assert run_command_line(path).returncode == 0
    result = canopyps.run_file(path)
    budget = pd.read_csv(tmp_path / "b.txt", sep="\t", float_precision="round_trip")
    pd.testing.assert_frame_equal(result.budget, budget)
    totals = pd.read_csv(tmp_path / "totals.csv", float_precision="round_trip")
    pd.testing.assert_frame_equal(result.totals, totals)
    assert list(result.totals["hour"]) == [6, 9, 12, 15, 18]
    assert result.daily["rule"][0] == "trapezoid"


@pytest.mark.parametrize("write, status, message", [
    ("day = 200\nhour = 12\n[box]\nmin_x = 0\n", 1,
     "bad.toml:4: key 'box.min_x' is unknown; did you mean 'box.min_x_cm'?"),
    ("day = 'noon'\n", 1, "bad.toml:1: key 'day' is a string; it takes a whole number"),
    ("day = [200\n", 1, "bad.toml:1:"),
])
def test_a_bad_run_file_raises_the_command_line_message(tmp_path, monkeypatch, write, status, message):
    path = tmp_path / "bad.toml"
    path.write_text(write)
    monkeypatch.chdir(tmp_path)
    cli = run_command_line("bad.toml")
    with pytest.raises(canopyps.RunError) as raised:
        canopyps.run_file("bad.toml")
    assert raised.value.status == status == cli.returncode
    assert str(raised.value).startswith(message)
    # The command line prints the same line after the program's name.
    assert cli.stderr.strip().endswith(str(raised.value))


@pytest.mark.parametrize("changes, message", [
    (dict(hours=dict(start=18, end=6)), "key 'hours.end' is 6, before hours.start 18: the run would simulate no hour"),
    (dict(hours=dict(end=25)), "key 'hours.end' is 25; it takes a clock hour of the day, from 0 to 24"),
    (dict(hours=dict(start=-3)), "key 'hours.start' is -3; it takes a clock hour of the day, from 0 to 24"),
    (dict(hours=dict(interval=0)), "key 'hours.interval' is 0; the step must be above 0"),
])
def test_hours_outside_the_day_or_backward_raise(changes, message):
    with pytest.raises(canopyps.RunError) as raised:
        canopyps.run(**small_keys(**changes))
    assert raised.value.status == 1
    assert str(raised.value) == "canopyps.run(): " + message


def test_the_leaf_model_takes_the_computed_hourly_air_when_asked():
    default = canopyps.run(**small_keys())
    hourly = canopyps.run(**small_keys(climate=dict(air_temperature="hourly")))
    # The same light; the leaves warmer in the afternoon, cooler in the morning.
    pd.testing.assert_series_equal(default.totals["absorbed_PPFD_umol_m2_s"], hourly.totals["absorbed_PPFD_umol_m2_s"])
    warmer = (hourly.totals["mean_Tleaf_C"] - default.totals["mean_Tleaf_C"]).tolist()
    assert warmer[0] < 0 < warmer[-1]
    held = [n for n in hourly.notices if "RH 65 is held at every hour" in n.text]
    assert len(held) == 1 and held[0].kind == "note"
    assert not [n for n in default.notices if "held at every hour" in n.text]


def test_bad_keywords_and_inputs_raise_and_the_process_goes_on(tmp_path):
    with pytest.raises(canopyps.RunError, match=r"^canopyps.run\(\): key 'box.min_x' is unknown"):
        canopyps.run(**small_keys(box=dict(min_x=0)))
    with pytest.raises(canopyps.RunError, match="'canopy.file' names '.*nothing.txt', which cannot be read") as raised:
        canopyps.run(**small_keys(canopy=dict(file=str(tmp_path / "nothing.txt"))))
    assert raised.value.status == 1
    with pytest.raises(TypeError, match="key 'tracing.nd_cm' is a object"):
        canopyps.run(**small_keys(tracing=dict(nd_cm=object())))
    # A canopy that is no canopy file reads to no facet: the run fails.
    (tmp_path / "junk.txt").write_text("not a canopy\n")
    with pytest.raises(canopyps.RunError) as raised, pytest.warns(canopyps.RunWarning, match="line skipped"):
        canopyps.run(**small_keys(canopy=dict(file=str(tmp_path / "junk.txt"))))
    assert raised.value.status == 2
    # A season is the command line's.
    season = tmp_path / "season.toml"
    season.write_text(toml_text(small_keys(days=[200, 201], season=dict(folder=str(tmp_path)))).replace("day = 200\n", ""))
    with pytest.raises(canopyps.RunError, match="a season"):
        canopyps.run_file(season)
    # After all that, a good run still runs.
    assert len(canopyps.run(**small_keys()).facets) == 1200


def test_warnings_come_through_pythons_warnings_and_as_values():
    with pytest.warns(canopyps.RunWarning, match="expect fewer than 3 direct-light rays") as told:
        result = canopyps.run(**small_keys(tracing=dict(nd_cm=2)))
    coarse = [n for n in result.notices if "direct-light rays" in n.text]
    assert len(coarse) == 1 and coarse[0].kind == "warning" and coarse[0].subject == ""
    assert [str(w.message) for w in told] == [n.text if not n.subject else f"{n.subject}: {n.text}"
                                              for n in result.notices if n.kind == "warning"]


def test_a_warning_names_its_file_and_line_as_its_subject(tmp_path):
    parameters = tmp_path / "parameters.txt"
    parameters.write_text((SMALL / "parameters.txt").read_text() + "G1 7\n")
    with pytest.warns(canopyps.RunWarning) as told:
        result = canopyps.run(**small_keys(leaf=dict(parameter_file=str(parameters))))
    misspelt = [w.message for w in told if "is no parameter key" in w.message.text]
    assert len(misspelt) == 1
    assert misspelt[0].subject.startswith(str(parameters) + ":")
    assert result.notices[0].subject == misspelt[0].subject


def test_a_misspelt_key_or_an_impossible_value_raises_and_what_takes_no_part_is_a_note(tmp_path):
    example = (SMALL / "parameters.txt").read_text()
    parameters = tmp_path / "parameters.txt"
    for old, new, message in [
            ("g1 11.35", "G1 11.35", r"parameters.txt:26: 'G1 11.35' names no parameter key, and g1, which this run "
                                     r"reads, is set by no line: write 'g1 11.35'"),
            ("RH 65", "RH 0.65", r"parameters.txt:9: RH is 0.65, a fraction, but RH is read in percent"),
            ("Theta 0.7", "Theta 1.5", r"parameters.txt:20: Theta is 1.5, outside its range: above 0 and at most 1")]:
        parameters.write_text(example.replace(old, new, 1))
        with pytest.raises(canopyps.RunError, match=message) as raised:
            canopyps.run(**small_keys(leaf=dict(parameter_file=str(parameters))))
        assert raised.value.status == 2
    result = canopyps.run(**small_keys())
    notes = [n for n in result.notices if n.kind == "note"]
    assert len(notes) == 1 and notes[0].subject == ""
    assert notes[0].text.startswith("these values take no part in this run: in ")
    assert "Kmc0, Kmo0 and Gstar, because the thermal adjustment (position 26)" in notes[0].text


def test_repeats_give_the_standard_error_of_each_facet_hour():
    result = canopyps.run(**small_keys(tracing=dict(nd_cm=0.7, random="stream", repeats=3, threads=2)))
    se = result.facets["PPFD_se_umol_m2_s"]
    assert (se >= 0).all() and (se > 0).any()
    assert (result.budget["absorbed_scattered_se_umol_s-1"] > 0).all()


def test_curves_run_gives_the_curves_frame(tmp_path):
    keys = small_keys(hour=12, outputs=dict(curves=str(tmp_path / "curves.txt")))
    del keys["hours"]
    result = canopyps.run(**keys)
    assert list(result.curves.columns) == ["PPFD", "A_100CO2", "A_370CO2", "A_550CO2"]
    assert len(result.curves) == 50
    result.write_table(tmp_path / "again.txt")
    assert (tmp_path / "again.txt").read_bytes() == (tmp_path / "curves.txt").read_bytes()
    with pytest.raises(ValueError, match="leaf-curves run has no facets"):
        result.facets


def test_runs_in_threads_release_the_interpreter_and_agree():
    keys = small_keys(hours=dict(start=6, end=18, interval=1), tracing=dict(nd_cm=0.3))
    alone = canopyps.run(**keys).facets
    results, spans = [], []

    def work():
        start = time.perf_counter()
        results.append(canopyps.run(**keys).facets)
        spans.append(time.perf_counter() - start)

    workers = [threading.Thread(target=work) for _ in range(2)]
    ticks = []
    for w in workers:
        w.start()
    while any(w.is_alive() for w in workers):
        ticks.append(time.perf_counter())
        time.sleep(0.001)
    for w in workers:
        w.join()
    for frame in results:
        pd.testing.assert_frame_equal(frame, alone)
    # Holding the interpreter's lock while tracing would stall this thread
    # for a whole run.
    longest_stall = max(np.diff(ticks)) if len(ticks) > 1 else max(spans)
    assert longest_stall < 0.5 * min(spans), (longest_stall, spans)


def test_read_table_refuses_other_files(tmp_path):
    (tmp_path / "x.txt").write_text("a\tb\n1\t2\n")
    with pytest.raises(ValueError, match="not a canopyps facet table"):
        canopyps.read_table(tmp_path / "x.txt")


def test_the_example_script_draws_the_daily_course(tmp_path):
    script = SOURCE / "examples" / "python" / "daily_course.py"
    picture = tmp_path / "day.png"
    done = subprocess.run([sys.executable, str(script), str(picture)], capture_output=True, text=True,
                          env=dict(os.environ, MPLBACKEND="Agg"))
    assert done.returncode == 0, done.stderr
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"


# The leaf commands from Python: curves as a frame, and a fit of points the
# model made back to the parameters that made them.

def _leaf_parameters(tmp_path, vcmax=85.0, jmax=160.0, rd=1.1):
    path = tmp_path / "leaf.txt"
    path.write_text(f"Tair 25\nCa 400\nOa 210\nRH 65\nKmc0 404.9\nKmo0 278.4\nGstar 42.75\nTheta 0.7\n"
                    f"VcmaxList {vcmax}\nJmaxList {jmax}\nRd0 {rd}\ng0 20\ng1 11.35\n")
    return path


def test_curves_and_fit_aci_recover_the_leaf(tmp_path):
    truth = _leaf_parameters(tmp_path)
    frame = canopyps.curves(truth, sweep="Ci", points=12, thermal=True, Tleaf=27)
    assert list(frame["sweep"].unique()) == ["Ci_umol_mol"]
    assert len(frame) == 12
    data = frame.rename(columns={"A_umol_m2_s": "Photo", "Ci_umol_mol": "Ci", "PPFD_umol_m2_s": "Qin",
                                 "Tleaf_C": "Tleaf"})[["Photo", "Ci", "Qin", "Tleaf"]]
    start = tmp_path / "start"
    start.mkdir()
    fit = canopyps.fit_aci(data, _leaf_parameters(start, 60, 120, 1), thermal=True)
    assert abs(fit.values["Vcmax0"] - 85) < 1e-3
    assert abs(fit.values["Jmax0"] - 160) < 1e-3
    assert abs(fit.values["Rd0"] - 1.1) < 1e-4
    assert set(fit.errors) == {"Vcmax0", "Jmax0", "Rd0"}
    assert list(fit.correlation.index) == ["Vcmax0", "Jmax0", "Rd0"]
    assert len(fit.points) == 12 and len(fit.curve) > 0
    assert "VcmaxList 85" in fit.parameter_text


def test_a_fit_of_too_few_points_raises_with_the_command_lines_message(tmp_path):
    frame = pd.DataFrame({"A": [1.0, 5.0, 9.0], "Ci": [100.0, 200.0, 300.0], "Qin": [1500.0] * 3})
    with pytest.raises(canopyps.RunError, match="3 points, but the aci fit of Vcmax0, Jmax0 and Rd0 needs at least 4"):
        canopyps.fit_aci(frame, _leaf_parameters(tmp_path))


@pytest.mark.skipif(not canopyps._canopyps.HAVE_WEB_PAGE, reason="built without node and npm: no web page")
def test_outputs_web_is_the_command_lines_page_with_the_light_by_kind(tmp_path):
    """The page Python makes holds the run's own light by kind, the same page
    the command line makes from its long table."""
    pages = {}
    for maker in ("python", "cli"):
        folder = tmp_path / maker
        folder.mkdir()
        outputs = dict(table="day.txt", web="day.html")
        if maker == "cli":
            outputs["long"] = "day_long.csv"
        run_file = folder / "day.toml"
        run_file.write_text(toml_text(small_keys(outputs=outputs)))
        if maker == "python":
            canopyps.run_file(run_file)
        else:
            done = run_command_line(run_file)
            assert done.returncode == 0, done.stderr
        pages[maker] = (folder / "day.html").read_bytes()
    assert b'"key":"direct"' in pages["python"]
    assert pages["python"] == pages["cli"]


def test_outputs_web_needs_the_table():
    with pytest.raises(canopyps.RunError, match="outputs.web.*is made from the facet table: name outputs.table too"):
        canopyps.run(**small_keys(outputs=dict(web="day.html")))


def test_write_table_refuses_the_runs_inputs_however_named(tmp_path):
    # The canopy (also through a link), the parameter file and the run file:
    # each is refused and left as it was.
    for name in ("canopy.txt", "parameters.txt"):
        (tmp_path / name).write_bytes((SMALL / name).read_bytes())
    (tmp_path / "link.txt").symlink_to(tmp_path / "canopy.txt")
    keys = small_keys(hours=dict(start=12, end=12, interval=1),
                      canopy=dict(file=str(tmp_path / "canopy.txt"), layout=2),
                      leaf=dict(parameter_file=str(tmp_path / "parameters.txt")))
    run_file = tmp_path / "run.toml"
    run_file.write_text(toml_text(keys))
    result = canopyps.run_file(run_file)
    before = {p.name: p.read_bytes() for p in tmp_path.iterdir()}
    for target in ("canopy.txt", "link.txt", "parameters.txt", "run.toml"):
        with pytest.raises(canopyps.RunError, match="an output must not replace an input"):
            result.write_table(tmp_path / target)
    assert {p.name: p.read_bytes() for p in tmp_path.iterdir()} == before


def test_threads_beyond_four_a_core_are_capped_with_a_note():
    cores = os.cpu_count() or 1
    result = canopyps.run(**small_keys(hours=dict(start=12, end=12, interval=1),
                                       tracing=dict(random="stream", seed=3, threads=4096)))
    capped = [n for n in result.notices if n.subject == "--threads"]
    assert len(capped) == 1 and capped[0].kind == "note"
    assert capped[0].text == f"4096 tracing threads asked, {4 * cores} used: four for each of the machine's cores"


def test_ctrl_c_during_a_run_raises_keyboard_interrupt_and_writes_nothing(tmp_path):
    # Thirteen hours at a fine lattice: many seconds of tracing, ended by
    # the SIGINT a timer sends a moment after the run began.
    keys = small_keys(hours=dict(start=6, end=18, interval=1), tracing=dict(nd_cm=0.1),
                      outputs=dict(table="table.txt", totals="totals.csv"))
    run_file = tmp_path / "run.toml"
    run_file.write_text(toml_text(keys))
    import signal
    timer = threading.Timer(0.3, lambda: os.kill(os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            canopyps.run_file(run_file)
    finally:
        timer.cancel()
    assert sorted(p.name for p in tmp_path.iterdir()) == ["run.toml"]
    # The module goes on: the next run is whole.
    assert canopyps.run(**small_keys(hours=dict(start=12, end=12, interval=1))).facets is not None


def test_a_nul_in_a_path_is_refused_not_cut_short(tmp_path):
    (tmp_path / "run.toml").write_text(toml_text(small_keys()))
    with pytest.raises(ValueError, match="NUL"):
        canopyps.run_file(str(tmp_path / "run.toml") + "\0.bak")
    result = canopyps.run(**small_keys(hours=dict(start=12, end=12, interval=1)))
    with pytest.raises(ValueError, match="NUL"):
        result.write_table(str(tmp_path / "table.txt") + "\0x")
    assert sorted(p.name for p in tmp_path.iterdir()) == ["run.toml"]


def test_a_key_given_both_dotted_and_nested_is_refused():
    keys = small_keys()
    keys["tracing.nd_cm"] = 2
    with pytest.raises(ValueError, match="tracing.nd_cm is given twice"):
        canopyps.run(**keys)


def test_the_near_infrared_band_adds_its_columns_and_budget_and_keeps_the_par(tmp_path):
    tracing = {"random": "stream", "seed": 3}
    plain = canopyps.run(**small_keys(tracing=tracing))
    band = canopyps.run(**small_keys(tracing=dict(tracing, bands="par,nir")))
    assert plain.nir_budget is None
    f, g = plain.facets, band.facets
    assert list(g.columns) == canopyps.FACET_COLUMNS + canopyps.NIR_COLUMNS
    # The PAR and its PPFD are the same, bit for bit; the leaves' temperatures are not.
    for column in canopyps.LIGHT_COLUMNS + ["PPFD_umol_m2_s"]:
        assert np.array_equal(f[column].to_numpy(), g[column].to_numpy()), column
    assert not np.array_equal(f["Tleaf_C"].to_numpy(), g["Tleaf_C"].to_numpy())
    b = band.nir_budget
    incident = b["direct_in_W"] + b["diffuse_in_W"]
    assert (b["unaccounted_W"].abs() <= 1e-9 * incident).all()
    assert "absorbed_NIR_W_m2" in band.totals.columns
    assert "absorbed_NIR_MJ_m2_d" in band.daily.columns
