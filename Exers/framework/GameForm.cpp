#include "framework/GameForm.h"

#include <QLabel>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "framework/ControlSliceDialog.h"
#include "framework/LessonServices.h"
#include "framework/StatisticsText.h"
#include "framework/VirtKbdForm.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Panel.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageService.h"
#include "platform/system/Paths.h"
#include "platform/system/Process.h"
#include "platform/system/SystemInfo.h"

#ifndef ORVENA_DEBUG_NAME_PREFIX
// Computers whose name starts with this show the debug log.
#define ORVENA_DEBUG_NAME_PREFIX "ORVDEBUG"
#endif

bool TGameForm::onScreenInput = false;
TGameForm::DialogOpener TGameForm::controlSoundDialog;
TGameForm::DialogOpener TGameForm::voiceLevelDialog;
TGameForm::HelpViewer TGameForm::helpViewer = platform::ShowHelp;
TGameForm::PreviewWords TGameForm::previewWords;

namespace {

constexpr forms::TColor kMemoColor = 0xC2CCD3;
constexpr int kLabelFontPixels = 19;
constexpr int kBarY = 547;
constexpr int kButtonSize = 32;
constexpr size_t kHelpPageMax = 254;  // the page name's field holds 255 bytes with its NUL
constexpr const char* kEmbedded = "forms\\TGameForm\\";

// The pictures the designer embedded in the form, staged by control name.
std::string EmbeddedPicture(const QString& controlName) {
    return kEmbedded + controlName.toStdString() + ".bmp";
}

void LoadEmbedded(forms::TImage* image, bool stretch) {
    image->SetStretch(stretch);
    const std::string path = EmbeddedPicture(image->objectName());
    if (platform::PathExists(path)) image->Picture().LoadFromFile(path);
}

void LoadEmbeddedGlyph(forms::TSpeedButton* button, const std::string& path) {
    forms::TBitmap glyph;
    if (platform::PathExists(path) && glyph.LoadFromFile(path)) button->SetGlyph(glyph);
}

template <class Widget>
Widget* Make(QWidget* parent, const char* name, int x, int y, int width, int height) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(forms::MakeFont(QStringLiteral("Arial Unicode MS"), kLabelFontPixels, true));
    forms::SetFontColor(label, forms::kClMaroon);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(x, y);
    label->adjustSize();
    forms::SetTag(label, TGameForm::kTagKeepPlace);
    return label;
}

// Control time and pause labels keep two characters: " 7", "10".
QString PaddedNumber(int value) {
    return value < 10 ? QStringLiteral(" %1").arg(value) : QString::number(value);
}

// Steps a setting by delta and wraps it past either end.
int Wrapped(int value, int delta, int low, int high) {
    value += delta;
    if (value > high) return low;
    if (value < low) return high;
    return value;
}

std::optional<bool>& ReportProgramFound() {
    static std::optional<bool> found;
    return found;
}

}  // namespace

TGameForm::TGameForm(QWidget* owner) : forms::TForm(owner) {
    setObjectName(QStringLiteral("GameForm"));
    SetCaption(QStringLiteral("GameForm"));
    resize(kDesignWidth, kDesignHeight);
    forms::TForm::SetColor(forms::kClBlack);
    SetKeyPreview(true);
    CreateControls();
    computerName = QString::fromStdString(platform::ComputerName());
    debugMode = IsDebugComputerName(computerName);
    LockControlSlice(false);
    controlSlice = false;
}

TGameForm::~TGameForm() = default;

