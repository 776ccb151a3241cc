// Control characters that come from a path, a mesh file's names or a
// weather file's text reach no terminal raw: every message and printed
// line of canopyps-import shows them as escapes (ESC as \x1b, BEL as \x07,
// a carriage return as \r), as the model shows its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/ImportTestSupport.h"
#include "tests/import/WeatherFixtures.h"

namespace {

// Whether the text holds a control byte other than a line break or a tab.
bool holdsRawControl(const std::string& text) {
  // A carriage return counts as raw, as it can move the cursor back over text already printed;
  // line breaks and tabs are ordinary layout.
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up is negative and would pass for one below 0x20, so
    // UTF-8 text would be reported as control characters.
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n' && c != '\t') || u == 0x7f) return true;
  }
  return false;
}

// Three vertices and no face: the cases that need a mesh that can be read append a group and a
// face. The first case needs none, because its command names a path that is not written.
const char* const kLeafObj = "v 0 0 0\nv 10 0 0\nv 0 10 1\n";

// One triangle whose face carries an extra integer property. The name goes into the header byte
// for byte, so it may hold control characters but no space or line break. The face row 3 0 1 2 1
// is the count, three vertex indices and the property's value 1.
std::string plyWithFaceProperty(const std::string& property) {
  return "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nproperty int " +
         property + "\nend_header\n0 0 10\n4 0 10\n4 2 11\n3 0 1 2 1\n";
}

// Tells the importer which column holds what, and the site. The CSV case spells its time column
// with an ESC inside, so the lookup of time fails and the message has to list the columns it
// found.
const std::vector<std::string> kCsvColumns = {"--time", "time", "--global", "g", "--diffuse", "d",
                                              "--temperature", "t", "--humidity", "rh", "--latitude", "40",
                                              "--longitude", "0", "--timezone", "0"};

}  // namespace

// Each case puts control characters into one source of text, runs the program and checks two
// things: the escaped form appears where expected, and no raw control byte appears on either
// stream.
TEST(ImportVisibleText, ControlCharactersInPathsNamesAndWeatherTextAreShownEscaped) {
  const struct {
    const char* name;
    const char* file;    // written into the folder
    // In these literals \x takes in every hex digit after it, so the character that follows an
    // escape must not be one: \x07_1 is BEL and _1, but \x07a would be a single number. The EPW
    // case replaces the first six characters of a built data line with its own year and month.
    std::string text;    // its bytes
    // {DIR} is recognised only at the start of an argument.
    std::vector<std::string> args;  // {DIR} is the folder
    int status;
    // The doubled backslash stands for the printed characters \x1b, four of them, whereas the
    // single one in the inputs is the ESC byte itself.
    const char* shown;   // in standard error, or standard output with `onOut`
    // Set for the import that succeeds and prints its path in the summary; errors and warnings go
    // to standard error.
    bool onOut;
  } cases[] = {
      {"ESC in the path of a mesh", "x.obj", kLeafObj, {"mesh", "{DIR}pl\x1b[31mant.obj", "-o", "{DIR}c.txt"}, 2,
       "pl\\x1b[31mant.obj: cannot open the mesh file", false},
      {"ESC in the path of a mesh printed in the summary", "pl\x1b]0;t\x07.obj",
       std::string(kLeafObj) + "g leaf_1\nf 1 2 3\n", {"mesh", "{DIR}pl\x1b]0;t\x07.obj", "-o", "{DIR}c.txt"}, 0,
       "pl\\x1b]0;t\\x07.obj -> ", true},
      {"BEL in an OBJ group name", "plant.obj", std::string(kLeafObj) + "g leaf\x07_1\nf 1 2 3\n",
       {"mesh", "{DIR}plant.obj", "-o", "{DIR}c.txt", "--leaf-from", "blatt_(\\d+)"}, 2,
       "they are 'leaf\\x07_1'", false},
      {"ESC in a PLY property name", "plant.ply", plyWithFaceProperty("le\x1b[2Jaf"),
       {"mesh", "{DIR}plant.ply", "-o", "{DIR}c.txt", "--leaf-property", "leaf"}, 2,
       "their properties: vertex_indices, le\\x1b[2Jaf", false},
      {"ESC in a PLY property name a warning points out", "plant.ply", plyWithFaceProperty("leaf\x1b[2J"),
       {"mesh", "{DIR}plant.ply", "-o", "{DIR}c.txt"}, 0, "its faces carry a property 'leaf\\x1b[2J'", false},
      {"BEL in a PLY element name", "plant.ply",
       "ply\nformat ascii 1.0\nelement ju\x07nk 100\nend_header\n",
       {"mesh", "{DIR}plant.ply", "-o", "{DIR}c.txt"}, 2, "element 'ju\\x07nk' claims 100 items", false},
      {"ESC in an unknown PLY header line", "plant.ply", "ply\nformat ascii 1.0\nb\x1b[1mad line\nend_header\n",
       {"mesh", "{DIR}plant.ply", "-o", "{DIR}c.txt"}, 2, "unknown header line 'b\\x1b[1mad'", false},
      {"ESC in an EPW field", "w.epw",
       weathertest::epwFile({}, weathertest::kChampaignLocation) + "2005,7\x1b[2J" +
           weathertest::epwDataLine(weathertest::EpwRecord()).substr(6) + "\n",
       {"weather", "{DIR}w.epw", "--day", "200", "-o", "{DIR}w.txt"}, 2, "'7\\x1b[2J'", false},
      {"ESC in a CSV column name", "w.csv", "ti\x1b[5mme,g,d,t,rh\n2021-07-19T00:00,0,0,10,50\n",
       {"weather", "{DIR}w.csv", "--day", "200", "-o", "{DIR}w.txt"}, 2, "its columns: ti\\x1b[5mme, g", false},
      {"BEL in the output path", "w.epw", weathertest::clearDayEpw(),
       {"weather", "{DIR}w.epw", "--day", "200", "-o", "{DIR}gone\x07/w.txt"}, 2, "gone\\x07/w.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = importtest::freshFolder("import_visible_text");
    importtest::writeFile(dir + c.file, c.text);
    std::vector<std::string> args;
    // Taken by value because the placeholder is replaced in place; the 5 below is the length of
    // {DIR}.
    for (std::string a : c.args) {
      if (a.rfind("{DIR}", 0) == 0) a = dir + a.substr(5);
      args.push_back(a);
    }
    // The column options belong to CSV weather files only, so they are added by the file's
    // extension.
    if (std::string(c.file).find(".csv") != std::string::npos) args.insert(args.end(), kCsvColumns.begin(), kCsvColumns.end());
    const importtest::Run r = importtest::runImportProgram(args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE((c.onOut ? r.out : r.err).find(c.shown), std::string::npos) << r.out << r.err;
    // Both streams are checked in every case, since a message may be escaped on one while the same
    // name goes out raw on the other.
    EXPECT_FALSE(holdsRawControl(r.out)) << r.out;
    EXPECT_FALSE(holdsRawControl(r.err)) << r.err;
  }
}
