/*
 * Chooses what to run from the first word and passes the remaining words to that subcommand, whose
 * exit status is returned unchanged. Both output streams are wrapped before anything is printed,
 * so the subcommands' text is escaped as well.
 */
#include "import/front/ImportProgram.h"

#include "import/common/ImportError.h"
#include "import/common/VisibleStream.h"
#include "import/mesh/MeshCommand.h"
#include "import/plot/PlotCommand.h"
#include "import/weather/WeatherCommand.h"

namespace canopyimport {

std::string importUsage() {
  return R"(canopyps-import: brings your own plants and weather into canopyps's input files

Usage:
  canopyps-import mesh IN -o CANOPY [options]   a plant mesh (OBJ, PLY, STL, glTF, ...) as a
                                                canopy model file (layout 2 or 4, cm)
  canopyps-import plot PLANT ... -o CANOPY ...  plants set out in rows, as one repeating tile
                                                of a canopy
  canopyps-import weather ...                   weather records as a weather data file
  canopyps-import COMMAND --help                the options of a command
  canopyps-import --help                        this text
  canopyps-import --version                     the program's version

Exit status: 0 done, 1 command line refused, 2 a file could not be read or written.
)";
}

int runImportProgram(const std::vector<std::string>& args, std::ostream& rawOut, std::ostream& rawErr) {
  // Every message and printed line with control characters escaped, as the
  // model shows its own.
  VisibleStream out(rawOut), err(rawErr);
  // Only the first word counts here: "mesh --help" goes on to the mesh command, which answers with
  // its own help.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    out << importUsage();
    return 0;
  }
  // With further words after it, --version falls through and is refused as an unknown command.
  if (args.size() == 1 && args[0] == "--version") {
    out << "canopyps-import " << CANOPYPS_VERSION << "\n";
    return 0;
  }
  // With no words, begin() + 1 would lie past the end, so an empty range is built instead.
  const std::vector<std::string> rest(args.empty() ? args.end() : args.begin() + 1, args.end());
  if (!args.empty() && args[0] == "mesh") return runMeshImport(rest, out, err);
  if (!args.empty() && args[0] == "plot") return runPlotImport(rest, out, err);
  if (!args.empty() && args[0] == "weather") return runWeatherImport(rest, out, err);
  // The parentheses are needed because << binds tighter than the conditional operator.
  err << "canopyps-import: " << (args.empty() ? "no command given" : "unknown command '" + args[0] + "'")
      << "; expected mesh, plot or weather\nTry 'canopyps-import --help'.\n";
  return kExitUsage;
}

}  // namespace canopyimport
