// The compiled half of the Python package canopyps: a run file (or its text)
// run through the model with the interpreter's lock released, and the run's
// results handed over as numpy arrays and as the command line's own tables.
// The frames, the warnings and the exceptions are made in canopyps/__init__.py.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/aggregates/GroupTables.h"
#include "app/aggregates/LeafGroups.h"
#include "app/aggregates/ProfileTable.h"
#include "app/run/RunPipeline.h"
#include "app/tables/BudgetWriter.h"
#include "app/front/EmbeddedRun.h"
#include "app/tables/LongTable.h"
#include "app/tables/NirTables.h"
#include "app/outputs/OutputFile.h"
#include "app/run/RunPlan.h"
#include "app/settings/RunFailure.h"
#include "app/tables/ResultWriter.h"
#include "app/tables/TotalsTable.h"
#include "viewer/front/WebCommand.h"
#include "viewer/tables/LongTableFile.h"
#include "viewer/web/PageShell.h"
#include "formats/outputs/OutputRule.h"

namespace py = pybind11;

namespace {

using RunPointer = std::shared_ptr<EmbeddedRun>;

template <typename Value>
py::array_t<Value> arrayOf(const std::vector<Value>& values) {
  py::array_t<Value> array(static_cast<py::ssize_t>(values.size()));
  Value* data = array.mutable_data();
  for (std::size_t k = 0; k < values.size(); ++k) data[k] = values[k];
  return array;
}

// The near-infrared band's columns of the long table, in its order.
void addNirColumns(const EmbeddedRun& run, py::dict& columns) {
  const FacetResults& nir = run.outcome.nir;
  const std::vector<double>* light[6] = {&nir.directFront, &nir.directBack, &nir.diffuseFront,
                                         &nir.diffuseBack, &nir.scatteredFront, &nir.scatteredBack};
  std::vector<double> values[kNirLongTableColumnCount];
  for (std::size_t f : run.outcome.table.facets) {
    for (std::size_t i = 0; i < nir.hours(); ++i) {
      const std::size_t k = nir.at(f, i);
      for (int q = 0; q < 6; ++q) values[q].push_back((*light[q])[k]);
      values[6].push_back(nir.tablePPFD(k, run.outcome.facets[f].area));
    }
  }
  for (int q = 0; q < kNirLongTableColumnCount; ++q) columns[kNirLongTableColumns[q]] = arrayOf(values[q]);
}

// One entry per facet of the table and simulated hour, facet by facet as the
// long table: the columns of the long table, unrounded (and the
// near-infrared's after them, when the run traced it).
py::dict facetColumns(const EmbeddedRun& run) {
  const std::vector<Triangle>& facets = run.outcome.facets;
  const FacetResults& r = run.outcome.results;
  std::vector<long long> facet, leaf;
  std::vector<int> rbcLim;
  std::vector<double> hour, area, ppfd, isat, tleaf, gs, ci, a, e, tair, ppfdError;
  const std::vector<double>* light[6] = {&r.directFront, &r.directBack, &r.diffuseFront,
                                         &r.diffuseBack, &r.scatteredFront, &r.scatteredBack};
  std::vector<double> absorbed[6];
  for (std::size_t f : run.outcome.table.facets) {
    const Triangle& t = facets[f];
    for (std::size_t i = 0; i < r.hours(); ++i) {
      const std::size_t k = r.at(f, i);
      facet.push_back(static_cast<long long>(f + 1));
      leaf.push_back(t.leafID);
      hour.push_back(run.settings.startHour + static_cast<double>(i) * run.settings.intervalHour);
      area.push_back(t.area);
      for (int q = 0; q < 6; ++q) absorbed[q].push_back((*light[q])[k]);
      ppfd.push_back(r.tablePPFD(k, t.area));
      isat.push_back(r.Isat[k]);
      rbcLim.push_back(r.RbcLim[k]);
      tleaf.push_back(r.Tleaf[k]);
      gs.push_back(r.gs[k]);
      ci.push_back(r.Ci[k]);
      a.push_back(r.A[k]);
      e.push_back(r.E[k]);
      tair.push_back(r.airTemperature[i]);
      if (run.outcome.repeated) ppfdError.push_back(run.outcome.ppfdError[f * r.hours() + i]);
    }
  }
  // Named and ordered as the long table's columns, the PPFD's standard
  // error of a run of repeats right after the PPFD.
  const char* const* name = kLongTableColumns;
  py::dict columns;
  columns[*name++] = arrayOf(facet);
  columns[*name++] = arrayOf(leaf);
  columns[*name++] = arrayOf(hour);
  columns[*name++] = arrayOf(area);
  for (const std::vector<double>& light : absorbed) columns[*name++] = arrayOf(light);
  columns[*name++] = arrayOf(ppfd);
  if (run.outcome.repeated) columns["PPFD_se_umol_m2_s"] = arrayOf(ppfdError);
  columns[*name++] = arrayOf(isat);
  columns[*name++] = arrayOf(rbcLim);
  columns[*name++] = arrayOf(tleaf);
  columns[*name++] = arrayOf(gs);
  columns[*name++] = arrayOf(ci);
  columns[*name++] = arrayOf(a);
  columns[*name++] = arrayOf(e);
  columns[*name++] = arrayOf(tair);
  if (run.outcome.nirBand) addNirColumns(run, columns);
  return columns;
}

// Every facet of the canopy: vertices (n, 3, 3) and normals (n, 3) in cm,
// and its attributes; `in_table` marks the facets the table holds.
py::dict geometryArrays(const EmbeddedRun& run) {
  const std::vector<Triangle>& facets = run.outcome.facets;
  const py::ssize_t n = static_cast<py::ssize_t>(facets.size());
  py::array_t<double> vertices({n, py::ssize_t(3), py::ssize_t(3)});
  py::array_t<double> normals({n, py::ssize_t(3)});
  auto v = vertices.mutable_unchecked<3>();
  auto normal = normals.mutable_unchecked<2>();
  std::vector<long long> facet, leaf;
  std::vector<double> area, depth, kr, kt, npArea;
  py::array_t<bool> inTable(n);
  for (py::ssize_t f = 0; f < n; ++f) {
    const Triangle& t = facets[static_cast<std::size_t>(f)];
    const Point3D* corners[3] = {&t.vertex1, &t.vertex2, &t.vertex3};
    for (py::ssize_t c = 0; c < 3; ++c) {
      v(f, c, 0) = corners[c]->x;
      v(f, c, 1) = corners[c]->y;
      v(f, c, 2) = corners[c]->z;
    }
    normal(f, 0) = t.normal.x;
    normal(f, 1) = t.normal.y;
    normal(f, 2) = t.normal.z;
    facet.push_back(f + 1);
    leaf.push_back(t.leafID);
    area.push_back(t.area);
    depth.push_back(t.depth);
    kr.push_back(t.Kr);
    kt.push_back(t.Kt);
    npArea.push_back(t.NpArea);
    inTable.mutable_data()[f] = false;
  }
  py::dict arrays;
  arrays["facet"] = arrayOf(facet);
  arrays["vertices"] = vertices;
  arrays["normals"] = normals;
  arrays["leaf"] = arrayOf(leaf);
  arrays["area"] = arrayOf(area);
  arrays["depth"] = arrayOf(depth);
  arrays["reflectance"] = arrayOf(kr);
  arrays["transmittance"] = arrayOf(kt);
  arrays["NpArea"] = arrayOf(npArea);
  for (std::size_t f : run.outcome.table.facets) inTable.mutable_data()[f] = true;
  arrays["in_table"] = inTable;
  return arrays;
}

// The curves mode's three curves: PPFD and A at each CO2.
py::dict curveColumns(const EmbeddedRun& run) {
  std::vector<double> ppfd;
  for (int j = 0; j < 50; ++j) ppfd.push_back(curvesPPFD(j));
  // Named as the curves table's header names its columns.
  std::istringstream header(curvesHeader(kCurvesCO2));
  std::string name;
  std::getline(header, name, '\t');
  py::dict columns;
  columns[name.c_str()] = arrayOf(ppfd);
  const std::vector<double>& values = run.outcome.curves;
  for (int c = 0; std::getline(header, name, '\t'); ++c) {
    columns[name.c_str()] =
        arrayOf(std::vector<double>(values.begin() + 50 * c, values.begin() + 50 * (c + 1)));
  }
  return columns;
}

std::string budgetText(const EmbeddedRun& run) {
  std::ostringstream out;
  writeBudgetTable(out, run.outcome.budget, run.outcome.table, run.outcome.repeated ? &run.outcome.budgetError : nullptr);
  return out.str();
}

// The near-infrared's light budget, as the band's budget table; empty
// without the band.
std::string nirBudgetText(const EmbeddedRun& run) {
  if (!run.outcome.nirBand) return "";
  std::ostringstream out;
  writeBudgetTable(out, run.outcome.nirBudget, run.outcome.table, nullptr, true);
  return out.str();
}

std::string hourlyTotalsText(const EmbeddedRun& run) {
  const RunOutcome& o = run.outcome;
  const NirTotals nir = o.nirBand ? nirTotals(o.nir, o.table) : NirTotals();
  std::ostringstream out;
  writeHourlyTotalsCsv(out, hourlyTotals(o.facets, o.results, o.table), o.nirBand ? &nir : nullptr);
  return out.str();
}

std::string dailyTotalsText(const EmbeddedRun& run) {
  const RunOutcome& o = run.outcome;
  const std::vector<HourlyTotals> hourly = hourlyTotals(o.facets, o.results, o.table);
  const NirTotals nir = o.nirBand ? nirTotals(o.nir, o.table) : NirTotals();
  std::ostringstream out;
  writeDailyTotalsCsv(out, run.settings.d, hourly, dailyTotals(hourly), o.nirBand ? &nir : nullptr);
  return out.str();
}

// The leaves (or the plants) per hour, or for the day, as --leaves and
// --plants write them.
std::string groupsText(const EmbeddedRun& run, bool leaves, bool daily) {
  const RunOutcome& o = run.outcome;
  const std::vector<LeafGroup> groups =
      leaves ? leafGroups(o.facets, o.results, o.table) : plantGroups(o.facets, o.results, o.table);
  std::ostringstream out;
  if (daily) {
    writeDailyGroupsCsv(out, run.settings.d, groups, o.table, leaves);
  } else {
    writeHourlyGroupsCsv(out, groups, o.table, leaves);
  }
  return out.str();
}

// The profiles as --profile writes them, cut by the run's profile keys.
std::string profileText(const EmbeddedRun& run) {
  const RunOutcome& o = run.outcome;
  std::ostringstream out;
  writeProfileCsv(out, profileLayers(o.facets, o.results, o.table, profileCut(run.settings)), o.table);
  return out.str();
}

// The table the command line writes for this run (the facet table, or the
// curves table), replaced whole or not at all. Returns the failure's
// message, empty on success.
std::string writeTable(const EmbeddedRun& run, const std::string& path) {
  // The one output rule of every program: the run's inputs (its run file
  // among them) are never replaced, however the path names them.
  for (const RunPath& input : runPlan(run.settings).inputs) {
    if (formats::sameFile(formats::fileIdentity(path), formats::fileIdentity(input.path))) {
      return cannotOpenMessage("result", path, "it is " + input.name + " '" + input.path +
                                                   "': an output must not replace an input");
    }
  }
  OutputFile file(path);
  if (!file.is_open()) return cannotOpenMessage("result", path, file.reason());
  if (run.settings.useLeafCurves == 1) {
    writeCurvesText(file.stream(), run.outcome.curves, kCurvesCO2);
  } else {
    writeFacetTable(file.stream(), run.outcome.facets, run.outcome.results, run.outcome.table);
  }
  if (!file.commit()) return "could not write result file '" + path + "': " + file.reason();
  return std::string();
}

// outputs.web: the page of the run's table, made by the viewer in this
// process (an installed package has no canopyps-view beside it), with the
// light by kind the run holds, so that no long table need be written for it.
void makeWebPage(EmbeddedRun& run) {
  if (run.failed || run.web.empty()) return;
  const FacetResults& r = run.outcome.results;
  viewer::FacetLight light;
  for (std::size_t f : run.outcome.table.facets) {
    light.canopyNumbers.push_back(static_cast<int>(f + 1));
    for (std::size_t i = 0; i < r.hours(); ++i) {
      const std::size_t k = r.at(f, i);
      light.light.push_back({r.directFront[k], r.directBack[k], r.diffuseFront[k], r.diffuseBack[k],
                             r.scatteredFront[k], r.scatteredBack[k]});
    }
  }
  std::ostringstream err;
  const int status = viewer::writeWebPage(run.settings.out, run.web, &light, err);
  if (status == 0) return;
  // The viewer's reason is its last line, "canopyps-view: ...".
  std::string reason = err.str();
  while (!reason.empty() && reason.back() == '\n') reason.pop_back();
  reason = reason.substr(reason.rfind('\n') + 1);
  const std::string prefix = "canopyps-view: ";
  if (reason.compare(0, prefix.size(), prefix) == 0) reason = reason.substr(prefix.size());
  run.failed = true;
  run.status = status;
  run.message = "outputs.web: " + reason;
}

// Ends a run at its next hour, lattice row or stage once `stop` is set.
class StopHooks : public RunHooks {
 public:
  explicit StopHooks(const std::atomic<bool>& stop) : stop_(stop) {}
  void stageEnded(RunStage) override { check(); }
  void hourStarted(int, int) override { check(); }
  void hourShare(double) override { check(); }
  void hourTraced(int, long, std::uint64_t) override { check(); }
  void outputsDue() override { check(); }

