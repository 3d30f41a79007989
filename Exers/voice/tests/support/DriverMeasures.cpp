/*
 * Turns a described sound into the measure rows the driver computes from it, without a device.
 * Small builders fill in a signal segment, which the generator renders to samples and the analyser
 * then reduces to rows.
 */
#include "DriverMeasures.h"

#include <cstdint>

namespace voice::testing {

std::vector<driver::MeasureRow> MeasureSignal(const usblink::SignalSegment& segment,
                                              double seconds) {
    usblink::SignalGenerator generator(segment);
    // The rate is 23437.5 samples a second and a fraction is cut off: 2 s give 46875 samples, 0.1
    // s gives 2343.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 23437.5));
    generator.Generate(samples.data(), samples.size());
    driver::OfflineAnalyser analyser;
    std::vector<driver::MeasureRow> rows;
    // The callback holds a reference to the local list, so the result consists of the rows
    // reported before Feed returns.
    analyser.Feed(samples.data(), samples.size(),
                  [&](const driver::MeasureRow& row) { rows.push_back(row); });
    return rows;
}

usblink::SignalSegment Vowel(double pitchHz, double levelDb, usblink::VowelSound vowel) {
    usblink::SignalSegment segment;
    segment.kind = usblink::SignalKind::Vowel;
    segment.frequencyHz = pitchHz;
    segment.levelDb = levelDb;
    segment.vowel = vowel;
    return segment;
}

usblink::SignalSegment Hiss(double levelDb) {
    usblink::SignalSegment segment;
    segment.kind = usblink::SignalKind::Noise;
    segment.levelDb = levelDb;
    return segment;
}

usblink::SignalSegment Hum(double pitchHz, double levelDb) {
    usblink::SignalSegment segment;
    segment.kind = usblink::SignalKind::Tone;
    segment.frequencyHz = pitchHz;
    segment.levelDb = levelDb;
    segment.harmonics = 2;
    return segment;
}

}  // namespace voice::testing
