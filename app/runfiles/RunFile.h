#pragma once
// A run file: everything the 28 positions and the options of a run say,
// under named, typed keys of a TOML file (docs/run-file.md), and a season's
// days and scenarios. Reading one refuses, before any input is read, a key
// it does not know, a value of the wrong kind, a missing required key, a
// value the run cannot support and an input that cannot be read, each in one
// line naming the file, the line and the key (RunFailure, status 1).

#include <string>
#include <vector>

// An input file and the scenario it makes: its name is the file's stem, or
// the key that names it in a table of files.
struct NamedFile {
  std::string name;
  std::string path;  // taken from the run file's folder when relative
};

// A canopy of a season from its first day on (canopy.by_day), with its box
// and plant file; a day runs the canopy of the latest first day at or
// before it.
struct DayCanopy {
  int fromDay = 0;
  std::string file;
  double box[6] = {0, 0, 0, 0, 0, 0};  // min_x max_x min_y max_y min_z max_z, cm
  std::string boxFile;                 // where the box came from; empty: [box]
  std::string plantFile;               // empty: the one beside the canopy, if any
};

// The outputs of one run; empty: not written.
struct RunOutputs {
  std::string table;      // position 11
  std::string curves;     // positions 28 = 1 and 29
  std::string budget;     // --budget
  std::string spread;     // --spread
  std::string longTable;  // --long
  std::string totals;     // --totals
  std::string web;        // the web page that canopyps-view web makes of the table after the run
  std::string leaves;     // --leaves
  std::string plants;     // --plants
  std::string profile;    // --profile
};

struct RunFile {
  std::string path;         // as given
  std::vector<int> days;    // one day for a single run
  bool daysListed = false;  // given by days, so a season

  bool singleHour = false;  // hour: positions 2 and 15 = 0; else [hours]: 15 = 1
  double hour = 0;
  double startHour = 0, endHour = 0, intervalHour = 1;
  double box[6] = {0, 0, 0, 0, 0, 0};  // min_x max_x min_y max_y min_z max_z, cm
  double nd = 0;                       // cm

  std::string canopy;
  int layout = 0;
  double leafTransmittance = 0, leafReflectance = 0;
  std::string plantFile;  // --plant-file; empty: the one beside the canopy, if any
  std::vector<DayCanopy> canopyDays;  // canopy.by_day, by first day; empty: canopy.file on every day

  std::vector<NamedFile> parameterFiles;  // one, or a season's scenarios
  std::vector<NamedFile> weatherFiles;    // none: the climate is computed
  bool weatherListed = false;             // a list or table: its names name the scenarios too
  bool nitrogenProfile = false, knProfile = false, energyBalance = false, thermal = false, stomata = false;
  std::string airTemperature;             // "hourly", "parameter", or empty: the reference's

  bool stream = false;
  bool seedGiven = false;
  unsigned seed = 1;
  int threads = 1;
  int repeats = 1;
  std::string engine;  // "grid" or "bvh"; empty: the run's default
  std::string sky = "uniform";
  double soilReflectance = 0;
  bool nirBand = false;          // tracing.bands = "par,nir"
  double soilNirReflectance = 0.25;

  bool silence = false, progress = false;

  RunOutputs outputs;  // a single run's
  int profileLayers = 10;      // --layers
  double layerThickness = 0;   // --layer-thickness; 0: by profileLayers
  double laiStep = 0.5;        // --lai-step
  bool profileLayersGiven = false, laiStepGiven = false;

  bool season = false;  // a [season] table
  std::string seasonFolder;
  int jobs = 0;  // runs at once; 0: as many as the cores allow
  bool seasonBudget = false, seasonSpread = false, seasonLong = false;
};

// How a run's keys are read when they come from an embedding program (the
// Python module's keyword arguments, turned into TOML) rather than a file.
struct RunFileReading {
  bool lineNumbers = true;    // false: the messages name the run and key only (the text is no user's file)
  bool tableRequired = true;  // false: a run without outputs.table keeps its results in memory
};

// Reads and checks the run file at `path`. Relative paths in it are taken
// from `base` (a folder ending in '/', or empty for the working folder):
// the run file's folder as given, or made absolute for a job list. Throws
// RunFailure: status 2 when the file cannot be read, 1 when it is refused.
RunFile readRunFile(const std::string& path, const std::string& base, const RunFileReading& how = RunFileReading());

// The same from the text of a run file; `name` stands for its file in the
// messages and in RunFile::path.
RunFile readRunFileText(const std::string& text, const std::string& name, const std::string& base,
                        const RunFileReading& how);

// The folder part of a path, '/' included: "" for "run.toml", "a/" for
// "a/run.toml".
std::string folderOf(const std::string& path);
