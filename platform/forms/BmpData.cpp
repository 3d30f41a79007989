/*
 * Decides from header fields alone whether a BMP's bytes reach the end of its pixel data.
 * BmpDataComplete passes anything without the BM mark, lets ReadLayout fill a BmpLayout from
 * either header form, then compares the file size with the data offset plus PromisedDataSize.
 */
#include "BmpData.h"

#include <cstdint>
#include <cstdlib>

namespace forms {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kCoreHeaderSize = 12;  // the old OS/2 header: 16-bit sizes
constexpr uint32_t kUncompressed = 0, kBitFields = 3, kAlphaBitFields = 6;

// Works from the last byte down, so bytes 36 04 give 0x0436; callers must check the bounds first.
uint32_t Little(const QByteArray& bytes, int at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

struct BmpLayout {
    int64_t width = 0, height = 0;
    uint32_t bitsPerPixel = 0, compression = kUncompressed, imageSize = 0;
};

bool ReadLayout(const QByteArray& file, BmpLayout* layout) {
    if (file.size() < kFileHeaderSize + 4) return false;
    const uint32_t infoSize = Little(file, kFileHeaderSize, 4);
    const int at = kFileHeaderSize + 4;
    if (infoSize == kCoreHeaderSize) {
        if (file.size() < at + 8) return false;
        layout->width = static_cast<int16_t>(Little(file, at, 2));
        layout->height = static_cast<int16_t>(Little(file, at + 2, 2));
        // This header has no compression field, so the default kUncompressed stands and the size
        // is computed.
        layout->bitsPerPixel = Little(file, at + 6, 2);
        return true;
    }
    if (file.size() < at + 20) return false;
    layout->width = static_cast<int32_t>(Little(file, at, 4));
    // Signed, because a negative height marks rows stored top-down; llabs later recovers the row
    // count.
    layout->height = static_cast<int32_t>(Little(file, at + 4, 4));
    layout->bitsPerPixel = Little(file, at + 10, 2);
    layout->compression = Little(file, at + 12, 4);
    layout->imageSize = Little(file, at + 16, 4);
    return true;
}

// Bytes of pixel data the header promises; rows are padded to four bytes.
int64_t PromisedDataSize(const BmpLayout& layout) {
    const bool plain = layout.compression == kUncompressed || layout.compression == kBitFields ||
                       layout.compression == kAlphaBitFields;
    if (!plain) return layout.imageSize;  // run lengths: only the stated size is known
    // Three 24-bit pixels are 72 bits: (72 + 31) / 32 * 4 = 12 bytes a row.
    const int64_t rowBytes = (std::llabs(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    return rowBytes * std::llabs(layout.height);
}

}  // namespace

bool BmpDataComplete(const QByteArray& file) {
    if (!file.startsWith("BM")) return true;
    BmpLayout layout;
    if (!ReadLayout(file, &layout)) return false;
    // ReadLayout has already required 18 bytes, so bytes 10 to 13 exist.
    const int64_t dataOffset = Little(file, 10, 4);
    return file.size() >= dataOffset + PromisedDataSize(layout);
}

}  // namespace forms
