#pragma once
// The page around the data: the HTML, the style and the bundled script
// (three.js and the page's own code under page/), made at build time by
// page/build.mjs and compiled into the viewer, so that canopyps-view needs
// no file beside it. A viewer built without node and npm has no shell.

#include <string_view>

namespace viewer {

// Where the data's script elements go in the shell.
inline constexpr std::string_view kPageDataMarker = "<!--canopyps:data-->";

// Whether this build has the page: false when node or npm were missing at
// build time.
bool havePageShell();

// The whole shell, holding kPageDataMarker once; empty without the page.
std::string_view pageShell();

}  // namespace viewer