void TGameForm::CreateControls() {
    using forms::TImage;
    using forms::TPanel;
    using forms::TSpeedButton;

    PanelMain = Make<TPanel>(this, "PanelMain", 0, 0, kDesignWidth, kDesignHeight);
    PanelMain->SetBevelOuter(forms::TBevel::None);
    PanelMain->SetBevelInner(forms::TBevel::Raised);
    PanelMain->SetBevelWidth(10);
    PanelMain->SetColor(forms::kClBlack);

    ImageBackGround = Make<TImage>(PanelMain, "ImageBackGround", 0, 0, kDesignWidth, kDesignHeight);
    ImageBackGround->hide();
    ImagePrimaryTop = Make<TImage>(PanelMain, "ImagePrimaryTop", 0, 0, kDesignWidth, 545);
    ImagePrimaryTop->OnMouseDown = [this](Qt::MouseButton b, forms::TShiftState s, int x, int y) {
        ImagePrimaryTopMouseDown(b, s, x, y);
    };
    ImagePrimaryTop->OnMouseUp = [this](Qt::MouseButton b, forms::TShiftState s, int x, int y) {
        ImagePrimaryTopMouseUp(b, s, x, y);
    };
    ImagePrimaryTop->OnMouseMove = [this](forms::TShiftState s, int x, int y) {
        ImagePrimaryTopMouseMove(s, x, y);
    };
    ImagePrimaryBottom = Make<TImage>(PanelMain, "ImagePrimaryBottom", 0, 545, kDesignWidth, 56);

    auto button = [](QWidget* parent, const char* name, int x, int y, const QString& hint) {
        auto* b = Make<TSpeedButton>(parent, name, x, y, kButtonSize, kButtonSize);
        forms::SetTag(b, kTagKeepPlace);
        forms::SetHandCursor(b);
        if (!hint.isEmpty()) forms::SetHint(b, hint);
        return b;
    };
    SpeedButtonPlay = button(PanelMain, "SpeedButtonPlay", 510, kBarY,
                             QStringLiteral("Прослушивание образца (F8)"));
    SpeedButtonPlay->hide();
    SpeedButtonTextField = button(PanelMain, "SpeedButtonTextField", 444, kBarY,
                                  QStringLiteral("Текстовое поле (F5)"));
    SpeedButtonExit =
        button(PanelMain, "SpeedButtonExit", 732, kBarY, QStringLiteral("Выход (F10)"));
    SpeedButtonHelp =
        button(PanelMain, "SpeedButtonHelp", 700, kBarY, QStringLiteral("Помощь (F1)"));
    SpeedButtonMode =
        button(PanelMain, "SpeedButtonMode", 478, kBarY, QStringLiteral("Режим работы (F6)"));
    SpeedButtonMode->hide();
    SpeedButtonControlSound = button(PanelMain, "SpeedButtonControlSound", 572, kBarY,
                                     QStringLiteral("Контрольный звук (F11)"));
    SpeedButtonVoiceLevel = button(PanelMain, "SpeedButtonVoiceLevel", 604, kBarY,
                                   QStringLiteral("Диапазон голоса (F12)"));
    SpeedButtonViewMode = button(PanelMain, "SpeedButtonViewMode", 540, kBarY,
                                 QStringLiteral("Вид изображения (F9)"));
    SpeedButtonStatistics =
        button(PanelMain, "SpeedButtonStatistics", 636, kBarY, QStringLiteral("Статистика (F7)"));
    SbContr = button(PanelMain, "SbContr", 668, kBarY, QStringLiteral("Статистика (F7)"));
    SbContr->SetAllowAllUp(true);
    SbContr->SetGroupIndex(111);

    auto keyImage = [this](const char* name, int y) {
        auto* image = Make<TImage>(PanelMain, name, 712, y, 65, 33);
        LoadEmbedded(image, true);
        image->hide();
        return image;
    };
    IVkSpace = keyImage("IVkSpace", 88);
    IVkCtrlC = keyImage("IVkCtrlC", 136);
    IVkCtrlX = keyImage("IVkCtrlX", 184);
    IVkEnter = keyImage("IVkEnter", 232);
    IVkDelete = keyImage("IVkDelete", 280);
    IVkEsc = keyImage("IVkEsc", 328);
    IVkSpace->OnClick = [this] { IVkSpaceClick(); };
    IVkCtrlC->OnClick = [this] { IVkCtrlCClick(); };
    IVkCtrlX->OnClick = [this] { IVkCtrlXClick(); };
    IVkEnter->OnClick = [this] { IVkEnterClick(); };
    IVkDelete->OnClick = [this] { IVkDeleteClick(); };
    IVkEsc->OnClick = [this] { IVkEscClick(); };

    auto settingPanel = [](QWidget* parent, const char* name, int x, const QString& hint) {
        auto* panel = Make<TPanel>(parent, name, x, kBarY, 136, 32);
        panel->SetBevelOuter(forms::TBevel::None);
        panel->SetColor(forms::kClLime);
        forms::SetHandCursor(panel);
        forms::SetHint(panel, hint);
        forms::SetTag(panel, kTagKeepPlace);
        return panel;
    };
    auto panelPicture = [](QWidget* panel, const char* name) {
        auto* image = Make<TImage>(panel, name, 0, 0, panel->width(), panel->height());
        LoadEmbedded(image, true);
        forms::SetTag(image, kTagKeepPlace);
        return image;
    };

    PanelMic =
        settingPanel(PanelMain, "PanelMic", 35, QStringLiteral("Порог чувствительности (F2)"));
    Image2 = panelPicture(PanelMic, "Image2");
    SpeedButtonMicMinus = button(PanelMic, "SpeedButtonMicMinus", 25, -1, {});
    LabelMicVolume = MakeLabel(PanelMic, "LabelMicVolume", 67, 3, QStringLiteral("10"));
    SpeedButtonMicPlus = button(PanelMic, "SpeedButtonMicPlus", 100, -1, {});

    PanelControlTime =
        settingPanel(PanelMain, "PanelControlTime", 171, QStringLiteral("Контрольное время (F3)"));
    Image3 = panelPicture(PanelControlTime, "Image3");
    SpeedButtonControlTimeMinus =
        button(PanelControlTime, "SpeedButtonControlTimeMinus", 24, -1, {});
    LabelControlTime = MakeLabel(PanelControlTime, "LabelControlTime", 66, 3, QStringLiteral("6"));
    LabelControlTime->setAlignment(Qt::AlignCenter);
    LabelControlTime->resize(34, LabelControlTime->height());  // centred between the buttons
    SpeedButtonControlTimePlus =
        button(PanelControlTime, "SpeedButtonControlTimePlus", 100, -1, {});
    IInfinity = Make<TImage>(PanelControlTime, "IInfinity", 59, 1, 40, 32);
    LoadEmbedded(IInfinity, true);
    IInfinity->hide();

    PanelTimeDelay = settingPanel(PanelMain, "PanelTimeDelay", 307, QStringLiteral("Пауза (F4)"));
    Image4 = panelPicture(PanelTimeDelay, "Image4");
    SpeedButtonTimeDelayMinus = button(PanelTimeDelay, "SpeedButtonTimeDelayMinus", 24, -1, {});
    LabelDelayTime = MakeLabel(PanelTimeDelay, "LabelDelayTime", 68, 3, QStringLiteral(" 0"));
    SpeedButtonTimeDelayPlus = button(PanelTimeDelay, "SpeedButtonTimeDelayPlus", 100, -1, {});

    PanelTime = Make<TPanel>(PanelMain, "PanelTime", 691, 20, 87, 31);
    PanelTime->SetBevelOuter(forms::TBevel::None);
    forms::SetHint(PanelTime, QStringLiteral("Время выполнения"));
    Image5 = Make<TImage>(PanelTime, "Image5", 0, 0, 87, 31);
    LoadEmbedded(Image5, true);
    LabelTrainingTime = MakeLabel(PanelTime, "LabelTrainingTime", 32, 3, QStringLiteral(" 0.0"));
    forms::SetTag(LabelTrainingTime, 0);

    PanelText = Make<TPanel>(PanelMain, "PanelText", 25, 490, 748, 55);
    PanelText->SetBevelOuter(forms::TBevel::None);
    PanelText->hide();
    Image6 = Make<TImage>(PanelText, "Image6", 0, 0, 748, 55);
    LoadEmbedded(Image6, true);
    MemoText = Make<forms::TMemo>(PanelText, "MemoText", 18, 12, 714, 30);
    MemoText->setFrameStyle(0);
    MemoText->setFont(forms::MakeFont(QStringLiteral("Arial"), 24));
    forms::SetColor(MemoText, kMemoColor);
    forms::SetFontColor(MemoText, forms::kClBlack);
    MemoText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoText->OnChange = [this] { MemoTextChange(); };
    MemoText->OnClick = [this] { MemoTextClick(); };
    MemoText->OnEnter = [this] { MemoTextEnter(); };
    MemoText->OnExit = [this] { MemoTextExit(); };
    MemoText->OnKeyDown = [this](int& key, forms::TShiftState shift) {
        MemoTextKeyDown(key, shift);
    };

    MLog = Make<forms::TMemo>(PanelMain, "MLog", 16, 16, 297, 225);
    MLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MLog->setReadOnly(true);
    MLog->setEnabled(false);
    MLog->hide();

    // The glyphs the designer gave the buttons (the pressed-look ones start Up).
    for (TSpeedButton* b :
         {SpeedButtonPlay, SpeedButtonTextField, SpeedButtonExit, SpeedButtonHelp, SpeedButtonMode,
          SpeedButtonControlSound, SpeedButtonVoiceLevel, SpeedButtonViewMode,
          SpeedButtonStatistics, SbContr, SpeedButtonMicMinus, SpeedButtonMicPlus,
          SpeedButtonControlTimeMinus, SpeedButtonControlTimePlus, SpeedButtonTimeDelayMinus,
          SpeedButtonTimeDelayPlus})
        LoadEmbeddedGlyph(b, EmbeddedPicture(b->objectName()));

    SpeedButtonMicPlus->OnClick = [this] { SpeedButtonMicPlusClick(); };
    SpeedButtonMicMinus->OnClick = [this] { SpeedButtonMicMinusClick(); };
    SpeedButtonControlTimePlus->OnClick = [this] { SpeedButtonControlTimePlusClick(); };
    SpeedButtonControlTimeMinus->OnClick = [this] { SpeedButtonControlTimeMinusClick(); };
    SpeedButtonTimeDelayPlus->OnClick = [this] { SpeedButtonTimeDelayPlusClick(); };
    SpeedButtonTimeDelayMinus->OnClick = [this] { SpeedButtonTimeDelayMinusClick(); };
    SpeedButtonExit->OnClick = [this] { SpeedButtonExitClick(); };
    SpeedButtonMode->OnClick = [this] { SpeedButtonModeClick(); };
    SpeedButtonPlay->OnClick = [this] { SpeedButtonPlayClick(); };
    SpeedButtonStatistics->OnClick = [this] { SpeedButtonStatisticsClick(); };
    SpeedButtonViewMode->OnClick = [this] { SpeedButtonViewModeClick(); };
    SpeedButtonControlSound->OnClick = [this] { SpeedButtonControlSoundClick(); };
    SpeedButtonVoiceLevel->OnClick = [this] { SpeedButtonVoiceLevelClick(); };
    SpeedButtonHelp->OnClick = [this] { SpeedButtonHelpClick(); };
    SpeedButtonTextField->OnClick = [this] { SpeedButtonTextFieldClick(); };
    SbContr->OnClick = [this] { SbContrClick(); };

    // Pressed look: the Down glyph while the mouse holds the button.
    struct PressedLook {
        TSpeedButton* button;
        const char* down;
        const char* up;
    };
    const PressedLook looks[] = {
        {SpeedButtonExit, "jpg\\buttons\\ExitDown.bmp", "jpg\\buttons\\ExitUp.bmp"},
        {SpeedButtonTextField, "jpg\\buttons\\TextFieldDown.bmp", "jpg\\buttons\\TextFieldUp.bmp"},
        {SpeedButtonHelp, "jpg\\buttons\\HelpDown.bmp", "jpg\\buttons\\HelpUp.bmp"},
        {SpeedButtonControlSound, "jpg\\buttons\\ControlSoundDown.bmp",
         "jpg\\buttons\\ControlSoundUp.bmp"},
        {SpeedButtonVoiceLevel, "jpg\\buttons\\VoiceLevelDown.bmp",
         "jpg\\buttons\\VoiceLevelUp.bmp"},
        {SpeedButtonStatistics, "jpg\\buttons\\StatisticsDown.bmp",
         "jpg\\buttons\\StatisticsUp.bmp"},
    };
    for (const PressedLook& look : looks) {
        TSpeedButton* b = look.button;
        const std::string down = look.down;
        const std::string up = look.up;
        b->OnMouseDown = [this, b, down](Qt::MouseButton, forms::TShiftState, int, int) {
            SetButtonGlyph(b, down);
        };
        b->OnMouseUp = [this, b, up](Qt::MouseButton, forms::TShiftState, int, int) {
            SetButtonGlyph(b, up);
        };
    }
}

