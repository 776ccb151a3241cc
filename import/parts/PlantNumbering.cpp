/*
 * Gives the parts of a mesh their plant numbers, in place. A part starts with the file's plant,
 * and a pattern, when there is one, must then replace it from one of the part's names. The first
 * part for which that fails ends the import with an error that quotes the names tried.
 */
#include "import/parts/PlantNumbering.h"

#include "formats/PlantFile.h"
#include "import/common/ImportError.h"
#include "import/common/TextFields.h"

namespace canopyimport {

namespace {

std::string quotedNames(const MeshPart& part) {
  if (part.names.empty()) return "it has none";
  std::string list;
  for (const std::string& name : part.names) list += (list.empty() ? "'" : ", '") + name + "'";
  return "they are " + list;
}

}  // namespace

void numberPlants(std::vector<MeshPart>& parts, const LeafPattern* plantFrom, int filePlant, const std::string& path) {
  for (MeshPart& part : parts) {
    part.plant = filePlant;
    if (plantFrom == nullptr) continue;
    bool found = false;
    for (const std::string& name : part.names) {
      std::string group;
      if (!plantFrom->firstGroup(name, group)) continue;
      int number = 0;
      // A capture that is no plant number stops the import at once; the part's remaining names are
      // not tried.
      if (!readInteger(group, number) || number < 1 || number > formats::kMaxPlantNumber) {
        throw ImportError(kExitBadInput, path + ": --plant-from took '" + group + "' from the name '" +
                                             name + "', which is not a whole plant number from 1");
      }
      part.plant = number;
      found = true;
      break;
    }
    if (!found) {
      throw ImportError(kExitBadInput, path + ": --plant-from matches none of the names of a part (" +
                                           quotedNames(part) + "): every face must belong to a plant");
    }
  }
}

}  // namespace canopyimport
