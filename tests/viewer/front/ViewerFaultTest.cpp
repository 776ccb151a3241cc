// The viewer under hostile tables and failing outputs: any finite value
// draws, hour labels are read strictly, an output never replaces its input,
// and a failed write leaves the earlier file as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/front/ViewerRun.h"

namespace {

struct Result {
  int status;
  std::string out, err;
};

// Runs the viewer inside the test process with string streams in place of the standard ones, so
// status, output and messages can be checked together.
Result run(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = viewer::runViewer(args, out, err);
  return Result{status, out.str(), err.str()};
}

std::string folder(const std::string& name) {
  // Named after the test and the process id, so tests and parallel processes don't share files;
  // the path ends in a slash.
  const std::string dir = testing::TempDir() + "canopyps_viewfault_" + name + "_" + std::to_string(getpid()) + "/";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::string text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream is a temporary, so the file is flushed and closed when
// the statement ends.
void write(const std::string& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

std::string replaced(std::string t, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, so a replacement that contains the searched text
  // is not replaced again without end. The searched text must not be empty.
  for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + to.size())) {
    t.replace(at, from.size(), to);
  }
  return t;
}

const std::string kTable = viewertest::dataFile(viewertest::kThreeFacets);

// Looks for .tmp. in the names directly in the folder; subfolders are not searched.
bool anyTemporary(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().find(".tmp.") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(ViewerFaults, ExtremeFiniteValuesAndRangesDraw) {
  // PPFD of -1e308 and 1e308 in one table: their span overflows a double.
  const std::string dir = folder("extreme");
  std::string table = text(kTable);
  std::istringstream lines(table);
  std::string header, first, second, rest, line;
  std::getline(lines, header);
  std::getline(lines, first);
  std::getline(lines, second);
  while (std::getline(lines, line)) rest += line + "\n";
  // Column 18 is the first hour's PPFD.
  auto withPPFD = [](const std::string& l, const std::string& value) {
    std::string out;
    int column = 1;
    std::size_t start = 0;
    // k runs one past the last character, so the last column, which no tab follows, is copied too.
    for (std::size_t k = 0; k <= l.size(); ++k) {
      if (k == l.size() || l[k] == '\t') {
        // A tab is put back only where one stood, which keeps the number of columns as it was.
        out += (column == 18 ? value : l.substr(start, k - start)) + (k < l.size() ? "\t" : "");
        start = k + 1;
        ++column;
      }
    }
    return out;
  };
  write(dir + "t.txt", header + "\n" + withPPFD(first, "-1e308") + "\n" + withPPFD(second, "1e308") + "\n" + rest);
  // The first run has to find the range from the values, the second is given it. Either way hi −
  // lo is 2e308, above the largest double of about 1.8e308, so a plain subtraction would give
  // infinity.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--range", "-1e308", "1e308"}}) {
    // Hour 10 is the first hour of the table, the one whose PPFD was replaced.
    std::vector<std::string> args = {"facets", dir + "t.txt", "--box", "0", "10", "0", "10", "--hour", "10",
                                     "--out", dir + "pictures"};
    args.insert(args.end(), extra.begin(), extra.end());
    const Result r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

TEST(ViewerFaults, HourLabelsThatAreNoHourOrRepeatAnHourAreRefused) {
  const std::string dir = folder("labels");
  // The word nan can be parsed as a floating-point number, so a check that the label is numeric is
  // not enough; it must be finite too. In the second case 10.0 and 10 differ as text but are the
  // same hour, so labels have to be compared as numbers.
  const struct {
    std::string from, to, message;
  } cases[] = {
      {"\t10PPFD\t", "\tnanPPFD\t", "column 'nanPPFD' names no hour: 'nan' is not a finite number"},
      {"\t12PPFD\t", "\t10.0PPFD\t", "column '10.0PPFD' repeats hour 10 (column '10PPFD')"},
  };
  for (const auto& c : cases) {
    write(dir + "t.txt", replaced(text(kTable), c.from, c.to));
    const Result r = run({"totals", dir + "t.txt", "--box", "0", "10", "0", "10"});
    EXPECT_EQ(r.status, 2) << c.to;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST(ViewerFaults, ControlBytesOfATableAreEscapedInMessages) {
  const std::string dir = folder("control");
  // Puts two column names with ESC [2J, the terminal sequence that clears the screen, where Kt
  // stood. The table is then refused, and a message that quoted the names raw would act on the
  // user's terminal.
  write(dir + "t.txt", replaced(text(kTable), "\tKt\t", "\tK\x1b[2Jt\t\x1b[2JK\x1b[2Jt\t"));
  const Result r = run({"totals", dir + "t.txt", "--box", "0", "10", "0", "10"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
}

TEST(ViewerFaults, AnOutputThatIsItsInputIsRefused) {
  const std::string dir = folder("same");
  const std::string curves = viewertest::dataFile("curves.txt");
  // Works on a copy, so the shared test data would survive if the refusal failed.
  write(dir + "c.txt", text(curves));
  const Result r = run({"curves", dir + "c.txt", "--out", dir + "c.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("is the input"), std::string::npos) << r.err;
  // The status alone would not show whether the file had been truncated before the refusal.
  EXPECT_EQ(text(dir + "c.txt"), text(curves));
}

TEST(ViewerFaults, WritesReplaceWholeFilesAndLeaveNoTemporaryFile) {
  const std::string dir = folder("whole");
  write(dir + "curves.svg", "an earlier picture");
  const Result r = run({"curves", viewertest::dataFile("curves.txt"), "--out", dir + "curves.svg"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string svg = text(dir + "curves.svg");
  // The SVG may start with its root element or with an XML declaration; either way nothing of the
  // earlier picture may stand before it.
  EXPECT_EQ(svg.rfind("<svg", 0) == 0 || svg.rfind("<?xml", 0) == 0, true) << svg.substr(0, 40);
  EXPECT_FALSE(anyTemporary(dir));

  // Into a folder that is not there: the earlier file stays, nothing is left.
  const Result failed = run({"curves", viewertest::dataFile("curves.txt"), "--out", dir + "no/such/curves.svg"});
  EXPECT_EQ(failed.status, 2);
  // Compared with the text of the first run, so the failed one must not have touched a picture in
  // the parent folder.
  EXPECT_EQ(text(dir + "curves.svg"), svg);
  EXPECT_FALSE(anyTemporary(dir));
}

TEST(ViewerFaults, AFullStandardOutputIsAFailure) {
  // On Linux, writes to /dev/full fail for lack of space. The stream buffers, so the failure may
  // show only on a flush, and the viewer has to check the stream after that to report it.
  std::ofstream full("/dev/full");
  std::ostringstream err;
  const int status = viewer::runViewer({"totals", kTable, "--box", "0", "10", "0", "10"}, full, err);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.str().find("could not write to standard output"), std::string::npos) << err.str();
}