bool TGameForm::IsDebugComputerName(const QString& name) {
    const QString prefix = QStringLiteral(ORVENA_DEBUG_NAME_PREFIX);
    return name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive);
}

void TGameForm::SetControlSoundDialog(DialogOpener opener) {
    controlSoundDialog = std::move(opener);
}
void TGameForm::SetVoiceLevelDialog(DialogOpener opener) { voiceLevelDialog = std::move(opener); }
void TGameForm::SetHelpViewer(HelpViewer viewer) {
    helpViewer = viewer ? std::move(viewer) : HelpViewer(platform::ShowHelp);
}

// ---------------------------------------------------------------------------
// Scaling

void TGameForm::FormCreate() {
    formCreated = true;
    move(0, 0);
    centerLeft = 0;
    const int screenWidth = forms::ScreenWidth();
    const int screenHeight = forms::ScreenHeight();
    scaleY = screenHeight / double(kDesignHeight);
    scaleX = screenWidth * 0.00125;

    const int designHeight = height();
    ScaleBy(static_cast<int>(designHeight * scaleY), designHeight);

    for (forms::TSpeedButton* b :
         {SpeedButtonMicMinus, SpeedButtonMicPlus, SpeedButtonControlTimeMinus,
          SpeedButtonControlTimePlus, SpeedButtonTimeDelayMinus, SpeedButtonTimeDelayPlus,
          SpeedButtonTextField, SpeedButtonMode, SpeedButtonPlay, SpeedButtonViewMode,
          SpeedButtonControlSound, SpeedButtonVoiceLevel, SpeedButtonStatistics, SbContr,
          SpeedButtonHelp, SpeedButtonExit})
        ScaleButtonGlyph(b);
    ScaleImagePicture(IInfinity);

    centerLeft = screenWidth / 2 - PanelMain->width() / 2;
    PanelMain->setGeometry(0, PanelMain->y(), screenWidth, PanelMain->height());
    ScaleChildrenOf(PanelMain);
    resize(screenWidth, screenHeight);
    forms::TForm::SetColor(forms::kClBlack);

    // The drawing surfaces take the scaled sizes of their controls.
}

