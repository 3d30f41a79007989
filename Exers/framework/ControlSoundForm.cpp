/*
 * Lets the teacher choose a reference note and its band while keeping two sets of values apart.
 * Clicks on the keyboard picture and the + and - buttons change the working key and deviation;
 * accepting turns them into a tone through ToneOf and stores it as the accepted set, which
 * AcceptedTone hands out. Cancelling leaves the accepted set alone. The first instance installs
 * itself as the control-sound dialog of the exercise windows and removes itself when destroyed.
 * PrepareShowing must run before each showing, since it scales the window and stores the caller's
 * factors that the on-screen keyboard needs.
 */
#include "framework/ControlSoundForm.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <cstdio>

#include "framework/DialogInput.h"
#include "framework/FormScaling.h"
#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "framework/NoteName.h"
#include "framework/SampleFilePlayer.h"
#include "framework/VirtKbdForm.h"
#include "host/ExerciseRegistration.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/Image.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/system/Clock.h"

namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 291;
constexpr int kImageLeft = 12;
constexpr int kImageTop = 56;
constexpr int kMarkWidth = 25;
constexpr int kPianoWidth = 600;  // the picture's pixels, in which the keys lie
constexpr int kPianoHeight = 73;
constexpr int kEditY = 168;
constexpr int kBitBtnY = 240;
// Above the keyboard picture, across its width.
constexpr QRect kRememberedLine(kImageLeft, 14, 600, 30);
// Where a key's area begins and ends around its centre.
constexpr int kKeyAreaBefore = 15;
// The area is half open and 29 pixels wide, the smallest distance between two centres, so areas
// never overlap. Key 0 at 49 takes 34 ... 62 and key 1 at 78 starts at 63.
constexpr int kKeyAreaAfter = 14;

// "1,5 тона", "1 тон", "0 тонов".
QString TonesText(int32_t semitones) {
    const int32_t whole = semitones / 2;
    // Any half tone takes the form used for 2 to 4, so 3 semitones give "1,5 тона"; 2 give "1 тон"
    // and 0 give "0 тонов".
    const char* word = semitones % 2 != 0 || (whole >= 2 && whole <= 4) ? "тона"
                       : whole == 1                                     ? "тон"
                                                                        : "тонов";
    return TControlSoundForm::DeviationText(semitones) + QLatin1Char(' ') + QString::fromUtf8(word);
}

// Returned by reference so that the constructor and destructor can set it. The pointer does not
// own the dialog.
TControlSoundForm*& TheDialog() {
    static TControlSoundForm* dialog = nullptr;
    return dialog;
}

// The red frame over the chosen key; a click on it plays the key again.
class KeyMark : public QWidget {
public:
    KeyMark(QWidget* parent, std::function<void()> onMouseDown)
        : QWidget(parent), onMouseDown_(std::move(onMouseDown)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // Half the 3-pixel pen lies outside the rectangle, so the inset of 1.5 keeps the whole
        // stroke within the widget instead of clipping its outer half.
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) onMouseDown_();
    }

private:
    std::function<void()> onMouseDown_;
};

QLineEdit* MakeEdit(QWidget* parent, const char* name, int left, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, kEditY, 64, 29);
    edit->setFont(forms::MakeFont(QStringLiteral("Arial"), 19));
    // Read-only blocks direct typing, but the edit still takes the focus, which is what opens the
    // on-screen keyboard.
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignCenter);
    return edit;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    return label;
}

}  // namespace

TControlSoundForm::TControlSoundForm() {
    vox::SetUpDialog(this, "ControlSoundForm", QStringLiteral("Установка контрольного звука"),
                     kClientWidth, kClientHeight, 11);
    CreateControls();
    // Needs the controls: it ends in ShowDeviation, which writes to Edit1.
    SetControlSound(0, 3);

    // A further instance leaves the installed one in place. The callback captures this, so it must
    // not outlive the dialog; the destructor clears it.
    if (!TheDialog()) {
        TheDialog() = this;
        TGameForm::SetControlSoundDialog([this](TGameForm& caller) {
            ShowControlSound(caller.ScaleX(), caller.ScaleY(), caller.CenterLeft());
        });
    }
}

