#pragma once
// Tests of the waveform windows and the intonograph: the shared window
// fixture with plain backgrounds, a test clock, and a sound output that
// keeps what it was asked to play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/GameForm.h"
#include "platform/forms/Color.h"
#include "platform/forms/Image.h"
#include "platform/forms/VirtualKeys.h"
#include "support/WindowFixture.h"

// A window of the family with its protected state in reach.
template <class Form>
class WaveProbe : public WindowProbe<Form> {
public:
    using Form::ampValues;
    using Form::cursorX;
    using Form::GameTimerTimer;
    using Form::layout;
    using Form::PlayTimerTimer;
    using Form::xStep;

    void Press(int key, forms::TShiftState shift = 0) { this->PressKey(key, shift); }
    void Ctrl(char letter) { Press(letter, forms::kSsCtrl); }
};

class WaveFixture : public WindowFixture {
public:
    // What the sound output was asked to play, in order.
    static std::vector<std::vector<int16_t>> played;
    static int stops;

    static forms::TColor Pixel(const forms::TImage* image, int x, int y);
    // Rows of column x in [top, bottom) that have the colour.
    static int CountInColumn(const forms::TImage* image, int x, int top, int bottom,
                             forms::TColor colour);
    static bool refuse;  // the output takes nothing (no sound card)
    static int64_t nextSample;

protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the window with the words of catalogue row type.
    static void Run(TGameForm* form, int32_t type);
    using WindowFixture::Run;
    // Make, then Run.
    template <class T>
    T* Open(int32_t type, int width = 800, int height = 600) {
        T* form = Make<T>(width, height);
        Run(form, type);
        return form;
    }

    // The polling thread's part: batches of one value each, each after its
    // samples; the samples of a test run on as one ramp (n % 30000).
    static void Feed(TGameForm* form, const std::vector<double>& loudness,
                     const std::vector<double>& frequency = {},
                     const std::vector<double>& pitch = {}, int samplesPerValue = 1280);
};
