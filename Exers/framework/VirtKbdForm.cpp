/*
 * The keyboard is a frameless form whose panels hold picture keys, each carrying a tag that says
 * what it types or does. The constructor builds the keys of all layouts and then hides or moves
 * panels for the layout asked for. A press goes through KeyClick, which moves the cursor, closes
 * the form or turns the tag into a character for Type, the one place where the text changes after
 * construction. The shift state is shared by all keyboards of the process, so a new one shows it
 * on its Shift key at once.
 */
#include "framework/VirtKbdForm.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "framework/ImageBgButton.h"
#include "platform/forms/Bitmap.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Rect.h"
#include "platform/forms/Screen.h"
#include "platform/system/CodePage.h"

int TVirtKbdForm::shiftState = 1;

namespace {
constexpr forms::TColor kBackground = 0x1A1A1A;
constexpr forms::TColor kReleaseColor = 0x333333;
constexpr forms::TColor kPressedColor = 0x555555;
constexpr int kKeySize = 58;
constexpr int kKeyStep = 64;
constexpr int kRowStep = 64;
// Ends just below the Enter panel, whose bottom edge is at 107 + 62 = 169.
constexpr int kShortHeight = 170;
constexpr const char* kPictureFolder = "forms\\TVirtKbdForm\\";

constexpr int kCp1251Number = 185;  // "№"

const char* const kLetterRows[] = {
    "ЙЦУКЕНГШЩЗХ",
    "ФЫВАПРОЛДЖЭ",
    "ЯЧСМИТЬБЮ",
};

// Turns a key's tag back into its character; a code without a conversion gives the null character,
// which Type treats as a deletion.
QChar FromCp1251(int code) {
    const std::string byte(1, static_cast<char>(code));
    const QString text = QString::fromStdString(platform::Cp1251ToUtf8(byte));
    return text.isEmpty() ? QChar() : text.front();
}

// The reverse of FromCp1251, used for letter tags. The step through unsigned char keeps codes
// above 127 positive: "й" gives 233, not -23. A character that does not become exactly one byte
// gives 0.
int ToCp1251(QChar character) {
    const std::string bytes = platform::Utf8ToCp1251(QString(character).toStdString());
    return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : 0;
}

forms::TBitmap LoadPicture(const char* name) {
    forms::TBitmap picture;
    // A missing picture leaves a plain face; the key still works.
    picture.LoadFromFile(std::string(kPictureFolder) + name + ".bmp");
    return picture;
}

// For pictures: scaled to the screen height as an exercise window scales it.
bool ScaleToScreen(QWidget* widget) {
    auto* form = dynamic_cast<TVirtKbdForm*>(widget);
    if (!form) return false;
    const int width = form->width();
    // The factor is passed as new width over old width; a screen 900 pixels high asks for 1.5.
    form->ScaleBy(forms::ScaleCoord(width, forms::ScreenHeight() / 600.0), width);
    return true;
}

const forms::FormRegistration kRegistrations[] = {
    {"TVirtKbdForm", [] { return new TVirtKbdForm(nullptr, TVirtKbdForm::kLayoutFull, "", ""); },
     ScaleToScreen},
    {"TVirtKbdForm:1",
     [] { return new TVirtKbdForm(nullptr, TVirtKbdForm::kLayoutDigits, "440", "Частота"); },
     ScaleToScreen},
    {"TVirtKbdForm:2",
     [] {
         return new TVirtKbdForm(nullptr, TVirtKbdForm::kLayoutDecimal, "1,5",
                                 "Отклонение по высоте (тонов)");
     },
     ScaleToScreen},
};
}  // namespace

// Made once per keyboard, so that the many keys sharing a face do not each read its file.
struct TVirtKbdForm::Pictures {
    forms::TBitmap key = LoadPicture("KeyCap");
    forms::TBitmap narrow = LoadPicture("KeyCapNarrow");
    forms::TBitmap wide = LoadPicture("KeyCapWide");
    forms::TBitmap space = LoadPicture("KeySpace");
    forms::TBitmap close = LoadPicture("KeyClose");
    forms::TBitmap backspace = LoadPicture("KeyBackspace");
};

