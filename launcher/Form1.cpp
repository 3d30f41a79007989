#include "Form1.h"

#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>

#include "BackgroundWait.h"
#include "ClickLabel.h"
#include "LearnerForm.h"
#include "MenuTitles.h"
#include "SignalCheckForm.h"
#include "SignalTap.h"
#include "SwitchFaces.h"
#include "UnitCheck.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/system/MessageService.h"
#include "platform/system/Process.h"
#include "platform/system/SystemInfo.h"

namespace voxmenu {
namespace {

constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 600;
// Menu line n has its top at 176 + 42n, so the third line (n = 2) is at 260.
constexpr int kFirstLineY = 176;
constexpr int kLineStep = 42;
constexpr int kSwitchSize = 33;

constexpr const char* kSplashPicture = "forms\\TForm1\\ImageBackground.bmp";
constexpr const char* kMenuPicture = "JPG\\MainMenu.bmp";
constexpr const char* kHelpFile = "Orvena-7 v1.4.chm";
constexpr const char* kArchivePath = "sessreport\\history.db";
// "Ученик: …" above the menu panel, between the clouds; a long name takes
// a second line.
constexpr QRect kLearnerPlace(336, 36, 338, 48);
constexpr const char* kPortraitMessage =
    "Пожалуйста? поверните планшет в горизонтальное положение и перезапустите программу";

// Cuts the fraction off instead of rounding: a switch of 33 at scale 1.5 is 49.5 and becomes 49.
int Truncated(double value) { return static_cast<int>(value); }

// The label first takes the size of its text; callers that need a fixed click area resize it
// afterwards.
TClickLabel* MakeLabel(QWidget* parent, int x, int y, const QString& text, const QFont& font) {
    auto* label = new TClickLabel(parent);
    label->setFont(font);
    label->setText(text);
    label->move(x, y);
    label->adjustSize();
    forms::SetFontColor(label, forms::kClMaroon);
    return label;
}

forms::TImage* MakeImage(QWidget* parent, const QRect& place) {
    auto* image = new forms::TImage(parent);
    image->setGeometry(place);
    return image;
}

// A missing picture leaves the place empty rather than showing a stale one.
void LoadPicture(forms::TImage* image, std::string_view path) {
    forms::TBitmap bitmap;
    if (!bitmap.LoadFromFile(path)) bitmap = forms::TBitmap();
    image->SetPicture(bitmap);
}

constexpr const char* kSplashGlyph = "forms\\TForm1\\SbDontShowSplash.bmp";
constexpr const char* kStatisticsGlyph = "forms\\TForm1\\SbUseStatistics.bmp";
constexpr const char* kKeyboardGlyph = "forms\\TForm1\\SbShowVirtKb.bmp";

forms::TSpeedButton* MakeSwitch(QWidget* parent, int x, int y, int group) {
    auto* button = new forms::TSpeedButton(parent);
    button->setGeometry(x, y, kSwitchSize, kSwitchSize);
    // Each switch is alone in its group, and with all up allowed it can be released as well as
    // pressed, so it works as a toggle.
    button->SetGroupIndex(group);
    button->SetAllowAllUp(true);
    // ReadSettings only ever turns the splash switch off, so it depends on this starting state.
    button->SetDown(true);
    return button;
}

// The switch's glyph at the screen's scale, in its on and off faces; the
// faces are drawn at the final size so their edges stay crisp.
void DressSwitch(forms::TSpeedButton* button, const char* glyphPath, double scale) {
    // The glyph is loaded from its file at each call, so dressing again after the screen is
    // measured does not enlarge an already enlarged picture. If the file cannot be loaded, the
    // button keeps the face it has.
    forms::TBitmap glyph;
    if (!glyph.LoadFromFile(glyphPath)) return;
    glyph.Resize(Truncated(glyph.Width() * scale), Truncated(glyph.Height() * scale));
    button->SetGlyph(SwitchFaces(glyph));
    button->SetNumGlyphs(kSwitchFaces);
}

// Left (and width, but not of speed buttons) stretched from the height's
// scale to the width's, for every control below parent.
void WidenChildren(QWidget* parent, double ratio) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A child that is a window of its own is not placed relative to this parent, so it is left
        // out.
        if (!widget || widget->isWindow()) continue;
        QRect g = widget->geometry();
        // Speed buttons keep the width they got from the height's scale, so they stay square. On a
        // 1200 x 600 screen the ratio is 1.5: a line at 380, 205 wide, goes to 570 and 307, while
        // a switch at 56 goes to 84 and stays 33 wide.
        const int width =
            dynamic_cast<forms::TSpeedButton*>(widget) ? g.width() : Truncated(g.width() * ratio);
        widget->setGeometry(Truncated(g.x() * ratio), g.y(), width, g.height());
        // A child's position is relative to its parent, so every level needs the same ratio.
        WidenChildren(widget, ratio);
    }
}

}  // namespace

