#pragma once
// Lines noted by test doubles on any thread, read by the test.
#include <mutex>
#include <string>
#include <vector>

namespace hosttest {

class EventLog {
public:
    void Note(std::string line) {
        std::lock_guard guard(lock_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> Lines() const {
        std::lock_guard guard(lock_);
        return lines_;
    }
    size_t Size() const {
        std::lock_guard guard(lock_);
        return lines_.size();
    }
    void Clear() {
        std::lock_guard guard(lock_);
        lines_.clear();
    }

private:
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace hosttest
