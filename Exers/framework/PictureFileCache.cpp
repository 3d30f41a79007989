/*
 * A picture is looked up by its path as written and by a stamp of the file on disk. The first
 * reading leaves an entry without pixels, the second stores the pixels, and later ones are
 * answered from memory while the stamp still matches. When the budget is spent, the least recently
 * used entries lose their pixels but stay listed.
 */
#include "framework/PictureFileCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "platform/system/Paths.h"

namespace vox {
namespace {

size_t PictureBytes(const forms::TBitmap& picture) {
    return static_cast<size_t>(picture.Image().sizeInBytes());
}

std::optional<PictureFileCache::FileStamp> StampOf(const std::string& path) {
    PictureFileCache::FileStamp stamp;
    stamp.resolved = platform::ResolvePath(path);
    struct stat st {};
    // A missing file or a directory has no stamp; Read still tries to load it, so the failure is
    // reported as usual, but keeps nothing.
    if (stat(stamp.resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return stamp;
}

}  // namespace

PictureFileCache::PictureFileCache(size_t budgetBytes) : budgetBytes(budgetBytes) {}

std::optional<forms::TBitmap> PictureFileCache::Read(const std::string& path, Failure failure) {
    // Stamped before the read: a file changed while it is read is read again.
    const std::optional<FileStamp> stamp = StampOf(path);
    auto entry = Find(path);
    // Also true for an entry whose pixels are absent, which is what marks this reading as worth
    // keeping.
    const bool seen = entry != entries.end() && stamp && entry->stamp == *stamp;
    if (seen && !entry->picture.Empty()) {
        entry->lastUse = ++uses;
        return entry->picture;
    }
    // A changed or vanished file loses its entry before the load, so old pixels cannot be served
    // even if the load fails.
    if (entry != entries.end() && !seen) entries.erase(entry);
    // Read (and a failure reported) the way every picture is.
    forms::TBitmap picture;
    const bool read = failure == Failure::Reported ? picture.LoadFromFileOrReport(path)
                                                   : picture.LoadFromFile(path);
    if (!read) return std::nullopt;
    if (!stamp) return picture;
    if (!seen) {
        entries.push_back({path, *stamp, forms::TBitmap(), ++uses});
        return picture;
    }
    // Room is made before storing; this entry has no pixels yet and so does not count itself.
    KeepWithinBudget(PictureBytes(picture));
    entry = Find(path);
    entry->picture = picture;
    entry->lastUse = ++uses;
    return picture;
}

void PictureFileCache::Clear() {
    entries.clear();
    entries.shrink_to_fit();
}

size_t PictureFileCache::Bytes() const {
    size_t bytes = 0;
    for (const Entry& entry : entries) bytes += PictureBytes(entry.picture);
    return bytes;
}

bool PictureFileCache::Keeps(const std::string& path) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.path == path && !entry.picture.Empty();
    });
}

std::vector<PictureFileCache::Entry>::iterator PictureFileCache::Find(const std::string& path) {
    return std::find_if(entries.begin(), entries.end(),
                        [&](const Entry& entry) { return entry.path == path; });
}

void PictureFileCache::KeepWithinBudget(size_t incoming) {
    size_t bytes = Bytes();
    // With the default budget of 23,040,000 bytes, twelve pictures of 1,920,000 fill it exactly
    // and a thirteenth pushes one out. A picture larger than the whole budget empties all the
    // others and is still kept, as the loop ends at zero bytes.
    while (bytes > 0 && bytes + incoming > budgetBytes) {
        // The least recently used of those with pixels gives them up.
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (!it->picture.Empty() && (oldest == entries.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        bytes -= PictureBytes(oldest->picture);
        // The stamp stays behind, so the next reading of an unchanged file stores its pixels again
        // at once.
        oldest->picture = forms::TBitmap();
    }
}

}  // namespace vox