void TForm1::EndProcessNow() {
    // _Exit runs no destructors or exit handlers and need not write out buffered streams, so they
    // are flushed by hand.
    std::fflush(nullptr);
    std::_Exit(0);
}

TForm1::TForm1(VoxHost& host, ProcessEnder endProcess, SignalTap* signalTap)
    : host_(host),
      endProcess_(std::move(endProcess)),
      signalTap_(signalTap),
      scroll_(static_cast<int>(MenuTitles().size())) {
    CreateControls();
    ConnectHandlers();
    FillMenuLines();
    if (!OpenUnit()) return;
    ShowUnitNotice();
    // The Russian keyboard layout is the desktop's business here.
    ReadSettings();
    // The exercise windows, their pictures and the statistics store wait for
    // the menu's first picture: the menu shows none of them.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    // Qt ignores the removal of a filter that was not installed, which is the case after a refused
    // unit.
    qApp->removeEventFilter(this);
    if (unitAccepted_) host_.ProcessorClose();
}

void TForm1::CreateControls() {
    SetCaption("Орвена-7");
    SetColor(forms::kClBlack);
    SetClientSize(kDesignWidth, kDesignHeight);

    PanelMain = new QWidget(this);
    PanelMain->setGeometry(0, 0, kDesignWidth, kDesignHeight);
    ImageBackground = MakeImage(PanelMain, QRect(0, 0, kDesignWidth, kDesignHeight));
    ImageBackground->SetStretch(true);
    ImageBackground->setMouseTracking(true);
    LoadPicture(ImageBackground, kSplashPicture);

    const QFont lineFont = forms::MakeFont("Arial Unicode MS", 18);
    for (int n = 0; n < kMenuLines; ++n) {
        TClickLabel* line = MakeLabel(PanelMain, 380, kFirstLineY + n * kLineStep,
                                      QString("Упражнение %1").arg(n + 1), lineFont);
        line->resize(205, 22);
        forms::SetTag(line, n);
        line->hide();
        MenuLines[n] = line;
    }
    LabelExit = MakeLabel(PanelMain, 112, 393, "Выход", forms::MakeFont("Arial", 23, true));
    LabelExit->resize(81, 29);
    LabelExit->hide();

    IScrollTop = MakeImage(PanelMain, QRect(568, 144, 97, 121));
    LoadPicture(IScrollTop, "forms\\TForm1\\IScrollTop.bmp");
    IScrollTop->hide();
    IScrollDown = MakeImage(PanelMain, QRect(568, 264, 97, 121));
    LoadPicture(IScrollDown, "forms\\TForm1\\IScrollDown.bmp");
    IScrollDown->hide();

    const QFont switchFont = forms::MakeFont("Arial", 16, true);
    SbDontShowSplash = MakeSwitch(PanelMain, 56, 434, 1);
    Label6 = MakeLabel(PanelMain, 94, 442, "Показывать заставку", switchFont);
    SbUseStatistics = MakeSwitch(PanelMain, 56, 477, 2);
    LUseStat = MakeLabel(PanelMain, 95, 486, "Собирать статистику", switchFont);
    SbShowVirtKb = MakeSwitch(PanelMain, 56, 521, 3);
    LShowVirtKbd = MakeLabel(PanelMain, 94, 526, "Показывать клавиатуру", switchFont);
    // Below the switches, where the splash shows its version line.
    SbSignalCheck = new forms::TSpeedButton(PanelMain);
    SbSignalCheck->setGeometry(56, 558, kSwitchSize, kSwitchSize);
    SbSignalCheck->hide();
    LSignalCheck = MakeLabel(PanelMain, 94, 564, "Проверка сигнала", switchFont);
    LSignalCheck->hide();
    forms::SetHandCursor(SbSignalCheck);
    forms::SetHandCursor(LSignalCheck);
    DressSwitches();

    LLearner = MakeLabel(PanelMain, kLearnerPlace.x(), kLearnerPlace.y(), QString(),
                         forms::MakeFont("Arial", 15, true));
    LLearner->setGeometry(kLearnerPlace);
    LLearner->setWordWrap(true);
    LLearner->setAlignment(Qt::AlignCenter);
    LLearner->setStyleSheet(
        "background:#fff8e6;border:2px solid #d9b98a;border-radius:8px;padding:0 6px;"
        "color:#800000");
    LLearner->hide();
    forms::SetHandCursor(LLearner);
    ShowLearner();

    LRas = MakeLabel(PanelMain, 52, 352, "РАС", forms::MakeFont("Arial", 18, true));
    LRas->resize(205, 22);
    LRas->hide();
    LModif = MakeLabel(PanelMain, 90, 565, "Модификация 1.4", forms::MakeFont("Arial", 14, true));
    LYear = MakeLabel(PanelMain, 740, 570, "2022", forms::MakeFont("Arial", 14, true));
    for (QWidget* clickable :
         {static_cast<QWidget*>(LabelExit), static_cast<QWidget*>(LRas),
          static_cast<QWidget*>(IScrollTop), static_cast<QWidget*>(IScrollDown)})
        forms::SetHandCursor(clickable);
}

