#include "tools/screenshot/RecordingReplay.h"

#include <QApplication>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

#include "framework/GameForm.h"
#include "framework/LessonServices.h"
#include "platform/system/Clock.h"
#include "platform/usblink/UnitStream.h"

namespace {

// The polling thread passes far more often; 5 ms keeps every batch in its
// own pass and the timers' order exact enough to look at.
constexpr double kPassMs = 5.0;

template <class T>
uint32_t Drain(std::deque<T>& pending, T* buffer, uint32_t max) {
    const auto count = static_cast<uint32_t>(std::min<size_t>(pending.size(), max));
    std::copy_n(pending.begin(), count, buffer);
    pending.erase(pending.begin(), pending.begin() + count);
    return count;
}

}  // namespace

void FireTimer(QTimer* timer) {
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// The lesson of the replayed window: the scan is the replay's, everything
// else stays with the services installed before.
class RecordingReplay::ScanSwitch final : public LessonServices {
public:
    explicit ScanSwitch(RecordingReplay& replay)
        : replay_(replay), previous_(SetLessonServices(this)) {}
    ~ScanSwitch() override { SetLessonServices(previous_); }

    bool StatisticsOn() override { return previous_ && previous_->StatisticsOn(); }
    void SaveRecord(const LessonRecord& record) override {
        if (previous_) previous_->SaveRecord(record);
    }
    void MarkReportDue() override {
        if (previous_) previous_->MarkReportDue();
    }
    void StartReportProgram() override {
        if (previous_) previous_->StartReportProgram();
    }
    bool StartScan() override {
        replay_.SetScanning(true);
        return true;
    }
    void StopScan() override { replay_.SetScanning(false); }

private:
    RecordingReplay& replay_;
    LessonServices* previous_;
};

RecordingReplay::RecordingReplay(std::vector<int16_t> samples)
    : samples_(std::move(samples)),
      analyser_(std::make_unique<driver::OfflineAnalyser>()),
      scanSwitch_(std::make_unique<ScanSwitch>(*this)) {
    spectrum_.fill(driver::Spectrum::kFloorDb);
    // Windows that time by the tick count (the boat's voyage) see the
    // recording's time, not the few real milliseconds the replay takes.
    platform::SetTestClock(platform::Now(), platform::GetTickCount());
}

RecordingReplay::~RecordingReplay() { platform::ResetTestClock(); }

double RecordingReplay::Duration() const {
    return static_cast<double>(samples_.size()) / usblink::kUnitSampleRate;
}

void RecordingReplay::PlayUntil(TGameForm& window, vox::Route route, double seconds) {
    const double endMs = std::min(seconds, Duration()) * 1000.0;
    while (nowMs_ < endMs) {
        nowMs_ = std::min(nowMs_ + kPassMs, endMs);
        const auto clockMs = static_cast<uint32_t>(nowMs_);
        platform::AdvanceTestClock(clockMs - clockMs_);
        clockMs_ = clockMs;
        Analyse(static_cast<size_t>(std::floor(nowMs_ / 1000.0 * usblink::kUnitSampleRate)));
        if (scanning_) router_.Pass(route, *this, window);
        // What the operations handed to the UI thread; not processEvents, whose
        // wall-clock timers would fire between the replay's own on a slow run.
        QCoreApplication::sendPostedEvents();
        FireDueTimers(window, nowMs_);
    }
}

void RecordingReplay::Analyse(size_t until) {
    until = std::min(until, samples_.size());
    if (until <= played_) return;
    const int16_t* from = samples_.data() + played_;
    const size_t count = until - played_;
    played_ = until;
    analyser_->Feed(from, count, [this](const driver::MeasureRow& row) {
        if (!scanning_) return;
        pendingLoudness_.push_back(row.loudness);
        pendingFrequency_.push_back(row.frequency);
        if (row.hasF0) pendingF0_.push_back(row.f0);
        spectrum_ = row.spectrum;
    });
    if (scanning_) pendingSamples_.insert(pendingSamples_.end(), from, from + count);
}

void RecordingReplay::FireDueTimers(QWidget& window, double ms) {
    std::map<QTimer*, double> running;
    for (QTimer* timer : window.findChildren<QTimer*>()) {
        if (!timer->isActive()) continue;
        const double interval = std::max(1, timer->interval());
        auto known = dueMs_.find(timer);
        running[timer] = known != dueMs_.end() ? known->second : ms - kPassMs + interval;
    }
    dueMs_ = std::move(running);
    for (auto& [timer, due] : dueMs_) {
        // A timer's handler may stop or delete another timer of the window.
        const auto live = window.findChildren<QTimer*>();
        while (due <= ms && std::find(live.begin(), live.end(), timer) != live.end() &&
               timer->isActive()) {
            FireTimer(timer);
            due += std::max(1, timer->interval());
        }
    }
}

uint32_t RecordingReplay::ReadADCData(int16_t* buffer, uint32_t max) {
    return Drain(pendingSamples_, buffer, max);
}

uint32_t RecordingReplay::ReadAmplitudeData(double* buffer, uint32_t max) {
    return Drain(pendingLoudness_, buffer, max);
}

uint32_t RecordingReplay::ReadFreqData(double* buffer, uint32_t max) {
    return Drain(pendingFrequency_, buffer, max);
}

uint32_t RecordingReplay::ReadF0Data(double* buffer, uint32_t max) {
    return Drain(pendingF0_, buffer, max);
}

void RecordingReplay::ReadSpectre(double* buffer) {
    std::copy(spectrum_.begin(), spectrum_.end(), buffer);
}

void RecordingReplay::SetScanning(bool on) {
    if (on && !scanning_) {
        pendingSamples_.clear();
        pendingLoudness_.clear();
        pendingFrequency_.clear();
        pendingF0_.clear();
        spectrum_.fill(driver::Spectrum::kFloorDb);
    }
    scanning_ = on;
}
