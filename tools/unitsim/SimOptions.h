#pragma once
// Command line of the unit simulator.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/usblink/UnitFirmware.h"

struct SimOptions {
    usblink::FirmwareSettings firmware;
    std::string signal = "tone 220 Hz -20 dB harmonics 4";
    std::string wavPath;
    bool wavOnce = false;
    double dropRate = 0.0;    // share of stream bytes lost
    double insertRate = 0.0;  // share of stream bytes preceded by a stray byte
    uint32_t seed = 1;
    std::optional<double> pullCableAfter;  // seconds of streaming, then the link closes
    std::optional<double> overrunAfter;    // seconds of streaming, then an overrun
    double overrunFor = 0.5;               // seconds of stream lost in that overrun
    bool help = false;
};

extern const char* const kSimUsage;

// nullopt with a message in *error on a bad command line.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string* error);