void TForm1::ConnectHandlers() {
    ImageBackground->OnMouseDown = [this](Qt::MouseButton, forms::TShiftState, int x, int y) {
        ImageBackgroundMouseDown(x, y);
    };
    ImageBackground->OnMouseMove = [this](forms::TShiftState, int x, int y) {
        ImageBackgroundMouseMove(x, y);
    };
    ImageBackground->OnMouseUp = [this](Qt::MouseButton, forms::TShiftState, int, int) {
        ImageBackgroundMouseUp();
    };
    // Also runs for a click on the background once the menu is up, so ShowMenu has to remain
    // harmless when repeated.
    ImageBackground->OnClick = [this] { ShowMenu(); };

    for (int n = 0; n < kMenuLines; ++n) {
        TClickLabel* line = MenuLines[n];
        // Qt sends the moves of a held button to the widget that was pressed, so a drag begun on a
        // line is measured in that line's coordinates from start to end.
        line->OnMouseDown = [this](Qt::MouseButton, forms::TShiftState, int, int y) {
            MenuLineMouseDown(y);
        };
        line->OnMouseMove = [this, n](forms::TShiftState, int, int y) { MenuLineMouseMove(n, y); };
        line->OnMouseUp = [this](Qt::MouseButton, forms::TShiftState, int, int) { drag_.End(); };
        // The line number is captured by value; the title it stands for is worked out at the
        // click, because scrolling changes it.
        line->OnClick = [this, n] { MenuLineClick(n); };
    }
    LabelExit->OnMouseMove = [this](forms::TShiftState, int, int) {
        if (!drag_.Active()) forms::SetFontColor(LabelExit, forms::kClRed);
    };
    LabelExit->OnClick = [this] { Close(); };
    IScrollTop->OnClick = [this] { ScrollUp(); };
    IScrollDown->OnClick = [this] { ScrollDown(); };
    LRas->OnClick = [this] { LRasClick(); };
    SbSignalCheck->OnClick = [this] { SignalCheckClick(); };
    LSignalCheck->OnClick = [this] { SignalCheckClick(); };
    LLearner->OnClick = [this] { LearnerClick(); };

    ConnectSwitch(SbDontShowSplash, Label6, [this](bool on) { settings_.Write(kKeySplash, on); });
    ConnectSwitch(SbShowVirtKb, LShowVirtKbd, [this](bool on) {
        settings_.Write(kKeyVirtKbd, on);
        // The host gets the new state at once; the stored one is for the next start.
        host_.SetSettings(on);
    });
    ConnectSwitch(SbUseStatistics, LUseStat, [this](bool on) {
        settings_.Write(kKeyUseStat, on);
        host_.SetStatSettings(on);
    });
}

// The label toggles its button; either way the button's new state is saved.
void TForm1::ConnectSwitch(forms::TSpeedButton* button, TClickLabel* label,
                           std::function<void(bool)> changed) {
    button->OnClick = [button, changed] { changed(button->Down()); };
    label->OnClick = [button] { button->Click(); };
}

