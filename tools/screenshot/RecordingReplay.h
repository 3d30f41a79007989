#pragma once
// Plays the first seconds of a recording into an exercise window as a lesson
// would: the driver's own measure code analyses the samples, the window's
// route hands the batches to its operations in the polling thread's order,
// and the window's timers fire as the time of the recording goes by. While
// it exists, the window's scanning (its lesson's StartScan and StopScan)
// switches the delivery on and off, as the unit's scan does, and the tick
// count follows the recording's time; make it before the window is shown.
//
// Threads: UI thread only (the tool's one thread stands in for both).
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "driver/OfflineAnalyser.h"
#include "host/MeasureRoute.h"
#include "host/MeasureRouter.h"
#include "host/MeasureSource.h"

class QTimer;
class QWidget;
class TGameForm;

// Fires a running timer once, as if its interval had passed.
void FireTimer(QTimer* timer);

class RecordingReplay final : public vox::MeasureSource {
public:
    // Samples at the unit's rate. Installs itself as the lesson's scan.
    explicit RecordingReplay(std::vector<int16_t> samples);
    ~RecordingReplay() override;

    // Seconds of recording there are.
    double Duration() const;

    // Plays from where the last call stopped up to `seconds` into the
    // recording (at most its end) into window, which delivers per route.
    void PlayUntil(TGameForm& window, vox::Route route, double seconds);

    // What the polling thread reads; each read drains what accumulated.
    uint32_t ReadADCData(int16_t* buffer, uint32_t max) override;
    uint32_t ReadAmplitudeData(double* buffer, uint32_t max) override;
    uint32_t ReadFreqData(double* buffer, uint32_t max) override;
    uint32_t ReadF0Data(double* buffer, uint32_t max) override;
    void ReadSpectre(double* buffer) override;

private:
    class ScanSwitch;

    // Starting empties what waits, as the driver's StartScan does.
    void SetScanning(bool on);

    void Analyse(size_t until);
    void FireDueTimers(QWidget& window, double ms);

    std::vector<int16_t> samples_;
    size_t played_ = 0;
    double nowMs_ = 0;
    uint32_t clockMs_ = 0;  // the test clock's advance so far
    bool scanning_ = false;
    std::unique_ptr<driver::OfflineAnalyser> analyser_;
    std::deque<int16_t> pendingSamples_;
    std::deque<double> pendingLoudness_;
    std::deque<double> pendingFrequency_;
    std::deque<double> pendingF0_;
    std::array<double, driver::Spectrum::kBins> spectrum_{};
    vox::MeasureRouter router_;
    std::map<QTimer*, double> dueMs_;
    std::unique_ptr<ScanSwitch> scanSwitch_;
};
