/*
 * Builds the widget tree of one exercise window and stores a pointer to each control in the form's
 * own fields. Small factories create a control with its name and place. The name then leads to its
 * embedded picture, read through one cache that all windows share. Handlers are lambdas that hold
 * a reference to the form and pass each event to one of its methods. Parents must exist before
 * their children, and the order of creation also sets what lies on top.
 */
#include "framework/GameFormControls.h"

#include <QLabel>

#include "framework/GameForm.h"
#include "framework/PictureFileCache.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Paths.h"

namespace {

constexpr int kLabelFontPixels = 19;
// The bar's buttons and setting panels share this top edge. With 32 pixels of height they cover y
// 547 to 578, inside the lower picture, which starts at 545.
constexpr int kBarY = 547;
constexpr int kButtonSize = 32;
constexpr const char* kEmbedded = "forms\\TGameForm\\";
// The bar's 28 pictures take about 0.6 MB.
constexpr size_t kEmbeddedBudgetBytes = 4u << 20;

// The pictures the designer embedded in the form, staged by control name.
std::string EmbeddedPicture(const QString& controlName) {
    // The control's name is the file name: SpeedButtonExit gives
    // forms\TGameForm\SpeedButtonExit.bmp. Renaming a control in this file therefore means
    // renaming its picture too.
    return kEmbedded + controlName.toStdString() + ".bmp";
}

// Every exercise window has the same bar: its pictures are decoded once for
// all of them and their pixels shared. A missing one leaves the control bare.
std::optional<forms::TBitmap> ReadEmbedded(const std::string& path) {
    // Built on the first call and kept until the program ends, so a later window finds the
    // pictures of an earlier one. The budget is several times the size of the whole set, which
    // leaves no need to drop any of them.
    static vox::PictureFileCache embedded(kEmbeddedBudgetBytes);
    return embedded.Read(path, vox::PictureFileCache::Failure::Quiet);
}

// Works from the object name, so the image must already have been named, as Make does. Stretching
// is set even when no picture is found.
void LoadEmbedded(forms::TImage* image, bool stretch) {
    image->SetStretch(stretch);
    if (const auto picture = ReadEmbedded(EmbeddedPicture(image->objectName())))
        image->SetPicture(*picture);
}

// Unlike LoadEmbedded, it takes a finished path rather than deriving one from the button.
void LoadEmbeddedGlyph(forms::TSpeedButton* button, const std::string& path) {
    if (const auto glyph = ReadEmbedded(path)) button->SetGlyph(*glyph);
}

// The new widget belongs to its Qt parent, which deletes it; the returned pointer is for use only
// and must not be deleted by the form. The place is relative to that parent, so a control inside a
// setting panel counts from the panel's corner.
template <class Widget>
Widget* Make(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// The label takes its size from the caption it is given here, so the first caption also decides
// how much room later texts have. The background is see-through because the labels lie on panel
// pictures.
QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(forms::MakeFont(QStringLiteral("Arial Unicode MS"), kLabelFontPixels, true));
    forms::SetFontColor(label, forms::kClMaroon);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(x, y);
    // Must follow the font and the caption, since both decide the size it computes.
    label->adjustSize();
    forms::SetTag(label, TGameForm::kTagKeepPlace);
    return label;
}

}  // namespace

