#pragma once
// The web page of a whole day's table (canopyps-view web): the size of the
// file, the time the viewer takes to write it, and the time headless
// chromium takes to open it from disk and draw its first frame
// (tools/web/page-load.mjs, with playwright-core from the build's
// node_modules). Without node, chromium or playwright-core the page is still
// made and measured, but not timed in the browser.

#include <string>

struct WebPageRow {
  std::string table;          // the day's table the page is of
  std::string page;           // the page written
  bool made = false;
  std::string why;            // why no page, or why it was not timed in the browser
  double bytes = 0;
  double writeSeconds = 0;    // canopyps-view web, a whole process
  bool timed = false;
  double loadSeconds = 0;     // from the start of the navigation to the first frame drawn
  double pageSeconds = 0;     // the page's own clock at its first frame (performance.now())
};

WebPageRow measureWebPage(const std::string& table, const std::string& page, const std::string& folder);
