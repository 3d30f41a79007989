/*
 * Judges the voice of one attempt. HearLoudness finds the onset and the breaks, HearPitch places
 * the boat, and both write into the BoatVoice they are given, so they keep no state of their own.
 */
#include "voice/BoatRules.h"

namespace voice {

std::optional<BoatPlace> BoatPlaceOfPitch(int pitch, const ControlTone& tone, double scaleY) {
    if (pitch == 0) return std::nullopt;
    const int a = ChannelHalfWidth(tone.deviation);
    const double bankPush = 30 * scaleY;
    if (pitch < tone.lowFreq) return BoatPlace{static_cast<int>(-a - bankPush), true};
    if (pitch > tone.highFreq) return BoatPlace{static_cast<int>(a + bankPush), true};
    // A band without width (deviation 0) holds only the note itself: the middle.
    const int width = tone.highFreq - tone.lowFreq;
    if (width == 0) return BoatPlace{0, false};
    // Whole-number arithmetic: with a = 105 and a band of 200 to 300 Hz, 225 Hz gives 210 * 25 /
    // 100 = 52, less 105 is -53.
    return BoatPlace{2 * a * (pitch - tone.lowFreq) / width - a, false};
}

bool BreakEndsAttempt(int pause, uint32_t breakMs) {
    // With pause 20, a break of 209 ms is forgiven and one of 210 ms ends the attempt.
    return pause == 0 || static_cast<int64_t>(breakMs / 10) > pause;
}

bool HearLoudness(BoatVoice& voice, const BoatSetup& setup, int level, uint32_t nowMs) {
    const bool voiced = level > setup.voiceLimit;
    if (!voice.voiceOn) {
        if (!voiced) return false;
        voice.voiceStart = nowMs;
        voice.silenceStarted = false;
        voice.voiceOn = true;
        return true;
    }
    if (voiced) {
        voice.silenceStarted = false;
    } else if (setup.pause == 0) {
        voice.failed = true;
    } else if (!voice.silenceStarted) {
        voice.silenceStart = nowMs;
        voice.silenceStarted = true;
    } else if (BreakEndsAttempt(setup.pause, nowMs - voice.silenceStart)) {
        voice.failed = true;
    }
    return false;
}

void HearPitch(BoatVoice& voice, const BoatSetup& setup, int pitch, double scaleY) {
    const auto place = BoatPlaceOfPitch(pitch, setup.tone, scaleY);
    if (!place) return;  // no pitch found
    if (place->offBand) voice.offTune = true;
    voice.boatOffset = place->offset;
}

}  // namespace voice
