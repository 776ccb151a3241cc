/*
 * Loads a parameter file, then judges what it set using the load report.
 */
#include "inputs/ParameterFileRead.h"

ParameterFileRead readParameterFile(const std::string& path, Log& log) {
  ParameterFileRead file;
  file.report = file.parameters.loadReporting(path, log);
  file.findings = rangeFindings(file.parameters, file.report);
  return file;
}
