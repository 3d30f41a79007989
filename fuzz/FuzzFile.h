#pragma once
// The readers under test take file names: each input is written to one
// scratch file of the process first. Inputs of several texts hold them
// between NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The scratch file's absolute path, now holding exactly these bytes.
const std::string& WriteScratchFile(const uint8_t* data, size_t size, const char* suffix);

// The input's parts between NUL bytes, as many as asked (missing ones empty).
std::vector<std::string> NulSeparatedParts(std::string_view text, size_t count);

}  // namespace fuzz