// Screen-sized pictures are made when a window is first drawn, so that the
// windows of a lesson that are never shown cost no picture memory.
void TGameForm::EnsureSurfaces() {
    for (forms::TImage* image : {ImageBackGround, ImagePrimaryTop, ImagePrimaryBottom}) {
        forms::TBitmap& picture = image->Picture();
        if (picture.Width() == image->width() && picture.Height() == image->height()) continue;
        // Black, like the form, until the exercise draws.
        picture.SetSize(image->width(), image->height());
        forms::TCanvas& canvas = picture.Canvas();
        canvas.SetBrushColor(forms::kClBlack);
        canvas.FillRect(forms::Bounds(0, 0, picture.Width(), picture.Height()));
    }
}

void TGameForm::ScaleChildrenOf(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || forms::Tag(control) == kTagKeepPlace) continue;
        if (dynamic_cast<forms::TSpeedButton*>(control)) {
            ScaleControl(control, false);
            continue;
        }
        ScaleControl(control, true);
        if (dynamic_cast<forms::TPanel*>(control)) ScaleChildrenOf(control);
    }
}

void TGameForm::ScaleControl(QWidget* control, bool withWidth) const {
    const int left = static_cast<int>(control->x() * scaleX / scaleY);
    const int width =
        withWidth ? static_cast<int>(control->width() * scaleX / scaleY) : control->width();
    control->setGeometry(left, control->y(), width, control->height());
}

void TGameForm::ScaleImagePicture(forms::TImage* image) const {
    forms::TBitmap& picture = image->Picture();
    if (picture.Empty()) return;
    picture.Resize(static_cast<int>(picture.Width() * scaleX),
                   static_cast<int>(picture.Height() * scaleY));
    image->update();
}

void TGameForm::ScaleButtonGlyph(forms::TSpeedButton* button) const {
    forms::TBitmap glyph = button->Glyph();
    if (glyph.Empty()) return;
    glyph.Resize(static_cast<int>(glyph.Width() * scaleY),
                 static_cast<int>(glyph.Height() * scaleY));
    button->SetGlyph(glyph);
}

void TGameForm::ScaleRect(forms::TRect& rect) const {
    rect.Left = forms::ScaleCoord(rect.Left, scaleX);
    rect.Right = forms::ScaleCoord(rect.Right, scaleX);
    rect.Top = forms::ScaleCoord(rect.Top, scaleY);
    rect.Bottom = forms::ScaleCoord(rect.Bottom, scaleY);
}

void TGameForm::PlaceVirtualKeys() {
    int x = 200;
    for (forms::TImage* key : {IVkSpace, IVkCtrlC, IVkCtrlX, IVkEnter, IVkDelete}) {
        key->move(static_cast<int>(x * scaleX), static_cast<int>(22 * scaleY));
        x += 100;
    }
}

// ---------------------------------------------------------------------------
// Pictures

bool TGameForm::LoadBackground(const std::string& path) {
    forms::TBitmap bitmap;
    if (!bitmap.LoadFromFileOrReport(path)) return false;
    EnsureSurfaces();
    forms::TBitmap& picture = ImageBackGround->Picture();
    forms::TCanvas& canvas = picture.Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.StretchDraw(forms::Bounds(0, 0, picture.Width(), picture.Height()), bitmap);
    return true;
}

bool TGameForm::DrawPicture(const std::string& path) {
    forms::TBitmap bitmap;
    if (!bitmap.LoadFromFileOrReport(path)) return false;
    EnsureSurfaces();
    forms::TCanvas& canvas = ImagePrimaryTop->Canvas();
    canvas.SetCopyMode(forms::TCopyMode::SrcCopy);
    canvas.StretchDraw(forms::Bounds(0, 0, ImageBackGround->width(), ImageBackGround->height()),
                       bitmap);
    ImagePrimaryTop->update();
    return true;
}

bool TGameForm::LoadImageScaled(forms::TImage* image, const std::string& path) {
    if (!image->Picture().LoadFromFileOrReport(path)) return false;
    ScaleImagePicture(image);
    return true;
}

