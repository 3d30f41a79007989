/*
 * The dialog sets the lower and upper frequency of a voice range in Hz. Each showing starts from
 * the accepted range, copied into working values that the picture buttons, the step buttons and
 * the remembered offer change; only BitBtn1Click makes them the accepted range. While the dialog
 * is shown, the polling thread delivers pitch through PassWhileShown, and the UI thread reads the
 * latest value from liveFreq. The first instance registers itself as the lesson's dialog, which
 * the static methods then use.
 */
#include "framework/VoiceLevelForm.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "framework/DialogInput.h"
#include "framework/FormScaling.h"
#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "framework/VirtKbdForm.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Screen.h"
#include "platform/forms/SpeedButton.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/MessageService.h"
#include "platform/system/SystemInfo.h"

namespace {

constexpr int kClientWidth = 607;
constexpr int kClientHeight = 433;
constexpr int kEditY = 305;
constexpr int kBitBtnY = 384;
// Between the two pictures and the edits below them.
constexpr QRect kRememberedLine(69, 257, 464, 30);

// The lesson's dialog. UI thread only.
TVoiceLevelForm*& TheDialog() {
    // Returned by reference, so the constructor and destructor can set and clear it.
    static TVoiceLevelForm* dialog = nullptr;
    return dialog;
}

// The dialog while it is shown: put by the UI thread, read by the polling
// thread, which hands it the pitch batches meanwhile.
vox::LatestValue<TVoiceLevelForm*>& ShownDialog() {
    static vox::LatestValue<TVoiceLevelForm*> shown{nullptr};
    return shown;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, int top, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, 90, 34);
    edit->setFont(forms::MakeFont(QStringLiteral("Arial"), 23));
    return edit;
}

