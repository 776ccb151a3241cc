/*
 * Settles which plant file a run uses and loads its numbers. A file named in the settings is
 * returned without a look at the disk, so a wrong name fails in readPlantNumbers.
 */
#include "app/run/PlantReader.h"

#include <fstream>
#include <sys/stat.h>

#include "app/settings/RunFailure.h"
#include "formats/PlantFile.h"
#include "inputs/TextInput.h"

std::string plantFileOf(const RunSettings& s) {
  if (!s.plantFile.empty()) return s.plantFile;
  const std::string beside = formats::plantFileBeside(s.Model);
  // Only a file: a folder of that name is no plant file the run should trip on.
  struct stat info;
  return stat(beside.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? beside : std::string();
}

PlantNumbers readPlantNumbers(const std::string& path) {
  std::ifstream file;
  std::string reason;
  if (!openTextFile(path, file, reason)) {
    throw RunFailure(kExitBadFile, "cannot open plant file '" + path + "': " + reason);
  }
  const formats::PlantFileRead read = formats::readPlantFile(file);
  if (read.problemLine != 0) {
    throw RunFailure(kExitBadFile, path + ":" + std::to_string(read.problemLine) + ": " + read.problem);
  }
  return PlantNumbers{path, read.plants};
}