bool TGameForm::SetButtonGlyph(forms::TSpeedButton* button, const std::string& path) {
    forms::TBitmap bitmap;
    if (!bitmap.LoadFromFileOrReport(path)) return false;
    forms::TBitmap glyph(button->width(), button->height());
    glyph.Canvas().StretchDraw(forms::Bounds(0, 0, glyph.Width(), glyph.Height()), bitmap);
    button->SetGlyph(glyph);
    return true;
}

void TGameForm::CopyBackgroundToScreen() {
    EnsureSurfaces();
    const forms::TCanvas& background = ImageBackGround->Canvas();
    const int topHeight = ImagePrimaryTop->height();
    const forms::TRect topRect = forms::Bounds(0, 0, ImagePrimaryTop->width(), topHeight);
    forms::TCanvas& top = ImagePrimaryTop->Canvas();
    top.SetCopyMode(forms::TCopyMode::SrcCopy);
    top.CopyRect(topRect, background, topRect);
    forms::TCanvas& bottom = ImagePrimaryBottom->Canvas();
    bottom.SetCopyMode(forms::TCopyMode::SrcCopy);
    bottom.CopyRect(forms::Bounds(0, 0, ImagePrimaryBottom->width(), ImagePrimaryBottom->height()),
                    background,
                    forms::Rect(0, topHeight, ImageBackGround->width(), ImageBackGround->height()));
    ImagePrimaryTop->update();
    ImagePrimaryBottom->update();
}

// ---------------------------------------------------------------------------
// Showing

void TGameForm::SetShowingDefaults() {
    threshold = 10;
    controlTime = 6;
    pause = 0;
}

bool TGameForm::FirstShowing() {
    const bool first = !shownBefore;
    shownBefore = true;
    return first;
}

void TGameForm::RunExercise(int32_t buttons, int16_t keys, const std::string& page) {
    SetShowingDefaults();
    StartMeasuring();
    ResetLevel();
    ShowExercise(buttons, keys, page);
}

int TGameForm::ShowExercise(int32_t buttons, int16_t keys, const std::string& page) {
    if (!formCreated) FormCreate();
    startTime = platform::Now();
    statWritten = false;

    SetLabelText(LabelMicVolume, QString::number(threshold));
    SetLabelText(LabelControlTime, QString::number(controlTime));
    SetLabelText(LabelDelayTime, QString::number(pause));
    SetLabelText(LabelTrainingTime, QStringLiteral("0.0"));
    PanelText->hide();

    recording = false;
    buttonMask = buttons;
    helpPage = page.substr(0, kHelpPageMax);

    ApplyButtonWord(buttons, keys);
    LayOutBottomBar();
    forms::SetColor(MemoText, kMemoColor);
    CopyBackgroundToScreen();
    if (IsUseStatistics()) ResetExerStat();
    if (debugMode) MLog->show();

    if (previewShowing) {
        ShowFullScreen();
        return forms::kMrNone;
    }
    PlaceFullScreen();
    return ShowModal();
}

void TGameForm::ApplyButtonWord(int32_t buttons, int16_t keys) {
    onScreenInput = keys < 0;
    if (onScreenInput) {
        forms::TImage* keyImages[] = {IVkSpace, IVkCtrlC, IVkCtrlX, IVkEnter, IVkDelete, IVkEsc};
        for (int bit = 0; bit < 6; ++bit) keyImages[bit]->setVisible((keys >> bit) & 1);
    }

    struct Visibility {
        QWidget* control;
        int32_t bit;
    };
    const Visibility table[] = {
        {SpeedButtonMode, kBtnMode},
        {PanelMic, kBtnThreshold},
        {PanelControlTime, kBtnControlTime},
        {PanelTimeDelay, kBtnPause},
        {SpeedButtonTextField, kBtnTextField},
        {SpeedButtonPlay, kBtnPlay},
        {SpeedButtonHelp, kBtnHelp},
        {SpeedButtonExit, kBtnExit},
        {PanelTime, kBtnRunTime},
        {SpeedButtonViewMode, kBtnViewMode},
        {SpeedButtonControlSound, kBtnControlSound},
        {SpeedButtonVoiceLevel, kBtnVoiceLevel},
        {SpeedButtonStatistics, kBtnStatistics},
    };
    for (const Visibility& v : table) v.control->setVisible((buttons & v.bit) != 0);
    SbContr->setVisible(IsUseStatistics());
}

void TGameForm::LayOutBottomBar() {
    QWidget* const bar[] = {PanelMic,
                            PanelControlTime,
                            PanelTimeDelay,
                            SpeedButtonTextField,
                            SpeedButtonMode,
                            SpeedButtonPlay,
                            SpeedButtonViewMode,
                            SpeedButtonControlSound,
                            SpeedButtonVoiceLevel,
                            SpeedButtonStatistics,
                            SbContr,
                            SpeedButtonHelp,
                            SpeedButtonExit};
    int sum = 0;
    for (QWidget* control : bar)
        if (!control->isHidden()) sum += control->width();
    int x = static_cast<int>((759 * scaleX - sum) * 0.5 + 20 * scaleX);
    for (QWidget* control : bar) {
        if (control->isHidden()) continue;
        control->move(x, control->y());
        control->raise();  // above the pictures an exercise adds
        x += control->width();
    }
    QWidget* const overlays[] = {PanelTime, IVkSpace, IVkCtrlC,  IVkCtrlX, IVkEnter,
                                 IVkDelete, IVkEsc,   PanelText, MLog};
    for (QWidget* control : overlays) control->raise();
}

void TGameForm::HandleShow() { FormShow(); }
void TGameForm::FormShow() {}

void TGameForm::HandleClose(forms::TCloseAction& action) {
    FormClose(action);
    // Every showing redraws them from its background; a hidden window keeps none.
    if (action != forms::TCloseAction::None) ReleaseSurfaces();
}

void TGameForm::ReleaseSurfaces() {
    for (forms::TImage* image : {ImageBackGround, ImagePrimaryTop, ImagePrimaryBottom})
        image->SetPicture(forms::TBitmap());
}

