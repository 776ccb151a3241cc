// Which outputs are written in place, and which paths name one file: the
// rule the model, the importer, the viewer and the Python module share.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "formats/outputs/OutputRule.h"
#include "tests/app/RunProgram.h"

TEST(OutputRule, WritesInPlaceWhatIsNoRegularFileOfItsOwn) {
  const std::string dir = freshFolder("output_rule_unit");
  writeFile(dir + "file.txt", "x");
  ASSERT_EQ(symlink((dir + "file.txt").c_str(), (dir + "link.txt").c_str()), 0);
  // Leads to whatever the test's own standard output is, through a link that looks like an
  // ordinary text file.
  ASSERT_EQ(symlink("/proc/self/fd/1", (dir + "stdout.txt").c_str()), 0);
  // The target has no folder, so it must be resolved against the folder of the link and not the
  // working directory.
  ASSERT_EQ(symlink("stdout.txt", (dir + "stdout2.txt").c_str()), 0);  // relative, two hops
  // The pipe is created but never opened here. Opening it for writing would wait for a reader, so
  // a check that did so would hang this test.
  ASSERT_EQ(mkfifo((dir + "pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    bool inPlace;
  } cases[] = {
      {dir + "file.txt", false},   {dir + "new.txt", false},    {dir + "link.txt", false},
      {"/dev/null", true},         {"/dev/stdout", true},       {"/proc/self/fd/1", true},
      {dir + "stdout.txt", true},  {dir + "stdout2.txt", true}, {dir + "pipe", true},
      {"/dev/no-such-name", true},  // never a temporary file in /dev
  };
  for (const auto& c : cases) EXPECT_EQ(formats::writtenInPlace(c.path), c.inPlace) << c.path;
}

TEST(OutputRule, TellsOneFileByItsIdentityWhateverItsName) {
  const std::string dir = freshFolder("output_rule_same");
  writeFile(dir + "a.txt", "a");
  writeFile(dir + "b.txt", "b");
  ASSERT_EQ(symlink((dir + "a.txt").c_str(), (dir + "link.txt").c_str()), 0);
  // A hard link has no target to follow; it is one with a.txt by sharing its device and inode.
  ASSERT_EQ(link((dir + "a.txt").c_str(), (dir + "hard.txt").c_str()), 0);
  // new.txt doesn't exist, so there is no inode to compare, and the match has to come from where
  // the link points.
  ASSERT_EQ(symlink((dir + "new.txt").c_str(), (dir + "dangling.txt").c_str()), 0);
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {dir + "a.txt", dir + "./a.txt", true},       {dir + "a.txt", dir + "link.txt", true},
      {dir + "a.txt", dir + "hard.txt", true},      {dir + "a.txt", dir + "b.txt", false},
      {dir + "new.txt", dir + "./new.txt", true},   {dir + "dangling.txt", dir + "new.txt", true},
      {"/dev/null", "/dev/null", false},  // devices are no files an output could destroy
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formats::sameFile(formats::fileIdentity(c.a), formats::fileIdentity(c.b)), c.same) << c.a << " " << c.b;
  }
  // The message quotes the output's path as it was given, not the file it leads to.
  EXPECT_EQ(formats::outputClash({{dir + "a.txt", "the input"}}, {{dir + "b.txt", "the first"}, {dir + "link.txt", "the second"}}),
            "the second '" + dir + "link.txt' is the input: an output must not replace an input");
  // With no inputs, the outputs are compared with each other, and the later one is named as the
  // clash.
  EXPECT_EQ(formats::outputClash({}, {{dir + "b.txt", "the first"}, {dir + "./b.txt", "the second"}}),
            "the second '" + dir + "./b.txt' is also the first: each output needs a file of its own");
}