bool TForm1::OpenUnit() {
    if (const auto message = OpenAndCheckUnit(host_)) {
        platform::ShowMessageBox(
            kCaption, WithUnitReason(*message, signalTap_ ? signalTap_->TakeNotice() : ""));
        EndProcess();
        return false;
    }
    unitAccepted_ = true;
    return true;
}

void TForm1::ReadSettings() {
    if (!settings_.IsOn(kKeySplash)) {
        SbDontShowSplash->SetDown(false);
        ShowMenu();
    }
    const bool tablet = platform::IsTablet();
    LShowVirtKbd->setVisible(!tablet);
    SbShowVirtKb->setVisible(!tablet);
    const bool onScreenKeys = tablet || settings_.IsOn(kKeyVirtKbd);
    SbShowVirtKb->SetDown(onScreenKeys);
    host_.SetSettings(onScreenKeys);
    const bool statistics = settings_.IsOn(kKeyUseStat);
    SbUseStatistics->SetDown(statistics);
    host_.SetStatSettings(statistics);
    host_.SetDialogScaling(settings_.IsOn(kKeyDialogScale));
}

void TForm1::HandleShow() {
    // ShowAgain shows the form anew after each exercise, and a second scaling would enlarge
    // controls that are already at screen size.
    if (!firstShowingDone_) FirstShowing();
}

void TForm1::FirstShowing() {
    firstShowingDone_ = true;
    const QRect screen = forms::ScreenGeometry();
    if (screen.width() < screen.height()) {
        platform::ShowMessage(kPortraitMessage);
        // Queued, so that the form closes after the showing in progress has finished and not from
        // inside it.
        QMetaObject::invokeMethod(
            this, [this] { Close(); }, Qt::QueuedConnection);
        return;
    }
    // The cast keeps the fraction: on 1920 x 1080 this is 1.8, where whole-number division would
    // give 1. The width's scale is then 2.4.
    scaleY_ = screen.height() / static_cast<double>(kDesignHeight);
    scaleX_ = screen.width() / static_cast<double>(kDesignWidth);
    ScaleForScreen();
    // Queued as well, because the check is a modal dialog and would otherwise hold up the showing
    // of its own parent.
    if (SignalCheckWantedAtStart())
        QMetaObject::invokeMethod(
            this, [this] { SignalCheckClick(); }, Qt::QueuedConnection);
}

// A microphone needs its gain set once before the thresholds mean anything.
bool TForm1::SignalCheckWantedAtStart() {
    // The order matters: signalTap_ may be null, and the unit is asked about only once it has been
    // accepted.
    return signalTap_ && unitAccepted_ && signalTap_->Unit().kind == UnitKind::Microphone &&
           !signalTap_->GainStored();
}

void TForm1::ShowUnitNotice() {
    if (!signalTap_) return;
    const std::string notice = signalTap_->TakeNotice();
    if (!notice.empty()) platform::ShowMessageBox(kCaption, notice);
}

void TForm1::SignalCheckClick() {
    if (!signalTap_ || !unitAccepted_) return;
    TSignalCheckForm check(*signalTap_, this);
    check.move(geometry().center() - check.rect().center());
    check.exec();
}

void TForm1::LearnerClick() {
    if (!unitAccepted_) return;
    TLearnerForm choice(kArchivePath, learner_, this);
    choice.move(geometry().center() - choice.rect().center());
    choice.exec();
    // Without a choice the present learner stays. An empty name is possible in learner_ and is
    // shown as not chosen.
    if (const auto chosen = choice.Chosen()) ChooseLearner(*chosen);
}

void TForm1::ChooseLearner(const std::string& name) {
    CreateExercises();
    learner_ = name;
    host_.SetLearner(learner_);
    ShowLearner();
}

void TForm1::ShowLearner() {
    const QString name = QString::fromStdString(learner_);
    LLearner->setText(QStringLiteral("Ученик: ") +
                      (name.isEmpty() ? QStringLiteral("не выбран") : name));
}

void TForm1::ScaleForScreen() {
    const QRect screen = forms::ScreenGeometry();
    // Scales by the height alone. WidenChildren below supplies the rest of the width, so it must
    // come after this and after the panel has its full size.
    ScaleBy(screen.height(), kDesignHeight);
    PlaceFullScreen();
    PanelMain->setGeometry(0, 0, screen.width(), screen.height());
    WidenChildren(PanelMain, scaleX_ / scaleY_);
    // Cut fractions can leave the widened picture a pixel short, so it takes the panel's exact
    // area.
    ImageBackground->setGeometry(PanelMain->rect());
    StretchArrow(IScrollTop);
    StretchArrow(IScrollDown);
    DressSwitches();
}

