/*
 * Checks that a document is well-formed XML by recursive descent and lists its elements on the
 * way. All parsing methods share one cursor, pos_: each moves it past what it accepted and returns
 * true, or records a reason through fail() and returns false, which its callers pass straight up.
 * document() sets the order: declaration, blanks and comments, the root with everything nested in
 * it, blanks and comments again, then the end of the text. After a failure the list still holds
 * the elements met so far, so it is complete only when parseXml returns true.
 */
#include "tests/viewer/XmlCheck.h"

#include <cctype>

namespace viewertest {

namespace {

class Parser {
 public:
  Parser(const std::string& doc, std::vector<XmlElement>& elements) : doc_(doc), elements_(elements) {}

  bool document(std::string& why) {
    // The declaration is recognised only at byte 0. After a leading blank it would be taken for an
    // element and fail at the '?', which cannot start a name.
    if (doc_.compare(0, 5, "<?xml") == 0) {
      const std::size_t end = doc_.find("?>");
      if (end == std::string::npos) return fail("unterminated XML declaration", why);
      pos_ = end + 2;
    }
    if (!misc(why)) return false;
    if (!at('<')) return fail("expected the root element", why);
    if (!element(-1, why)) return false;
    if (!misc(why)) return false;
    // A second root ends up here too: in "<a/><b/>" misc() stops at the second '<' and the failure
    // is reported at byte 4.
    if (pos_ != doc_.size()) return fail("content after the root element", why);
    return true;
  }

 private:
  // Returns false so that callers can write `return fail(...)`. The offset is where the cursor
  // stands, which for an unterminated comment is its start.
  bool fail(const std::string& reason, std::string& why) {
    why = reason + " at byte " + std::to_string(pos_);
    return false;
  }
  bool at(char c) const { return pos_ < doc_.size() && doc_[pos_] == c; }
  // compare() throws if pos_ is past the end, so pos_ must never exceed the size. At the end
  // itself it simply finds no match.
  bool startsWith(const char* s) const { return doc_.compare(pos_, std::string(s).size(), s) == 0; }
  void skipSpace() {
    while (pos_ < doc_.size() && std::isspace(static_cast<unsigned char>(doc_[pos_]))) ++pos_;
  }

  // Blanks and comments between top-level parts.
  bool misc(std::string& why) {
    while (true) {
      skipSpace();
      if (!startsWith("<!--")) return true;
      if (!comment(why)) return false;
    }
  }

  bool comment(std::string& why) {
    // The search starts behind the opening "<!--", so its own dashes cannot close the comment:
    // "<!-->" is still open.
    const std::size_t end = doc_.find("-->", pos_ + 4);
    if (end == std::string::npos) return fail("unterminated comment", why);
    pos_ = end + 3;
    return true;
  }

  bool name(std::string& out, std::string& why) {
    const std::size_t start = pos_;
    // The cast is needed because the character functions are undefined for negative values, which
    // the bytes of UTF-8 text can be where char is signed.
    auto first = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    auto rest = [&](char c) { return first(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.'; };
    if (pos_ >= doc_.size() || !first(doc_[pos_])) return fail("expected a name", why);
    while (pos_ < doc_.size() && rest(doc_[pos_])) ++pos_;
    out = doc_.substr(start, pos_ - start);
    return true;
  }

  // Checks an entity reference starting at '&' and steps over it.
  bool reference(std::string& why) {
    const std::size_t end = doc_.find(';', pos_);
    // The distance limit keeps a bare '&' from pairing with a ';' much further on; at most 11
    // characters may stand between the two.
    if (end == std::string::npos || end - pos_ > 12) return fail("'&' without an entity reference", why);
    const std::string ref = doc_.substr(pos_ + 1, end - pos_ - 1);
    bool ok = ref == "amp" || ref == "lt" || ref == "gt" || ref == "quot" || ref == "apos";
    if (!ok && ref.size() > 1 && ref[0] == '#') {
      // "#xB5" leaves the digits "B5" and "#181" leaves "181". "#x" leaves none and is refused.
      const bool hex = ref[1] == 'x';
      const std::string digits = ref.substr(hex ? 2 : 1);
      ok = !digits.empty();
      for (char c : digits) ok = ok && (hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)));
    }
    if (!ok) return fail("unknown entity '&" + ref + ";'", why);
    pos_ = end + 1;
    return true;
  }

