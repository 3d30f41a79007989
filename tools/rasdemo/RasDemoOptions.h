#pragma once
// Command line of rasdemo. The launcher starts the program without
// arguments, so the options may also come from ORVENA_RASDEMO.
#include <optional>
#include <string>
#include <vector>

struct RasDemoOptions {
    double holdSeconds = 3.0;  // how long it keeps the unit
    bool signalStart = true;
    bool signalClose = true;
    std::string logPath;  // lines appended here as well as printed
    bool help = false;
};

extern const char* const kRasDemoUsage;

// nullopt with a message in *error on a bad option.
std::optional<RasDemoOptions> ParseRasDemoOptions(const std::vector<std::string>& args,
                                                  std::string* error);

// The words of ORVENA_RASDEMO (split at spaces) followed by the arguments.
std::vector<std::string> RasDemoArguments(int argc, char** argv);
