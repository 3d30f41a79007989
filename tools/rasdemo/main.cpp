// rasdemo: takes the unit from the launcher the way the outside "РАС" program
// does. It opens the two named events, signals the start, opens the driver
// and reads loudness for a while, closes the driver, signals the close and ends.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "driver/OrvenaSoundProcessor.h"
#include "platform/system/NamedSync.h"
#include "tools/rasdemo/RasDemoOptions.h"

namespace {

class Log {
public:
    explicit Log(const std::string& path)
        : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "a")) {}
    ~Log() {
        if (file_) std::fclose(file_);
    }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Line(const std::string& text) {
        std::printf("rasdemo: %s\n", text.c_str());
        std::fflush(stdout);
        if (file_) {
            std::fprintf(file_, "rasdemo: %s\n", text.c_str());
            std::fflush(file_);
        }
    }

private:
    std::FILE* file_;
};

struct Loudness {
    uint32_t values = 0;
    double loudest = -60.0;
};

Loudness ReadLoudnessFor(double seconds) {
    Loudness result;
    double buffer[64];
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        uint32_t count = 0;
        if (ReadAmplitudeData(buffer, 64, &count) == 0) continue;
        result.values += count;
        for (uint32_t i = 0; i < count; ++i) result.loudest = std::max(result.loudest, buffer[i]);
    }
    return result;
}

void UseUnit(double seconds, Log& log) {
    const int32_t opened = Open();
    log.Line("unit open: " + std::to_string(opened));
    if (opened == 0) return;
    StartScan();
    const Loudness loudness = ReadLoudnessFor(seconds);
    StopScan();
    Close();
    char text[96];
    std::snprintf(text, sizeof text, "loudness values: %u, loudest %.1f dB", loudness.values,
                  loudness.loudest);
    log.Line(text);
    log.Line("unit closed");
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseRasDemoOptions(RasDemoArguments(argc, argv), &error);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kRasDemoUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kRasDemoUsage, stdout);
        return 0;
    }
    Log log(options->logPath);
    platform::NamedEvent startEvent("StartRASEvent");
    platform::NamedEvent closeEvent("CloseRASEvent");
    // Each line is written before its signal, so that what the launcher does
    // on the signal always comes after it in a shared log.
    if (options->signalStart) {
        log.Line("start signalled");
        startEvent.Signal();
    }
    UseUnit(options->holdSeconds, log);
    if (options->signalClose) {
        log.Line("close signalled");
        closeEvent.Signal();
    }
    log.Line("ended");
    return 0;
}