  // Must be called with pos_ on the '<'. Calls itself for each child, so the call depth follows
  // the nesting of the document.
  bool element(int parent, std::string& why) {
    ++pos_;  // '<'
    XmlElement e;
    e.parent = parent;
    if (!name(e.name, why)) return false;
    while (true) {
      // Remembers the position to tell whether a blank was skipped. "/>" and ">" may follow
      // directly, but another attribute may not: x='1'y='2' fails.
      const std::size_t before = pos_;
      skipSpace();
      if (startsWith("/>")) {
        pos_ += 2;
        elements_.push_back(e);
        return true;
      }
      if (at('>')) {
        ++pos_;
        break;
      }
      if (pos_ == before) return fail("expected a blank before an attribute", why);
      std::string attribute;
      if (!name(attribute, why)) return false;
      skipSpace();
      if (!at('=')) return fail("expected '=' after attribute " + attribute, why);
      ++pos_;
      skipSpace();
      if (!at('"') && !at('\'')) return fail("attribute value not quoted", why);
      const char quote = doc_[pos_++];
      const std::size_t start = pos_;
      while (pos_ < doc_.size() && doc_[pos_] != quote) {
        if (doc_[pos_] == '<') return fail("'<' in an attribute value", why);
        if (doc_[pos_] == '&') {
          if (!reference(why)) return false;
        } else {
          ++pos_;
        }
      }
      if (pos_ >= doc_.size()) return fail("unterminated attribute value", why);
      // emplace() leaves an existing entry alone and reports false, which is how a duplicate
      // shows. The value is stored as written, since reference() checks entities without decoding
      // them.
      if (!e.attributes.emplace(attribute, doc_.substr(start, pos_ - start)).second) {
        return fail("attribute " + attribute + " given twice", why);
      }
      ++pos_;
    }

    // Added before its children, so the list is in document order and they can name this index as
    // their parent. From here on text goes through the index: `e` is only a copy, and a reference
    // could dangle once a child makes the vector grow.
    const int self = static_cast<int>(elements_.size());
    elements_.push_back(e);
    while (true) {
      if (pos_ >= doc_.size()) return fail("element <" + e.name + "> not closed", why);
      // The closing tag and the comment must be tried before the plain '<', which would take
      // either for a child element.
      if (startsWith("</")) {
        pos_ += 2;
        std::string closing;
        if (!name(closing, why)) return false;
        skipSpace();
        if (!at('>')) return fail("expected '>' to end </" + closing, why);
        ++pos_;
        if (closing != e.name) return fail("</" + closing + "> closes <" + e.name + ">", why);
        return true;
      }
      if (startsWith("<!--")) {
        if (!comment(why)) return false;
      } else if (at('<')) {
        if (!element(self, why)) return false;
      } else if (at('&')) {
        const std::size_t start = pos_;
        if (!reference(why)) return false;
        elements_[self].text += doc_.substr(start, pos_ - start);
      } else {
        if (startsWith("]]>")) return fail("']]>' in text", why);
        elements_[self].text += doc_[pos_++];
      }
    }
  }

  const std::string& doc_;
  std::vector<XmlElement>& elements_;
  std::size_t pos_ = 0;
};

}  // namespace

bool parseXml(const std::string& doc, std::vector<XmlElement>& elements, std::string& why) {
  // Parent indices count from the start of the list, so nothing may be left in it from an earlier
  // document.
  elements.clear();
  Parser parser(doc, elements);
  return parser.document(why);
}

// Returns copies in document order. Their `parent` still refers to the full list, not to the one
// returned.
std::vector<XmlElement> elementsNamed(const std::vector<XmlElement>& elements, const std::string& name) {
  std::vector<XmlElement> found;
  for (const XmlElement& e : elements) {
    if (e.name == name) found.push_back(e);
  }
  return found;
}

}  // namespace viewertest
