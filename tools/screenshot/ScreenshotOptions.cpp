/*
 * Turns the argument words into a ScreenshotOptions in one pass from left to right, then checks
 * what only the whole line can tell: --at without --wav, and the count of positional words. The
 * helpers accept a text only when they can use all of it. Most leave the message to the caller,
 * while ParseKeys writes its own, so its failure returns at once. A repeated option replaces the
 * earlier value, except --keys, which appends.
 */
#include "tools/screenshot/ScreenshotOptions.h"

#include <charconv>
#include <sstream>

#include "platform/forms/VirtualKeys.h"

namespace {
// The end check refuses "12px", which from_chars alone would take as 12.
bool ParseInt(const std::string& text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x, so "800x600x2" fails because "600x2" is no whole number.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    return x != std::string::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height) && width > 0 && height > 0;
}

// Reading "-20" runs into the end of the text and sets eof; "1.5 " stops at the space and is
// refused.
bool ParseNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    return static_cast<bool>(in >> value) && in.eof();
}

bool ParseKeys(const std::string& text, std::vector<KeyPress>& keys, std::string& error) {
    std::stringstream list(text);
    std::string name;
    while (std::getline(list, name, ',')) {
        KeyPress press;
        constexpr std::string_view kCtrl = "Ctrl+";
        // Matches only at the start and in this exact case: "Ctrl+C" becomes C with withCtrl set.
        if (name.rfind(kCtrl, 0) == 0) {
            press.withCtrl = true;
            name.erase(0, kCtrl.size());
        }
        press.virtualKey = forms::VirtualKeyByName(name);
        if (press.virtualKey == 0) {
            error = "unknown key: " + name;
            return false;
        }
        keys.push_back(press);
    }
    return true;
}
}  // namespace

std::optional<ScreenshotOptions> ParseScreenshotOptions(const std::vector<std::string>& args,
                                                        std::string& error) {
    ScreenshotOptions options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.usage = true;
            return options;
        }
        if (arg.rfind("--", 0) != 0) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--keyboard") {
            options.keyboard = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return std::nullopt;
        }
        // The next word is the value whatever it looks like, so "--level -20" works.
        const std::string& value = args[++i];
        bool ok = true;
        if (arg == "--size") {
            ok = ParseSize(value, options.width, options.height);
        } else if (arg == "--keys") {
            if (!ParseKeys(value, options.keys, error)) return std::nullopt;
        } else if (arg == "--ticks") {
            ok = ParseInt(value, options.ticks) && options.ticks >= 0;
        } else if (arg == "--level") {
            double level = 0;
            ok = ParseNumber(value, level);
            options.level = level;
        } else if (arg == "--wav") {
            options.wav = value;
        } else if (arg == "--at") {
            double at = 0;
            ok = ParseNumber(value, at) && at >= 0;
            options.at = at;
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        }
    }
    if (options.at && options.wav.empty()) {
        error = "--at needs --wav";
        return std::nullopt;
    }
    // Options alone, without a class, still lead to the list.
    if (positional.empty()) {
        options.listClasses = true;
        return options;
    }
    if (positional.size() != 2) {
        error = "expected a window class and an output file";
        return std::nullopt;
    }
    options.className = positional[0];
    options.output = positional[1];
    return options;
}
