#pragma once
// On-screen keyboard: edits one line of text through its keys, for touch
// screens without a physical keyboard. Layout 0 is the full Russian keyboard,
// 1 the digits only, 2 the digits with a decimal point; the two number layouts
// have an Enter key, which closes the keyboard with the modal result OK so the
// caller can accept its dialog. The caller places, scales and shows it
// modally, then reads EditedText.
#include <QString>
#include <vector>

#include "platform/forms/Form.h"

class QLabel;
class QLineEdit;
class TImageBgButton;
namespace forms {
class TBitmap;
class TPanel;
}  // namespace forms

class TVirtKbdForm : public forms::TForm {
public:
    static constexpr int kLayoutFull = 0;
    static constexpr int kLayoutDigits = 1;
    static constexpr int kLayoutDecimal = 2;
    // Tags of the command keys; every other key's Tag is the Windows-1251
    // code of the character it types.
    static constexpr int kTagBackspace = 8;
    static constexpr int kTagLeft = 2;
    static constexpr int kTagRight = 3;
    static constexpr int kTagEnter = 13;

    // 0 small letters, 1 the next letter capital, 2 capitals until Shift
    // again. Process-wide, kept between keyboards; 1 at program start.
    static int shiftState;

    TVirtKbdForm(QWidget* owner, int layout, const QString& text, const QString& prompt);

    QString EditedText() const;

    // Published controls, as the keyboard's designer named them.
    QLabel* Label1;
    QLineEdit* Edit1;
    TImageBgButton* ImageBgButton56;
    forms::TPanel* PNumbers;
    forms::TPanel* PArrows;
    forms::TPanel* PDecPoint;
    forms::TPanel* PAlpha;
    forms::TPanel* PEnter;
    TImageBgButton* ShiftKey;

    // The key handler of every key with a Tag.
    void KeyClick(int tag);
    void ShiftClick();
    // The key that carries tag, or nullptr.
    TImageBgButton* KeyByTag(int tag) const;

private:
    struct Pictures;
    forms::TPanel* MakePanel(int left, int top, int width, int height);
    TImageBgButton* MakeKey(QWidget* parent, int left, int top, int width, int height,
                            const QString& caption, const forms::TBitmap& picture);
    TImageBgButton* MakeCharKey(QWidget* parent, int left, int top, int width,
                                const QString& caption, int tag, const forms::TBitmap& picture);
    void BuildDigits(const Pictures& pictures);
    void BuildLetters(const Pictures& pictures);
    void ApplyLayout(int layout);
    void ShowShiftState();
    void Type(QChar character);
    void Backspace();

    std::vector<TImageBgButton*> charKeys;
};
