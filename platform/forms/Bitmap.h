#pragma once
// A device-independent 32-bit picture with a canvas.
#include <QImage>
#include <QRegion>
#include <functional>
#include <memory>
#include <string_view>

#include "Color.h"

namespace forms {

class TCanvas;

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    bool Empty() const { return image_.isNull() || image_.width() == 0 || image_.height() == 0; }

    // New size; the content is undefined afterwards (white here).
    void SetSize(int width, int height);
    // New size with the old content stretched over it.
    void Resize(int width, int height);

    // Path written the Windows way, relative to the working folder. False (and
    // the bitmap unchanged) when the file is missing, not a picture, or a BMP
    // cut short.
    bool LoadFromFile(std::string_view path);
    // As LoadFromFile, but a failure is shown to the user in Russian.
    bool LoadFromFileOrReport(std::string_view path);

    void Assign(const TBitmap& other) { *this = other; }
    void FromImage(const QImage& image);

    // Transparent drawing skips pixels of the transparent colour; by default
    // that colour is the bottom-left pixel.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on) { transparent_ = on; }
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    TCanvas& Canvas();
    // For painting controls: the picture with its transparent colour cleared
    // when it is transparent.
    QImage PaintImage() const;
    const QImage& Image() const { return image_; }
    QImage& Image() { return image_; }
    TColor Pixel(int x, int y) const;

    // Called after every change made through the canvas (controls repaint)
    // with the parts of the picture that changed; a copy that leaves every
    // pixel as it was is no change.
    using ChangeHandler = std::function<void(const QRegion& changed)>;
    void SetOnChange(ChangeHandler onChange) { onChange_ = std::move(onChange); }
    // The whole picture changed.
    void Changed() const;
    void Changed(const QRegion& changed) const;

private:
    QImage image_;
    bool transparent_ = false;
    bool fixedTransparentColor_ = false;
    TColor transparentColor_ = 0;
    std::unique_ptr<TCanvas> canvas_;
    ChangeHandler onChange_;
};

}  // namespace forms