 private:
  void check() const {
    if (stop_.load(std::memory_order_relaxed)) throw RunFailure(kExitBadFile, "interrupted");
  }
  const std::atomic<bool>& stop_;
};

// The model runs without the interpreter's lock, on a thread of its own:
// other Python threads go on while it traces, and this one looks for
// Ctrl-C (a KeyboardInterrupt, or any exception a signal handler raises)
// ten times a second. A signal stops the run at its next lattice row, hour
// or stage, before it writes anything, and raises the handler's exception.
template <typename Run>
RunPointer runInterruptibly(const Run& run) {
  std::atomic<bool> stop{false};
  StopHooks hooks(stop);
  std::unique_ptr<py::error_already_set> interrupt;
  RunPointer result;
  {
    py::gil_scoped_release unlocked;
    std::future<EmbeddedRun> running;
    try {
      running = std::async(std::launch::async, [&] { return run(&hooks); });
    } catch (const std::system_error&) {
      return std::make_shared<EmbeddedRun>(run(nullptr));  // no thread to spare: the run as it is
    }
    while (running.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
      if (interrupt) continue;
      py::gil_scoped_acquire locked;
      if (PyErr_CheckSignals() != 0) {
        interrupt = std::make_unique<py::error_already_set>();
        stop.store(true, std::memory_order_relaxed);
      }
    }
    result = std::make_shared<EmbeddedRun>(running.get());
  }
  if (interrupt) throw *interrupt;
  return result;
}

RunPointer runFile(const std::string& path) {
  RunPointer run = runInterruptibly([&](RunHooks* hooks) { return runEmbeddedFile(path, hooks); });
  makeWebPage(*run);
  return run;
}

// Each notice as (kind, subject, text), kind "warning" or "note".
py::list noticeTuples(const EmbeddedRun& r) {
  py::list notices;
  for (const Notice& n : r.notices) {
    notices.append(py::make_tuple(n.kind == Notice::Kind::Warning ? "warning" : "note", n.subject, n.text));
  }
  return notices;
}

RunPointer runText(const std::string& text, const std::string& name) {
  RunPointer run = runInterruptibly([&](RunHooks* hooks) { return runEmbeddedText(text, name, hooks); });
  makeWebPage(*run);
  return run;
}

// canopyps curves and canopyps fit from their words: a dict of what they
// made, or of the failure.
py::dict leafDict(const EmbeddedLeaf& r) {
  py::dict d;
  d["failed"] = r.failed;
  d["status"] = r.status;
  d["message"] = r.message;
  py::list notices;
  for (const Notice& n : r.notices) {
    notices.append(py::make_tuple(n.kind == Notice::Kind::Warning ? "warning" : "note", n.subject, n.text));
  }
  d["notices"] = notices;
  d["table"] = r.table;
  d["report"] = r.report;
  d["points"] = r.points;
  d["parameter_text"] = r.parameterText;
  py::list parameters;
  for (const FittedParameter& p : r.fit.parameters) {
    parameters.append(py::make_tuple(p.name, p.value, p.error, p.fitted));
  }
  d["parameters"] = parameters;
  d["correlation"] = r.fit.correlation;
  d["rmse"] = r.fit.rmse;
  return d;
}

py::dict leafCurves(const std::vector<std::string>& words) {
  EmbeddedLeaf r;
  {
    py::gil_scoped_release unlocked;
    r = runEmbeddedCurves(words);
  }
  return leafDict(r);
}

py::dict leafFit(const std::vector<std::string>& words) {
  EmbeddedLeaf r;
  {
    py::gil_scoped_release unlocked;
    r = runEmbeddedFit(words);
  }
  return leafDict(r);
}

}  // namespace

