/*
 * Writes the page in one child process and times it in a second, whose figures come back through a
 * text file. The row fills in stages: the size once the page exists, the load figures only after
 * the browser run succeeds. A failure at either stage returns the row as filled so far, with the
 * reason in `why`.
 */
#include "bench/WebPageDay.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "bench/Subprocess.h"

namespace {

// The number after "key": in the timing script's one line of JSON; -1 when
// it is not there.
double jsonNumber(const std::string& text, const std::string& key) {
  const std::size_t at = text.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  // Steps over the key, its two quotes and the colon; stod then stops at the first character that
  // cannot belong to the number.
  return std::stod(text.substr(at + key.size() + 3));
}

}  // namespace

WebPageRow measureWebPage(const std::string& table, const std::string& page, const std::string& folder) {
  WebPageRow row;
  row.table = table;
  row.page = page;
  const auto start = std::chrono::steady_clock::now();
  const int status = runProgram({CANOPYPS_VIEW_BIN, "web", table, "-o", page}, folder + "/web_view.txt");
  row.writeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  struct stat info;
  if (status != 0 || stat(page.c_str(), &info) != 0) {
    row.why = "canopyps-view web failed (status " + std::to_string(status) + ")";
    return row;
  }
  row.made = true;
  row.bytes = static_cast<double>(info.st_size);

  const std::string timing = folder + "/web_timing.txt";
  const int timed = runProgram({CANOPYPS_NODE, CANOPYPS_SOURCE_DIR "/tools/web/page-load.mjs", "--modules",
                                CANOPYPS_PAGE_MODULES, "--folder", folder + "/web_browser", page},
                               timing);
  std::ifstream in(timing);
  std::stringstream text;
  text << in.rdbuf();
  const std::string line = text.str();
  // A zero status is not enough: without loadMs in the output the page counts as not timed.
  if (timed != 0 || jsonNumber(line, "loadMs") < 0) {
    // The pattern is 11 characters long, so the reason starts 11 on and runs to the next quote.
    const std::size_t why = line.find("\"skipped\":\"");
    row.why = why != std::string::npos ? line.substr(why + 11, line.find('"', why + 11) - why - 11)
                                       : "the browser timing failed (status " + std::to_string(timed) + ")";
    return row;
  }
  row.timed = true;
  row.loadSeconds = jsonNumber(line, "loadMs") / 1000;
  row.pageSeconds = jsonNumber(line, "firstFrameMs") / 1000;
  return row;
}
