/*
 * Puts the finished page together by replacing the marker in the shell with two script elements,
 * one holding the JSON description and one the columns as text. Without a shell it throws before
 * any data is packed.
 */
#include "viewer/web/WebPage.h"

#include "viewer/tables/ViewerError.h"
#include "viewer/web/ByteText.h"
#include "viewer/web/PageShell.h"

namespace viewer {

std::string webPageHtml(const WebPageInput& input) {
  if (!havePageShell()) {
    throw ViewerError(kExitBadInput,
                      "this canopyps-view was built without its web page: node and npm were not found when it was "
                      "built (Debian: apt-get install nodejs npm; make build installs them when run as root), so "
                      "three.js could not be bundled; install them and build again");
  }
  const PageData data = pageData(input);
  const std::string_view shell = pageShell();
  const std::size_t at = shell.find(kPageDataMarker);
  std::string page;
  // Only a size hint: the string still grows if the text is longer.
  page.reserve(shell.size() + data.description.size() + data.columns.size() * 33 / 32 + 200);
  page.append(shell.substr(0, at));
  page += "<script id=\"canopyps-description\" type=\"application/json\">";
  page += data.description;
  page += "</script>\n<script id=\"canopyps-columns\" type=\"application/octet-stream\">";
  page += byteText(data.columns);
  page += "</script>";
  page.append(shell.substr(at + kPageDataMarker.size()));
  return page;
}

}  // namespace viewer