PYBIND11_MODULE(_canopyps, m) {
  m.doc() = "The compiled model of canopyps; use the package canopyps, which wraps it.";
  py::class_<EmbeddedRun, RunPointer>(m, "Run")
      .def_readonly("failed", &EmbeddedRun::failed)
      .def_readonly("status", &EmbeddedRun::status)
      .def_readonly("message", &EmbeddedRun::message)
      .def_readonly("console", &EmbeddedRun::console)
      .def_property_readonly("notices", &noticeTuples)
      .def_property_readonly("curves_mode", [](const EmbeddedRun& r) { return r.settings.useLeafCurves == 1; })
      .def_property_readonly("repeated", [](const EmbeddedRun& r) { return r.outcome.repeated; })
      .def_property_readonly("command", [](const EmbeddedRun& r) { return r.settings.commandLine; })
      .def("facet_columns", &facetColumns)
      .def("geometry", &geometryArrays)
      .def("curve_columns", &curveColumns)
      .def("budget_text", &budgetText)
      .def("nir_budget_text", &nirBudgetText)
      .def("hourly_totals_text", &hourlyTotalsText)
      .def("daily_totals_text", &dailyTotalsText)
      .def("groups_text", &groupsText, py::arg("leaves"), py::arg("daily"))
      .def("profile_text", &profileText)
      .def("write_table", &writeTable, py::arg("path"));
  py::list longColumns;
  for (const char* column : kLongTableColumns) longColumns.append(column);
  m.attr("LONG_TABLE_COLUMNS") = longColumns;
  py::list nirColumns;
  for (const char* column : kNirLongTableColumns) nirColumns.append(column);
  m.attr("NIR_LONG_TABLE_COLUMNS") = nirColumns;
  // Whether outputs.web can be made: false when node and npm were missing at build time.
  m.attr("HAVE_WEB_PAGE") = viewer::havePageShell();
  m.def("run_file", &runFile, py::arg("path"));
  m.def("run_text", &runText, py::arg("text"), py::arg("name"));
  m.def("leaf_curves", &leafCurves, py::arg("words"));
  m.def("leaf_fit", &leafFit, py::arg("words"));
}
