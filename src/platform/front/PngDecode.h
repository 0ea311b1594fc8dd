// Decoding the common kind of PNG picture (8 bits a channel, RGBA, not
// interlaced) straight into a buffer the caller keeps and reuses, as ARGB
// words (A in the top byte). The window's pictures are mostly of that kind;
// decoding each into a fresh surface touched fresh memory for every
// picture, and on a map that opens with hundreds of them the first-touch
// page faults cost more than the decoding. Other kinds are left to the
// general decoder (none of libpng's transforms beyond the byte order is
// used, so the pixels are those of the general decoder).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat::front {

// Whether the bytes are a PNG of that kind; its size when they are.
bool IsPlainRgbaPng(const std::string& bytes, int32_t& width, int32_t& height);

// Decodes such a PNG into pixels (width * height words, row by row; the
// vector grows as needed and keeps its room). False when the data is
// broken or not of that kind; pixels then hold nothing of use.
bool DecodePlainRgbaPng(const std::string& bytes, std::vector<uint32_t>& pixels);

}  // namespace plat::front