TControlSoundForm::~TControlSoundForm() {
    // Only the installed instance may clear the callback; another one going away must not
    // disconnect the lesson's dialog.
    if (TheDialog() != this) return;
    TheDialog() = nullptr;
    TGameForm::SetControlSoundDialog({});
}

void TControlSoundForm::CreateControls() {
    Image1 = new forms::TImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImageLeft, kImageTop, kPianoWidth, kPianoHeight);
    Image1->LoadFromFile("forms\\TControlSoundForm\\Image1.bmp");
    // At design size the picture fills the image as it is; a scaled dialog stretches it.
    Image1->SetStretch(true);
    forms::SetHandCursor(Image1);
    Image1->OnMouseDown = [this](Qt::MouseButton button, forms::TShiftState, int x, int) {
        // Widget pixels become picture pixels, the unit of keyX: on an image stretched to 900, x =
        // 300 becomes 200.
        if (button == Qt::LeftButton) Image1MouseDown(x * kPianoWidth / Image1->width());
    };
    // Created after the image so that it lies above it and receives the clicks on the marked key.
    SPos1 = new KeyMark(this, [this] { SPos1MouseDown(); });
    SPos1->setObjectName(QStringLiteral("SPos1"));
    SPos1->setGeometry(kImageLeft, kImageTop, kMarkWidth, kPianoHeight);
    forms::SetHandCursor(SPos1);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Отклонение по высоте"),
                       {60, kEditY - 2, 190, 18}, Qt::AlignRight | Qt::AlignVCenter);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("(тонов)"), {60, kEditY + 14, 190, 18},
                       Qt::AlignRight | Qt::AlignVCenter);
    Edit1 = MakeEdit(this, "Edit1", 256, QStringLiteral("1,5"));
    Button3 =
        vox::MakeDialogButton(this, "Button3", QStringLiteral("+"), {322, kEditY - 1, 26, 16});
    Button4 =
        vox::MakeDialogButton(this, "Button4", QStringLiteral("-"), {322, kEditY + 15, 26, 16});
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Частота"), {410, kEditY, 80, 29},
                       Qt::AlignRight | Qt::AlignVCenter);
    EFreq = MakeEdit(this, "EFreq", 496, QString());
    BitBtn1 =
        vox::MakeDialogButton(this, "BitBtn1", QStringLiteral("Принять"), {136, kBitBtnY, 110, 30});
    BitBtn2 = vox::MakeDialogButton(this, "BitBtn2", QStringLiteral("Отменить"),
                                    {261, kBitBtnY, 110, 30});
    BitBtn3 =
        vox::MakeDialogButton(this, "BitBtn3", QStringLiteral("Помощь"), {386, kBitBtnY, 110, 30});

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    remembered = vox::MakeRememberedOffer(this, kRememberedLine, 90);
    connect(remembered.take, &QPushButton::clicked, this, [this] { TakeRememberedClick(); });
    Edit1->installEventFilter(this);
    EFreq->installEventFilter(this);
}

TControlSoundForm* TControlSoundForm::Instance() { return TheDialog(); }

ControlTone TControlSoundForm::AcceptedTone() {
    const TControlSoundForm* dialog = Instance();
    if (!dialog) return ToneOf(0, 3);
    return {dialog->soundNote, dialog->soundDeviation, dialog->soundFreq, dialog->lowFreq,
            dialog->highFreq};
}

std::optional<ControlTone> TControlSoundForm::TeacherAcceptedTone() {
    const TControlSoundForm* dialog = Instance();
    return dialog ? dialog->teacherTone : std::nullopt;
}

// Both arguments are clamped first, which keeps the table lookups in range: centre runs from 6 to
// 35, so with a deviation of at most 6 the indices stay within 0 ... 41. For key 0 and deviation
// 3, centre is 6 and the result is 131 Hz with the band 110 ... 156.
ControlTone TControlSoundForm::ToneOf(int32_t note, int32_t deviation) {
    note = std::clamp<int32_t>(note, 0, kKeyCount - 1);
    deviation = std::clamp<int32_t>(deviation, 0, kMaxDeviation);
    const int centre = keyStep[note] + 6;
    return {note, deviation, semitoneFreqs[centre], semitoneFreqs[centre - deviation],
            semitoneFreqs[centre + deviation]};
}

