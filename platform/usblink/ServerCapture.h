#pragma once
// A record stream from one of the desktop's sound server's sources
// (libpulse: PulseAudio, and PipeWire through its PulseAudio service): float
// frames of kChannels at kRate, handed over on the client library's own
// thread. Two channels, mixed by us: the servers' own downmixes differ (one
// adds 3 dB to a mono source that PipeWire shows as stereo). It follows
// its source: when the server restarts or the source goes (a headset
// pulled) it tries again twice a second until the source is back.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;
struct pa_time_event;

namespace usblink {

class ServerCapture {
public:
    static constexpr double kRate = 48000.0;
    static constexpr uint8_t kChannels = 2;
    // Client library thread only: `frames` interleaved frames in -1..1.
    using Deliver = std::function<void(const float* interleaved, size_t frames)>;

    // The source of that name ("" the server's default), `description` for
    // messages. nullptr with a Russian message in *error when no server
    // answers or the source does not record now.
    static std::unique_ptr<ServerCapture> Open(const std::string& source,
                                               const std::string& description, Deliver deliver,
                                               std::string* error);
    ~ServerCapture();
    ServerCapture(const ServerCapture&) = delete;
    ServerCapture& operator=(const ServerCapture&) = delete;

    // False while it waits for the server or the source to come back.
    bool Recording() const { return recording_.load(std::memory_order_acquire); }
    // Steady-clock nanoseconds when the recording last stopped; 0 while it records.
    int64_t InterruptedAtNs() const { return interruptedAtNs_.load(std::memory_order_acquire); }

    // Client library callbacks (its thread, under its lock).
    void OnContextState();
    void OnStreamState();
    void OnReadable(size_t bytes);
    void OnRetry();

private:
    enum class Start { Pending, Recording, Failed };

    ServerCapture(std::string source, std::string description, Deliver deliver);
    void ConnectContext();
    void ConnectStream();
    void DropStream();
    void DropContext();
    void Interrupted();
    void RetryLater();

    const std::string source_;
    const std::string description_;
    const Deliver deliver_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* retry_ = nullptr;
    bool following_ = false;  // past the first attempt: failures are retried
    bool stopping_ = false;
    std::atomic<Start> start_{Start::Pending};
    std::string startError_;
    std::atomic<bool> recording_{false};
    std::atomic<int64_t> interruptedAtNs_{0};
};

}  // namespace usblink
