#pragma once
// Speed button: a flat button with a glyph bitmap, a down state and groups.
// Buttons of one parent with the same GroupIndex (> 0) are exclusive: one
// down at a time; with AllowAllUp a down button goes up when clicked again.
#include <QWidget>

#include "Bitmap.h"
#include "Events.h"

namespace forms {

enum class TButtonState { Up = 0, Disabled = 1, Down = 2, Exclusive = 3 };

class TSpeedButton : public QWidget {
public:
    explicit TSpeedButton(QWidget* parent = nullptr);

    // The glyph may hold NumGlyphs equal frames side by side (up, disabled,
    // down, exclusive); its bottom-left pixel colour is transparent.
    TBitmap& Glyph() { return glyph_; }
    const TBitmap& Glyph() const { return glyph_; }
    void SetGlyph(const TBitmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int count);

    bool Down() const { return down_; }
    void SetDown(bool down);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The look the button has now: up, disabled, pressed (held or down
    // without a group) or down in a group.
    TButtonState State() const;

    // Runs the click behaviour (group, down state) and OnClick, as a mouse click does.
    void Click();

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool Pressed() const { return pressed_; }

private:
    void ReleaseGroupPeers();

    TBitmap glyph_;
    int numGlyphs_ = 1;
    bool down_ = false;
    bool pressed_ = false;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    QString caption_;
};

}  // namespace forms
