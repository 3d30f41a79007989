/*
 * Turns the words of an environment variable and of the command line into one list, and that list
 * into RasDemoOptions. The environment's words come first and parsing runs left to right, so a
 * --hold or --log on the command line overrides one from the environment. The switches only ever
 * move away from their defaults, so --no-start in the environment can't be undone by an argument.
 */
#include "tools/rasdemo/RasDemoOptions.h"

#include <cstdlib>
#include <sstream>

const char* const kRasDemoUsage =
    "usage: rasdemo [--hold SECONDS] [--no-start] [--no-close] [--log FILE]\n"
    "  Signals \"StartRASEvent\", keeps the unit for SECONDS (default 3) reading\n"
    "  loudness, then signals \"CloseRASEvent\" and ends. --no-start never signals\n"
    "  the start, --no-close ends without the close signal. Options may also be\n"
    "  given in ORVENA_RASDEMO.\n";

std::vector<std::string> RasDemoArguments(int argc, char** argv) {
    std::vector<std::string> args;
    if (const char* env = std::getenv("ORVENA_RASDEMO")) {
        // Words are split at whitespace with no quoting, so a log path containing spaces can only
        // come from the command line.
        std::istringstream words(env);
        for (std::string word; words >> word;) args.push_back(word);
    }
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

std::optional<RasDemoOptions> ParseRasDemoOptions(const std::vector<std::string>& args,
                                                  std::string* error) {
    RasDemoOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that lacks its value as the last word matches no branch below and ends in the
        // final error.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--no-start") {
            options.signalStart = false;
        } else if (arg == "--no-close") {
            options.signalClose = false;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--log" && hasValue) {
            options.logPath = args[++i];
        } else if (arg == "--hold" && hasValue) {
            char* end = nullptr;
            const std::string& value = args[++i];
            options.holdSeconds = std::strtod(value.c_str(), &end);
            // Refuses text with no number at its start, text left over after the number ("3s") and
            // negative values; "1.5" passes because strtod stops at the terminating zero.
            if (end == value.c_str() || *end != '\0' || options.holdSeconds < 0) {
                *error = "rasdemo: --hold needs a number of seconds, not \"" + value + "\"";
                return std::nullopt;
            }
        } else {
            *error = "rasdemo: unknown option or missing value: " + arg;
            return std::nullopt;
        }
    }
    return options;
}
