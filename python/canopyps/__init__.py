"""canopyps from Python: run the canopy photosynthesis model and read its
results as pandas frames and numpy arrays.

    import canopyps
    result = canopyps.run_file("noon.toml")        # a run file, the keys of `canopyps run`
    result.facets                                   # one row per facet and hour
    result.totals                                   # the canopy per hour

A run takes the keys of a run file (docs/run-file.md), from a file or as
keyword arguments; the results stay in memory, and the outputs the keys name
(outputs.table, outputs.budget, ...) are written as the command line writes
them. A refused or failed run raises RunError with the command line's
message; the run's warnings come as RunWarning through Python's warnings.
"""

import collections
import io
import math
import os
import re
import warnings
from dataclasses import dataclass

import numpy as np
import pandas as pd

from . import _canopyps

__all__ = ["run", "run_file", "read_table", "curves", "fit_aci", "fit_light", "fit_stomata", "Fit", "Result",
           "Geometry", "Notice", "RunError", "RunWarning"]

# The columns of Result.facets and read_table, as the long table names them:
# facet, leaf, hour and area, the absorbed light by kind and face, then the
# PPFD and the six leaf results, then the transpiration and the air
# temperature the leaf model ran the hour with.
FACET_COLUMNS = list(_canopyps.LONG_TABLE_COLUMNS)
LIGHT_COLUMNS = FACET_COLUMNS[4:10]
LEAF_COLUMNS = FACET_COLUMNS[10:17]
WATER_COLUMNS = FACET_COLUMNS[17:]
# With tracing.bands = "par,nir": the absorbed near-infrared by kind and face
# (W) and per leaf area (W m-2), after the columns above.
NIR_COLUMNS = list(_canopyps.NIR_LONG_TABLE_COLUMNS)

# The wide table's own names: 17 per facet, then seven per hour.
_TABLE_FIXED = ["x1", "y1", "z1", "x2", "y2", "z2", "x3", "y3", "z3",
                "leafID", "leafL", "pos", "SPAD", "Kt", "Kr", "NpArea", "facetS"]
_TABLE_HOURLY = ["PPFD", "Isat", "RbcLim", "Tleaf", "gs", "Ci", "A"]


class RunError(RuntimeError):
    """A run that was refused or failed. The message is the command line's;
    `status` is the exit status the command line gives (1: refused; 2: an
    input or output file, or results the model left undefined)."""

    def __init__(self, message, status):
        super().__init__(message)
        self.status = status


class RunWarning(UserWarning):
    """A warning of a run: results that may not be trusted as they stand
    (a coarse lattice, facets outside the box, failed leaf-model checks).
    `subject` is what it is about ("canopy.txt:12", a file; "" for the run
    as a whole), `text` what it says; str() of it is "subject: text" as the
    command line prints it."""

    def __init__(self, subject, text):
        super().__init__(f"{subject}: {text}" if subject else text)
        self.subject = subject
        self.text = text


class Notice(collections.namedtuple("Notice", ["kind", "subject", "text"])):
    """One thing a run told: kind "warning" or "note", what it is about
    (a file and line, a file; "" for the run as a whole) and its text."""


@dataclass(frozen=True)
class Geometry:
    """Every facet of the canopy, in file order (cm, cm2).

    facet: 1-based position, as Result.facets names it; vertices (n, 3, 3);
    normals (n, 3), unit; leaf: leaf number (0 and below: no leaf);
    in_table: whether the facet lies inside the box in x and y and so in
    the result table."""

    facet: np.ndarray
    vertices: np.ndarray
    normals: np.ndarray
    leaf: np.ndarray
    area: np.ndarray
    depth: np.ndarray
    reflectance: np.ndarray
    transmittance: np.ndarray
    NpArea: np.ndarray
    in_table: np.ndarray


