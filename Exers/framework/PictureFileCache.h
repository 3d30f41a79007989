#pragma once
// Pictures read from files and kept decoded while a window is shown, so that
// a frame drawn at every tick is read and decoded once, not ten times a
// second. Every read still looks at the file (its size, time and identity):
// a file replaced on disk is read again, and one that is gone or cannot be
// read is reported to the user exactly as TBitmap::LoadFromFileOrReport does.
// A picture is kept from its second reading on (a background read once per
// showing costs nothing), and the least recently used go once the budget is
// spent. UI thread only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Bitmap.h"

namespace vox {

class PictureFileCache {
public:
    // 12 pictures of the design size (800 x 600, 4 bytes a pixel).
    static constexpr size_t kDefaultBudgetBytes = 12u * 800u * 600u * 4u;

    explicit PictureFileCache(size_t budgetBytes = kDefaultBudgetBytes);

    // Whether a file that cannot be read is told to the user.
    enum class Failure { Reported, Quiet };

    // The picture of the file (path written the Windows way; its pixels
    // shared with the kept one), or nothing when it cannot be read.
    std::optional<forms::TBitmap> Read(const std::string& path,
                                       Failure failure = Failure::Reported);
    // Gives every picture up.
    void Clear();
    size_t Bytes() const;
    bool Keeps(const std::string& path) const;

    // What tells one version of a file on disk from another.
    struct FileStamp {
        std::string resolved;
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };

private:
    struct Entry {
        std::string path;
        FileStamp stamp;
        forms::TBitmap picture;  // empty while read once only
        uint64_t lastUse = 0;
    };

    std::vector<Entry>::iterator Find(const std::string& path);
    void KeepWithinBudget(size_t incoming);

    size_t budgetBytes;
    uint64_t uses = 0;
    std::vector<Entry> entries;
};

}  // namespace vox
