/*
 * Holds a picture as a 32-bit QImage and tells its canvas and change handler when the pixels
 * change. Loading, resizing and assignment all replace image_ and then call Changed(). The
 * transparent colour leaves the stored pixels alone; PaintImage applies it to a copy.
 */
#include "Bitmap.h"

#include <QFile>
#include <QPainter>
#include <string>

#include "BmpData.h"
#include "Canvas.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"

namespace forms {
namespace {
constexpr QImage::Format kFormat = QImage::Format_RGB32;

// TColor keeps red in the lowest byte and QRgb keeps blue there, so pure red is 0x0000FF here and
// 0xFF0000 in QRgb.
TColor FromRgb(QRgb rgb) {
    return static_cast<TColor>(qRed(rgb)) | (static_cast<TColor>(qGreen(rgb)) << 8) |
           (static_cast<TColor>(qBlue(rgb)) << 16);
}
}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) { SetSize(width, height); }

// The canvas and the change handler stay with the original, since a canvas is bound to the bitmap
// it was made for.
TBitmap::TBitmap(const TBitmap& other)
    : image_(other.image_),
      transparent_(other.transparent_),
      fixedTransparentColor_(other.fixedTransparentColor_),
      transparentColor_(other.transparentColor_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this != &other) {
        image_ = other.image_;
        transparent_ = other.transparent_;
        fixedTransparentColor_ = other.fixedTransparentColor_;
        transparentColor_ = other.transparentColor_;
        Changed();
    }
    return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int width, int height) {
    // The same size keeps the pixels and signals nothing.
    if (width == Width() && height == Height() && !image_.isNull()) return;
    if (width <= 0 || height <= 0) {
        image_ = QImage();
    } else {
        image_ = QImage(width, height, kFormat);
        // A new QImage has undefined pixels until it is filled.
        image_.fill(Qt::white);
    }
    Changed();
}

void TBitmap::Resize(int width, int height) {
    if (Empty() || width <= 0 || height <= 0) {
        SetSize(width, height);
        return;
    }
    // Converted again so that image_ keeps kFormat whatever format scaled() returns.
    image_ = image_.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                 .convertToFormat(kFormat);
    Changed();
}

bool TBitmap::LoadFromFile(std::string_view path) {
    QFile file(QString::fromStdString(platform::ResolvePath(path)));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    QImage loaded;
    // Both checks come before FromImage, so a bad file leaves the present picture as it was.
    if (!BmpDataComplete(bytes) || !loaded.loadFromData(bytes)) return false;
    FromImage(loaded);
    return true;
}

bool TBitmap::LoadFromFileOrReport(std::string_view path) {
    if (LoadFromFile(path)) return true;
    platform::ShowMessage("Не удаётся открыть файл \"" + std::string(path) + "\"");
    return false;
}

void TBitmap::FromImage(const QImage& image) {
    image_ = image.convertToFormat(kFormat);
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (fixedTransparentColor_ || Empty()) return transparentColor_;
    // With no colour set, the bottom-left pixel decides, so the answer follows the picture.
    return Pixel(0, Height() - 1);
}

void TBitmap::SetTransparentColor(TColor color) {
    transparentColor_ = color;
    fixedTransparentColor_ = true;
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
    return *canvas_;
}

QImage TBitmap::PaintImage() const {
    if (!transparent_ || Empty()) return image_;
    QImage result = image_.convertToFormat(QImage::Format_ARGB32);
    const TColor key = TransparentColor();
    // The alpha byte is masked off on both sides, so colour alone decides: key 0x0000FF (red)
    // becomes 0x00FF0000. Matching pixels are set to 0, which is fully transparent.
    const QRgb keyRgb = qRgb(key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF) & 0x00FFFFFFu;
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] & 0x00FFFFFFu) == keyRgb) line[x] = 0;
        }
    }
    return result;
}

TColor TBitmap::Pixel(int x, int y) const {
    // Outside the picture the answer is 0, the same value as black.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0;
    return FromRgb(image_.pixel(x, y));
}

void TBitmap::Changed() const { Changed(image_.rect()); }

void TBitmap::Changed(const QRegion& changed) const {
    // The canvas gets the enclosing rectangle, the handler the exact region.
    if (canvas_) canvas_->OtherChange(changed.boundingRect());
    if (onChange_) onChange_(changed);
}

}  // namespace forms
