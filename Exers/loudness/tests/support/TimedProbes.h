#pragma once
// The timed picture windows with their state opened to the tests.
#include "loudness/ChristmasTreeGameForm.h"
#include "loudness/RepkaGameForm.h"
#include "loudness/RostokGameForm.h"
#include "support/WindowFixture.h"

template <class Form>
class TimedProbe : public WindowProbe<Form> {
public:
    using Form::elapsedTicks;
    using Form::holdTicks;
    using Form::stepCount;
    using TGameForm::Attempt;

    // The cell of threshold 10 + 10 * i and control time ct.
    const AttemptCell& Cell(int i, int ct) const { return this->attemptStat[i][ct - 1]; }
};

using TreeProbe = TimedProbe<TChristmasTreeGameForm>;
using RepkaProbe = TimedProbe<TRepkaGameForm>;
using RostokProbe = TimedProbe<TRostokGameForm>;

// Levels (dB) against the first threshold's limit, -59.
constexpr double kAbove = -30.0;
constexpr double kBelow = -60.0;
constexpr double kOnLimit = -59.0;