TVirtKbdForm::TVirtKbdForm(QWidget* owner, int layout, const QString& text, const QString& prompt)
    : forms::TForm(owner) {
    setWindowFlag(Qt::FramelessWindowHint, true);
    SetColor(kBackground);
    setFont(forms::MakeFont("Arial", 11));
    SetClientSize(801, 365);
    const Pictures pictures;

    Label1 = new QLabel(prompt, this);
    Label1->setGeometry(8, 11, 261, 21);
    Label1->setFont(forms::MakeFont("Arial", 16));
    forms::SetColor(Label1, forms::kClBlack);
    forms::SetFontColor(Label1, forms::kClWhite);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(272, 5, 441, 32);
    // Read-only stops typing into the field but not setText, through which the keys change it.
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setFont(forms::MakeFont("Arial", 20, true));
    forms::SetColor(Edit1, kBackground);
    forms::SetFontColor(Edit1, forms::kClSilver);

    ImageBgButton56 = MakeKey(this, 744, 4, 47, 30, "X", pictures.close);
    ImageBgButton56->OnClick = [this] { Close(); };

    // The letters lie under the digit row, the arrows and the decimal point.
    PAlpha = MakePanel(8, 40, 789, 329);
    // Qt stacks later children above earlier ones, so these panels must be created after PAlpha,
    // whose area overlaps theirs.
    PNumbers = MakePanel(72, 43, 729, 62);
    PArrows = MakePanel(712, 107, 89, 65);
    PDecPoint = MakePanel(584, 235, 129, 62);
    PEnter = MakePanel(72, 107, 321, 62);
    BuildDigits(pictures);
    BuildLetters(pictures);

    if (prompt.isEmpty()) {
        Label1->hide();
        // Without a prompt the field takes over its space and keeps its right edge: 5 + 708 = 272
        // + 441 = 713.
        Edit1->setGeometry(5, Edit1->y(), 708, Edit1->height());
    }
    // Must come before selectAll, since setText drops a selection.
    Edit1->setText(text);
    // A number is typed anew, as an edit entered selects its text; the text
    // field's words are continued.
    if (layout != kLayoutFull) Edit1->selectAll();
    SetClientSize(800, height());
    ApplyLayout(layout);
    ShowShiftState();
}

forms::TPanel* TVirtKbdForm::MakePanel(int left, int top, int width, int height) {
    auto* panel = new forms::TPanel(this);
    panel->setGeometry(left, top, width, height);
    panel->SetColor(kBackground);
    panel->SetBevelOuter(forms::TBevel::None);
    return panel;
}

// Sets up the look shared by all keys. The click handler is left to the caller, because the close
// and Shift keys have no tag.
TImageBgButton* TVirtKbdForm::MakeKey(QWidget* parent, int left, int top, int width, int height,
                                      const QString& caption, const forms::TBitmap& picture) {
    auto* key = new TImageBgButton(parent);
    key->setGeometry(left, top, width, height);
    key->setFont(forms::MakeFont("Arial", 19, true));
    forms::SetFontColor(key, forms::kClSilver);
    key->SetReleaseColor(kReleaseColor);
    key->SetMyText(caption);
    key->SetStretch(true);
    if (!picture.Empty()) key->SetMyGlyph(picture);
    forms::SetHandCursor(key);
    return key;
}

// A key that acts through KeyClick. The tag is both captured by the handler and stored on the key,
// and the key joins charKeys, so KeyByTag can find it.
TImageBgButton* TVirtKbdForm::MakeCharKey(QWidget* parent, int left, int top, int width,
                                          const QString& caption, int tag,
                                          const forms::TBitmap& picture) {
    TImageBgButton* key = MakeKey(parent, left, top, width, kKeySize, caption, picture);
    key->SetPressedColor(kPressedColor);
    forms::SetTag(key, tag);
    key->OnClick = [this, tag] { KeyClick(tag); };
    charKeys.push_back(key);
    return key;
}

void TVirtKbdForm::BuildDigits(const Pictures& pictures) {
    // "1" .. "9", then "0 ": a lone "0" caption would not be painted.
    for (int i = 0; i < 10; ++i) {
        // Puts 0 last: i = 0 gives 1, i = 8 gives 9 and i = 9 gives 0.
        const int digit = (i + 1) % 10;
        const QString caption = digit == 0 ? "0 " : QString::number(digit);
        MakeCharKey(PNumbers, 2 + kKeyStep * i, 2, kKeySize, caption, '0' + digit, pictures.key);
    }
    MakeCharKey(PNumbers, 2 + kKeyStep * 10, 2, 81, "", kTagBackspace, pictures.backspace);
    MakeCharKey(PArrows, 4, 2, 37, "<", kTagLeft, pictures.narrow);
    MakeCharKey(PArrows, 46, 2, 37, ">", kTagRight, pictures.narrow);
    MakeCharKey(PDecPoint, 4, 2, kKeySize, ".", '.', pictures.key);
    MakeCharKey(PDecPoint, 4 + kKeyStep, 2, kKeySize, ",", ',', pictures.key);
    MakeCharKey(PEnter, 2, 2, 313, "Ввод", kTagEnter, pictures.space);
}