// "Частота" / "нижнего" / "звука" beside the edit under its button.
QLabel* MakeCaption(QWidget* parent, const char* name, int left, const QString& which) {
    auto* label = new QLabel(QStringLiteral("Частота\n%1\nзвука").arg(which), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(left, kEditY - 8, 66, 52);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

TVoiceLevelForm::TVoiceLevelForm() {
    vox::SetUpDialog(this, "VoiceLevelForm", QStringLiteral("Диапазон голоса"), kClientWidth,
                     kClientHeight, 14);
    CreateControls();
    debugMode = TGameForm::IsDebugComputerName(QString::fromStdString(platform::ComputerName()));
    Edit3->setVisible(debugMode);

    // Only the first instance takes the role; a further one works as a plain form and leaves the
    // registration alone.
    if (!TheDialog()) {
        TheDialog() = this;
        // The callback captures this, so it must not outlive the dialog; the destructor replaces
        // it with an empty one.
        TGameForm::SetVoiceLevelDialog([this](TGameForm& caller) {
            ShowVoiceRange(caller.ScaleX(), caller.ScaleY(), caller.CenterLeft());
        });
    }
}

TVoiceLevelForm::~TVoiceLevelForm() {
    // An instance that never registered must not withdraw the one that did.
    if (TheDialog() != this) return;
    TheDialog() = nullptr;
    TGameForm::SetVoiceLevelDialog({});
}

void TVoiceLevelForm::CreateControls() {
    const auto rangeButton = [this](const char* name, int left, const char* picture) {
        auto* button = new forms::TSpeedButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 59, 188, 188);
        forms::SetHandCursor(button);
        forms::TBitmap glyph;
        // A picture that cannot be read leaves the button without a glyph, but it still takes
        // clicks.
        if (glyph.LoadFromFile(picture)) button->SetGlyph(glyph);
        return button;
    };
    SpeedButton1 = rangeButton("SpeedButton1", 69, "forms\\TVoiceLevelForm\\SpeedButton1.bmp");
    SpeedButton2 = rangeButton("SpeedButton2", 345, "forms\\TVoiceLevelForm\\SpeedButton2.bmp");
    Label1 = MakeCaption(this, "Label1", 69, QStringLiteral("нижнего"));
    Label2 = MakeCaption(this, "Label2", 345, QStringLiteral("верхнего"));
    // Placeholders until PrepareShowing writes the accepted range into both edits.
    Edit1 = MakeEdit(this, "Edit1", 138, kEditY, QStringLiteral("330"));
    Edit2 = MakeEdit(this, "Edit2", 414, kEditY, QStringLiteral("440"));
    Button3 = vox::MakeDialogButton(this, "Button3", QStringLiteral("+"), {230, kEditY, 27, 17});
    Button4 =
        vox::MakeDialogButton(this, "Button4", QStringLiteral("-"), {230, kEditY + 17, 27, 17});
    Button5 = vox::MakeDialogButton(this, "Button5", QStringLiteral("+"), {506, kEditY, 27, 17});
    Button6 =
        vox::MakeDialogButton(this, "Button6", QStringLiteral("-"), {506, kEditY + 17, 27, 17});
    BitBtn1 =
        vox::MakeDialogButton(this, "BitBtn1", QStringLiteral("Принять"), {110, kBitBtnY, 115, 33});
    BitBtn2 = vox::MakeDialogButton(this, "BitBtn2", QStringLiteral("Отменить"),
                                    {246, kBitBtnY, 115, 33});
    BitBtn3 =
        vox::MakeDialogButton(this, "BitBtn3", QStringLiteral("Помощь"), {382, kBitBtnY, 115, 33});
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setGeometry(497, 12, 98, 24);
    Edit3->setReadOnly(true);
    Edit3->hide();
    remembered = vox::MakeRememberedOffer(this, kRememberedLine, 90);

    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(remembered.take, &QPushButton::clicked, this, [this] { TakeRememberedClick(); });
    // The filter lets the dialog notice when an edit gains the focus, which opens the on-screen
    // keyboard.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
}

TVoiceLevelForm* TVoiceLevelForm::Instance() { return TheDialog(); }

// Gives the last accepted range, not the working values of an open dialog; without a dialog it is
// a default VoiceRange.
VoiceRange TVoiceLevelForm::AcceptedRange() {
    const TVoiceLevelForm* dialog = Instance();
    if (!dialog) return {};
    return {dialog->rangeLow, dialog->rangeHigh};
}

// Unlike AcceptedRange, this tells whether a range was accepted at all: teacherRange is filled by
// BitBtn1Click, even when the numbers are left unchanged.
std::optional<VoiceRange> TVoiceLevelForm::TeacherAcceptedRange() {
    const TVoiceLevelForm* dialog = Instance();
    return dialog ? dialog->teacherRange : std::nullopt;
}

// Called on the polling thread. True means the dialog has taken the batch, even one AddFreqData
// then ignores; false leaves it to the caller.
bool TVoiceLevelForm::PassWhileShown(const double* values, int32_t count) {
    TVoiceLevelForm* dialog = ShownDialog().Get();
    if (!dialog) return false;
    dialog->AddFreqData(values, count);
    return true;
}

void TVoiceLevelForm::PrepareShowing(double scaleX, double scaleY, int32_t centerLeft) {
    callerScaleX = scaleX;
    callerScaleY = scaleY;
    callerCenterLeft = centerLeft;
    // Starts again from the accepted range, so that values left by a cancelled showing do not
    // return.
    workLow = rangeLow;
    workHigh = rangeHigh;
    Edit1->setText(QString::number(workLow));
    Edit2->setText(QString::number(workHigh));
    ShowRemembered();
    vox::ScaleDialog(this, dialogScale);
    // Centred after scaling, because rect() has its final size only then.
    move(forms::ScreenGeometry().center() - rect().center());
    // Not an edit: on a touch screen that would open the keyboard at once.
    BitBtn1->setFocus();
}

// Refreshes the offer from the learner's memory at each showing. The old range is dropped first,
// so when nothing is remembered TakeRememberedClick has nothing to take.
void TVoiceLevelForm::ShowRemembered() {
    const LearnerMemory memory = Lesson().Remembered();
    rememberedRange.reset();
    QString text;
    if (const auto& range = memory.voiceRange) {
        rememberedRange = VoiceRange{range->low, range->high};
        text = QStringLiteral("С прошлого занятия: %1–%2 Гц (%3)")
                   .arg(range->low)
                   .arg(range->high)
                   .arg(QString::fromStdString(range->date));
    }
    // The text is empty when no range is remembered; a problem with the memory is passed on in
    // either case.
    vox::ShowRememberedOffer(remembered, text, QString::fromStdString(memory.problem));
}

// Only fills the working values and edits; the range still has to be accepted with BitBtn1.
void TVoiceLevelForm::TakeRememberedClick() {
    if (!rememberedRange) return;
    workLow = rememberedRange->low;
    workHigh = rememberedRange->high;
    Edit1->setText(QString::number(workLow));
    Edit2->setText(QString::number(workHigh));
}

void TVoiceLevelForm::ShowVoiceRange(double scaleX, double scaleY, int32_t centerLeft) {
    PrepareShowing(scaleX, scaleY, centerLeft);
    // Pitch is routed here only while ShowModal runs. The pointer is put after the preparation and
    // withdrawn as soon as the modal loop ends, so batches go elsewhere again.
    ShownDialog().Put(this);
    ShowModal();
    ShownDialog().Put(nullptr);
}

void TVoiceLevelForm::AddFreqData(const double* values, int32_t count) {
    // Only the first value of a batch is used. An empty batch or a leading zero keeps the previous
    // frequency, so a pause in the voice does not wipe the value the buttons take.
    if (count < 1 || values[0] == 0.0) return;
    liveFreq.Put(values[0]);
    // Widgets may be touched only on the UI thread, so the update is queued there. The value is
    // stored first, so the queued call shows it or a newer one; Qt drops the call if the dialog is
    // destroyed before it runs.
    QMetaObject::invokeMethod(
        this, [this] { ShowLiveFrequency(); }, Qt::QueuedConnection);
}

void TVoiceLevelForm::ShowLiveFrequency() {
    Edit3->setText(QString::number(LiveFrequency(), 'f', 1));
}

// The next table entry strictly above v; the table must be sorted in ascending order. If it held
// 131, 139 and 147, then 139 and 140 would both give 147, and 147 or more would stay at 147.
int32_t TVoiceLevelForm::NoteAbove(int32_t v) {
    const auto next = std::upper_bound(noteFreqs.begin(), noteFreqs.end(), v);
    return next == noteFreqs.end() ? noteFreqs.back() : *next;
}

// The nearest entry strictly below v: in the same example 140 gives 139, 139 gives 131, and 131 or
// less stays at 131.
int32_t TVoiceLevelForm::NoteBelow(int32_t v) {
    const auto next = std::lower_bound(noteFreqs.begin(), noteFreqs.end(), v);
    return next == noteFreqs.begin() ? noteFreqs.front() : *(next - 1);
}

void TVoiceLevelForm::SpeedButton1Click() {
    // The fraction is cut off, not rounded: 220.7 Hz becomes 220.
    workLow = static_cast<int32_t>(LiveFrequency());
    Edit1->setText(QString::number(workLow));
}

void TVoiceLevelForm::SpeedButton2Click() {
    workHigh = static_cast<int32_t>(LiveFrequency());
    Edit2->setText(QString::number(workHigh));
}

void TVoiceLevelForm::StepEdit(QLineEdit* edit, int32_t& work, int32_t whenNotNumber, bool up) {
    // Steps from the text rather than from work, because typing in the edit does not update work.
    // Text that is no integer is replaced by whenNotNumber, so the step still lands on a note.
    const int32_t v = vox::IntegerOr(edit->text(), whenNotNumber);
    work = up ? NoteAbove(v) : NoteBelow(v);
    edit->setText(QString::number(work));
}

// The fallback differs by edit: 131 for the lower sound and 220 for the upper.
void TVoiceLevelForm::Button3Click() { StepEdit(Edit1, workLow, 131, true); }
void TVoiceLevelForm::Button4Click() { StepEdit(Edit1, workLow, 131, false); }
void TVoiceLevelForm::Button5Click() { StepEdit(Edit2, workHigh, 220, true); }
void TVoiceLevelForm::Button6Click() { StepEdit(Edit2, workHigh, 220, false); }

void TVoiceLevelForm::BitBtn1Click() {
    // Both edits are read again here, since typed numbers have not reached the working values yet.
    workLow = vox::IntegerOr(Edit1->text(), kDefaultLow);
    workHigh = vox::IntegerOr(Edit2->text(), kDefaultHigh);
    // The bounds must differ: 300 and 300 are refused like 400 and 300. A refusal shows the
    // message and leaves the dialog open with the accepted range untouched.
    if (workLow < workHigh) {
        rangeLow = workLow;
        rangeHigh = workHigh;
        teacherRange = VoiceRange{rangeLow, rangeHigh};
        SetModalResult(forms::kMrOk);
        if (!IsModal()) Close();
        return;
    }
    platform::ShowMessageBox("Орвена-7",
                             "Внимание! Проверьте значения частот нижнего и верхнего звуков");
}

// Leaves rangeLow, rangeHigh and teacherRange as they were; the next PrepareShowing overwrites the
// working values.
void TVoiceLevelForm::BitBtn2Click() {
    SetModalResult(forms::kMrCancel);
    if (!IsModal()) Close();
}

void TVoiceLevelForm::BitBtn3Click() { TGameForm::ShowHelpPage("page_35.html"); }

void TVoiceLevelForm::Edit1Enter() {
    // When EditOnScreen returns true, the whole dialog is accepted as if BitBtn1 had been pressed,
    // including the check of both bounds.
    if (vox::EditOnScreen(Edit1, BitBtn1, TVirtKbdForm::kLayoutDigits,
                          QStringLiteral("Частота нижнего звука"), callerScaleY,
                          callerCenterLeft)) {
        BitBtn1Click();
    }
}

void TVoiceLevelForm::Edit2Enter() {
    if (vox::EditOnScreen(Edit2, BitBtn1, TVirtKbdForm::kLayoutDigits,
                          QStringLiteral("Частота верхнего звука"), callerScaleY,
                          callerCenterLeft)) {
        BitBtn1Click();
    }
}

void TVoiceLevelForm::HandleKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkEscape) {
        // Zeroing the key marks it as handled; Escape then takes the same path as the cancel
        // button.
        key = 0;
        BitBtn2Click();
        return;
    }
    forms::TForm::HandleKeyDown(key, shift);
}

bool TVoiceLevelForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Edit1) Edit1Enter();
        if (watched == Edit2) Edit2Enter();
    }
    // The event is still passed on after the keyboard has been dealt with, so the base class keeps
    // its own filtering.
    return forms::TForm::eventFilter(watched, event);
}

ORVENA_REGISTER_TUNING_DIALOG(TVoiceLevelForm);

// Created by InitExers with the exercises, for them to open.
ORVENA_REGISTER_LESSON_DIALOG(VoiceLevelForm, 24);
