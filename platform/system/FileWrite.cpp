/*
 * Replaces or creates a file in one step and puts errno values into words. WriteFileWhole fills a
 * temporary file in the target's folder, syncs and closes it, moves it to the final name and then
 * syncs the folder. Each step up to the move depends on the success of those before it, and the
 * first errno is the one reported.
 */
#include "FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

// write() may take only part of the bytes, so the loop drops what was taken and goes on with the
// rest. Empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied here for the caller to
            // report.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Staying in the same folder keeps the later rename or link within one file system. The process id
// separates programs and the atomic counter separates calls within one: "a.ini" in process 42
// first gives "a.ini.tmp-42-0".
std::string TemporaryBeside(const std::string& path) {
    static std::atomic<unsigned> serial{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
}

// The rename itself must reach the disk too; a folder that cannot be opened
// or synced (some file systems) still has the file renamed.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as "a.ini" has no parent path and lies in the current folder.
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Puts the written temporary file in the file's place.
bool MoveInPlace(const std::string& temp, const std::string& path, FileWriteMode mode) {
    if (mode == FileWriteMode::Replace) return std::rename(temp.c_str(), path.c_str()) == 0;
    // link() refuses an existing name, where rename() would replace it.
    if (::link(temp.c_str(), path.c_str()) != 0) return false;
    ::unlink(temp.c_str());
    return true;
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes, int* error, FileWriteMode mode,
                    unsigned newFileMode) {
    const std::string temp = TemporaryBeside(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        struct stat old {};
        // With no old file to stat, the mode from open() stands. Otherwise its permission bits are
        // copied, so a file with mode 0640 stays 0640 whatever the umask.
        const bool moded =
            ::stat(path.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
        const bool written = moded && WriteAll(fd, bytes) && ::fsync(fd) == 0;
        // errno is saved before close() and unlink() can overwrite it.
        if (!written) failure = errno;
        // close() can report a write error that came late, so it has to succeed before the old
        // file is replaced.
        if (::close(fd) != 0 && failure == 0) failure = errno;
        if (failure == 0 && !MoveInPlace(temp, path, mode)) failure = errno;
        if (failure != 0) ::unlink(temp.c_str());
    }
    if (failure != 0) {
        if (error != nullptr) *error = failure;
        return false;
    }
    SyncFolderOf(path);
    return true;
}

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "на диске нет места";
        case EFBIG:
            return "файл слишком велик";
        case EROFS:
            return "диск доступен только для чтения";
        case EACCES:
        case EPERM:
            return "нет прав доступа";
        // Writing creates the file itself, so a missing name here means a folder on the path.
        case ENOENT:
            return "папка не найдена";
        case ENOTDIR:
            return "в пути файл вместо папки";
        case EISDIR:
            return "это папка, а не файл";
        case EEXIST:
            return "файл уже есть";
        case EIO:
            return "ошибка ввода-вывода";
        case ENAMETOOLONG:
            return "слишком длинное имя";
        case EMFILE:
        case ENFILE:
            return "открыто слишком много файлов";
        default:
            return "системная ошибка " + std::to_string(error);
    }
}

}  // namespace platform