void TVirtKbdForm::BuildLetters(const Pictures& pictures) {
    // The caption is the capital, the tag the code of the small letter; KeyClick makes it a
    // capital according to the shift state.
    auto letterKey = [&](int left, int top, QChar capital) {
        MakeCharKey(PAlpha, left, top, kKeySize, capital, ToCp1251(capital.toLower()),
                    pictures.key);
    };
    // Stands alone to the left of the digit panel; the three letter rows start one row lower.
    letterKey(0, 3, QString("Ё").front());
    int top = 3 + kRowStep;
    for (const char* row : kLetterRows) {
        const QString letters = QString::fromUtf8(row);
        for (int i = 0; i < letters.size(); ++i) letterKey(kKeyStep * i, top, letters[i]);
        top += kRowStep;
    }
    // Not made by MakeCharKey, so it is not in charKeys and KeyByTag does not find it.
    ShiftKey = MakeKey(PAlpha, 0, top, 81, kKeySize, "", pictures.wide);
    ShiftKey->OnClick = [this] { ShiftClick(); };
    MakeCharKey(PAlpha, 87, top, 313, "Пробел", ' ', pictures.space);
    const struct {
        const char* caption;
        int tag;
    } signs[] = {{"!", '!'}, {"?", '?'}, {"-", '-'}, {"+", '+'}, {"%", '%'}, {"№", kCp1251Number}};
    int left = 406;
    for (const auto& sign : signs) {
        MakeCharKey(PAlpha, left, top, kKeySize, QString::fromUtf8(sign.caption), sign.tag,
                    pictures.key);
        left += kKeyStep;
    }
}

// Runs once, after all panels exist. The full layout only loses its Enter panel; the number
// layouts lose the letters and are cut to the short height.
void TVirtKbdForm::ApplyLayout(int layout) {
    // The full keyboard's letters lie where the Enter key is.
    PEnter->setVisible(layout != kLayoutFull);
    if (layout == kLayoutDigits) {
        PAlpha->hide();
        PDecPoint->hide();
        SetClientSize(width(), kShortHeight);
    } else if (layout == kLayoutDecimal) {
        PAlpha->hide();
        // Moves the point and comma up to 40 + 67 = 107, beside Enter and the arrows. At their
        // built position of 235 they would lie below the cut at 170.
        PDecPoint->move(PDecPoint->x(), PAlpha->y() + 67);
        SetClientSize(width(), kShortHeight);
    }
}

QString TVirtKbdForm::EditedText() const { return Edit1->text(); }

TImageBgButton* TVirtKbdForm::KeyByTag(int tag) const {
    for (TImageBgButton* key : charKeys) {
        if (forms::Tag(key) == tag) return key;
    }
    return nullptr;
}

void TVirtKbdForm::KeyClick(int tag) {
    const int cursor = Edit1->cursorPosition();
    switch (tag) {
        case kTagLeft:
            // With a selection, an arrow only drops it and puts the cursor at its left or right
            // end, without a further step.
            if (Edit1->hasSelectedText()) {
                Edit1->setCursorPosition(Edit1->selectionStart());
            } else if (cursor > 0) {
                Edit1->setCursorPosition(cursor - 1);
            }
            return;
        case kTagRight:
            Edit1->setCursorPosition(Edit1->hasSelectedText() ? Edit1->selectionEnd() : cursor + 1);
            return;
        case kTagBackspace:
            Backspace();
            return;
        case kTagEnter:
            SetModalResult(forms::kMrOk);
            // The modal result ends a modal showing; a keyboard shown otherwise has to be closed
            // here.
            if (!IsModal()) Close();
            return;
        default:
            break;
    }
    QChar character = FromCp1251(tag);
    // Digits, the space and signs such as "!" (33) lie below "A" (65), so they leave a pending
    // single capital for the letter after them. In state 1, tag 233 types "Й" and the state falls
    // to 0.
    if (tag >= 'A' && shiftState != 0) {
        character = character.toUpper();
        if (shiftState == 1) {
            shiftState = 0;
            ShowShiftState();
        }
    }
    Type(character);
}

// Replaces the selection (or inserts at the cursor); a null character deletes.
void TVirtKbdForm::Type(QChar character) {
    QString text = Edit1->text();
    // Cursor and selection are read before setText, which resets both. With "440" fully selected,
    // typing 5 replaces 3 characters from 0 and leaves "5" with the cursor at 1.
    int start = Edit1->cursorPosition();
    int length = 0;
    if (Edit1->hasSelectedText()) {
        start = Edit1->selectionStart();
        length = Edit1->selectedText().size();
    }
    const QString inserted = character.isNull() ? QString() : QString(character);
    text.replace(start, length, inserted);
    Edit1->setText(text);
    Edit1->setCursorPosition(start + inserted.size());
}

// Deletes the selection, else the character before the cursor.
void TVirtKbdForm::Backspace() {
    if (!Edit1->hasSelectedText()) {
        const int cursor = Edit1->cursorPosition();
        if (cursor == 0) return;
        // Selects the character so that Type removes it like any selection: "1,5" with the cursor
        // at 3 becomes "1,".
        Edit1->setSelection(cursor - 1, 1);
    }
    Type(QChar());
}

void TVirtKbdForm::ShiftClick() {
    shiftState = shiftState >= 2 ? 0 : shiftState + 1;
    ShowShiftState();
}

void TVirtKbdForm::ShowShiftState() {
    static const char* const kCaptions[] = {"shift", "Shift", "SHIFT"};
    // shiftState is public and can be set from outside, so the clamp keeps the index within the
    // three captions.
    ShiftKey->SetMyText(kCaptions[std::clamp(shiftState, 0, 2)]);
}
