#pragma once
// The unit simulator as a child process on a pseudo-terminal; the driver is
// pointed at it through ORVENA_UNIT for as long as the object lives.
#include <sys/types.h>

#include <string>
#include <vector>

namespace driver::testing {

class SimUnit {
public:
    // Starts unitsim with these options and waits for its pty path.
    explicit SimUnit(const std::vector<std::string>& options = {});
    ~SimUnit();
    SimUnit(const SimUnit&) = delete;
    SimUnit& operator=(const SimUnit&) = delete;

    bool Started() const { return !ptyPath_.empty(); }
    const std::string& ptyPath() const { return ptyPath_; }
    // Waits for the simulator to leave by itself (a pulled cable); true if it did.
    bool WaitForExit(int timeoutMs);

private:
    void Stop();

    pid_t pid_ = -1;
    std::string ptyPath_;
};

}  // namespace driver::testing
