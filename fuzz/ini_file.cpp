// INI files of any content: reading never fails, and a written key reads
// back while every other key keeps the value it had.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FuzzFile.h"
#include "IniFile.h"

namespace {

// Names the seed files use, and a few that are seldom there.
const std::pair<const char*, const char*> kKeys[] = {
    {"Settings", "splash"}, {"Settings", "usestat"}, {"signal", "pitch"},
    {"Boat", "speed"},      {"", "orphan"},          {"settings", "SPLASH"},
};

std::vector<std::string> ReadAll(const platform::IniFile& ini) {
    std::vector<std::string> values;
    for (const auto& [section, key] : kKeys)
        values.push_back(ini.ReadString(section, key, "<none>"));
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = fuzz::WriteScratchFile(data, size, ".ini");
    platform::IniFile ini(path);
    const std::vector<std::string> before = ReadAll(ini);
    if (!ini.WriteString("FuzzWritten", "value", "42 \xD0\xB4\xD0\xB0")) return 0;
    if (ini.ReadString("FuzzWritten", "value", "") != "42 \xD0\xB4\xD0\xB0") std::abort();
    if (ReadAll(ini) != before) std::abort();
    return 0;
}
