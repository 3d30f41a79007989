// Windows-1251 and UTF-8: every byte string survives the way there and back
// (0x98 aside, which has no character), and so does every UTF-8 text that
// converts at all.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "CodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::string expected = bytes;
    std::erase(expected, '\x98');
    if (platform::Utf8ToCp1251(platform::Cp1251ToUtf8(bytes)) != expected) std::abort();

    const std::string cp1251 = platform::Utf8ToCp1251(bytes);
    if (cp1251 != "0" && platform::Cp1251ToUtf8(cp1251) != bytes) std::abort();
    return 0;
}
