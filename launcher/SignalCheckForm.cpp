#include "SignalCheckForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "DialogLook.h"
#include "SignalLevelMeter.h"
#include "framework/NoteName.h"
#include "platform/forms/Screen.h"
#include "platform/system/MessageService.h"
#include "platform/system/Process.h"

namespace voxmenu {
namespace {

constexpr const char* kInUse = " — используется";
constexpr const char* kHelpFile = "Orvena-7 v1.4.chm";
constexpr const char* kHelpPage = "signal_check.html";
constexpr const char* kPreciseOffer =
    "Для микрофона компьютера подходит точное определение высоты голоса: оно меньше "
    "ошибается в шуме комнаты. Включить его для упражнений?";

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), int(text.size()));
}

// Formats a level with a plus sign and at most one decimal. The 0.05 limit keeps the plus off
// values that round to 0.0, and the 9.95 limit drops the decimal once it would round up to 10.0:
// 3.24 gives "+3.2 дБ", 9.96 gives "+10 дБ".
QString Decibels(double db) {
    return QString("%1%2 дБ")
        .arg(db > 0.05 ? "+" : "")
        .arg(db, 0, 'f', std::fabs(db) < 9.95 ? 1 : 0);
}

QLabel* MakeLabel(QWidget* parent, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// The dialog keeps a reference to the tap, which must outlive it. CreateControls has to come
// first, since the control pointers are unset until then and the Show methods write through them.
TSignalCheckForm::TSignalCheckForm(SignalTap& tap, QWidget* parent)
    : QDialog(parent), tap_(tap), unit_(tap.Unit()) {
    CreateControls();
    ShowUnit();
    ShowValues();
    // Notify replaces the text, so the last message stands: a pending notice overwrites one set by
    // ShowUnit, and a failed scan overwrites both.
    if (const std::string notice = tap_.TakeNotice(); !notice.empty()) Notify(FromUtf8(notice));
    if (!tap_.StartScan()) Notify("Блок обработки сигнала не начал измерение");
    PollTimer->start(kPollMs);
}

TSignalCheckForm::~TSignalCheckForm() {
    PollTimer->stop();
    tap_.StopScan();
}

void TSignalCheckForm::CreateControls() {
    const double scale = DressLauncherDialog(this, "Проверка сигнала", 640, 440);
    auto* title = MakeDialogTitle(this, "Проверка сигнала", scale);
    LabelUnit = MakeLabel(this);
    ComboBoxDevice = new QComboBox(this);
    Meter = new TSignalLevelMeter(this);
    Meter->setMinimumHeight(static_cast<int>(84 * scale));
    LabelLevel = MakeLabel(this);
    ButtonCalibrate = new QPushButton("Настроить усиление", this);
    LabelStep = MakeLabel(this);
    LabelPitch = MakeLabel(this);
    LabelPrecisePitch = MakeLabel(this);
    LabelFrequency = MakeLabel(this);
    CheckBoxPrecise = new QCheckBox("Точное определение высоты голоса", this);
    LabelPreciseOffer = MakeLabel(this, kPreciseOffer);
    ButtonPreciseOn = new QPushButton("Включить", this);
    LabelNotice = MakeLabel(this);
    LabelNotice->setStyleSheet("color: #8b2a1a;");
    ButtonHelp = new QPushButton("Справка (F1)", this);
    ButtonClose = new QPushButton("Закрыть", this);
    PollTimer = new QTimer(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(LabelUnit);
    layout->addWidget(ComboBoxDevice);
    layout->addWidget(Meter);
    layout->addWidget(LabelLevel);
    auto* calibrateRow = new QHBoxLayout;
    calibrateRow->addWidget(ButtonCalibrate);
    calibrateRow->addWidget(LabelStep, 1);
    layout->addLayout(calibrateRow);
    layout->addWidget(MakeLabel(this, "Высота голоса:"));
    layout->addWidget(LabelPitch);
    layout->addWidget(LabelPrecisePitch);
    layout->addWidget(LabelFrequency);
    layout->addWidget(CheckBoxPrecise);
    auto* offerRow = new QHBoxLayout;
    offerRow->addWidget(LabelPreciseOffer, 1);
    offerRow->addWidget(ButtonPreciseOn);
    layout->addLayout(offerRow);
    layout->addWidget(LabelNotice, 1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(ButtonHelp);
    closeRow->addStretch(1);
    closeRow->addWidget(ButtonClose);
    layout->addLayout(closeRow);

    CheckBoxPrecise->setChecked(tap_.PrecisePitch());
    connect(PollTimer, &QTimer::timeout, this, [this] { PollTimerTimer(); });
    connect(ButtonCalibrate, &QPushButton::clicked, this, [this] { ButtonCalibrateClick(); });
    connect(ComboBoxDevice, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ComboBoxDeviceChange(index); });
    connect(CheckBoxPrecise, &QCheckBox::clicked, this, [this] { CheckBoxPreciseClick(); });
    connect(ButtonPreciseOn, &QPushButton::clicked, this, [this] { ButtonPreciseOnClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { accept(); });
}

void TSignalCheckForm::ShowUnit() {
    const bool microphone = unit_.kind == UnitKind::Microphone;
    ComboBoxDevice->setVisible(microphone);
    ButtonCalibrate->setVisible(microphone);
    LabelStep->setVisible(microphone);
    if (microphone) {
        LabelUnit->setText("Микрофон компьютера:");
        FillDevices();
        if (unit_.chosenByEnvironment) {
            ComboBoxDevice->setEnabled(false);
            Notify("Микрофон задан переменной ORVENA_UNIT; другой выбирается без неё.");
        }
        return;
    }
    if (unit_.kind == UnitKind::Serial) {
        const auto p2 = tap_.PortP2();
        LabelUnit->setText(
            QString("Блок обработки сигнала: версия %1, порт P2: %2. Усиление задаётся на блоке.")
                .arg(tap_.UnitVersion())
                .arg(p2 ? "0x" + QString("%1").arg(*p2, 2, 16, QChar('0')).toUpper()
                        : QString("не читается")));
        return;
    }
    LabelUnit->setText("Сигнал виртуального блока (запись или генератор).");
    // Nothing to choose or calibrate here: say what would make it possible.
    Notify(
        "Выбор устройства и подбор усиления нужны только для микрофона: у записи и "
        "генератора уровень задан заранее. Чтобы настроить микрофон, запустите программу "
        "выберите его: ORVENA_UNIT=mic или строка mic в unit.conf.");
}

void TSignalCheckForm::FillDevices() {
    const auto devices = tap_.CaptureDevices();
    deviceInUse_ = audio::FindCaptureDevice(devices, unit_.device);
    deviceNames_.clear();
    deviceDescriptions_.clear();
    ComboBoxDevice->clear();
    for (size_t i = 0; i < devices.size(); ++i) {
        deviceNames_.push_back(devices[i].name);
        deviceDescriptions_.push_back(devices[i].description);
        QString text = FromUtf8(devices[i].description);
        if (static_cast<int>(i) == deviceInUse_) text += kInUse;
        ComboBoxDevice->addItem(text);
    }
    if (devices.empty()) ComboBoxDevice->addItem("Микрофоны не найдены");
    ComboBoxDevice->setCurrentIndex(std::max(deviceInUse_, 0));
}

void TSignalCheckForm::ComboBoxDeviceChange(int index) {
    if (index < 0 || index >= static_cast<int>(deviceNames_.size()) || index == deviceInUse_)
        return;
    std::string error;
    if (!tap_.ChooseDevice(deviceNames_[index], &error)) {
        Notify(FromUtf8(error));
        ComboBoxDevice->setCurrentIndex(std::max(deviceInUse_, 0));
        return;
    }
    unit_ = tap_.Unit();
    calibration_.reset();
    floorDb_.reset();
    Meter->SetFloor(std::nullopt);
    FillDevices();
    ShowValues();
    QString text = "Выбран микрофон «" + FromUtf8(deviceDescriptions_[index]) + "».";
    if (const std::string notice = tap_.TakeNotice(); !notice.empty())
        text += " " + FromUtf8(notice);
    Notify(text);
}

void TSignalCheckForm::CheckBoxPreciseClick() {
    std::string error;
    if (!tap_.SetPrecisePitch(CheckBoxPrecise->isChecked(), &error)) {
        Notify(FromUtf8(error));
        // The save failed, so the box goes back to the setting still in force.
        CheckBoxPrecise->setChecked(tap_.PrecisePitch());
    }
    ShowValues();
}

void TSignalCheckForm::ButtonPreciseOnClick() {
    CheckBoxPrecise->setChecked(true);
    CheckBoxPreciseClick();
}

void TSignalCheckForm::ButtonHelpClick() {
    if (!platform::ShowHelp(kHelpFile, kHelpPage)) platform::ShowMessage("ShellExecuteEx");
}

void TSignalCheckForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        ButtonHelpClick();
        return;
    }
    // The base class handles the other keys, among them Escape, which closes the dialog.
    QDialog::keyPressEvent(event);
}

void TSignalCheckForm::ButtonCalibrateClick() {
    calibration_ = std::make_unique<GainCalibration>(tap_.Gain());
    // ShowCalibrationStep takes the new floor only while this is empty; a floor left from an
    // earlier run would stay on the meter.
    floorDb_.reset();
    Meter->SetFloor(std::nullopt);
    ButtonCalibrate->setEnabled(false);
    Notify({});
    ShowCalibrationStep();
}

void TSignalCheckForm::PollTimerTimer() {
    std::array<int16_t, 4096> samples;
    // Reads until the tap is empty, so a late tick catches up instead of falling behind. The
    // buffer holds about 175 ms at the rate implied by SignalReading's half second of 11719
    // samples, more than three poll periods.
    for (size_t got; (got = tap_.ReadSamples(samples.data(), samples.size())) > 0;) {
        reading_.Feed(samples.data(), got);
        // Checked for each block, as the measurement can finish in the middle of a drain; later
        // blocks then go to the live reading alone.
        if (calibration_ && calibration_->CurrentStep() != GainCalibration::Step::Done)
            calibration_->Add(samples.data(), got);
    }
    ShowValues();
    if (!calibration_) return;
    if (calibration_->CurrentStep() == GainCalibration::Step::Done)
        FinishCalibration();
    else
        ShowCalibrationStep();
}

void TSignalCheckForm::ShowValues() {
    const SignalValues& values = reading_.Values();
    Meter->SetLevel(values.levelDb, values.clipping);
    QString level = "Уровень: " + Decibels(values.levelDb);
    if (floorDb_)
        level +=
            *floorDb_ < -60.0 ? QString("   Шум: ниже -60 дБ") : "   Шум: " + Decibels(*floorDb_);
    if (unit_.kind == UnitKind::Microphone) level += "   Усиление: " + Decibels(tap_.Gain());
    if (values.clipping) level += "   Перегрузка!";
    LabelLevel->setText(level);
    const bool precise = tap_.PrecisePitch();
    LabelPitch->setText(QString("    по правилу блока: %1%2")
                            .arg(PitchText(values.rulePitch))
                            .arg(precise ? "" : "   (в упражнениях)"));
    LabelPrecisePitch->setText(QString("    точное определение: %1%2")
                                   .arg(PitchText(values.precisePitch))
                                   .arg(precise ? "   (в упражнениях)" : ""));
    // The teacher decides; the offer goes once the precise estimator is on.
    const bool offer = unit_.kind == UnitKind::Microphone && !precise;
    LabelPreciseOffer->setVisible(offer);
    ButtonPreciseOn->setVisible(offer);
    LabelFrequency->setText(values.frequency > 0
                                ? QString("Частота: %1 Гц").arg(values.frequency, 0, 'f', 0)
                                : QString("Частота: —"));
}

// Needs a non-null calibration_. In the silence step it just counts down; the first call after
// that also takes the measured floor.
void TSignalCheckForm::ShowCalibrationStep() {
    const double left = calibration_->SecondsLeft();
    if (calibration_->CurrentStep() == GainCalibration::Step::Silence) {
        LabelStep->setText(QString("Помолчите 2 секунды… %1 с").arg(left, 0, 'f', 1));
        return;
    }
    if (!floorDb_) {
        floorDb_ = calibration_->FloorDb();
        Meter->SetFloor(floorDb_);
        // The level line was already written in this tick without the floor, so it is written
        // again.
        ShowValues();
    }
    LabelStep->setText(QString("Скажите «а-а-а» обычным голосом… %1 с").arg(left, 0, 'f', 1));
}

void TSignalCheckForm::FinishCalibration() {
    // Taken by value before the reset below destroys its source. The button is enabled ahead of
    // the early returns, so another attempt is possible after each outcome.
    const GainSuggestion suggestion = calibration_->Suggestion();
    calibration_.reset();
    ButtonCalibrate->setEnabled(true);
    if (!suggestion.voiceHeard) {
        LabelStep->setText("Голос не слышен");
        Notify(
            "Голос не слышен: проверьте, что выбран нужный микрофон, и повторите, говоря "
            "«а-а-а» все 3 секунды.");
        return;
    }
    std::string error;
    // If storing fails, the floor is left unshifted, since it was measured at the gain from
    // before.
    if (!tap_.StoreGain(suggestion.gainDb, &error)) {
        LabelStep->setText("Усиление не сохранено");
        Notify(FromUtf8(error));
        return;
    }
    // The floor rises and falls with the gain.
    if (floorDb_) *floorDb_ += suggestion.expectedVoiceDb - suggestion.voiceDb;
    // With a floor of -50 dB, a voice measured at -30 and expected at -20, the shift is +10 and
    // the line moves to -40. If no poll fell in the voice step, the floor is still empty and no
    // line is drawn.
    Meter->SetFloor(floorDb_);
    LabelStep->setText("Усиление " + Decibels(suggestion.gainDb) + " сохранено");
    QString text = "Обычный голос теперь около " + Decibels(suggestion.expectedVoiceDb) + ".";
    if (suggestion.limitedByPeaks) text += " Громче нельзя: пики голоса дошли бы до перегрузки.";
    if (suggestion.limitedByRange)
        text += " Усиление на пределе: поднесите микрофон ближе или выберите другой.";
    if (suggestion.noisy)
        text +=
            " Шум в комнате достигает самого низкого порога: на пороге 10 упражнения "
            "могут отзываться на тишину.";
    Notify(text);
    ShowValues();
}

void TSignalCheckForm::Notify(const QString& text) { LabelNotice->setText(text); }

}  // namespace voxmenu
