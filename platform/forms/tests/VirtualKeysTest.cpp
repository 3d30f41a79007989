/*
 * Checks the translation between Qt keys and virtual key codes in both directions, the lookup of
 * keys by name, and the sending of made-up key strokes. Tables cover the mappings, and a recording
 * widget captures the order in which sent keys arrive.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/forms/VirtualKeys.h"

namespace forms {
namespace {

// Function keys count up from 0x70, so F10 is 0x70 + 9 = 0x79. Letters and digits use their
// uppercase ASCII codes, and a key without a code, such as Ä, gives 0. The keypad modifier adds
// nothing to the shift state.
TEST(VirtualKeys, QtKeysAndModifiersMapToCodesAndShiftState) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
        TShiftState shift;
    };
    const Case cases[] = {
        {Qt::Key_F1, Qt::NoModifier, 0x70, 0},
        {Qt::Key_F10, Qt::NoModifier, 0x79, 0},
        {Qt::Key_F12, Qt::NoModifier, 0x7B, 0},
        {Qt::Key_Space, Qt::NoModifier, 32, 0},
        {Qt::Key_Return, Qt::NoModifier, 13, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, 13, 0},
        {Qt::Key_Escape, Qt::NoModifier, 27, 0},
        {Qt::Key_Delete, Qt::NoModifier, 46, 0},
        {Qt::Key_Backspace, Qt::NoModifier, 8, 0},
        {Qt::Key_Left, Qt::NoModifier, 37, 0},
        {Qt::Key_Up, Qt::NoModifier, 38, 0},
        {Qt::Key_Right, Qt::NoModifier, 39, 0},
        {Qt::Key_Down, Qt::NoModifier, 40, 0},
        {Qt::Key_A, Qt::ShiftModifier, 65, kSsShift},
        {Qt::Key_C, Qt::ControlModifier, 67, kSsCtrl},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 90, kSsCtrl | kSsShift},
        {Qt::Key_X, Qt::AltModifier, 88, kSsAlt},
        {Qt::Key_7, Qt::NoModifier, 55, 0},
        {Qt::Key_Adiaeresis, Qt::NoModifier, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey), c.code) << std::hex << c.qtKey;
        EXPECT_EQ(ShiftStateFromQt(c.modifiers), c.shift) << std::hex << c.qtKey;
        // The way back is skipped where it cannot be unique: Return and Enter both give 13, which
        // can map back to only one of them, and 0 stands for no key.
        if (c.code != 0 && c.qtKey != Qt::Key_Enter) {
            EXPECT_EQ(QtKeyFromVirtual(c.code), c.qtKey) << c.code;
        }
    }
}

TEST(VirtualKeys, NamesOfTheScreenshotTool) {
    struct Case {
        const char* name;
        int code;
    };
    // Letter case is ignored, so "f12" and "a" are found. Names outside the table, including F13
    // and the empty name, give 0.
    for (const Case& c : {Case{"Space", 32}, Case{"F2", 0x71}, Case{"f12", 0x7B}, Case{"Enter", 13},
                          Case{"Esc", 27}, Case{"Delete", 46}, Case{"Left", 37}, Case{"a", 'A'},
                          Case{"5", '5'}, Case{"F13", 0}, Case{"Nonsense", 0}, Case{"", 0}}) {
        EXPECT_EQ(VirtualKeyByName(c.name), c.code) << c.name;
    }
}

// Logs presses and releases in one list, so a test can compare their order as well as their
// content.
class KeyRecorder : public QWidget {
public:
    std::vector<std::tuple<QEvent::Type, int, bool>> events;

protected:
    void keyPressEvent(QKeyEvent* e) override { Record(e); }
    void keyReleaseEvent(QKeyEvent* e) override { Record(e); }

private:
    void Record(QKeyEvent* e) {
        // Qt sets the modifier bits of a Ctrl event itself; only the others matter.
        const bool ctrl =
            e->key() != Qt::Key_Control && e->modifiers().testFlag(Qt::ControlModifier);
        events.emplace_back(e->type(), e->key(), ctrl);
    }
};

TEST(VirtualKeys, SendWithCtrlWrapsThePressInCtrlDownAndUp) {
    KeyRecorder target;
    SendVirtualKey('C', true, &target);
    SendVirtualKey(kVkSpace, false, &target);
    // Delivers events that may still be queued before the log is compared.
    QCoreApplication::processEvents();
    using E = std::tuple<QEvent::Type, int, bool>;
    // C goes up while Ctrl is still held, so its release carries the flag too. The space that
    // follows must not, which shows that Ctrl does not stick after the first call.
    const std::vector<E> expected = {
        E{QEvent::KeyPress, Qt::Key_Control, false}, E{QEvent::KeyPress, Qt::Key_C, true},
        E{QEvent::KeyRelease, Qt::Key_C, true},      E{QEvent::KeyRelease, Qt::Key_Control, false},
        E{QEvent::KeyPress, Qt::Key_Space, false},   E{QEvent::KeyRelease, Qt::Key_Space, false},
    };
    EXPECT_EQ(target.events, expected);
}

}  // namespace
}  // namespace forms
