#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>

#include "harness/Harness.h"
#include "platform/prefs/PrefStore.h"

namespace jam {
namespace {

constexpr int kKeys = 50;
constexpr int kRounds = 30;

std::string Key(int i) {
    return std::string("k").append(std::to_string(i));
}

// Runs in the forked child until it is killed: every save writes one counter to all keys and
// then reports the counter through the pipe, so the parent knows which saves completed.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    PrefStore store(path);
    int counter = store.GetInt(Key(0), 0);
    for (;;) {
        ++counter;
        for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), counter);
        store.SetString("label", "save " + std::to_string(counter));
        if (!store.Save()) ::_exit(2);
        if (::write(reportFd, &counter, sizeof counter) != sizeof counter) ::_exit(3);
    }
}

TEST(PrefStoreCrashTest, KilledAtAnyMomentLeavesOneWholeSave) {
    test::TempDir dir;
    const std::string path = dir.File("prefs.dat");
    std::mt19937 rng(20240611);
    int lastCompleted = 0;  // newest save the child reported; 0 = none yet
    int roundsWithSaves = 0;

    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            SaveForever(path, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<int>(0, 25000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

        int before = lastCompleted, reported = 0;
        while (::read(fds[0], &reported, sizeof reported) == sizeof reported)
            lastCompleted = reported;
        ::close(fds[0]);
        if (lastCompleted > before) ++roundsWithSaves;

        LogCapture log;
        PrefStore loaded(path);
        // A kill cannot tear the file: the main file itself must load, no fallback needed.
        EXPECT_FALSE(log.AnyAtLevel(LogLevel::Warning))
            << "round " << round << ": " << log.Joined();
        int value = loaded.GetInt(Key(0), -1);
        if (lastCompleted > 0) {
            // The save in flight at the kill may have landed before it was reported.
            EXPECT_TRUE(value == lastCompleted || value == lastCompleted + 1)
                << "round " << round << ": loaded " << value << ", last completed "
                << lastCompleted;
        }
        for (int i = 1; i < kKeys; ++i)
            ASSERT_EQ(loaded.GetInt(Key(i), -1), value) << "round " << round;
        if (value > 0) {
            EXPECT_EQ(loaded.GetString("label"), "save " + std::to_string(value));
        }
        lastCompleted = std::max(lastCompleted, value);
    }
    // Guards against a run that never got a save through (which would check nothing).
    EXPECT_GT(roundsWithSaves, kRounds / 2);
}

}  // namespace
}  // namespace jam