class Result:
    """What a run computed, kept in memory."""

    def __init__(self, core):
        self._core = core
        self._cache = {}

    def _once(self, name, make):
        if name not in self._cache:
            self._cache[name] = make()
        return self._cache[name]

    @property
    def facets(self):
        """One row per facet of the result table and simulated hour, facet by
        facet (canopy order): FACET_COLUMNS, unrounded; PPFD_se_umol_m2_s too
        with tracing.repeats 2 or more."""
        self._require_facet_run("facets")
        return self._once("facets", lambda: pd.DataFrame(self._core.facet_columns()))

    @property
    def budget(self):
        """The light budget, one row per hour, as the budget table
        (outputs.budget) gives it."""
        self._require_facet_run("budget")
        return self._once("budget", lambda: _frame(self._core.budget_text(), sep="\t"))

    @property
    def nir_budget(self):
        """The near-infrared's light budget (W and W m-2), one row per hour,
        with tracing.bands = "par,nir"; None without the band."""
        self._require_facet_run("nir_budget")
        text = self._core.nir_budget_text()
        return self._once("nir_budget", lambda: _frame(text, sep="\t")) if text else None

    @property
    def totals(self):
        """The canopy per hour: absorbed PPFD, net assimilation and
        transpiration per ground area, the leaf area under each limitation,
        the mean leaf temperature, and the sunlit and shaded leaf area with
        the absorbed PPFD and net assimilation of each."""
        self._require_facet_run("totals")
        return self._once("totals", lambda: _frame(self._core.hourly_totals_text()))

    @property
    def daily(self):
        """The day's integrals of the totals (trapezoid rule), one row, with
        the canopy's light- and water-use efficiencies."""
        self._require_facet_run("daily")
        return self._once("daily", lambda: _frame(self._core.daily_totals_text()))

    @property
    def leaves(self):
        """Every leaf of every plant per hour (a leaf is a plant's leaf
        number): leaf area, absorbed photons, net assimilation and
        transpiration of the whole leaf, mean absorbed PPFD and leaf
        temperature, as outputs.leaves gives them."""
        self._require_facet_run("leaves")
        return self._once("leaves", lambda: _frame(self._core.groups_text(True, False)))

    @property
    def leaves_daily(self):
        """Every leaf's day (trapezoid rule), one row per leaf."""
        self._require_facet_run("leaves_daily")
        return self._once("leaves_daily", lambda: _frame(self._core.groups_text(True, True)))

    @property
    def plants(self):
        """Every plant per hour, with the columns of `leaves` (outputs.plants)."""
        self._require_facet_run("plants")
        return self._once("plants", lambda: _frame(self._core.groups_text(False, False)))

    @property
    def plants_daily(self):
        """Every plant's day (trapezoid rule), one row per plant."""
        self._require_facet_run("plants_daily")
        return self._once("plants_daily", lambda: _frame(self._core.groups_text(False, True)))

    @property
    def profile(self):
        """The layers by height (cut "height") and by leaf area index from the
        top (cut "lai") every hour, as outputs.profile gives them; cut by the
        run's profile keys."""
        self._require_facet_run("profile")
        return self._once("profile", lambda: _frame(self._core.profile_text()))

    @property
    def geometry(self):
        """The canopy's facets as numpy arrays (Geometry)."""
        self._require_facet_run("geometry")
        return self._once("geometry", lambda: Geometry(**self._core.geometry()))

    @property
    def curves(self):
        """The leaf response curves of a curves run (outputs.curves): PPFD and
        net assimilation at 100, 370 and 550 umol mol-1 CO2."""
        if not self._core.curves_mode:
            raise ValueError("a facet run has no leaf curves: give outputs.curves to compute them")
        return self._once("curves", lambda: pd.DataFrame(self._core.curve_columns()))

    @property
    def notices(self):
        """Every warning and note of the run, in order, as Notice values."""
        return [Notice(*n) for n in self._core.notices]

    @property
    def console(self):
        """What the command line would have written to standard output."""
        return self._core.console

    @property
    def command(self):
        """The positional command line this run stands for."""
        return self._core.command

    def write_table(self, path):
        """Writes the table the command line writes for this run, byte for
        byte: the facet table (or the curves table of a curves run)."""
        message = self._core.write_table(_path(path))
        if message:
            raise RunError(message, 2)

    def _require_facet_run(self, what):
        if self._core.curves_mode:
            raise ValueError(f"a leaf-curves run has no {what}: see Result.curves")


def run_file(path):
    """Runs the run file at `path` (the keys of `canopyps run`; relative paths
    from its folder) and returns its Result. outputs.table may be left out."""
    return _finish(_canopyps.run_file(_path(path)))


def run(**keys):
    """Runs the run whose keys are given: top-level keys as they are, tables
    as dictionaries or as dotted names, for example

        canopyps.run(day=200, hour=12,
                     box=dict(min_x_cm=0, max_x_cm=40, min_y_cm=0, max_y_cm=40, min_z_cm=0, max_z_cm=59.5),
                     tracing={"nd_cm": 0.5},
                     canopy=dict(file="canopy.txt", layout=2),
                     leaf=dict(parameter_file="parameters.txt", stomata=True))

    Relative paths are taken from the working folder."""
    return _finish(_canopyps.run_text(_toml(keys), "canopyps.run()"))