void TGameForm::FormClose(forms::TCloseAction&) {
    StopMeasuring();
    if (IsUseStatistics()) {
        LogMessage(QStringLiteral("IsUseStatistics"));
        WriteStatistics(false);
        ResetControlSlice();
    } else {
        LogMessage(QStringLiteral("Not UseStatistics"));
    }
}

// ---------------------------------------------------------------------------
// Keys and buttons

void TGameForm::HandleKeyDown(int& key, forms::TShiftState shift) { FormKeyDown(key, shift); }

void TGameForm::FormKeyDown(int& key, forms::TShiftState) {
    struct FunctionKey {
        int key;
        int32_t bit;
        void (*handler)(TGameForm&);
    };
    // The base handlers, not an exercise's own, in key order F1..F10.
    static const FunctionKey keys[] = {
        {forms::kVkF1 + 0, kBtnHelp, [](TGameForm& f) { f.TGameForm::SpeedButtonHelpClick(); }},
        {forms::kVkF1 + 1, kBtnThreshold,
         [](TGameForm& f) { f.TGameForm::SpeedButtonMicPlusClick(); }},
        {forms::kVkF1 + 2, kBtnControlTime,
         [](TGameForm& f) { f.TGameForm::SpeedButtonControlTimePlusClick(); }},
        {forms::kVkF1 + 3, kBtnPause,
         [](TGameForm& f) { f.TGameForm::SpeedButtonTimeDelayPlusClick(); }},
        {forms::kVkF1 + 4, kBtnTextField,
         [](TGameForm& f) { f.TGameForm::SpeedButtonTextFieldClick(); }},
        {forms::kVkF1 + 5, kBtnMode, [](TGameForm& f) { f.TGameForm::SpeedButtonModeClick(); }},
        {forms::kVkF1 + 6, kBtnStatistics,
         [](TGameForm& f) { f.TGameForm::SpeedButtonStatisticsClick(); }},
        {forms::kVkF1 + 7, kBtnPlay, [](TGameForm& f) { f.TGameForm::SpeedButtonPlayClick(); }},
        {forms::kVkF1 + 8, kBtnViewMode,
         [](TGameForm& f) { f.TGameForm::SpeedButtonViewModeClick(); }},
        {forms::kVkF1 + 9, kBtnExit, [](TGameForm& f) { f.Close(); }},
    };
    for (const FunctionKey& k : keys)
        if (key == k.key && (buttonMask & k.bit)) k.handler(*this);
    // The two tuning dialogs' keys, as their buttons' hints promise. The
    // window's own click handler runs, so an exercise that takes the new
    // range or tone after the dialog does so for the key as well.
    if (key == forms::kVkF11 && (buttonMask & kBtnControlSound)) SpeedButtonControlSoundClick();
    if (key == forms::kVkF12 && (buttonMask & kBtnVoiceLevel)) SpeedButtonVoiceLevelClick();
    if (key == forms::kVkSpace) LabelTrainingTime->setText(QStringLiteral("0.0"));
}

void TGameForm::SetLabelNumber(QLabel* label, int value) {
    SetLabelText(label, PaddedNumber(value));
}

void TGameForm::SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    if (label != LabelControlTime) label->adjustSize();
}

void TGameForm::SpeedButtonMicPlusClick() {
    ResetAttempt();
    threshold = Wrapped(threshold, 10, 10, 60);
    SetLabelText(LabelMicVolume, QString::number(threshold));
}

void TGameForm::SpeedButtonMicMinusClick() {
    ResetAttempt();
    threshold = Wrapped(threshold, -10, 10, 60);
    SetLabelText(LabelMicVolume, QString::number(threshold));
}

void TGameForm::SpeedButtonControlTimePlusClick() {
    ResetAttempt();
    if (recording) return;
    controlTime = Wrapped(controlTime, 1, 1, 60);
    SetLabelNumber(LabelControlTime, controlTime);
}

void TGameForm::SpeedButtonControlTimeMinusClick() {
    ResetAttempt();
    if (recording) return;
    controlTime = Wrapped(controlTime, -1, 1, 60);
    SetLabelNumber(LabelControlTime, controlTime);
}

void TGameForm::SpeedButtonTimeDelayPlusClick() {
    ResetAttempt();
    pause = Wrapped(pause, 2, 0, 20);
    SetLabelNumber(LabelDelayTime, pause);
}

void TGameForm::SpeedButtonTimeDelayMinusClick() {
    ResetAttempt();
    pause = Wrapped(pause, -2, 0, 20);
    SetLabelNumber(LabelDelayTime, pause);
}

void TGameForm::SpeedButtonExitClick() { Close(); }
void TGameForm::SpeedButtonModeClick() { mode = Wrapped(mode, 1, 0, 2); }
void TGameForm::SpeedButtonPlayClick() {}
void TGameForm::SpeedButtonStatisticsClick() {}

void TGameForm::SpeedButtonViewModeClick() {
    viewMode = !viewMode;
    SetButtonGlyph(SpeedButtonViewMode,
                   viewMode ? "jpg\\buttons\\ViewModeDown.bmp" : "jpg\\buttons\\ViewModeUp.bmp");
}

void TGameForm::SpeedButtonControlSoundClick() {
    if (controlSoundDialog) controlSoundDialog(*this);
}

void TGameForm::SpeedButtonVoiceLevelClick() {
    if (voiceLevelDialog) voiceLevelDialog(*this);
}

void TGameForm::SpeedButtonHelpClick() { ShowHelpPage(helpPage); }

void TGameForm::ShowHelpPage(const std::string& page) {
    for (const char* book : {"Orvena-7 v1.4.chm", "sound_help.chm"}) {
        if (platform::PathExists(book)) {
            helpViewer(book, page);
            return;
        }
    }
}