// Returns -1 outside the areas, such as the wide gap 238 ... 279 between keys 6 and 7, and also
// the single pixel 179 between keys 4 and 5, whose centres are 30 apart.
int TControlSoundForm::KeyAt(int x) {
    int found = -1;
    for (int i = 0; i < kKeyCount; ++i)
        if (keyX[i] - kKeyAreaBefore <= x && x < keyX[i] + kKeyAreaAfter) found = i;
    return found;
}

// Stores the clamped values in both sets but leaves teacherTone alone, so a tone set by code is
// not taken for the teacher's choice.
void TControlSoundForm::SetControlSound(int32_t note, int32_t deviation) {
    const ControlTone tone = ToneOf(note, deviation);
    workNote = soundNote = tone.note;
    workDeviation = soundDeviation = tone.deviation;
    soundFreq = tone.freq;
    lowFreq = tone.lowFreq;
    highFreq = tone.highFreq;
    ShowDeviation();
}

void TControlSoundForm::PrepareShowing(double scaleX, double scaleY, int32_t centerLeft) {
    callerScaleX = scaleX;
    callerScaleY = scaleY;
    callerCenterLeft = centerLeft;
    // Scaling precedes MarkKey, which reads the image's current place and width, and the centring
    // below, which uses the final window size.
    vox::ScaleDialog(this, dialogScale);
    MarkKey(soundNote);
    ShowRemembered();
    move(forms::ScreenGeometry().center() - rect().center());
    // Not an edit: on a touch screen that would open the keyboard at once.
    BitBtn1->setFocus();
}

void TControlSoundForm::ShowRemembered() {
    const LearnerMemory memory = Lesson().Remembered();
    // The old offer is dropped before the new one is read, so the button cannot apply a tone from
    // an earlier showing. ToneOf also brings remembered numbers outside the range back into it.
    rememberedTone.reset();
    QString text;
    if (const auto& sound = memory.controlSound) {
        rememberedTone = ToneOf(sound->note, sound->deviation);
        text = QStringLiteral("С прошлого занятия: %1, отклонение %2 (%3)")
                   .arg(PitchText(rememberedTone->freq), TonesText(rememberedTone->deviation),
                        QString::fromStdString(sound->date));
    }
    vox::ShowRememberedOffer(remembered, text, QString::fromStdString(memory.problem));
}

// Changes the working values only, so cancelling afterwards still keeps the accepted tone. They
// are set even while the play lock keeps the key silent.
void TControlSoundForm::TakeRememberedClick() {
    if (!rememberedTone) return;
    workNote = rememberedTone->note;
    workDeviation = rememberedTone->deviation;
    MarkKey(workNote);
    ShowDeviation();
    PlayKey(workNote);
}

void TControlSoundForm::ShowControlSound(double scaleX, double scaleY, int32_t centerLeft) {
    PrepareShowing(scaleX, scaleY, centerLeft);
    ShowModal();
}

void TControlSoundForm::MarkKey(int32_t note) {
    // Converts the key's centre from picture to widget pixels and centres the frame on it. At
    // design size key 0 gives 12 + 49 - 12 = 49, the frame's left edge. Only the display changes
    // here; callers set workNote themselves.
    SPos1->move(Image1->x() + keyX[note] * Image1->width() / kPianoWidth - SPos1->width() / 2,
                SPos1->y());
    EFreq->setText(QString::number(ToneOf(note, 0).freq));
}

QString TControlSoundForm::DeviationText(int32_t semitones) {
    // Whole tones without a fraction ("1", "1,5"), as the system writes numbers.
    const QString tones = QString::number(semitones / 2);
    return semitones % 2 == 0 ? tones : tones + QLocale::system().decimalPoint() + '5';
}

void TControlSoundForm::ShowDeviation() { Edit1->setText(DeviationText(workDeviation)); }

