/*
 * Gives a test a uniquely named folder to fill and read, enters it on construction, and goes back
 * and deletes it on destruction. The current folder belongs to the whole process, so nested
 * objects must end in reverse order.
 */
#pragma once
// A fresh folder that is the working folder while the object lives.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder() : previous_(std::filesystem::current_path()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvena-sys-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters, so it needs a writable buffer.
        path_ = mkdtemp(pattern.data());
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        // The folder is left before it is removed. Errors in removal are ignored so that the
        // destructor does not throw there.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file (and its folders) relative to the folder.
    void Write(const std::string& relative, const std::string& content,
               bool executable = false) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written
        // before the mode changes.
        std::ofstream(file, std::ios::binary) << content;
        if (executable) {
            chmod(file.c_str(), 0755);
        }
    }

    std::string Read(const std::string& relative) const {
        // A missing file reads as an empty string.
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
