#pragma once
// The acquisition thread: polls the unit's receive queue while a scan runs,
// decodes the stream into the sample ring and computes the measures.
#include <atomic>
#include <thread>

namespace driver {

struct DriverState;

class AmplifierDriver {
public:
    explicit AmplifierDriver(DriverState& state) : state_(state) {}
    ~AmplifierDriver() { Stop(); }
    AmplifierDriver(const AmplifierDriver&) = delete;
    AmplifierDriver& operator=(const AmplifierDriver&) = delete;

    void Start();
    // Asks the thread to end and waits for it: afterwards it touches neither
    // the device nor the transform. Its waits are woken and its reads are short.
    void Stop();
    bool Running() const { return thread_.joinable(); }

private:
    void Execute();
    // No pass may run now: waits until one may, or the thread is to end.
    void WaitForPass();
    // The queue was empty during a scan: waits for the unit's next bytes.
    void WaitForStream();
    enum class PassResult { Read, QueueEmpty, ReadFailed };
    PassResult ReadPass();
    void RecoverFromOverrun();

    DriverState& state_;
    std::thread thread_;
    std::atomic<bool> terminated_{false};
};

}  // namespace driver