// Before the first key lockUntil is 0, which the signed difference would read as still ahead once
// the tick count passed 2^31; lockSet rules that out.
bool TControlSoundForm::Locked() const {
    // Differences survive the wrap of the 32-bit tick count.
    return lockSet && static_cast<int32_t>(platform::GetTickCount() - lockUntil) < 0;
}

// Does nothing while an earlier key holds the lock. The sample files count from 1, so key 0 plays
// 01-s.wav and key 17 plays 18-s.wav.
void TControlSoundForm::PlayKey(int32_t note) {
    if (Locked()) return;
    lockUntil = platform::GetTickCount() + kPlayLockMs;
    lockSet = true;
    char path[32];
    std::snprintf(path, sizeof path, "SOUNDS\\Boat\\%02d-s.wav", note + 1);
    vox::PlaySampleFile(path);
}

void TControlSoundForm::Image1MouseDown(int x) {
    // Checked here as well as in PlayKey, so that a click during the lock does not move the mark
    // to a key that would stay silent.
    if (Locked()) return;
    const int key = KeyAt(x);
    if (key < 0) return;
    workNote = key;
    MarkKey(key);
    PlayKey(key);
}

void TControlSoundForm::SPos1MouseDown() { PlayKey(workNote); }

void TControlSoundForm::Button3Click() {
    // Stops at 6 semitones, as Button4Click stops at 0, so ToneOf has nothing to clamp when the
    // choice is accepted.
    workDeviation = std::min(workDeviation + 1, kMaxDeviation);
    ShowDeviation();
}

void TControlSoundForm::Button4Click() {
    workDeviation = std::max(workDeviation - 1, 0);
    ShowDeviation();
}

// The one place where teacherTone is set. The tone is worked out afresh, so note, deviation and
// all three frequencies always belong together.
void TControlSoundForm::BitBtn1Click() {
    const ControlTone tone = ToneOf(workNote, workDeviation);
    soundNote = tone.note;
    soundDeviation = tone.deviation;
    soundFreq = tone.freq;
    lowFreq = tone.lowFreq;
    highFreq = tone.highFreq;
    teacherTone = tone;
    SetModalResult(forms::kMrOk);
    // The result ends a modal showing; a window shown without the modal loop has to be closed
    // directly.
    if (!IsModal()) Close();
}

// The accepted tone stays as it was. The working values are not reset either.
void TControlSoundForm::BitBtn2Click() {
    SetModalResult(forms::kMrCancel);
    if (!IsModal()) Close();
}

void TControlSoundForm::BitBtn3Click() { TGameForm::ShowHelpPage("page_38.html"); }

// The typed text is only shown: the key picture and + / - set the values.
void TControlSoundForm::Edit1Enter() {
    // False when on-screen input is off, so the focus alone then has no effect. True means Enter,
    // which accepts the working key and deviation.
    if (vox::EditOnScreen(Edit1, BitBtn1, TVirtKbdForm::kLayoutDecimal,
                          QStringLiteral("Отклонение по высоте (тонов)"), callerScaleY,
                          callerCenterLeft)) {
        BitBtn1Click();
    }
}

void TControlSoundForm::EFreqEnter() {
    if (vox::EditOnScreen(EFreq, BitBtn1, TVirtKbdForm::kLayoutDigits, QStringLiteral("Частота"),
                          callerScaleY, callerCenterLeft)) {
        BitBtn1Click();
    }
}

void TControlSoundForm::HandleKeyDown(int& key, forms::TShiftState shift) {
    if (key == forms::kVkEscape) {
        key = 0;
        BitBtn2Click();
        return;
    }
    forms::TForm::HandleKeyDown(key, shift);
}

// The keyboard opens and closes inside this call, before the edit itself sees the event. The event
// is then passed to the base, not swallowed.
bool TControlSoundForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == Edit1) Edit1Enter();
        if (watched == EFreq) EFreqEnter();
    }
    return forms::TForm::eventFilter(watched, event);
}

// The tools get an instance of their own, which becomes the installed dialog only if there is none
// yet.
ORVENA_REGISTER_TUNING_DIALOG(TControlSoundForm);

// Created by InitExers with the exercises, for them to open.
ORVENA_REGISTER_LESSON_DIALOG(ControlSoundForm, 25);
