/*
 * Keeps a panel's look as a colour, two bevel styles and a bevel width, read back through inline
 * getters. A new panel starts in the button-face colour with a raised outer bevel, no inner one
 * and a width of 1.
 */
#pragma once
// Panel: a coloured area with an outer and an inner bevel.
#include <QWidget>

#include "Color.h"

namespace forms {

enum class TBevel { None, Lowered, Raised };

class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevel bevel);
    TBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TBevel bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = kClBtnFace;
    TBevel bevelOuter_ = TBevel::Raised;
    TBevel bevelInner_ = TBevel::None;
    int bevelWidth_ = 1;
};

}  // namespace forms
