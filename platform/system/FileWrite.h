#pragma once
// The one way the programs write a file: the bytes go to a temporary file
// beside it, are flushed to the disk and then renamed over the old one, so a
// full disk, a read-only folder or a crash leaves the old file as it was and
// never a part of the new one.
#include <string>
#include <string_view>

namespace platform {

enum class FileWriteMode {
    Replace,  // the file is created or replaced
    NewOnly,  // the file must not exist yet; fails with EEXIST when it does
};

// True when the file holds the bytes. On failure the file is unchanged, no
// temporary file is left, and *error (when given) gets the errno value.
// A new file gets newFileMode under the umask; a replaced one keeps its own.
bool WriteFileWhole(const std::string& path, std::string_view bytes, int* error = nullptr,
                    FileWriteMode mode = FileWriteMode::Replace, unsigned newFileMode = 0666);

// What a failed system call's errno value means, in Russian, for a message.
std::string SystemErrorText(int error);

}  // namespace platform
