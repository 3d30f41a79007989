#pragma once
// A lesson through the real chain for one exercise: the virtual unit plays a
// script, the driver measures it, the polling thread feeds the window that
// ProcessorCreateTest runs, and closing it stores a min_stats row.
#include <QElapsedTimer>
#include <functional>
#include <string>

#include "support/LoudnessFixture.h"

class LoudnessLesson : public LoudnessFixture {
protected:
    void TearDown() override;

    // Makes an exercise window by class name; nullptr for the others.
    using Creator = std::function<QWidget*(const std::string& className)>;

    // Opens the unit with the script and creates the window of className
    // only, with statistics on. False when the unit did not open.
    bool Open(const std::string& script, const std::string& className);
    // The same with the windows creator makes.
    bool Open(const std::string& script, Creator creator);
    // Without statistics: the unit with the script, the windows creator makes.
    bool OpenUnit(const std::string& script, Creator creator);
    QWidget* Window() const { return window_; }

    // Runs the exercise type. Seconds count from the moment the window starts
    // measuring (when the script starts playing): every 20 ms sample(seconds)
    // is called, and at the moments of actions the action (the last closes).
    struct Action {
        double seconds;
        std::function<void()> run;
    };
    void RunType(int32_t type, std::function<void(double seconds)> sample,
                 std::vector<Action> actions);

    // Rows as "exercise_text|full_text", read before the lesson closes.
    std::vector<std::string> Rows() const;

private:
    QWidget* window_ = nullptr;
};
