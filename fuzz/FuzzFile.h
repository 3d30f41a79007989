#pragma once
// The readers under test take file names: each input is written to one
// scratch file of the process first.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The scratch file's absolute path, now holding exactly these bytes.
const std::string& WriteScratchFile(const uint8_t* data, size_t size, const char* suffix);

}  // namespace fuzz
