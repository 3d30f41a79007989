// unittrace: the driver's live measures from whatever unit ORVENA_UNIT (or
// unit.conf, or auto) selects, as CSV like measuredump's: one row per 1280
// samples. A quick way to see that a microphone or a file reaches the driver.
//   unittrace [seconds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include "driver/OrvenaSoundProcessor.h"

namespace {

constexpr double kBatchSeconds = 1280 / 23437.5;

template <typename Reader>
void Take(Reader read, std::deque<double>& into) {
    double buffer[256];
    uint32_t count = 0;
    read(buffer, 256, &count);
    into.insert(into.end(), buffer, buffer + count);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    if (argc > 2 || !(seconds > 0)) {
        std::fprintf(stderr,
                     "Использование: unittrace [секунды]\n"
                     "Блок выбирается так же, как в программе: ORVENA_UNIT, unit.conf, auto.\n");
        return 2;
    }
    if (Open() != 1) {
        std::fprintf(stderr, "Блок обработки сигнала не найден\n");
        return 1;
    }
    std::fprintf(stderr, "версия блока: %d\n", GetProcessorVersion());
    StartScan();
    std::printf("time_s,loudness_db,frequency_hz,f0_hz\n");
    std::deque<double> loudness, frequency, f0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (int row = 0; std::chrono::steady_clock::now() < end;) {
        Take(ReadAmplitudeData, loudness);
        Take(ReadFreqData, frequency);
        const size_t f0Before = f0.size();
        Take(ReadF0Data, f0);
        const bool f0Arrived = f0.size() > f0Before;
        while (!loudness.empty() && !frequency.empty()) {
            std::printf("%.4f,%.3f,%.2f,", row++ * kBatchSeconds, loudness.front(),
                        frequency.front());
            loudness.pop_front();
            frequency.pop_front();
            // A pitch value comes about every second batch; print it on the
            // last row of the batches read with it.
            if (f0Arrived && loudness.empty() && !f0.empty()) {
                std::printf("%.3f", f0.back());
                f0.clear();
            }
            std::printf("\n");
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    StopScan();
    Close();
    return 0;
}
