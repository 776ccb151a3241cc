/*
 * Checks the binary PLY export byte by byte. The text header is compared whole, and its length
 * then serves as the offset at which the body starts. From there the tests compute where a vertex
 * or face record lies and decode single fields with u32At and floatAt, while plyOf writes the mesh
 * with the colour scale of the same table, hour and quantity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "tests/viewer/ViewerTestData.h"
#include "viewer/drawing/CanopyViews.h"
#include "viewer/exports/PlyWriter.h"

using namespace viewer;

namespace {

std::uint32_t u32At(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  // Starts at the highest byte and shifts down to the lowest, so the result is the same on a host
  // of either byte order. The cast to unsigned char keeps bytes from 0x80 up from being
  // sign-extended into the higher bits.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

float floatAt(const std::string& s, std::size_t at) {
  const std::uint32_t bits = u32At(s, at);
  float f;
  // Copies the bit pattern; a plain conversion would turn the integer's value into a float
  // instead.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::string plyOf(const FacetTable& t, int hour, Quantity q) {
  std::ostringstream out;
  writePly(out, t, hour, q, scaleOf(t, hour, q));
  return out.str();
}

}  // namespace

TEST(PlyWriter, HeaderDeclaresVerticesFacesColoursAndTheValue) {
  EXPECT_EQ(plyHeader(3, Quantity::PPFD),
            "ply\n"
            "format binary_little_endian 1.0\n"
            "comment canopyps facets coloured by PPFD (umol m-2 s-1), lengths in cm\n"
            "element vertex 9\n"
            "property float x\nproperty float y\nproperty float z\n"
            "property uchar red\nproperty uchar green\nproperty uchar blue\n"
            "element face 3\n"
            "property list uchar int vertex_indices\n"
            "property uchar red\nproperty uchar green\nproperty uchar blue\n"
            "property float PPFD\n"
            "end_header\n");
}

TEST(PlyWriter, BodyHoldsLittleEndianVerticesAndFaces) {
  const FacetTable t = readFacetTable(viewertest::dataFile(viewertest::kThreeFacets));
  // The 1 is a position among the table's hours, not an hour label.
  const std::string ply = plyOf(t, 1, Quantity::PPFD);
  const std::size_t header = plyHeader(3, Quantity::PPFD).size();
  ASSERT_EQ(ply.size(), header + 3 * kPlyBytesPerFacet);
  // Three vertices of 12 + 3 bytes make 45, and a face of 1 + 12 + 3 + 4 bytes makes 20, together
  // 65.
  ASSERT_EQ(kPlyBytesPerFacet, 65u);

  // Vertex 0 is facet 1's first vertex (1, 6, 5) in facet 1's colour (PPFD
  // 1000, the top of the scale, #fde725).
  EXPECT_EQ(floatAt(ply, header), 1.0f);
  EXPECT_EQ(floatAt(ply, header + 4), 6.0f);
  EXPECT_EQ(floatAt(ply, header + 8), 5.0f);
  EXPECT_EQ(static_cast<unsigned char>(ply[header + 12]), 253);

  // Face 1 (facet 2): three indices 3, 4, 5, colour #440154, value 200.
  const std::size_t face = header + 9 * 15 + 20;
  // All vertices come before the faces, so the offset skips 9 vertices of 15 bytes and then face 0
  // with its 20. This byte is the length of the index list.
  EXPECT_EQ(ply[face], 3);
  EXPECT_EQ(u32At(ply, face + 1), 3u);
  EXPECT_EQ(u32At(ply, face + 5), 4u);
  EXPECT_EQ(u32At(ply, face + 9), 5u);
  EXPECT_EQ(static_cast<unsigned char>(ply[face + 13]), 0x44);
  EXPECT_EQ(static_cast<unsigned char>(ply[face + 14]), 0x01);
  EXPECT_EQ(static_cast<unsigned char>(ply[face + 15]), 0x54);
  EXPECT_EQ(floatAt(ply, face + 16), 200.0f);
}

TEST(PlyWriter, NonLeafFacetCarriesNaNAndGreyForLeafQuantities) {
  const FacetTable t = readFacetTable(viewertest::dataFile(viewertest::kThreeFacets));
  const std::string ply = plyOf(t, 0, Quantity::Tleaf);
  // The header names the quantity, so its length has to be taken for Tleaf and not reused from
  // PPFD.
  const std::size_t face3 = plyHeader(3, Quantity::Tleaf).size() + 9 * 15 + 2 * 20;
  EXPECT_EQ(static_cast<unsigned char>(ply[face3 + 13]), 200);
  // The missing value stays NaN in the file, so a reader can tell it from a real zero.
  EXPECT_TRUE(std::isnan(floatAt(ply, face3 + 16)));
}
