/*
 * Translates key codes between Qt and the virtual-key set, looks them up by name and posts made-up
 * key presses. Function keys are shifted between two ranges, letters and digits pass unchanged
 * because both sides use their ASCII codes, and the remaining keys come from kNamedKeys.
 * SendVirtualKey joins the parts: it finds a target, translates the code, takes the text from
 * TextOf and queues the events through Post.
 */
#include "VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cctype>
#include <string>

namespace forms {
namespace {
struct KeyPair {
    int qtKey;
    int virtualKey;
    const char* name;
};

// Searches take the first match, so order matters: kVkReturn stands here twice, and
// QtKeyFromVirtual gives Key_Return because that row precedes Key_Enter.
constexpr std::array kNamedKeys = {
    KeyPair{Qt::Key_Backspace, kVkBack, "Backspace"},
    KeyPair{Qt::Key_Tab, kVkTab, "Tab"},
    KeyPair{Qt::Key_Return, kVkReturn, "Enter"},
    KeyPair{Qt::Key_Enter, kVkReturn, "Return"},
    KeyPair{Qt::Key_Shift, kVkShift, "Shift"},
    KeyPair{Qt::Key_Control, kVkControl, "Ctrl"},
    KeyPair{Qt::Key_Alt, kVkMenu, "Alt"},
    KeyPair{Qt::Key_Escape, kVkEscape, "Esc"},
    KeyPair{Qt::Key_Space, kVkSpace, "Space"},
    KeyPair{Qt::Key_PageUp, kVkPrior, "PageUp"},
    KeyPair{Qt::Key_PageDown, kVkNext, "PageDown"},
    KeyPair{Qt::Key_End, kVkEnd, "End"},
    KeyPair{Qt::Key_Home, kVkHome, "Home"},
    KeyPair{Qt::Key_Left, kVkLeft, "Left"},
    KeyPair{Qt::Key_Up, kVkUp, "Up"},
    KeyPair{Qt::Key_Right, kVkRight, "Right"},
    KeyPair{Qt::Key_Down, kVkDown, "Down"},
    KeyPair{Qt::Key_Insert, kVkInsert, "Insert"},
    KeyPair{Qt::Key_Delete, kVkDelete, "Delete"},
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower needs a value in unsigned char range; without the cast a byte above 127 could
        // arrive as a negative number.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The text a key press carries, so that editors see typed characters.
QString TextOf(int virtualKey, bool withCtrl) {
    // Ctrl turns a letter into its control character: 'C' (67) gives 67 - 65 + 1 = 3. Without Ctrl
    // the text is lower case, 'A' (65) giving 97, as no Shift is sent.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return withCtrl ? QString(QChar(virtualKey - 'A' + 1)) : QString(QChar(virtualKey + 32));
    if (virtualKey >= '0' && virtualKey <= '9') return QString(QChar(virtualKey));
    switch (virtualKey) {
        case kVkSpace:
            return " ";
        case kVkReturn:
            return "\r";
        case kVkEscape:
            return QString(QChar(27));
        case kVkBack:
            return QString(QChar(8));
        case kVkTab:
            return "\t";
        default:
            return {};
    }
}

void Post(QWidget* target, QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers,
          const QString& text) {
    // The event must be on the heap, since postEvent takes ownership and the queue deletes it
    // after delivery.
    QCoreApplication::postEvent(target, new QKeyEvent(type, qtKey, modifiers, text));
}
}  // namespace

int VirtualKeyFromQt(int qtKey) {
    // Key_F4 lies 3 above Key_F1, so it becomes 0x70 + 3 = 0x73.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kVkF1 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.qtKey == qtKey) return pair.virtualKey;
    }
    return 0;
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    // The bits add up, so Shift with Ctrl gives 1 + 4 = 5; other modifiers, such as Meta, are
    // dropped.
    if (modifiers & Qt::ShiftModifier) shift |= kSsShift;
    if (modifiers & Qt::AltModifier) shift |= kSsAlt;
    if (modifiers & Qt::ControlModifier) shift |= kSsCtrl;
    return shift;
}

int QtKeyFromVirtual(int virtualKey) {
    if (virtualKey >= kVkF1 && virtualKey <= kVkF12) return Qt::Key_F1 + (virtualKey - kVkF1);
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    for (const KeyPair& pair : kNamedKeys) {
        if (pair.virtualKey == virtualKey) return pair.qtKey;
    }
    return Qt::Key_unknown;
}

int VirtualKeyByName(std::string_view name) {
    // Runs before the function keys, so a lone "f" is the letter F.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        const std::string digits(name.substr(1));
        // "F12" gives 0x70 + 12 - 1 = 0x7B; "F13" is out of range and falls through to 0.
        if (digits.find_first_not_of("0123456789") == std::string::npos) {
            const int number = std::stoi(digits);
            if (number >= 1 && number <= 12) return kVkF1 + number - 1;
        }
    }
    for (const KeyPair& pair : kNamedKeys) {
        if (SameName(name, pair.name)) return pair.virtualKey;
    }
    if (SameName(name, "Escape")) return kVkEscape;
    if (SameName(name, "Del")) return kVkDelete;
    return 0;
}

void SendVirtualKey(int virtualKey, bool withCtrl, QWidget* target) {
    // The target is settled once, so all the events go to the same widget even if handling the
    // press moves the focus.
    if (!target) target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    const int qtKey = QtKeyFromVirtual(virtualKey);
    if (!target || qtKey == Qt::Key_unknown) return;
    const Qt::KeyboardModifiers modifiers = withCtrl ? Qt::ControlModifier : Qt::NoModifier;
    const QString text = TextOf(virtualKey, withCtrl);
    if (withCtrl) Post(target, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, {});
    Post(target, QEvent::KeyPress, qtKey, modifiers, text);
    Post(target, QEvent::KeyRelease, qtKey, modifiers, text);
    if (withCtrl) Post(target, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, {});
}

}  // namespace forms