def read_table(path):
    """Reads a facet table written by the command line (or write_table) into
    the frame Result.facets gives, with the table's rounding. The table
    keeps no facet's position in the canopy: `facet` is the line's number
    among the table's facets, the canopy position whenever every facet lies
    inside the box. The absorbed light by kind and face, the transpiration
    and the air temperature are not in the table: those columns are NaN."""
    path = os.fspath(path)
    with open(path, encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
    names = [name for name in header if name]
    hourly = names[len(_TABLE_FIXED):]
    if names[:len(_TABLE_FIXED)] != _TABLE_FIXED or len(hourly) % len(_TABLE_HOURLY) != 0:
        raise ValueError(f"{path}:1: not a canopyps facet table: its header does not start with "
                         f"{' '.join(_TABLE_FIXED)} and seven names per hour")
    hours = []
    for k in range(0, len(hourly), len(_TABLE_HOURLY)):
        group = hourly[k:k + len(_TABLE_HOURLY)]
        hour = group[0][:-len(_TABLE_HOURLY[0])]
        if any(name != hour + suffix for name, suffix in zip(group, _TABLE_HOURLY)):
            raise ValueError(f"{path}:1: column {len(_TABLE_FIXED) + k + 1}: expected the hour's "
                             f"{', '.join(_TABLE_HOURLY)}, found {', '.join(group)}")
        hours.append(float(hour))
    columns = len(_TABLE_FIXED) + len(hourly)
    try:
        table = pd.read_csv(path, sep="\t", header=None, skiprows=1, usecols=range(columns),
                            float_precision="round_trip")
    except (ValueError, pd.errors.ParserError) as error:
        raise ValueError(f"{path}: {error}") from None
    values = table.to_numpy(dtype=float)
    facets, count = values.shape[0], len(hours)
    per_hour = values[:, len(_TABLE_FIXED):].reshape(facets, count, len(_TABLE_HOURLY))
    frame = {
        "facet": np.repeat(np.arange(1, facets + 1, dtype=np.int64), count),
        "leaf": np.repeat(values[:, _TABLE_FIXED.index("leafID")].astype(np.int64), count),
        "hour": np.tile(np.array(hours), facets),
        "area_cm2": np.repeat(values[:, _TABLE_FIXED.index("facetS")], count),
    }
    for name in LIGHT_COLUMNS:
        frame[name] = np.full(facets * count, math.nan)
    for j, name in enumerate(LEAF_COLUMNS):
        column = per_hour[:, :, j].reshape(-1)
        frame[name] = column.astype(np.int64) if name == "RbcLim" else column
    for name in WATER_COLUMNS:
        frame[name] = np.full(facets * count, math.nan)
    return pd.DataFrame(frame)


def curves(parameters, **options):
    """The response curves of a leaf with the whole leaf model, as
    `canopyps curves` computes them (docs/curves-and-fits.md), one row per
    point. Options are its own, without the dashes:

        canopyps.curves("parameters.txt", sweep="Ci", leaf=[1, 10], thermal=True, Tleaf=28)

    A flag takes True; a list, its values; energy_balance stands for
    --energy-balance."""
    made = _leaf(_canopyps.leaf_curves, ["--parameters", _path(parameters)] + _words(options))
    return _frame(made["table"])


@dataclass(frozen=True)
class Fit:
    """A fit of leaf parameters: the estimates and their standard errors
    (NaN for a parameter held at the parameter file's value), their
    correlation, the points with the fitted values and residuals, the
    fitted model along the data (curve; empty for stomata), the
    residual standard deviation, the report of the command line and the
    parameter file with the fitted values in it."""

    values: dict
    errors: dict
    fitted: dict
    correlation: pd.DataFrame
    points: pd.DataFrame
    curve: pd.DataFrame
    rmse: float
    report: str
    parameter_text: str


def fit_aci(frame, parameters, **options):
    """Fits Vcmax0, Jmax0 and Rd0 to the A-Ci points of a frame (columns by
    their usual names: A or Photo, Ci, Qin or PARi, Tleaf), as
    `canopyps fit aci` does; options as for curves (leaf, thermal, ci_max,
    absorptance, column={"A": "Anet"} ...)."""
    return _fit("aci", frame, parameters, options)


def fit_light(frame, parameters, **options):
    """Fits Jmax0 and Rd0 (and Theta with theta=True) to a light response."""
    return _fit("light", frame, parameters, options)


def fit_stomata(frame, parameters, **options):
    """Fits g0 and g1 to conductances (gsw or Cond in mol m-2 s-1), A, Ca,
    RH and the leaf temperature."""
    return _fit("stomata", frame, parameters, options)


def _fit(kind, frame, parameters, options):
    import tempfile
    columns = options.pop("column", {})
    words = []
    for quantity, name in columns.items():
        words += ["--column", f"{quantity}={name}"]
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "data.csv")
        pd.DataFrame(frame).to_csv(data, index=False, float_format="%.17g")
        made = _leaf(_canopyps.leaf_fit, [kind, data, "--parameters", os.fspath(parameters)] + words + _words(options))
    names = [p[0] for p in made["parameters"]]
    return Fit(values={p[0]: p[1] for p in made["parameters"]},
               errors={p[0]: p[2] for p in made["parameters"]},
               fitted={p[0]: p[3] for p in made["parameters"]},
               correlation=pd.DataFrame(made["correlation"], index=names, columns=names),
               points=_frame(made["points"]),
               curve=_frame(made["table"]) if made["table"].count("\n") > 1 else pd.DataFrame(),
               rmse=made["rmse"], report=made["report"], parameter_text=made["parameter_text"])