void TForm1::DressSwitches() {
    DressSwitch(SbDontShowSplash, kSplashGlyph, scaleY_);
    DressSwitch(SbUseStatistics, kStatisticsGlyph, scaleY_);
    DressSwitch(SbShowVirtKb, kKeyboardGlyph, scaleY_);
    // One less than the button's side: 32 at scale 1 and 48 at scale 1.5.
    SbSignalCheck->SetGlyph(SignalCheckFace(Truncated((kSwitchSize - 1) * scaleY_)));
}

void TForm1::resizeEvent(QResizeEvent* event) {
    forms::TForm::resizeEvent(event);
    // Needs the panel and the picture to exist. Qt holds back the resize event of a hidden widget
    // until it is shown, so sizing the form before they are created does not lead here too early.
    // The other controls do not follow a resize.
    PanelMain->setGeometry(rect());
    ImageBackground->setGeometry(PanelMain->rect());
}

// A press, a key or a switched-off splash leads here, and nothing in the form leads back to the
// splash.
void TForm1::ShowMenu() {
    LModif->hide();
    LYear->hide();
    LoadPicture(ImageBackground, kMenuPicture);
    // The label is offered only if the program is found, and this is looked up again at each call.
    LRas->setVisible(RasProgramExists());
    for (TClickLabel* line : MenuLines) line->show();
    LabelExit->show();
    IScrollTop->show();
    IScrollDown->show();
    SbSignalCheck->setVisible(signalTap_ != nullptr);
    LSignalCheck->setVisible(signalTap_ != nullptr);
    LLearner->show();
    // From now on a press on the background scrolls or drags, and keys other than F1 are left
    // alone.
    splashMode_ = false;
}

void TForm1::FillMenuLines() {
    const auto& titles = MenuTitles();
    for (int n = 0; n < kMenuLines; ++n) {
        forms::SetFontColor(MenuLines[n], forms::kClMaroon);
        // Line n shows title First() + n, so First() may be at most the number of titles less
        // kMenuLines. The byte length is passed so that the conversion does not look for a closing
        // zero.
        MenuLines[n]->setText(
            QString::fromUtf8(titles[scroll_.First() + n].data(),
                              static_cast<int>(titles[scroll_.First() + n].size())));
    }
}

void TForm1::ScrollDown() { ApplyScrollStep(scroll_.Down()); }

void TForm1::ScrollUp() { ApplyScrollStep(scroll_.Up()); }

void TForm1::Scroll(ScrollDirection direction) {
    // Any other direction leaves the menu where it is.
    if (direction == ScrollDirection::Up)
        ScrollUp();
    else if (direction == ScrollDirection::Down)
        ScrollDown();
}

void TForm1::ApplyScrollStep(const ScrollStep& step) {
    if (!step.moved) return;
    // An empty path means that this arrow keeps its present picture.
    if (!step.topPicture.empty()) LoadArrow(IScrollTop, step.topPicture);
    if (!step.downPicture.empty()) LoadArrow(IScrollDown, step.downPicture);
    FillMenuLines();
}

// Every arrow picture is stretched as the first showing stretched the form's own.
void TForm1::LoadArrow(forms::TImage* image, std::string_view path) {
    LoadPicture(image, path);
    StretchArrow(image);
}

// Works on the picture the arrow holds now, so it may run only once after each load; a second call
// would stretch the stretched picture again.
void TForm1::StretchArrow(forms::TImage* arrow) {
    forms::TBitmap picture = arrow->Picture();
    if (picture.Empty() || (scaleX_ == 1.0 && scaleY_ == 1.0)) return;
    picture.Resize(Truncated(picture.Width() * scaleX_), Truncated(picture.Height() * scaleY_));
    arrow->SetPicture(picture);
}

void TForm1::MouseWheel(int delta) { Scroll(WheelDirection(delta)); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && unitAccepted_ && !exercisesQueued_ &&
        IsPartOfThisWindow(watched)) {
        exercisesQueued_ = true;  // runs once the picture is flushed to the screen
        QTimer::singleShot(0, this, [this] { CreateExercises(); });
    }
    // The wheel works over any part of the menu, not only the control under it.
    if (event->type() != QEvent::Wheel || !isVisible() || !isEnabled()) return false;
    MouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
    return true;
}

