#pragma once
// Windows virtual-key codes for key handlers, and their Qt counterparts.
#include <Qt>
#include <string_view>

class QWidget;

namespace forms {

constexpr int kVkBack = 8;
constexpr int kVkTab = 9;
constexpr int kVkReturn = 13;
constexpr int kVkShift = 16;
constexpr int kVkControl = 17;
constexpr int kVkMenu = 18;
constexpr int kVkEscape = 27;
constexpr int kVkSpace = 32;
constexpr int kVkPrior = 33;
constexpr int kVkNext = 34;
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVkInsert = 45;
constexpr int kVkDelete = 46;
constexpr int kVkF1 = 0x70;
constexpr int kVkF2 = 0x71;
constexpr int kVkF3 = 0x72;
constexpr int kVkF4 = 0x73;
constexpr int kVkF5 = 0x74;
constexpr int kVkF6 = 0x75;
constexpr int kVkF7 = 0x76;
constexpr int kVkF8 = 0x77;
constexpr int kVkF9 = 0x78;
constexpr int kVkF10 = 0x79;
constexpr int kVkF11 = 0x7A;
constexpr int kVkF12 = 0x7B;
// Letters 'A'..'Z' and digits '0'..'9' are their ASCII codes.

// Bits of the modifier state passed to key and mouse handlers.
using TShiftState = int;
constexpr TShiftState kSsShift = 1;
constexpr TShiftState kSsAlt = 2;
constexpr TShiftState kSsCtrl = 4;

// 0 when the Qt key has no virtual-key code.
int VirtualKeyFromQt(int qtKey);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers);
// Qt::Key_unknown when the code has no Qt key.
int QtKeyFromVirtual(int virtualKey);
// "Space", "Enter", "Esc", "Delete", "Backspace", "Tab", "Left", "Right",
// "Up", "Down", "Home", "End", "F1".."F12", a letter or a digit; 0 if unknown.
int VirtualKeyByName(std::string_view name);

// Key press and release sent to target (default: the focused widget, else the
// active window); with withCtrl the Ctrl key goes down first and up last.
void SendVirtualKey(int virtualKey, bool withCtrl = false, QWidget* target = nullptr);

}  // namespace forms