def _path(path):
    """The path as text; a NUL in it is refused, since the files of the
    system end a name there and would silently use a shorter one."""
    path = os.fspath(path)
    if "\0" in path:
        raise ValueError(f"a file name holds a NUL character: {path!r}")
    return path


def _words(options):
    words = []
    for name, value in options.items():
        option = "--" + (name if name in ("PPFD", "Ca", "Ci", "Tleaf", "Tair", "RH") else name.replace("_", "-"))
        if value is True:
            words.append(option)
        elif value is False or value is None:
            continue
        elif isinstance(value, (list, tuple)):
            words += [option, ",".join(str(v) for v in value)]
        else:
            words += [option, _path(value) if isinstance(value, os.PathLike) else str(value)]
    return words


def _leaf(call, words):
    made = call(words)
    for kind, subject, text in made["notices"]:
        if kind == "warning":
            warnings.warn(RunWarning(subject, text), stacklevel=4)
    if made["failed"]:
        raise RunError(made["message"], made["status"])
    return made


def _finish(core):
    for kind, subject, text in core.notices:
        if kind == "warning":
            warnings.warn(RunWarning(subject, text), stacklevel=3)
    if core.failed:
        raise RunError(core.message, core.status)
    return Result(core)


def _frame(text, sep=","):
    # The tables print numbers that read back exactly; pandas' own fast
    # parser would not always give the same doubles.
    return pd.read_csv(io.StringIO(text), sep=sep, na_values=["NA"], float_precision="round_trip")


# Keyword arguments as the text of a run file.

_BARE_KEY = re.compile(r"^[A-Za-z0-9_-]+$")


def _toml(keys):
    top, tables = {}, {}

    def put(table, key, value, how):
        # A key given twice (tracing={"nd_cm": ...} and "tracing.nd_cm") is
        # refused: neither may silently win.
        entries = tables.setdefault(table, {})
        if key in entries:
            raise ValueError(f"keyword {table}.{key} is given twice ({how} and once more)")
        entries[key] = value

    for name, value in keys.items():
        table, dot, key = name.partition(".")
        if dot:
            put(table, key, value, f"as '{name}'")
        elif isinstance(value, dict):
            for inner, entry in value.items():
                put(name, inner, entry, f"in {name}=")
        else:
            top[name] = value
    lines = [f"{_key(k)} = {_value(v, k)}" for k, v in top.items()]
    for table, entries in tables.items():
        lines.append(f"[{_key(table)}]")
        lines += [f"{_key(k)} = {_value(v, table + '.' + k)}" for k, v in entries.items()]
    return "\n".join(lines) + "\n"


def _key(name):
    return name if _BARE_KEY.match(name) else _string(name)


def _string(text):
    escaped = "".join(ch if ch >= " " and ch not in '"\\' and ch != "\x7f" else f"\\u{ord(ch):04x}"
                      for ch in text)
    return f'"{escaped}"'


def _value(value, key):
    if isinstance(value, (bool, np.bool_)):
        return "true" if value else "false"
    if isinstance(value, (int, np.integer)):
        return str(int(value))
    if isinstance(value, (float, np.floating)):
        value = float(value)
        if math.isnan(value):
            return "nan"
        if math.isinf(value):
            return "inf" if value > 0 else "-inf"
        return repr(value)
    if isinstance(value, (str, os.PathLike)):
        return _string(os.fspath(value))
    if isinstance(value, (list, tuple)):
        return "[" + ", ".join(_value(v, key) for v in value) + "]"
    if isinstance(value, dict):
        # Days as whole numbers are keys too (canopy.by_day={150: ...}).
        return "{" + ", ".join(f"{_key(str(k))} = {_value(v, key + '.' + str(k))}" for k, v in value.items()) + "}"
    raise TypeError(f"canopyps.run(): key '{key}' is a {type(value).__name__}; it takes a number, a switch "
                    f"(True or False), a text or path, a list or a dict")
