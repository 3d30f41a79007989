#pragma once
// "Проверка сигнала": what the system hears and how to make a microphone
// trustworthy. The capture devices with the one in use marked, the live
// level against the exercises' thresholds, the noise floor and a gain set
// from 2 s of silence and 3 s of "а-а-а", the live pitch by both
// estimators, the frequency measure and the precise-pitch switch; for a
// serial unit its version, port P2 and the level. UI thread only.
#include <QDialog>
#include <memory>
#include <optional>

#include "SignalCalibration.h"
#include "SignalReading.h"
#include "SignalTap.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace voxmenu {

class TSignalLevelMeter;

class TSignalCheckForm : public QDialog {
public:
    static constexpr int kPollMs = 50;

    explicit TSignalCheckForm(SignalTap& tap, QWidget* parent = nullptr);
    ~TSignalCheckForm() override;

    // Controls, named as a form designer would.
    QLabel* LabelUnit;
    QComboBox* ComboBoxDevice;
    TSignalLevelMeter* Meter;
    QLabel* LabelLevel;
    QPushButton* ButtonCalibrate;
    QLabel* LabelStep;
    QLabel* LabelPitch;
    QLabel* LabelPrecisePitch;
    QLabel* LabelFrequency;
    QCheckBox* CheckBoxPrecise;
    QLabel* LabelPreciseOffer;  // a microphone's unit: the precise estimator suits it
    QPushButton* ButtonPreciseOn;
    QLabel* LabelNotice;
    QPushButton* ButtonHelp;
    QPushButton* ButtonClose;
    QTimer* PollTimer;

    // Handlers, callable directly by tests.
    void PollTimerTimer();
    void ButtonCalibrateClick();
    void ComboBoxDeviceChange(int index);
    void CheckBoxPreciseClick();
    void ButtonPreciseOnClick();
    void ButtonHelpClick();

    const SignalValues& Values() const { return reading_.Values(); }
    std::optional<double> FloorDb() const { return floorDb_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void ShowUnit();
    void FillDevices();
    void ShowValues();
    void ShowCalibrationStep();
    void FinishCalibration();
    void Notify(const QString& text);

    SignalTap& tap_;
    UnitInUse unit_;
    SignalReading reading_;
    std::unique_ptr<GainCalibration> calibration_;
    std::optional<double> floorDb_;
    std::vector<std::string> deviceNames_;         // what unit.conf stores
    std::vector<std::string> deviceDescriptions_;  // what the teacher reads
    int deviceInUse_ = -1;
};

}  // namespace voxmenu
