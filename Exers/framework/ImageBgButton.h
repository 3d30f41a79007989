#pragma once
// A speed button that paints itself: a flat face in the release or pressed
// colour, an optional picture strip (equal square frames side by side) and a
// centred caption. The keys of the on-screen keyboard are made of it.
#include <QString>

#include "platform/forms/Bitmap.h"
#include "platform/forms/Color.h"
#include "platform/forms/SpeedButton.h"

class TImageBgButton : public forms::TSpeedButton {
public:
    explicit TImageBgButton(QWidget* owner = nullptr);

    const forms::TBitmap& MyGlyph() const { return myGlyph; }
    // Copies the picture; its bottom-left colour becomes transparent.
    void SetMyGlyph(const forms::TBitmap& glyph);
    const QString& MyText() const { return myText; }
    void SetMyText(const QString& text);
    forms::TColor ReleaseColor() const { return releaseColor; }
    void SetReleaseColor(forms::TColor color);
    forms::TColor PressedColor() const { return pressedColor; }
    void SetPressedColor(forms::TColor color);
    // Kept for the designer; painting does not use it.
    forms::TColor OverColor() const { return overColor; }
    void SetOverColor(forms::TColor color);
    bool Stretch() const { return stretch; }
    void SetStretch(bool on);

    // Frames in MyGlyph: width / height when the width is a whole multiple of
    // the height, else 1.
    int FrameCount() const;
    // The frame painted in the current state.
    int FrameIndex() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintGlyph(QPainter& painter) const;

    forms::TBitmap myGlyph;
    QString myText;
    forms::TColor releaseColor = 0;
    forms::TColor pressedColor = 0;
    forms::TColor overColor = 0;
    bool stretch = false;
};
