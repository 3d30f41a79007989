#pragma once
// Synthesised signals run through the driver's own measure code, so the
// exercises' rules are tested on the spectra and frequencies the unit gives.
#include <vector>

#include "OfflineAnalyser.h"
#include "SignalGenerator.h"

namespace voice::testing {

// The measure rows of `seconds` of the signal.
std::vector<driver::MeasureRow> MeasureSignal(const usblink::SignalSegment& segment,
                                              double seconds);

usblink::SignalSegment Vowel(double pitchHz, double levelDb,
                             usblink::VowelSound vowel = usblink::VowelSound::A);
usblink::SignalSegment Hiss(double levelDb);
usblink::SignalSegment Hum(double pitchHz, double levelDb);

}  // namespace voice::testing
