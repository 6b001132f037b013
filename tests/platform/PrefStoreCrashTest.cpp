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

// Runs in the forked child until it is killed, as a game's frames would: every round writes
// one counter to all keys and hands a snapshot to the background writer without waiting; the
// counters the writer has put on disk are reported through the pipe, so the parent knows which
// saves completed.
[[noreturn]] void SaveForever(const std::string& path, int reportFd) {
    PrefStore store(path);
    const int first = store.GetInt(Key(0), 0);
    int counter = first;
    uint64_t reported = 0;
    for (;;) {
        ++counter;
        for (int i = 0; i < kKeys; ++i) store.SetInt(Key(i), counter);
        store.SetString("label", "save " + std::to_string(counter));
        store.SaveInBackground();
        // Snapshot n holds counter first + n.
        if (uint64_t written = store.snapshotWritten(); written > reported) {
            reported = written;
            int done = first + static_cast<int>(written);
            if (::write(reportFd, &done, sizeof done) != sizeof done) ::_exit(3);
        }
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
        int before = lastCompleted, reported = 0;
        // Every other round waits for one finished save before the random delay, so a loaded
        // machine still kills mid-save in many rounds instead of always before the first one.
        if (round % 2 == 1 && ::read(fds[0], &reported, sizeof reported) == sizeof reported)
            lastCompleted = reported;
        ::usleep(std::uniform_int_distribution<int>(0, 25000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with " << WEXITSTATUS(status);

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
            // Snapshots taken after the last report may have landed since; never an older one.
            EXPECT_GE(value, lastCompleted) << "round " << round;
        }
        for (int i = 1; i < kKeys; ++i)
            ASSERT_EQ(loaded.GetInt(Key(i), -1), value) << "round " << round;
        if (value > 0) {
            EXPECT_EQ(loaded.GetString("label"), "save " + std::to_string(value));
        }
        lastCompleted = std::max(lastCompleted, value);
    }
    // Guards against a run that never got a save through (which would check nothing).
    EXPECT_GE(roundsWithSaves, kRounds / 2);
}

}  // namespace
}  // namespace jam