// Call once for each form: a second call would add a second set of controls and overwrite the
// pointers to the first. Qt puts a new child above its earlier siblings, so the large pictures
// come first and the controls that must be seen over them come later. Moving a block can hide a
// control.
void CreateGameFormControls(TGameForm& form) {
    using forms::TImage;
    using forms::TPanel;
    using forms::TSpeedButton;

    // The one direct child of the form; everything else hangs below this panel, at some depth.
    form.PanelMain =
        Make<TPanel>(&form, "PanelMain", 0, 0, TGameForm::kDesignWidth, TGameForm::kDesignHeight);
    form.PanelMain->SetBevelOuter(forms::TBevel::None);
    form.PanelMain->SetBevelInner(forms::TBevel::Raised);
    form.PanelMain->SetBevelWidth(10);
    form.PanelMain->SetColor(forms::kClBlack);

    form.ImageBackGround = Make<TImage>(form.PanelMain, "ImageBackGround", 0, 0,
                                        TGameForm::kDesignWidth, TGameForm::kDesignHeight);
    form.ImageBackGround->hide();
    // The picture area is split at y 545: the upper image covers rows 0 to 544 and the lower one
    // starts right below. Only the upper image passes mouse events to the form.
    form.ImagePrimaryTop =
        Make<TImage>(form.PanelMain, "ImagePrimaryTop", 0, 0, TGameForm::kDesignWidth, 545);
    form.ImagePrimaryTop->OnMouseDown = [&form](Qt::MouseButton b, forms::TShiftState s, int x,
                                                int y) {
        form.ImagePrimaryTopMouseDown(b, s, x, y);
    };
    form.ImagePrimaryTop->OnMouseUp = [&form](Qt::MouseButton b, forms::TShiftState s, int x,
                                              int y) { form.ImagePrimaryTopMouseUp(b, s, x, y); };
    form.ImagePrimaryTop->OnMouseMove = [&form](forms::TShiftState s, int x, int y) {
        form.ImagePrimaryTopMouseMove(s, x, y);
    };
    form.ImagePrimaryBottom =
        Make<TImage>(form.PanelMain, "ImagePrimaryBottom", 0, 545, TGameForm::kDesignWidth, 56);

    // Shared by the bar and the setting panels. An empty hint skips SetHint; the minus and plus
    // buttons use this, as their panel carries the hint with the function key.
    auto button = [](QWidget* parent, const char* name, int x, int y, const QString& hint) {
        auto* b = Make<TSpeedButton>(parent, name, x, y, kButtonSize, kButtonSize);
        forms::SetTag(b, TGameForm::kTagKeepPlace);
        forms::SetHandCursor(b);
        if (!hint.isEmpty()) forms::SetHint(b, hint);
        return b;
    };
    // The x values of the bar are design places only; LayOutBottomBar later sets the visible
    // controls side by side.
    form.SpeedButtonPlay = button(form.PanelMain, "SpeedButtonPlay", 510, kBarY,
                                  QStringLiteral("Прослушивание образца (F8)"));
    form.SpeedButtonPlay->hide();
    form.SpeedButtonTextField = button(form.PanelMain, "SpeedButtonTextField", 444, kBarY,
                                       QStringLiteral("Текстовое поле (F5)"));
    form.SpeedButtonExit =
        button(form.PanelMain, "SpeedButtonExit", 732, kBarY, QStringLiteral("Выход (F10)"));
    form.SpeedButtonHelp =
        button(form.PanelMain, "SpeedButtonHelp", 700, kBarY, QStringLiteral("Помощь (F1)"));
    form.SpeedButtonMode =
        button(form.PanelMain, "SpeedButtonMode", 478, kBarY, QStringLiteral("Режим работы (F6)"));
    form.SpeedButtonMode->hide();
    form.SpeedButtonControlSound = button(form.PanelMain, "SpeedButtonControlSound", 572, kBarY,
                                          QStringLiteral("Контрольный звук (F11)"));
    form.SpeedButtonVoiceLevel = button(form.PanelMain, "SpeedButtonVoiceLevel", 604, kBarY,
                                        QStringLiteral("Диапазон голоса (F12)"));
    form.SpeedButtonViewMode = button(form.PanelMain, "SpeedButtonViewMode", 540, kBarY,
                                      QStringLiteral("Вид изображения (F9)"));
    form.SpeedButtonStatistics = button(form.PanelMain, "SpeedButtonStatistics", 636, kBarY,
                                        QStringLiteral("Статистика (F7)"));
    // Has the same hint and key as SpeedButtonStatistics because it stands in for that button
    // while statistics are in use.
    form.SbContr = button(form.PanelMain, "SbContr", 668, kBarY, QStringLiteral("Статистика (F7)"));
    // No other button made here joins group 111. The group makes this button stay down after a
    // click, and allowing all up lets the next click release it.
    form.SbContr->SetAllowAllUp(true);
    form.SbContr->SetGroupIndex(111);

    // The key images form a column at x 712, one every 48 pixels from y 88 to 328. With a height
    // of 33 that leaves 15 pixels between them. They start hidden, as on-screen input is switched
    // on later by the keys word.
    auto keyImage = [&form](const char* name, int y) {
        auto* image = Make<TImage>(form.PanelMain, name, 712, y, 65, 33);
        LoadEmbedded(image, true);
        image->hide();
        return image;
    };
    form.IVkSpace = keyImage("IVkSpace", 88);
    form.IVkCtrlC = keyImage("IVkCtrlC", 136);
    form.IVkCtrlX = keyImage("IVkCtrlX", 184);
    form.IVkEnter = keyImage("IVkEnter", 232);
    form.IVkDelete = keyImage("IVkDelete", 280);
    form.IVkEsc = keyImage("IVkEsc", 328);
    form.IVkSpace->OnClick = [&form] { form.IVkSpaceClick(); };
    form.IVkCtrlC->OnClick = [&form] { form.IVkCtrlCClick(); };
    form.IVkCtrlX->OnClick = [&form] { form.IVkCtrlXClick(); };
    form.IVkEnter->OnClick = [&form] { form.IVkEnterClick(); };
    form.IVkDelete->OnClick = [&form] { form.IVkDeleteClick(); };
    form.IVkEsc->OnClick = [&form] { form.IVkEscClick(); };

    // At 136 pixels wide the three panels touch: they start at 35, 171 and 307, and the last one
    // ends at 443, just before the text field button at 444.
    auto settingPanel = [](QWidget* parent, const char* name, int x, const QString& hint) {
        auto* panel = Make<TPanel>(parent, name, x, kBarY, 136, 32);
        panel->SetBevelOuter(forms::TBevel::None);
        panel->SetColor(forms::kClLime);
        forms::SetHandCursor(panel);
        forms::SetHint(panel, hint);
        forms::SetTag(panel, TGameForm::kTagKeepPlace);
        return panel;
    };
    // Covers the whole panel, so it must be made before the panel's buttons and label, or it would
    // lie over them.
    auto panelPicture = [](QWidget* panel, const char* name) {
        auto* image = Make<TImage>(panel, name, 0, 0, panel->width(), panel->height());
        LoadEmbedded(image, true);
        forms::SetTag(image, TGameForm::kTagKeepPlace);
        return image;
    };

    form.PanelMic =
        settingPanel(form.PanelMain, "PanelMic", 35, QStringLiteral("Порог чувствительности (F2)"));
    form.Image2 = panelPicture(form.PanelMic, "Image2");
    // Starting at y -1, the button's top row is cut off by the panel. It ends at x 57 and the plus
    // button starts at 100, which leaves the gap for the label.
    form.SpeedButtonMicMinus = button(form.PanelMic, "SpeedButtonMicMinus", 25, -1, {});
    form.LabelMicVolume = MakeLabel(form.PanelMic, "LabelMicVolume", 67, 3, QStringLiteral("10"));
    form.SpeedButtonMicPlus = button(form.PanelMic, "SpeedButtonMicPlus", 100, -1, {});

    form.PanelControlTime = settingPanel(form.PanelMain, "PanelControlTime", 171,
                                         QStringLiteral("Контрольное время (F3)"));
    form.Image3 = panelPicture(form.PanelControlTime, "Image3");
    form.SpeedButtonControlTimeMinus =
        button(form.PanelControlTime, "SpeedButtonControlTimeMinus", 24, -1, {});
    form.LabelControlTime =
        MakeLabel(form.PanelControlTime, "LabelControlTime", 66, 3, QStringLiteral("6"));
    // Centring has no effect in a label shrunk to its text, so the width is then set to 34. From x
    // 66 that reaches exactly to the plus button at 100, and one or two digits both sit in the
    // middle.
    form.LabelControlTime->setAlignment(Qt::AlignCenter);
    form.LabelControlTime->resize(34,
                                  form.LabelControlTime->height());  // centred between the buttons
    form.SpeedButtonControlTimePlus =
        button(form.PanelControlTime, "SpeedButtonControlTimePlus", 100, -1, {});
    // Lies in the same gap as the label and, being made later, above it. It starts hidden, so the
    // number is what shows at first.
    form.IInfinity = Make<TImage>(form.PanelControlTime, "IInfinity", 59, 1, 40, 32);
    LoadEmbedded(form.IInfinity, true);
    form.IInfinity->hide();

    form.PanelTimeDelay =
        settingPanel(form.PanelMain, "PanelTimeDelay", 307, QStringLiteral("Пауза (F4)"));
    form.Image4 = panelPicture(form.PanelTimeDelay, "Image4");
    form.SpeedButtonTimeDelayMinus =
        button(form.PanelTimeDelay, "SpeedButtonTimeDelayMinus", 24, -1, {});
    form.LabelDelayTime =
        MakeLabel(form.PanelTimeDelay, "LabelDelayTime", 68, 3, QStringLiteral(" 0"));
    form.SpeedButtonTimeDelayPlus =
        button(form.PanelTimeDelay, "SpeedButtonTimeDelayPlus", 100, -1, {});

    form.PanelTime = Make<TPanel>(form.PanelMain, "PanelTime", 691, 20, 87, 31);
    form.PanelTime->SetBevelOuter(forms::TBevel::None);
    forms::SetHint(form.PanelTime, QStringLiteral("Время выполнения"));
    form.Image5 = Make<TImage>(form.PanelTime, "Image5", 0, 0, 87, 31);
    LoadEmbedded(form.Image5, true);
    form.LabelTrainingTime =
        MakeLabel(form.PanelTime, "LabelTrainingTime", 32, 3, QStringLiteral(" 0.0"));
    // Takes back the tag that MakeLabel puts on every label. This one is not part of the bar, and
    // its panel and picture carry no such tag either.
    forms::SetTag(form.LabelTrainingTime, 0);

    // Ends at 490 + 55 = 545, so it sits on the lowest rows of the upper picture and stays clear
    // of the bar.
    form.PanelText = Make<TPanel>(form.PanelMain, "PanelText", 25, 490, 748, 55);
    form.PanelText->SetBevelOuter(forms::TBevel::None);
    form.PanelText->hide();
    form.Image6 = Make<TImage>(form.PanelText, "Image6", 0, 0, 748, 55);
    LoadEmbedded(form.Image6, true);
    // Inset by 18 and 12 pixels and drawn without a frame, so the panel picture around it serves
    // as the border.
    form.MemoText = Make<forms::TMemo>(form.PanelText, "MemoText", 18, 12, 714, 30);
    form.MemoText->setFrameStyle(0);
    form.MemoText->setFont(forms::MakeFont(QStringLiteral("Arial"), 24));
    forms::SetColor(form.MemoText, kMemoColor);
    forms::SetFontColor(form.MemoText, forms::kClBlack);
    form.MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.MemoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form.MemoText->OnChange = [&form] { form.MemoTextChange(); };
    form.MemoText->OnClick = [&form] { form.MemoTextClick(); };
    form.MemoText->OnEnter = [&form] { form.MemoTextEnter(); };
    form.MemoText->OnExit = [&form] { form.MemoTextExit(); };
    form.MemoText->OnKeyDown = [&form](int& key, forms::TShiftState shift) {
        form.MemoTextKeyDown(key, shift);
    };

    // Made after the other controls, so it covers them when shown. Being disabled as well as
    // read-only, it takes no mouse or keyboard input.
    form.MLog = Make<forms::TMemo>(form.PanelMain, "MLog", 16, 16, 297, 225);
    form.MLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form.MLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form.MLog->setReadOnly(true);
    form.MLog->setEnabled(false);
    form.MLog->hide();

    // The glyphs the designer gave the buttons (the pressed-look ones start Up).
    for (TSpeedButton* b :
         {form.SpeedButtonPlay, form.SpeedButtonTextField, form.SpeedButtonExit,
          form.SpeedButtonHelp, form.SpeedButtonMode, form.SpeedButtonControlSound,
          form.SpeedButtonVoiceLevel, form.SpeedButtonViewMode, form.SpeedButtonStatistics,
          form.SbContr, form.SpeedButtonMicMinus, form.SpeedButtonMicPlus,
          form.SpeedButtonControlTimeMinus, form.SpeedButtonControlTimePlus,
          form.SpeedButtonTimeDelayMinus, form.SpeedButtonTimeDelayPlus})
        LoadEmbeddedGlyph(b, EmbeddedPicture(b->objectName()));

    // These pointers must all be set by now, since the assignments go through them at once. The
    // form itself is only used when a click arrives.
    form.SpeedButtonMicPlus->OnClick = [&form] { form.SpeedButtonMicPlusClick(); };
    form.SpeedButtonMicMinus->OnClick = [&form] { form.SpeedButtonMicMinusClick(); };
    form.SpeedButtonControlTimePlus->OnClick = [&form] { form.SpeedButtonControlTimePlusClick(); };
    form.SpeedButtonControlTimeMinus->OnClick = [&form] {
        form.SpeedButtonControlTimeMinusClick();
    };
    form.SpeedButtonTimeDelayPlus->OnClick = [&form] { form.SpeedButtonTimeDelayPlusClick(); };
    form.SpeedButtonTimeDelayMinus->OnClick = [&form] { form.SpeedButtonTimeDelayMinusClick(); };
    form.SpeedButtonExit->OnClick = [&form] { form.SpeedButtonExitClick(); };
    form.SpeedButtonMode->OnClick = [&form] { form.SpeedButtonModeClick(); };
    form.SpeedButtonPlay->OnClick = [&form] { form.SpeedButtonPlayClick(); };
    form.SpeedButtonStatistics->OnClick = [&form] { form.SpeedButtonStatisticsClick(); };
    form.SpeedButtonViewMode->OnClick = [&form] { form.SpeedButtonViewModeClick(); };
    form.SpeedButtonControlSound->OnClick = [&form] { form.SpeedButtonControlSoundClick(); };
    form.SpeedButtonVoiceLevel->OnClick = [&form] { form.SpeedButtonVoiceLevelClick(); };
    form.SpeedButtonHelp->OnClick = [&form] { form.SpeedButtonHelpClick(); };
    form.SpeedButtonTextField->OnClick = [&form] { form.SpeedButtonTextFieldClick(); };
    form.SbContr->OnClick = [&form] { form.SbContrClick(); };

    // Pressed look: the Down glyph while the mouse holds the button.
    struct PressedLook {
        TSpeedButton* button;
        const char* down;
        const char* up;
    };
    // Only the buttons listed here change their glyph while held; the others keep the one loaded
    // above unless other code sets it.
    const PressedLook looks[] = {
        {form.SpeedButtonExit, "jpg\\buttons\\ExitDown.bmp", "jpg\\buttons\\ExitUp.bmp"},
        {form.SpeedButtonTextField, "jpg\\buttons\\TextFieldDown.bmp",
         "jpg\\buttons\\TextFieldUp.bmp"},
        {form.SpeedButtonHelp, "jpg\\buttons\\HelpDown.bmp", "jpg\\buttons\\HelpUp.bmp"},
        {form.SpeedButtonControlSound, "jpg\\buttons\\ControlSoundDown.bmp",
         "jpg\\buttons\\ControlSoundUp.bmp"},
        {form.SpeedButtonVoiceLevel, "jpg\\buttons\\VoiceLevelDown.bmp",
         "jpg\\buttons\\VoiceLevelUp.bmp"},
        {form.SpeedButtonStatistics, "jpg\\buttons\\StatisticsDown.bmp",
         "jpg\\buttons\\StatisticsUp.bmp"},
    };
    for (const PressedLook& look : looks) {
        TSpeedButton* b = look.button;
        // The handlers run long after this function has returned, when the table and the loop
        // variable are gone. They therefore capture their own copies of the paths and the button
        // pointer; only the form is held by reference.
        const std::string down = look.down;
        const std::string up = look.up;
        b->OnMouseDown = [&form, b, down](Qt::MouseButton, forms::TShiftState, int, int) {
            form.SetButtonGlyph(b, down);
        };
        // Release asks for the Up file and does not restore the embedded glyph. For the exit
        // button, the first press sets ExitDown.bmp and the release ExitUp.bmp, so the two Up
        // pictures should look alike.
        b->OnMouseUp = [&form, b, up](Qt::MouseButton, forms::TShiftState, int, int) {
            form.SetButtonGlyph(b, up);
        };
    }
}
