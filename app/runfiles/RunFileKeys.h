#pragma once
// The keys of a run file, one table: each key's dotted name, the kind of
// value it takes, its unit, its default and the position or option of the
// command line it stands for. The run file's reader refuses any key not
// here, and a value of another kind, with the file, line and key.

#include <string>

enum class RunKeyKind {
  Table,    // a table of the keys named below it
  Integer,  // a whole number
  Real,     // a number, whole or not
  Boolean,  // true or false
  Word,     // a quoted word from a short list
  Path,     // a file or folder name, relative to the run file's folder
  Days,     // a list of days, or a table {from, to, step}
  Files,    // a file name; in a season also a list of them or a table of named ones
  DayFiles, // a table from days to a file name, or to a table of files
};

struct RunFileKey {
  const char* name;  // "box.min_x_cm"
  RunKeyKind kind;
  const char* unit;       // unit or values
  const char* fallback;   // the default, or "required"
  const char* standsFor;  // the position or option ("position 3", "--budget")
  const char* meaning;
};

// The key of this dotted name, or nullptr.
const RunFileKey* runFileKey(const std::string& name);

// The key a misspelt name most likely meant ("box.min_x" gives
// "box.min_x_cm"); empty when none is close.
std::string closestRunFileKey(const std::string& name);

// What a value of this kind is, for messages: "a number", "true or false".
const char* runKeyKindText(RunKeyKind kind);
