#pragma once
// Colours as the exercise code writes them: 0x00BBGGRR (blue in the high byte).
#include <QColor>
#include <cstdint>

class QWidget;

namespace forms {

using TColor = uint32_t;

constexpr TColor kClBlack = 0x000000;
constexpr TColor kClWhite = 0xFFFFFF;
constexpr TColor kClMaroon = 0x000080;
constexpr TColor kClLime = 0x00FF00;
constexpr TColor kClSilver = 0xC0C0C0;
constexpr TColor kClGray = 0x808080;
constexpr TColor kClRed = 0x0000FF;
constexpr TColor kClBlue = 0xFF0000;
constexpr TColor kClYellow = 0x00FFFF;
constexpr TColor kClBtnFace = 0xF0F0F0;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// Background of a widget (filled by Qt) and the colour of its text.
void SetColor(QWidget* widget, TColor color);
void SetFontColor(QWidget* widget, TColor color);

}  // namespace forms
