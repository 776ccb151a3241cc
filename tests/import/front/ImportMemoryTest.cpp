// A mesh too large for the memory the importer may use stops it with a
// message saying so and what to do, not "std::bad_alloc", and writes nothing.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/import/ImportTestSupport.h"

TEST(ImportMemory, AMeshBeyondTheMemoryLimitSaysSo) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a memory limit cannot hold a sanitizer's shadow memory";
#endif
  const std::string dir = importtest::freshFolder("import_memory");
  // 150 000 vertices in a strip of faces: 5 MB of OBJ, well beyond 60 MB
  // of address space once Assimp holds it.
  std::string obj;
  const int n = 150000;
  for (int i = 0; i < n; ++i) obj += "v " + std::to_string(i % 100) + " " + std::to_string(i / 100 % 100) + " 1\n";
  obj += "g leaf_1\n";
  for (int i = 1; i + 2 <= n; ++i) obj += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
  importtest::writeFile(dir + "big.obj", obj);
  const std::string command = "ulimit -v 60000; " + std::string(CANOPYPS_IMPORT_BIN) + " mesh '" + dir + "big.obj' -o '" +
                              dir + "canopy.txt' > /dev/null 2> '" + dir + "err.txt'";
  const int raw = std::system(("sh -c \"" + command + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string err = importtest::readFile(dir + "err.txt");
  EXPECT_NE(err.find("big.obj: out of memory reading the mesh of 5 MB: it needs more than the machine or the "
                     "process's limit (ulimit -v) leaves"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("bad_alloc"), std::string::npos) << err;
  EXPECT_FALSE(importtest::fileExists(dir + "canopy.txt"));
}
