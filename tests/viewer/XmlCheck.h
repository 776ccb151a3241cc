#pragma once
// A small XML well-formedness checker for the viewer's SVG output: one root
// element, matching tags, quoted attributes without duplicates, and only the
// predefined or numeric entity references. Enough for documents without
// DTDs or CDATA sections, which the viewer never writes.

#include <map>
#include <string>
#include <vector>

namespace viewertest {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;  // values with entities still in place
  std::string text;                               // the element's own text, entities in place
  int parent = -1;                                // index into the element list; -1 for the root
};

// Parses `doc`; on success fills `elements` in document order and returns
// true, otherwise returns false with the reason and byte offset in `why`.
bool parseXml(const std::string& doc, std::vector<XmlElement>& elements, std::string& why);

// Elements with the given name.
std::vector<XmlElement> elementsNamed(const std::vector<XmlElement>& elements, const std::string& name);

}  // namespace viewertest
