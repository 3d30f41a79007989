// Signal scripts of any text: a script that reads keeps every value within
// its documented range, and a second of its signal is made at once.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScriptSource.h"
#include "SignalScript.h"

namespace {

bool Within(double value, double low, double high) { return value >= low && value <= high; }

bool Sane(const usblink::SignalSegment& segment) {
    using usblink::SignalKind;
    const bool vowel = segment.kind == SignalKind::Vowel;
    const double low = vowel ? 50 : 20, high = vowel ? 2000 : 11700;
    const bool pitched =
        segment.kind == SignalKind::Tone || segment.kind == SignalKind::Sweep || vowel;
    if (pitched && !Within(segment.frequencyHz, low, high)) return false;
    if (segment.kind == SignalKind::Sweep && !Within(segment.endFrequencyHz, low, high))
        return false;
    if (segment.durationSeconds && !Within(*segment.durationSeconds, 0.001, 3600)) return false;
    return Within(segment.levelDb, -120, 6) && Within(segment.harmonics, 0, 32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = usblink::ParseSignalScript(
        std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!script) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const auto& segment : script->segments)
        if (!Sane(segment)) std::abort();
    usblink::ScriptSource source(std::move(*script));
    std::vector<int16_t> second(23437);
    if (source.Pull(second.data(), second.size()) != second.size()) std::abort();
    return 0;
}
