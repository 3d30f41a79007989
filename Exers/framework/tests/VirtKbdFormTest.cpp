/*
 * Works the on-screen keyboard as a user would, by clicking its key buttons, and checks the edited
 * line, the cursor, the Shift state and how each layout is arranged. Keys are found through
 * KeyByTag, where a character key's tag is its Windows-1251 code and editing keys have small codes
 * of their own. The Shift state is static and so shared by all keyboards: the fixture sets it
 * before each test, and the typing table sets it again for each row. Where the keyboard runs
 * modally, the clicks are queued before ShowModal, which returns only once the window is closed.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "framework/ImageBgButton.h"
#include "framework/VirtKbdForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Panel.h"

namespace {

// Read before any test runs: the value the program starts with.
const int kShiftStateAtStart = TVirtKbdForm::shiftState;

// No key is looked up by this value: the typing loop sees it and clicks ShiftKey instead.
constexpr int kShift = -1;                            // the Shift key in a key sequence
constexpr int kCp1251[] = {233, 246, 224, 225, 184};  // й ц а б ё
// Indexes into kCp1251, so the order must match the array: kCp1251[kYo] is 184, the code of ё.
enum { kYi, kTse, kA, kBe, kYo };

// One row: the line, cursor and Shift state before, the keys clicked, and the same three
// afterwards. Cursor positions count characters, not UTF-8 bytes, so after "Йц" the cursor is at
// 2.
struct TypingCase {
    const char* name;
    const char* text;
    int cursor;
    int shiftBefore;
    std::vector<int> keys;  // tags, or kShift
    const char* expectedText;
    int expectedCursor;
    int expectedShift;
};

class VirtKbdFormTest : public testing::Test {
protected:
    // The static state outlives each form, so without this a test that ends at 0 or 2 would change
    // the letters the next one types.
    void SetUp() override { TVirtKbdForm::shiftState = 1; }
};

// Checks the copy taken at program start, because SetUp has already put 1 into shiftState itself
// by now and would hide a different starting value.
TEST_F(VirtKbdFormTest, ShiftStateStartsAtOne) { EXPECT_EQ(kShiftStateAtStart, 1); }

TEST_F(VirtKbdFormTest, KeysEditTheLine) {
    // Each Shift click moves the state on: 0 small letters, 1 one capital, 2 capitals until
    // pressed again, then 0. A letter uses up state 1 but leaves 2 alone, so two clicks from 0
    // followed by а and б give "АБ" and end at 2.
    const TypingCase cases[] = {
        {"first letter capital, then small", "", 0, 1, {kCp1251[kYi], kCp1251[kTse]}, "Йц", 2, 0},
        {"Shift once more gives one capital",
         "",
         0,
         0,
         {kShift, kCp1251[kA], kCp1251[kBe]},
         "Аб",
         2,
         0},
        {"Shift twice: capitals until pressed again",
         "",
         0,
         0,
         {kShift, kShift, kCp1251[kA], kCp1251[kBe]},
         "АБ",
         2,
         2},
        {"Shift three times: small letters",
         "",
         0,
         0,
         {kShift, kShift, kShift, kCp1251[kA]},
         "а",
         1,
         0},
        {"Ё carries ё", "", 0, 1, {kCp1251[kYo], kCp1251[kYo]}, "Ёё", 2, 0},
        {"digits and space leave the one capital waiting",
         "",
         0,
         1,
         {'5', ' ', kCp1251[kA]},
         "5 А",
         3,
         0},
        {"№ is above 65 and uses the capital", "", 0, 1, {185, kCp1251[kA]}, "№а", 2, 0},
        {"backspace at the start does nothing",
         "аб",
         0,
         0,
         {TVirtKbdForm::kTagBackspace},
         "аб",
         0,
         0},
        {"backspace deletes the character before the cursor",
         "абв",
         2,
         0,
         {TVirtKbdForm::kTagBackspace},
         "ав",
         1,
         0},
        {"cursor left at the start does nothing", "аб", 0, 0, {TVirtKbdForm::kTagLeft}, "аб", 0, 0},
        {"typing goes in at the cursor",
         "ав",
         2,
         0,
         {TVirtKbdForm::kTagLeft, kCp1251[kBe]},
         "абв",
         2,
         0},
        {"cursor right stops at the end",
         "аб",
         1,
         0,
         {TVirtKbdForm::kTagRight, TVirtKbdForm::kTagRight, '.'},
         "аб.",
         3,
         0},
    };
    for (const TypingCase& c : cases) {
        // Set before the form is made, since a new keyboard shows the current state on its Shift
        // key from the start.
        TVirtKbdForm::shiftState = c.shiftBefore;
        TVirtKbdForm form(nullptr, TVirtKbdForm::kLayoutFull, QString::fromUtf8(c.text), "");
        // Placed after construction, so the row does not depend on where the form puts the cursor
        // in its starting text.
        form.Edit1->setCursorPosition(c.cursor);
        for (int key : c.keys) {
            if (key == kShift) {
                form.ShiftKey->Click();
            } else {
                TImageBgButton* button = form.KeyByTag(key);
                ASSERT_NE(button, nullptr) << c.name << ": no key with Tag " << key;
                button->Click();
            }
        }
        EXPECT_EQ(form.EditedText(), QString::fromUtf8(c.expectedText)) << c.name;
        EXPECT_EQ(form.Edit1->cursorPosition(), c.expectedCursor) << c.name;
        EXPECT_EQ(TVirtKbdForm::shiftState, c.expectedShift) << c.name;
        // Indexed by the Shift state, so the caption must agree with it after the last key,
        // whichever key that was.
        const char* captions[] = {"shift", "Shift", "SHIFT"};
        EXPECT_EQ(form.ShiftKey->MyText(), captions[c.expectedShift]) << c.name;
    }
}

// Only the first key treats the value as a whole. Backspace clears all of "219", where an ordinary
// one would leave "21" and the row would end as "215". A cursor key counts as the first key too,
// so the 0 after it is added at the end: "2190".
TEST_F(VirtKbdFormTest, TheFirstKeyReplacesTheStartingValue) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* expectedText;
    };
    const Case cases[] = {
        {"digits replace the value", {'1', '8', '0'}, "180"},
        {"backspace clears the value", {TVirtKbdForm::kTagBackspace, '5'}, "5"},
        {"a cursor key keeps the value", {TVirtKbdForm::kTagRight, '0'}, "2190"},
    };
    for (const Case& c : cases) {
        TVirtKbdForm form(nullptr, TVirtKbdForm::kLayoutDigits, "219", "Частота");
        for (int key : c.keys) form.KeyByTag(key)->Click();
        EXPECT_EQ(form.EditedText(), QString::fromUtf8(c.expectedText)) << c.name;
    }
}

TEST_F(VirtKbdFormTest, EnterEndsTheNumberLayoutsWithOk) {
    for (int layout : {TVirtKbdForm::kLayoutDigits, TVirtKbdForm::kLayoutDecimal}) {
        TVirtKbdForm form(nullptr, layout, "219", "Частота");
        TImageBgButton* enter = form.KeyByTag(TVirtKbdForm::kTagEnter);
        ASSERT_NE(enter, nullptr) << layout;
        EXPECT_EQ(enter->MyText(), "Ввод");
        // The form is not shown yet, so isVisible would be false for all its children; isVisibleTo
        // tells whether the key would appear once the form does.
        EXPECT_TRUE(enter->isVisibleTo(&form)) << layout;
        // The corner is mapped to the form's coordinates, to show that the low number layouts do
        // not cut the key off.
        EXPECT_TRUE(form.rect().contains(enter->mapTo(&form, enter->rect().bottomRight())));
        // Runs once ShowModal has started its event loop. The 7 replaces the starting 219, then
        // Enter closes the window.
        QTimer::singleShot(0, &form, [&] {
            form.KeyByTag('7')->Click();
            enter->Click();
        });
        EXPECT_EQ(form.ShowModal(), forms::kMrOk) << layout;
        EXPECT_EQ(form.EditedText(), "7");
    }
    TVirtKbdForm full(nullptr, TVirtKbdForm::kLayoutFull, "", "");
    EXPECT_FALSE(full.PEnter->isVisibleTo(&full));  // the letters lie there
}

TEST_F(VirtKbdFormTest, ShiftStateOutlivesTheKeyboard) {
    {
        // The state goes from the fixture's 1 to 2, and this keyboard is destroyed at the end of
        // the block before the second one is made.
        TVirtKbdForm first(nullptr, TVirtKbdForm::kLayoutFull, "", "");
        first.ShiftKey->Click();
    }
    EXPECT_EQ(TVirtKbdForm::shiftState, 2);
    TVirtKbdForm second(nullptr, TVirtKbdForm::kLayoutFull, "", "");
    EXPECT_EQ(second.ShiftKey->MyText(), "SHIFT");
}

TEST_F(VirtKbdFormTest, LayoutsShowTheirPanelsInTheirSize) {
    struct Case {
        int layout;
        QSize size;
        bool alpha, decPoint;
        int decPointTop;
    };
    // The decimal layout moves the point's panel up to 107, because at 235 it would lie below the
    // window's 170 pixels. The digits layout leaves it at 235, hidden.
    for (const Case& c : {Case{TVirtKbdForm::kLayoutFull, {800, 365}, true, true, 235},
                          Case{TVirtKbdForm::kLayoutDigits, {800, 170}, false, false, 235},
                          Case{TVirtKbdForm::kLayoutDecimal, {800, 170}, false, true, 107}}) {
        TVirtKbdForm form(nullptr, c.layout, "", "Частота");
        EXPECT_EQ(form.size(), c.size) << c.layout;
        EXPECT_EQ(form.PAlpha->isVisibleTo(&form), c.alpha) << c.layout;
        EXPECT_EQ(form.PDecPoint->isVisibleTo(&form), c.decPoint) << c.layout;
        EXPECT_EQ(form.PDecPoint->y(), c.decPointTop) << c.layout;
        EXPECT_TRUE(form.PNumbers->isVisibleTo(&form) && form.PArrows->isVisibleTo(&form))
            << c.layout;
        EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    }
}

TEST_F(VirtKbdFormTest, AnEmptyPromptHidesTheLabelAndWidensTheLine) {
    TVirtKbdForm withPrompt(nullptr, TVirtKbdForm::kLayoutDigits, "440", "Частота");
    EXPECT_TRUE(withPrompt.Label1->isVisibleTo(&withPrompt));
    EXPECT_EQ(withPrompt.Label1->text(), "Частота");
    EXPECT_EQ(withPrompt.Edit1->geometry(), QRect(272, 5, 441, 32));
    EXPECT_EQ(withPrompt.EditedText(), "440");
    EXPECT_TRUE(withPrompt.Edit1->isReadOnly());

    TVirtKbdForm withoutPrompt(nullptr, TVirtKbdForm::kLayoutFull, "", "");
    EXPECT_FALSE(withoutPrompt.Label1->isVisibleTo(&withoutPrompt));
    // The right edge stays where it was with a prompt: 272 + 441 and 5 + 708 both give 713. Only
    // the left edge moves into the label's place.
    EXPECT_EQ(withoutPrompt.Edit1->geometry(), QRect(5, 5, 708, 32));
}

TEST_F(VirtKbdFormTest, EveryKeyShowsItsCharacterAndCarriesItsCode) {
    TVirtKbdForm form(nullptr, TVirtKbdForm::kLayoutFull, "", "");
    struct Case {
        int tag;
        const char* caption;
        QWidget* panel;
    };
    // A letter key carries the code of the small letter under a capital caption, as 233 is й on
    // the key "Й". The Shift state decides which of the two is typed.
    const Case cases[] = {
        {233, "Й", form.PAlpha},   {184, "Ё", form.PAlpha},   {255, "Я", form.PAlpha},
        {253, "Э", form.PAlpha},   {252, "Ь", form.PAlpha},   {49, "1", form.PNumbers},
        {48, "0 ", form.PNumbers}, {57, "9", form.PNumbers},  {32, "Пробел", form.PAlpha},
        {33, "!", form.PAlpha},    {63, "?", form.PAlpha},    {45, "-", form.PAlpha},
        {43, "+", form.PAlpha},    {37, "%", form.PAlpha},    {185, "№", form.PAlpha},
        {46, ".", form.PDecPoint}, {44, ",", form.PDecPoint}, {8, "", form.PNumbers},
        {2, "<", form.PArrows},    {3, ">", form.PArrows},
    };
    for (const Case& c : cases) {
        TImageBgButton* key = form.KeyByTag(c.tag);
        ASSERT_NE(key, nullptr) << c.tag;
        EXPECT_EQ(key->MyText(), QString::fromUtf8(c.caption)) << c.tag;
        EXPECT_EQ(key->parentWidget(), c.panel) << c.tag;
        EXPECT_EQ(key->ReleaseColor(), 0x333333u) << c.tag;
        EXPECT_EQ(key->PressedColor(), 0x555555u) << c.tag;
    }
    int letters = 0;
    for (TImageBgButton* key : form.PAlpha->findChildren<TImageBgButton*>()) {
        const int tag = forms::Tag(key);
        // In Windows-1251 the codes 224 to 255 are а to я without ё, which stands apart at 184.
        // That makes 32 letters, less the absent ъ, plus ё: 32 again.
        letters += tag == 184 || (tag >= 224 && tag <= 255);
    }
    EXPECT_EQ(letters, 32);  // the three rows and Ё; the layout has no Ъ key
    EXPECT_EQ(form.KeyByTag(8)->size(), QSize(81, 58));
    EXPECT_EQ(form.KeyByTag(32)->size(), QSize(313, 58));
    EXPECT_EQ(form.KeyByTag(2)->size(), QSize(37, 58));
}

TEST_F(VirtKbdFormTest, XClosesTheModalKeyboardAndTheTextStays) {
    TVirtKbdForm form(nullptr, TVirtKbdForm::kLayoutFull, "Кот", "");
    // Typed at Shift state 1, so й comes out as a capital, and it is added to "Кот" instead of
    // replacing it.
    QTimer::singleShot(0, &form, [&] {
        form.KeyByTag(233)->Click();
        form.ImageBgButton56->Click();
    });
    // Closing with X leaves the typed text in the form, so only the result of ShowModal tells a
    // cancelled entry from an accepted one.
    EXPECT_EQ(form.ShowModal(), forms::kMrCancel);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.EditedText(), "КотЙ");
    EXPECT_EQ(form.ImageBgButton56->MyText(), "X");
    EXPECT_EQ(form.ImageBgButton56->geometry(), QRect(744, 4, 47, 30));
}

}  // namespace
