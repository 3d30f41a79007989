// measuredump: prints the driver's measures of a sound file as CSV, one row
// per 1280 samples at the unit's rate (about 54.6 ms).
//   measuredump [--spectrum] [--precise-pitch] file.wav
#include <cstdio>
#include <cstring>
#include <string>

#include "driver/OfflineAnalyser.h"
#include "platform/usblink/AudioFileReader.h"
#include "platform/usblink/UnitStream.h"

namespace {

void PrintHeader(bool withSpectrum) {
    std::printf("time_s,loudness_db,frequency_hz,f0_hz");
    if (withSpectrum) {
        for (int k = 0; k < driver::Spectrum::kBins; ++k) {
            std::printf(",bin%d_db", k);
        }
    }
    std::printf("\n");
}

// The comma after the frequency is printed whether or not the row has F0, so a row without it
// keeps an empty field and the bins stay under their headings. The columns must match PrintHeader:
// four fixed ones, then each bin with its comma in front.
void PrintRow(double time, const driver::MeasureRow& row, bool withSpectrum) {
    std::printf("%.4f,%.3f,%.2f,", time, row.loudness, row.frequency);
    if (row.hasF0) {
        std::printf("%.3f", row.f0);  // empty on the batches that compute none
    }
    if (withSpectrum) {
        for (double bin : row.spectrum) {
            std::printf(",%.2f", bin);
        }
    }
    std::printf("\n");
}

int Usage() {
    std::fprintf(stderr,
                 "Использование: measuredump [--spectrum] [--precise-pitch] файл.wav\n"
                 "Печатает громкость (дБ), частоту и F0 (Гц) каждых 1280 отсчётов; "
                 "с --spectrum ещё 65 полос спектра (дБ); с --precise-pitch F0 даёт точный "
                 "способ определения высоты.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool withSpectrum = false;
    bool precisePitch = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--spectrum") == 0) {
            withSpectrum = true;
        } else if (std::strcmp(argv[i], "--precise-pitch") == 0) {
            precisePitch = true;
        } else if (path.empty() && argv[i][0] != '-') {
            path = argv[i];
        } else {
            return Usage();
        }
    }
    if (path.empty()) {
        return Usage();
    }

    auto analyser = std::make_unique<driver::OfflineAnalyser>();
    if (!analyser->Ready()) {
        std::fprintf(stderr, "Не удалось подготовить преобразование Фурье\n");
        return 1;
    }
    if (precisePitch) analyser->SetPitchMethod(driver::PitchMethod::Precise);
    // The file is analysed as it is read; the header waits for its first
    // samples, so a file that cannot be read prints nothing.
    bool headerDone = false;
    int batch = 0;
    const auto printRow = [&](const driver::MeasureRow& row) {
        PrintRow(batch++ * driver::Measures::kBatch / usblink::kUnitSampleRate, row, withSpectrum);
    };
    const auto feed = [&](const int16_t* samples, size_t count) {
        if (!headerDone) PrintHeader(withSpectrum);
        headerDone = true;
        analyser->Feed(samples, count, printRow);
    };
    std::string error;
    if (!usblink::StreamAudioFile(path, usblink::kUnitSampleRate, feed, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
