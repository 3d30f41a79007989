#pragma once
// INI files in the standard format. A write keeps every other section, key
// and comment of the file.
#include <string>

namespace platform {

class IniFile {
public:
    explicit IniFile(std::string windowsPath);
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // False when the file could not be written.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);

private:
    std::string path_;
};

}  // namespace platform
