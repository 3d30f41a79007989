/*
 * Keeps one voice-range dialog alive from just after the window fixture's set-up until just after
 * its tear-down, and feeds windows one loudness and pitch value at a time.
 */
#include "support/PitchLesson.h"

void PitchLesson::SetUp() {
    WindowFixture::SetUp();
    dialog_ = std::make_unique<TVoiceLevelForm>();
}

void PitchLesson::TearDown() {
    WindowFixture::TearDown();
    dialog_.reset();
}

void PitchLesson::Feed(TGameForm* form, double pitch, double loudness) {
    form->AddAmplitudeData(&loudness, 1);
    form->AddF0Data(&pitch, 1);
}

void PitchLesson::FeedTimes(TGameForm* form, int times, double pitch, double loudness) {
    for (int i = 0; i < times; ++i) Feed(form, pitch, loudness);
}
