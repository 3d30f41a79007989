#pragma once
// A waveform window in a lesson through the real chain: the virtual unit
// plays a script from the window's first scan, the driver measures it, the
// polling thread feeds the window, and what the window plays back is written
// to a WAV file by the sound output.
#include <functional>
#include <string>
#include <vector>

#include "support/WaveFixture.h"

class WaveLesson : public WaveFixture {
protected:
    void TearDown() override;

    // Opens the unit with the script; the window of className is the one
    // create makes, no other window is made. False when the unit did not open.
    bool Open(const std::string& script, const std::string& className,
              std::function<TGameForm*()> create);
    TGameForm* Window() const { return window_; }

    // Runs the exercise type: each step runs its action `seconds` after the
    // one before it (the first after the window came on screen), and not
    // before the previous step's until answers true (asked every 20 ms).
    // The last step closes the window.
    struct Step {
        double seconds;
        std::function<void()> run;
        std::function<bool()> until = [] { return true; };
    };
    void RunType(int32_t type, std::vector<Step> steps);

    // The samples of the playback file.
    std::vector<int16_t> Played() const;

private:
    TGameForm* window_ = nullptr;
    std::string playedPath_;
};