void TGameForm::ImagePrimaryTopMouseDown(Qt::MouseButton, forms::TShiftState, int, int) {
    mouseDown = true;
}
void TGameForm::ImagePrimaryTopMouseUp(Qt::MouseButton, forms::TShiftState, int, int) {
    mouseDown = false;
}
void TGameForm::ImagePrimaryTopMouseMove(forms::TShiftState, int, int) {}

void TGameForm::SendKey(int virtualKey, bool withCtrl) {
    forms::SendVirtualKey(virtualKey, withCtrl);
}
void TGameForm::IVkSpaceClick() { SendKey(forms::kVkSpace, false); }
void TGameForm::IVkCtrlCClick() { SendKey('C', true); }
void TGameForm::IVkCtrlXClick() { SendKey('X', true); }
void TGameForm::IVkEnterClick() { SendKey(forms::kVkReturn, false); }
void TGameForm::IVkDeleteClick() { SendKey(forms::kVkDelete, false); }
void TGameForm::IVkEscClick() { SendKey(forms::kVkEscape, false); }

// ---------------------------------------------------------------------------
// Text field

void TGameForm::SpeedButtonTextFieldClick() {
    MemoText->clear();
    PanelText->setVisible(PanelText->isHidden());
    if (PanelText->isHidden()) return;
    MemoText->setFocus();
    if (onScreenInput) OpenVirtualKeyboard();
}

void TGameForm::MemoTextChange() {
    // The field keeps one line, whatever was typed or pasted.
    while (MemoText->LineCount() > 1) MemoText->DeleteLine(1);
}

void TGameForm::MemoTextClick() {
    if (onScreenInput) OpenVirtualKeyboard();
}

void TGameForm::MemoTextEnter() {}
void TGameForm::MemoTextExit() {}

void TGameForm::MemoTextKeyDown(int& key, forms::TShiftState) {
    if (key == forms::kVkEscape) {
        MemoText->clearFocus();
        setFocus();
    } else if (key == forms::kVkF1 + 4) {
        PanelText->hide();
    } else if (key == forms::kVkF1 + 9) {
        Close();
    }
}

void TGameForm::OpenVirtualKeyboard() {
    TVirtKbdForm keyboard(this, TVirtKbdForm::kLayoutFull, MemoText->Text(), QString());
    keyboard.ScaleBy(static_cast<int>(width() * scaleY), width());
    keyboard.move(centerLeft, height() - keyboard.height());
    keyboard.ShowModal();
    MemoText->clearFocus();
    MemoText->SetText(keyboard.EditedText());
    setFocus();
    if (MemoText->Text().isEmpty()) PanelText->hide();
}

// ---------------------------------------------------------------------------
// Measuring and the log

void TGameForm::StartMeasuring() {
    mailbox.Forget();
    Lesson().StartScan();
}

void TGameForm::StopMeasuring() { Lesson().StopScan(); }

void TGameForm::AddAmplitudeData(const double* values, int32_t count) {
    double largest = kLevelFloor;
    for (int32_t i = 0; i < count; ++i) largest = std::max(largest, values[i]);
    level.store(largest);
}

void TGameForm::AddFreqData(const double* values, int32_t count) { mailbox.PutFreq(values, count); }

void TGameForm::AddF0Data(const double* values, int32_t count) { mailbox.PutF0(values, count); }

void TGameForm::AddSpectre(const double* values, int32_t count) {
    mailbox.PutSpectrum(values, count);
}

void TGameForm::AddADCData(const int16_t* values, int32_t count) {
    mailbox.PutSamples(values, count);
}

void TGameForm::LogMessage(const QString& text) {
    if (!debugMode) return;
    if (QThread::currentThread() == thread()) {
        ShowLogLine(text);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, text] { ShowLogLine(text); }, Qt::QueuedConnection);
}

void TGameForm::ShowLogLine(const QString& text) { MLog->AddLine(text); }

QTimer* TGameForm::MakeTimer(const char* name, int intervalMs, std::function<void()> onTimer) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, std::move(onTimer));
    return timer;
}

// ---------------------------------------------------------------------------
// Statistics

QString TGameForm::GetExerciseTitle() { return Caption(); }

bool TGameForm::IsUseStatistics() {
    if (!Lesson().StatisticsOn()) return false;
    std::optional<bool>& found = ReportProgramFound();
    if (!found) found = platform::PathExists("sessreport\\sessreport.exe");
    return *found;
}

void TGameForm::ForgetReportProgramCheck() { ReportProgramFound().reset(); }

void TGameForm::LockControlSlice(bool locked) {
    controlSliceLocked = locked;
    SbContr->setEnabled(!locked);
}

void TGameForm::ResetControlSlice() {
    LogMessage(QStringLiteral("ResetControlSlice"));
    SpeedButtonMode->setEnabled(true);
    SbContr->setEnabled(true);
    SbContr->SetDown(false);
    controlSlice = false;
    LockControlSlice(false);
}

bool TGameForm::BeforeChangeControlSlice(bool) { return true; }
void TGameForm::ChangeControlSlice(bool) {}
void TGameForm::ResetAttempt() {}

void TGameForm::SbContrClick() {
    if (controlSliceLocked) {
        LogMessage(QStringLiteral("LockControlSlice locked"));
        SbContr->SetDown(controlSlice);
        return;
    }
    if (!BeforeChangeControlSlice(!controlSlice)) {
        SbContr->SetDown(false);
        return;
    }
    if (IsUseStatistics()) {
        LogMessage(QStringLiteral("IsUseStatistics on change control slice mode"));
        WriteStatistics(true);
        ResetExerStat();
    }
    controlSlice = !controlSlice;
    SpeedButtonMode->setEnabled(!controlSlice);
    ChangeControlSlice(controlSlice);
    TControlSliceDialog dialog(controlSlice, this);
    dialog.exec();
}

