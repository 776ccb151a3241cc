/*
 * Checks that openTextFile refuses a directory and a missing file, each with its own reason text,
 * and that it opens a file that has just been written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/app/RunProgram.h"
#include "inputs/TextInput.h"

TEST(TextInput, OpeningGivesTheReason) {
  const std::string dir = freshFolder("text_input");
  std::ifstream file;
  std::string reason;
  EXPECT_FALSE(openTextFile(dir, file, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_FALSE(openTextFile(dir + "absent.txt", file, reason));
  EXPECT_EQ(reason, "No such file or directory");
  writeFile(dir + "present.txt", "x\n");
  EXPECT_TRUE(openTextFile(dir + "present.txt", file, reason));
}
