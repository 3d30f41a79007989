#pragma once
// Image control: shows its picture bitmap, unscaled at the top-left corner or
// stretched over the control; drawing on its canvas changes the picture.
#include <QWidget>
#include <string_view>

#include "Bitmap.h"
#include "Canvas.h"
#include "Events.h"

namespace forms {

class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent = nullptr);

    // The picture; an empty picture gets the control's size on first Canvas().
    TBitmap& Picture() { return picture_; }
    const TBitmap& Picture() const { return picture_; }
    TCanvas& Canvas();
    void SetPicture(const TBitmap& bitmap);
    bool LoadFromFile(std::string_view path) { return picture_.LoadFromFile(path); }

    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    // Transparent pictures skip their transparent colour when painted.
    bool Transparent() const { return picture_.Transparent(); }
    void SetTransparent(bool transparent);

    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void PictureChanged(const QRegion& changed);
    void UpdateOpaque();

    TBitmap picture_;
    bool stretch_ = false;
};

}  // namespace forms
