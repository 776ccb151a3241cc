#pragma once
// What a run tells its user besides its results and its failure: a warning
// (the results may not be what the user meant) or a note (how to read them),
// each about a subject (a file and line, a file, a facet; or none) in one
// line of text. The run collects them as values, so that every front end
// (the console, the Python module) takes them as data; the console prints
// each as "canopyps: warning: SUBJECT: TEXT".

#include <string>

struct Notice {
  enum class Kind { Warning, Note };

  Kind kind = Kind::Warning;
  std::string subject;  // "parameters.txt:12", "canopy.txt", "facet 3"; empty when the run as a whole is meant
  std::string text;

  // "SUBJECT: TEXT", or the text alone when there is no subject.
  std::string message() const { return subject.empty() ? text : subject + ": " + text; }
};
