/*
 * Checks named mutexes and events between objects of one process and between processes. Children
 * are forked, open the object by the same name and answer through their exit code, because a
 * failed expectation inside a child would not reach the parent's test result. Where timing
 * matters, pipes or the event itself put the steps of both processes in order.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/system/NamedSync.h"

namespace {

// Names of their own per test case, so cases run in parallel do not meet.
std::string UniqueName(const std::string& base) {
    // The test info exists while a test runs, so this must be called from a test body. For a
    // parameterised test both names contain a slash, as in Cases/MutexHolderEnds.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return "test-" + base + "-" + test->test_suite_name() + "-" + test->name();
}

// Runs body in a child process; its answer is the child's exit code.
pid_t RunInChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips static destructors and the stdio buffers copied from the parent, so pending
        // output is not printed twice and the child does not go on running tests.
        _exit(body());
    }
    return pid;
}

int ExitCodeOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TryLockInChild(const std::string& name) {
    return ExitCodeOf(RunInChild([&] { return platform::NamedMutex(name).TryLock() ? 1 : 0; })) ==
           1;
}

TEST(NamedMutex, OneHolderAtATimeInThisAndOtherProcesses) {
    const std::string name = UniqueName("launcher");
    platform::NamedMutex first(name);
    platform::NamedMutex second(name);
    ASSERT_TRUE(first.TryLock());
    // Ownership belongs to the object, not the process: first may ask again, while second is
    // refused in the same process. The single Unlock below is enough after two successful calls.
    EXPECT_TRUE(first.TryLock());  // its holder already has it
    EXPECT_FALSE(second.TryLock());
    EXPECT_FALSE(TryLockInChild(name));

    first.Unlock();
    EXPECT_TRUE(TryLockInChild(name));
    EXPECT_TRUE(second.TryLock());
}

struct HolderEnd {
    const char* what;
    int signal;  // 0: the holder exits on its own
};

void PrintTo(const HolderEnd& c, std::ostream* os) { *os << c.what; }

class MutexHolderEnds : public testing::TestWithParam<HolderEnd> {};

TEST_P(MutexHolderEnds, TheMutexIsFreeOnceTheHolderIsGone) {
    const std::string name = UniqueName("launcher-ends");
    // Through ready the child says it has the lock, and proceed keeps it alive until the parent
    // has seen the lock refused.
    int ready[2];
    int proceed[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(proceed), 0);
    const pid_t holder = RunInChild([&] {
        platform::NamedMutex mutex(name);
        const char ok = mutex.TryLock() ? 'y' : 'n';
        (void)!write(ready[1], &ok, 1);
        char go;
        (void)!read(proceed[0], &go, 1);
        return 0;
    });
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');

    platform::NamedMutex mine(name);
    EXPECT_FALSE(mine.TryLock());
    if (GetParam().signal != 0) {
        kill(holder, GetParam().signal);
    } else {
        (void)!write(proceed[1], "g", 1);
    }
    int status = 0;
    // Reaping the child first makes sure it is gone, so the next TryLock cannot race with a holder
    // that is still ending.
    waitpid(holder, &status, 0);
    EXPECT_TRUE(mine.TryLock());
    for (int fd : {ready[0], ready[1], proceed[0], proceed[1]}) {
        close(fd);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MutexHolderEnds,
                         testing::Values(HolderEnd{"exits", 0}, HolderEnd{"killed", SIGKILL}),
                         [](const testing::TestParamInfo<HolderEnd>& info) {
                             return info.param.what;
                         });

TEST(NamedEvent, SignalFromAnotherProcessWakesTheWaiter) {
    const std::string name = UniqueName("StartRASEvent");
    platform::NamedEvent event(name);
    ASSERT_TRUE(event.IsValid());
    const pid_t signaller = RunInChild([&] {
        platform::NamedEvent theirs(name);
        theirs.Signal();
        return theirs.IsValid() ? 0 : 1;
    });
    // The child may signal before or after this wait begins. A signal that comes early stays
    // pending, so both orders work.
    EXPECT_TRUE(event.Wait(-1));
    EXPECT_EQ(ExitCodeOf(signaller), 0);
    // Auto-reset: the signal was consumed by the wait.
    EXPECT_FALSE(event.Wait(0));
}

TEST(NamedEvent, WaiterInAnotherProcessIsWokenOrTimesOut) {
    const std::string name = UniqueName("CloseRASEvent");
    platform::NamedEvent event(name);
    const auto waitInChild = [&](int timeoutMs) {
        return RunInChild([&] { return platform::NamedEvent(name).Wait(timeoutMs) ? 1 : 0; });
    };
    EXPECT_EQ(ExitCodeOf(waitInChild(30)), 0);

    const pid_t forever = waitInChild(-1);
    // The child may not have opened the event yet. The parent's object keeps the signal pending
    // until the child takes it, and the last check shows that it was taken.
    event.Signal();
    EXPECT_EQ(ExitCodeOf(forever), 1);
    EXPECT_FALSE(event.Wait(0));
}

TEST(NamedEvent, HoldsAtMostOnePendingSignal) {
    const std::string name = UniqueName("pending");
    platform::NamedEvent a(name);
    platform::NamedEvent b(name);
    // Three signals through two objects leave one pending. b takes it, and then neither object
    // finds another.
    a.Signal();
    b.Signal();
    a.Signal();
    EXPECT_TRUE(b.Wait(0));
    EXPECT_FALSE(a.Wait(0));
    EXPECT_FALSE(b.Wait(20));
}

TEST(NamedEvent, APendingSignalEndsWithTheLastUser) {
    const std::string name = UniqueName("stale");
    {
        platform::NamedEvent gone(name);
        gone.Signal();
    }
    const pid_t crashed = RunInChild([&] {
        platform::NamedEvent theirs(name);
        theirs.Signal();
        // SIGKILL lets no destructor run, so the pending signal has to vanish without the child's
        // own clean-up.
        kill(getpid(), SIGKILL);
        return 0;
    });
    ExitCodeOf(crashed);
    platform::NamedEvent fresh(name);
    EXPECT_FALSE(fresh.Wait(0));

    // While another user lives, its signal stays.
    platform::NamedEvent other(name);
    other.Signal();
    platform::NamedEvent late(name);
    EXPECT_TRUE(late.Wait(0));
}

}  // namespace