void TForm1::ImageBackgroundMouseDown(int x, int y) {
    // On the splash a press anywhere opens the menu and does nothing else, even where an arrow
    // will appear.
    if (splashMode_) {
        ShowMenu();
        return;
    }
    switch (PressZoneAt(x, y, scaleX_, scaleY_)) {
        case PressZone::ScrollUp:
            ScrollUp();
            break;
        case PressZone::ScrollDown:
            ScrollDown();
            break;
        case PressZone::Drag:
            drag_.Start(y);
            break;
        case PressZone::Elsewhere:
            break;
    }
}

void TForm1::ImageBackgroundMouseMove(int x, int y) {
    if (drag_.Active()) {
        // MoveTo answers with a direction, so one mouse move scrolls by one step at most.
        Scroll(drag_.MoveTo(y, scaleY_));
        return;
    }
    ResetHover();
    if (IsScrollZone(PressZoneAt(x, y, scaleX_, scaleY_)))
        ImageBackground->setCursor(Qt::PointingHandCursor);
    else
        ImageBackground->setCursor(Qt::ArrowCursor);
}

void TForm1::ImageBackgroundMouseUp() { drag_.End(); }

void TForm1::MenuLineMouseDown(int y) { drag_.Start(y); }

void TForm1::MenuLineMouseMove(int line, int y) {
    if (drag_.Active())
        Scroll(drag_.MoveTo(y, scaleY_));
    else
        forms::SetFontColor(MenuLines[line], forms::kClRed);
}

// Labels do not report the pointer leaving them, so the red is taken back when the pointer next
// moves over the background.
void TForm1::ResetHover() {
    for (TClickLabel* line : MenuLines) forms::SetFontColor(line, forms::kClMaroon);
    forms::SetFontColor(LabelExit, forms::kClMaroon);
}

bool TForm1::IsPartOfThisWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == this;
}

void TForm1::CreateExercises() {
    if (exercisesCreated_ || !unitAccepted_) return;
    exercisesCreated_ = true;
    host_.InitExers();
}

void TForm1::MenuLineClick(int line) {
    CreateExercises();
    if (const auto message = CheckUnitBeforeExercise(host_)) {
        platform::ShowMessageBox(kCaption, *message);
        EndProcess();
        return;
    }
    hide();
    host_.ProcessorCreateTest(scroll_.First() + line);
    ShowAgain();
}

void TForm1::ShowAgain() {
    show();
    raise();
    activateWindow();
}

void TForm1::HandleKeyDown(int& key, forms::TShiftState) {
    // On the splash any key, F1 included, just opens the menu. Setting key to zero marks it as
    // used.
    if (splashMode_) {
        ShowMenu();
        key = 0;
    } else if (key == forms::kVkF1) {
        ShowHelp();
        key = 0;
    }
}

void TForm1::ShowHelp() {
    if (!platform::ShowHelp(kHelpFile, "")) platform::ShowMessage("ShellExecuteEx");
}

void TForm1::LRasClick() {
    CreateExercises();
    host_.BlockClose();
    if (const auto error = ras_.Start()) {
        platform::ShowMessage(*error);
    } else {
        // Painted but not clickable while the program starts; hidden while it has the unit.
        handingOver_ = true;
        setEnabled(false);
        WaitInBackground([this] { ras_.WaitForStart(); });
        hide();
        WaitInBackground([this] { ras_.WaitForClose(); });
        setEnabled(true);
        ShowAgain();
        handingOver_ = false;
    }
    if (host_.BlockOpen() != 1) platform::ShowMessage("Ошибка открытия блока!");
}

void TForm1::HandleClose(forms::TCloseAction& action) {
    // handingOver_ is tested first, so the host is not asked about closing while the other program
    // has the unit.
    if (handingOver_ || !host_.OnClosing()) {
        action = forms::TCloseAction::None;
        return;
    }
    // Freeing the form runs its destructor, which closes an accepted unit.
    action = forms::TCloseAction::Free;
}

void TForm1::EndProcess() {
    // Without an ending function this simply returns, so callers must leave their own work
    // afterwards.
    if (endProcess_) endProcess_();
}

}  // namespace voxmenu