void TGameForm::ResetExerStat() {
    LogMessage(QStringLiteral("ResetExerStat"));
    static_cast<ExerStatFields&>(*this) = ExerStatFields{};
    exhaleStart = 0;
    {
        std::lock_guard lock(waveStatLock);
        waveStat.clear();
        curWaveStat = nullptr;
    }
    gameState = 0;
}

void TGameForm::WriteStatistics(bool noReport) {
    LogMessage(QStringLiteral("WriteStatistics"));
    if (const std::optional<QString> own = OwnStatisticsText()) {
        // An own text is stored only while statistics are in use, and is no
        // reason to remind of the report when the lesson closes.
        if (!IsUseStatistics()) return;
        if (!own->isEmpty()) {
            statWritten = true;
            SaveStatistics(*own);
        }
    } else if (const std::optional<QString> text = StatKindText()) {
        statWritten = true;
        if (statKind == vox::kStatExhaleAttempts) LogMessage(*text);
        SaveStatistics(*text);
        Lesson().MarkReportDue();
    }
    if (statWritten && !noReport) Lesson().StartReportProgram();
}

std::optional<QString> TGameForm::StatKindText() {
    std::optional<QString> text;
    if (statKind == vox::kStatVoiceRanges || statKind == vox::kStatVoiceRangeGraphs) {
        std::lock_guard lock(waveStatLock);
        LogMessage(QStringLiteral("waveStat.Length = %1").arg(waveStat.size()));
        text = vox::StatisticsText(statKind, *this, waveStat);
    } else {
        text = vox::StatisticsText(statKind, *this, {});
    }
    if (statKind == vox::kStatExhaleAttempts && !statStarted)
        LogMessage(QStringLiteral("statStarted false"));
    return text;
}

void TGameForm::SaveStatistics(const QString& fullText) {
    const QString title = GetExerciseTitle();
    if (title == QStringLiteral("0")) {
        platform::ShowMessage("Надо задать название упражнения!");
        return;
    }
    Lesson().SaveRecord({title.toStdString(), DurationMinutes().toStdString(),
                         fullText.toStdString(), controlSlice});
}

void TGameForm::StartExhalation() {
    if (exhaleStart == 0) exhaleStart = platform::Now();
}

bool TGameForm::EndExhalation(double& longest) {
    if (exhaleStart == 0) return false;
    const double duration = platform::Now() - exhaleStart;
    exhaleStart = 0;
    if (duration <= longest) return false;
    longest = duration;
    return true;
}

void TGameForm::MarkThresholdAndPauseUsed() {
    const int i = ThresholdIndex();
    thresholdUsed[i] = true;
    pauseUsed[i][pause / 2] = true;
    statStarted = true;
}

AttemptCell& TGameForm::CurrentAttemptCell() {
    return attemptStat[ThresholdIndex()][controlTime - 1];
}

void TGameForm::CountTimedAttempt(bool success) {
    AttemptCell& cell = CurrentAttemptCell();
    cell.used = true;
    cell.pauseUsed[pause / 2] = true;
    ++(success ? cell.good : cell.bad);
}

QString TGameForm::FormatPauses(int i) const { return vox::FormatPauses(*this, i); }
QString TGameForm::FormatPausesAt(int i, int c) const { return vox::FormatPausesAt(*this, i, c); }

QString TGameForm::DurationMinutes() const {
    return vox::DurationMinutesText(platform::Now() - startTime);
}

std::unique_ptr<WaveStatData> TGameForm::NewWaveStat(int32_t rangeLow, int32_t rangeHigh) {
    auto record = std::make_unique<WaveStatData>();
    record->rangeLow = rangeLow;
    record->rangeHigh = rangeHigh;
    return record;
}

void TGameForm::AppendWaveStatLocked(std::unique_ptr<WaveStatData> record) {
    curWaveStat = record.get();
    waveStat.push_back(std::move(record));
}

void TGameForm::AppendWaveStat(std::unique_ptr<WaveStatData> record) {
    std::lock_guard lock(waveStatLock);
    AppendWaveStatLocked(std::move(record));
}

void TGameForm::DropCurrentWaveStat() {
    std::lock_guard lock(waveStatLock);
    curWaveStat = nullptr;
}

int TGameForm::WaveStatCount() const {
    std::lock_guard lock(waveStatLock);
    return static_cast<int>(waveStat.size());
}

// ---------------------------------------------------------------------------
// Registration: the base window itself, and hooks for every exercise window.

ORVENA_REGISTER_GAME_FORM(TGameForm);

void TGameForm::SetPreviewWords(PreviewWords lookup) { previewWords = std::move(lookup); }

bool TGameForm::PrepareForPreview(QWidget* form, const std::string& className) {
    auto* game = dynamic_cast<TGameForm*>(form);
    if (!game) return false;
    // Everything in the bar when the catalogue does not know the class.
    int32_t buttons = 0x1FFF;
    int16_t keys = 0;
    std::string page;
    if (previewWords && !previewWords(className, buttons, keys, page)) {
        buttons = 0x1FFF;
        keys = 0;
        page.clear();
    }
    game->SetPreviewShowing(true);
    game->RunExercise(buttons, keys, page);
    return true;
}

namespace {

const bool kFamilyHooks = [] {
    forms::FormRegistry& registry = forms::FormRegistry::Instance();
    registry.AddLevelFeeder([](QWidget* form, double dB) {
        auto* game = dynamic_cast<TGameForm*>(form);
        if (!game) return false;
        game->AddAmplitudeData(&dB, 1);
        return true;
    });
    // Exercise windows registered some other way.
    registry.AddPreparer([](QWidget* form) { return TGameForm::PrepareForPreview(form, {}); });
    return true;
}();

}  // namespace
