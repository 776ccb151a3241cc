// The plant file as both programs read and write it: what the importer
// writes the model reads back, every line that holds no plant number is
// named with its line, and the file beside a canopy file is found by name.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formats/PlantFile.h"

namespace {

// Hands the text to the reader as a stream, so carriage returns and blanks reach it exactly as
// typed, with no file on disk.
formats::PlantFileRead readText(const std::string& text) {
  std::istringstream in(text);
  return formats::readPlantFile(in);
}

}  // namespace

TEST(PlantFile, WhatTheWriterWritesTheReaderGivesBack) {
  // The repeated 1 shows that duplicates and order are kept, and 1000000000 is the largest plant
  // number the reader accepts.
  const std::vector<int> plants = {1, 1, 2, 7, 1000000000};
  std::ostringstream out;
  formats::writePlantFile(out, plants);
  EXPECT_EQ(out.str(), "plant\n1\n1\n2\n7\n1000000000\n");
  const formats::PlantFileRead read = readText(out.str());
  EXPECT_EQ(read.problemLine, 0) << read.problem;
  EXPECT_EQ(read.plants, plants);
}

TEST(PlantFile, ReadsBlanksAroundTheNumbersAndWindowsLineEnds) {
  // The reader must drop a carriage return after the header and the spaces and tab around 3 and 4.
  // It takes 5.0 because its value is whole, while 1.5 is refused in the next test.
  const formats::PlantFileRead read = readText("plant\r\n 3\r\n\t4 \r\n5.0\n");
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.plants, (std::vector<int>{3, 4, 5}));
  EXPECT_TRUE(readText("plant\n").plants.empty()) << "a header alone: no facet line";
}

TEST(PlantFile, NamesTheLineThatHoldsNoPlantNumber) {
  struct Case {
    const char* text;
    long line;
    const char* problem;
  } cases[] = {
      {"", 1, "the file is empty; it must start with the line 'plant'"},
      {"1\n2\n", 1, "expected the header 'plant', found '1'"},
      {"plant leaf\n1\n", 1, "expected the header 'plant', found 'plant leaf'"},
      {"plant\n1\n\n2\n", 3, "expected a plant number, found an empty line"},
      {"plant\n1\n2 3\n", 3, "expected one plant number, found more than one word"},
      {"plant\n0\n", 2, "expected a whole plant number from 1 to 1000000000, found '0'"},
      {"plant\n1\n1.5\n", 3, "expected a whole plant number from 1 to 1000000000, found '1.5'"},
      {"plant\n-2\n", 2, "expected a whole plant number from 1 to 1000000000, found '-2'"},
      {"plant\nnan\n", 2, "expected a whole plant number from 1 to 1000000000, found 'nan'"},
      {"plant\n1e12\n", 2, "expected a whole plant number from 1 to 1000000000, found '1e12'"},
      {"plant\ntwo\n", 2, "expected a whole plant number from 1 to 1000000000, found 'two'"},
  };
  for (const Case& c : cases) {
    const formats::PlantFileRead read = readText(c.text);
    EXPECT_EQ(read.problemLine, c.line) << c.text;
    EXPECT_EQ(read.problem, c.problem) << c.text;
    EXPECT_TRUE(read.plants.empty()) << c.text;
  }
}

TEST(PlantFile, TheFileBesideACanopyReplacesItsLastExtension) {
  // Only a dot inside the last path component, and not at its start, begins an extension. So
  // a.b.txt loses just .txt, while run.d/canopy and .hidden lose nothing and gain the whole
  // suffix.
  const std::pair<const char*, const char*> cases[] = {
      {"canopy.txt", "canopy.plants.csv"},
      {"rows/canopy.txt", "rows/canopy.plants.csv"},
      {"canopy", "canopy.plants.csv"},
      {"run.d/canopy", "run.d/canopy.plants.csv"},
      {"a.b.txt", "a.b.plants.csv"},
      {".hidden", ".hidden.plants.csv"},
      {"dir/.hidden", "dir/.hidden.plants.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(formats::plantFileBeside(c.first), c.second) << c.first;
}
