/*
 * Writes a text header followed by packed binary records: all vertices, then all faces. The header
 * is the only description of the bytes, so its element order, property order and types must match
 * the writes in writePly exactly. The stream should be opened in binary mode, since newline
 * translation would corrupt the records.
 */
#include "viewer/exports/PlyWriter.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace viewer {

namespace {

// Bytes are put out lowest first by hand, so the file is little-endian on
// any machine.
void putU32(std::ostream& out, std::uint32_t v) {
  // 259 (0x103) goes out as the bytes 3, 1, 0, 0.
  const char bytes[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                         static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  out.write(bytes, 4);
}

void putFloat(std::ostream& out, float f) {
  std::uint32_t bits = 0;
  // Copying the bits keeps the float's exact pattern, NaN included; a numeric cast would round it
  // to an integer.
  std::memcpy(&bits, &f, sizeof bits);
  putU32(out, bits);
}

void putColour(std::ostream& out, const Rgb& c) {
  const char bytes[3] = {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
  out.write(bytes, 3);
}

}  // namespace

// These properties make a vertex 15 bytes (three floats, three colour bytes) and a face 20 (count,
// three indexes, colour, value).
std::string plyHeader(std::size_t facetCount, Quantity q) {
  return "ply\n"
         "format binary_little_endian 1.0\n"
         "comment canopyps facets coloured by " + quantityName(q) + " (" + quantityUnitAscii(q) + "), lengths in cm\n"
         "element vertex " + std::to_string(3 * facetCount) + "\n"
         "property float x\n"
         "property float y\n"
         "property float z\n"
         "property uchar red\n"
         "property uchar green\n"
         "property uchar blue\n"
         "element face " + std::to_string(facetCount) + "\n"
         "property list uchar int vertex_indices\n"
         "property uchar red\n"
         "property uchar green\n"
         "property uchar blue\n"
         "property float " + quantityName(q) + "\n"
         "end_header\n";
}

void writePly(std::ostream& out, const FacetTable& table, int hourIndex, Quantity q, const ColourScale& scale) {
  out << plyHeader(table.facets.size(), q);
  // One colour per facet, worked out once and used for its three vertices and again for its face.
  std::vector<Rgb> colours;
  for (const FacetRecord& f : table.facets) {
    colours.push_back(hasQuantity(f, q) ? scale.colourAt(quantityValue(f, hourIndex, q)) : kNoValueColour);
  }
  for (std::size_t i = 0; i < table.facets.size(); ++i) {
    for (const Vertex& v : table.facets[i].v) {
      putFloat(out, static_cast<float>(v.x));
      putFloat(out, static_cast<float>(v.y));
      putFloat(out, static_cast<float>(v.z));
      putColour(out, colours[i]);
    }
  }
  for (std::size_t i = 0; i < table.facets.size(); ++i) {
    const FacetRecord& f = table.facets[i];
    out.put(3);
    // Vertices were written three per facet in table order, so facet 2 refers to 6, 7 and 8,
    // counted from 0.
    for (std::uint32_t k = 0; k < 3; ++k) putU32(out, static_cast<std::uint32_t>(3 * i + k));
    putColour(out, colours[i]);
    // Every face record needs its value, so a facet without the quantity gets NaN, which cannot be
    // mistaken for a real zero.
    putFloat(out, hasQuantity(f, q) ? static_cast<float>(quantityValue(f, hourIndex, q))
                                    : std::numeric_limits<float>::quiet_NaN());
  }
}

}  // namespace viewer
