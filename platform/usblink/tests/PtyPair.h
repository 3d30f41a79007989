#pragma once
// A pseudo-terminal for tests: the master end plays the unit.
#include <cstdint>
#include <string>
#include <vector>

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int Master() const { return master_; }
    void Send(const std::vector<uint8_t>& bytes) const;
    // What the serial side wrote, waiting up to timeoutMs for `count` bytes.
    std::vector<uint8_t> Receive(size_t count, int timeoutMs = 1000) const;
    void CloseMaster();

private:
    int master_ = -1;
    int keeper_ = -1;  // a slave descriptor so the master never sees a closed line
    std::string slavePath_;
};
