// The --leaf-from patterns under RE2: the first capture group of the first
// match anywhere in a name, in time linear in the name (a pattern that a
// backtracking engine takes minutes over runs at once), and the syntax RE2
// has no part of (lookaround, backreferences) refused by name.

#include <gtest/gtest.h>

#include <string>

#include "import/parts/LeafPattern.h"
#include "tests/import/ImportTestSupport.h"

using canopyimport::LeafPattern;

TEST(LeafPattern, TakesTheFirstGroupOfTheFirstMatch) {
  const std::string longName(40, 'a');
  const struct {
    const char* pattern;
    std::string name;
    bool matches;
    std::string group;
  } cases[] = {
      {"leaf_(\\d+)", "plant/leaf_12/mesh", true, "12"},
      {"leaf_(-?\\d+)", "leaf_-3", true, "-3"},
      {"(\\d+)$", "leaf 4 of 17", true, "17"},
      {"leaf_(\\d+)", "stem_2", false, ""},
      {"(x)?leaf", "leaf", false, ""},  // the group took no part
      {"(a+)+$", longName + "!", false, ""},  // catastrophic backtracking elsewhere
      {"(a+)+$", longName, true, longName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + std::string(" on ") + c.name);
    const LeafPattern p(c.pattern);
    ASSERT_EQ(p.error(), "");
    std::string group;
    EXPECT_EQ(p.firstGroup(c.name, group), c.matches);
    if (c.matches) {
      EXPECT_EQ(group, c.group);
    }
  }
}

TEST(LeafPattern, TheImporterRefusesWhatRe2CannotRun) {
  const std::string dir = importtest::freshFolder("leaf_pattern");
  importtest::writeFile(dir + "leaf.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng " + std::string(40, 'a') + "!\nf 1 2 3\n");
  const struct {
    const char* pattern;
    int status;
    std::string message;
  } cases[] = {
      {"leaf_(?=\\d)(\\d+)", 1, "is not a regular expression of RE2's syntax (no lookaround, no backreferences)"},
      {"(a)\\1", 1, "is not a regular expression of RE2's syntax"},
      {"leaf_\\d+", 1, "has no capture group"},
      // Minutes of backtracking in an engine that backtracks; none here.
      {"(a+)+$", 2, "--leaf-from '(a+)+$' matches none of the names in the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const importtest::Run r = importtest::runImportProgram(
        {"mesh", dir + "leaf.obj", "--leaf-from", c.pattern, "-o", dir + "canopy.txt"});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(importtest::fileExists(dir + "canopy.txt"));
  }
}
