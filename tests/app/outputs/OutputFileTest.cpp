/*
 * Checks how OutputFile puts a table on disk: text goes to a temporary file in the same folder,
 * and commit() puts it under the final name. Each test works in a folder of its own and lists it
 * with entries(), so a leftover temporary file shows up as an extra name. Inner blocks end the
 * life of the OutputFile before the folder is looked at again.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "tests/app/RunProgram.h"
#include "app/outputs/OutputFile.h"

namespace {

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  // readdir gives names in no fixed order, so they are sorted to compare with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

bool isSymlink(const std::string& path) {
  struct stat info;
  // lstat looks at the link itself; stat would follow it and report the target.
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

TEST(OutputFile, AppearsOnlyWhenCommitted) {
  const std::string dir = freshFolder("output_commit");
  writeFile(dir + "table.txt", "old table\n");
  {
    OutputFile file(dir + "table.txt");
    ASSERT_TRUE(file.is_open());
    file.stream() << "new table\n";
    EXPECT_EQ(readFile(dir + "table.txt"), "old table\n");  // still the old one
    EXPECT_EQ(entries(dir).size(), 2u);                       // and the temporary file
    EXPECT_TRUE(file.commit());
  }
  EXPECT_EQ(readFile(dir + "table.txt"), "new table\n");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"table.txt"});
}

TEST(OutputFile, AnUncommittedFileLeavesNothing) {
  const std::string dir = freshFolder("output_abandoned");
  {
    OutputFile file(dir + "table.txt");
    ASSERT_TRUE(file.is_open());
    // The block ends without commit(), so the destructor has to remove the temporary file.
    file.stream() << "half a table";
  }
  EXPECT_EQ(entries(dir), std::vector<std::string>());
}

TEST(OutputFile, WritesThroughASymbolicLinkAndKeepsIt) {
  const std::string dir = freshFolder("output_link");
  writeFile(dir + "target.txt", "old\n");
  ASSERT_EQ(symlink((dir + "target.txt").c_str(), (dir + "link.txt").c_str()), 0);
  {
    OutputFile file(dir + "link.txt");
    ASSERT_TRUE(file.is_open());
    file.stream() << "through the link\n";
    EXPECT_TRUE(file.commit());
  }
  // A plain rename onto link.txt would replace the link by a regular file and leave target.txt
  // old.
  EXPECT_TRUE(isSymlink(dir + "link.txt"));
  EXPECT_EQ(readFile(dir + "target.txt"), "through the link\n");
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"link.txt", "target.txt"}));
}

TEST(OutputFile, RefusesFoldersEmptyPathsAndMissingFolders) {
  const std::string dir = freshFolder("output_refused");
  // The folder is tried with and without its trailing slash.
  for (const std::string& path : {dir, dir.substr(0, dir.size() - 1), std::string(), dir + "no/such/table.txt"}) {
    OutputFile file(path);
    EXPECT_FALSE(file.is_open()) << "'" << path << "'";
    EXPECT_FALSE(OutputFile::canOpen(path)) << "'" << path << "'";
  }
  EXPECT_EQ(entries(dir), std::vector<std::string>());
}

TEST(OutputFile, CanOpenLeavesNoTraceAndDoesNotTouchDevices) {
  const std::string dir = freshFolder("output_probe");
  EXPECT_TRUE(OutputFile::canOpen(dir + "table.txt"));
  EXPECT_TRUE(OutputFile::canOpen("/dev/null"));
  EXPECT_EQ(entries(dir), std::vector<std::string>());
}

TEST(OutputFile, ALongFileNameStillGetsItsTemporaryFile) {
  const std::string dir = freshFolder("output_long");
  // The suffix has 11 characters, and 250 + 11 = 261.
  const std::string name(250, 'n');  // no room left for ".tmp.XXXXXX" within 255 bytes
  OutputFile file(dir + name);
  ASSERT_TRUE(file.is_open());
  file.stream() << "table\n";
  EXPECT_TRUE(file.commit());
  // The object is still alive here, so commit() itself must have cleared the temporary name.
  EXPECT_EQ(entries(dir), std::vector<std::string>{name});
}
