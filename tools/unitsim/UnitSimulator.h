#pragma once
// The unit on a pseudo-terminal: answers commands on the master end and,
// while scanning, writes frames paced by the steady clock, with the faults
// the options ask for.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/usblink/SignalSource.h"
#include "platform/usblink/StreamPacer.h"
#include "platform/usblink/UnitFirmware.h"
#include "tools/unitsim/SimOptions.h"

class UnitSimulator {
public:
    UnitSimulator(const SimOptions& options, std::unique_ptr<usblink::SignalSource> source);
    ~UnitSimulator();

    // Creates the pseudo-terminal; false with a message in *error.
    bool OpenPty(std::string* error);
    const std::string& SlavePath() const { return slavePath_; }

    // Runs until `stop` is set or the cable is pulled.
    void Run(const std::atomic<bool>& stop);

private:
    using Clock = std::chrono::steady_clock;

    void HandleCommands(Clock::time_point now);
    void Reply(uint8_t byte);
    void StreamDue(Clock::time_point now);
    // Seconds since the first scan started; nullopt before it.
    std::optional<double> StreamingSeconds(Clock::time_point now) const;
    bool InOverrunEpisode(Clock::time_point now);
    void ApplyLineFaults(std::vector<uint8_t>& bytes);
    void Send(const std::vector<uint8_t>& bytes);
    void NoteOverrun();

    SimOptions options_;
    std::unique_ptr<usblink::SignalSource> source_;
    usblink::UnitFirmware firmware_;
    usblink::StreamPacer pacer_;
    std::optional<Clock::time_point> firstScan_;
    bool overrunSignalled_ = false;  // in the current episode of lost stream
    bool episodeDone_ = false;
    std::mt19937 random_;
    int master_ = -1;
    int keeper_ = -1;
    std::string slavePath_;
    std::vector<int16_t> samples_;
    std::vector<uint8_t> bytes_;
};
