// unitsim: the signal-processing unit on a pseudo-terminal, for tests and
// for trying the programs without the hardware. See --help.
#include <csignal>
#include <cstdio>
#include <iostream>

#include "platform/usblink/ScriptSource.h"
#include "platform/usblink/SignalScript.h"
#include "platform/usblink/SignalSources.h"
#include "platform/usblink/UnitStream.h"
#include "platform/usblink/WavSource.h"
#include "tools/unitsim/SimOptions.h"
#include "tools/unitsim/UnitSimulator.h"

namespace {

// Set by the signal handler and looked at by Run on each pass, hence atomic.
std::atomic<bool> stopRequested{false};

void RequestStop(int) { stopRequested = true; }

// Returns null with a message in *error when the file or the signal text cannot be used. A file
// takes precedence if both were given.
std::unique_ptr<usblink::SignalSource> MakeSource(const SimOptions& options, std::string* error) {
    if (!options.wavPath.empty()) {
        auto samples = usblink::LoadAudioFile(options.wavPath, usblink::kUnitSampleRate, error);
        if (!samples) return nullptr;
        return std::make_unique<usblink::WavSource>(std::move(*samples), !options.wavOnce);
    }
    auto script = usblink::ParseSignalScript(options.signal, error);
    if (!script) return nullptr;
    return std::make_unique<usblink::ScriptSource>(std::move(*script), options.seed);
}

}  // namespace

// Exit codes: 2 for a bad command line, 1 when the source or the pseudo-terminal cannot be set up,
// 0 for help, a stop signal or a pulled cable. Wrong signal text gives 1, because only MakeSource
// parses it.
int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseSimOptions(argc, argv, &error);
    if (!options) {
        std::cerr << "unitsim: " << error << "\n\n" << kSimUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kSimUsage;
        return 0;
    }
    auto source = MakeSource(*options, &error);
    if (!source) {
        std::cerr << "unitsim: " << error << '\n';
        return 1;
    }
    UnitSimulator simulator(*options, std::move(source));
    if (!simulator.OpenPty(&error)) {
        std::cerr << "unitsim: " << error << '\n';
        return 1;
    }
    // Installed before the path is printed, so a parent that has read the path can already send
    // SIGTERM and get an orderly end.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGPIPE, SIG_IGN);
    // The flush is needed: output to a pipe is buffered, and a parent waiting for this line would
    // otherwise hang while Run loops.
    std::cout << simulator.SlavePath() << std::endl;
    simulator.Run(stopRequested);
    return 0;
}
