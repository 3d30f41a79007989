#pragma once
// A desktop sound server of the test's own: PulseAudio, or PipeWire with
// WirePlumber and its PulseAudio service under a D-Bus session of its own,
// in a private runtime folder. It gets a null sink, a source "Test Headset"
// (orvena_mic, the default) made from the sink's monitor, and a WAV file
// played into the sink in a loop. While it lives, this process's clients
// reach it (PULSE_SERVER); the destructor ends every process it started.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace usblink::testing {

enum class SoundServerKind { PulseAudio, PipeWire };

class SoundServer {
public:
    static constexpr const char* kSourceName = "orvena_mic";
    static constexpr const char* kSourceDescription = "Test Headset";

    SoundServer(SoundServerKind kind, std::filesystem::path playedFile);
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // Starts the server, waits until pactl answers (a generous bound) and
    // lays out the sink, the source and the player. False with why.
    bool Start(std::string* problem);
    // Kills the server and the player at once, as a crash would.
    void Kill();
    // pactl against this server; false when it fails.
    bool Pactl(const std::string& arguments);
    // The source "Test Headset" goes (as a headset pulled) and comes back.
    bool RemoveSource();
    bool AddSource();

private:
    std::string Log(const std::string& name) const;  // the end of one of its logs
    pid_t Spawn(const std::string& script, const std::string& log);
    static void EndGroup(pid_t& leader);

    SoundServerKind kind_;
    std::filesystem::path playedFile_;
    std::filesystem::path folder_;
    std::string savedServer_;
    bool hadServer_ = false;
    pid_t server_ = -1;
    pid_t player_ = -1;
    std::string sourceModule_;
};

}  // namespace usblink::testing
