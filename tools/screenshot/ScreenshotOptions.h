#pragma once
// Command line of the screenshot tool:
//   screenshot <Class> <out.png> [--size WxH] [--keys k1,k2,...] [--ticks n] [--level dB]
//              [--wav FILE [--at SECONDS]] [--keyboard]
#include <optional>
#include <string>
#include <vector>

struct KeyPress {
    int virtualKey = 0;
    bool withCtrl = false;
};

struct ScreenshotOptions {
    std::string className;
    std::string output;
    int width = 800;
    int height = 600;
    std::vector<KeyPress> keys;
    int ticks = 0;
    std::optional<double> level;
    // A recording whose measures the window gets, up to `at` seconds (its
    // end when not given).
    std::string wav;
    std::optional<double> at;
    // The on-screen key images shown, as with the launcher's keyboard switch on.
    bool keyboard = false;
    // No class given: the tool lists the classes it can render.
    bool listClasses = false;
    // --help or -h: the tool prints its usage only.
    bool usage = false;
};

// nullopt and a message in error for a bad command line.
std::optional<ScreenshotOptions> ParseScreenshotOptions(const std::vector<std::string>& args,
                                                        std::string& error);
