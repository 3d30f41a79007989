/*
 * Lets handover tests run one at a time across processes: an exclusive file lock is awaited on
 * construction and released on destruction.
 */
#include "support/HandoverTurn.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace voxmenu::testing {

HandoverTurn::HandoverTurn()
    : fd_(open("/tmp/orvena-handover-tests.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0600)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
}

HandoverTurn::~HandoverTurn() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace voxmenu::testing
