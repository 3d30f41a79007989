#pragma once
// The hand-over events' semaphores are shared by all of this user's
// processes, so tests that hand the unit over take turns.
namespace voxmenu::testing {

class HandoverTurn {
public:
    HandoverTurn();
    ~HandoverTurn();
    HandoverTurn(const HandoverTurn&) = delete;
    HandoverTurn& operator=(const HandoverTurn&) = delete;

private:
    int fd_;
};

}  // namespace voxmenu::testing
