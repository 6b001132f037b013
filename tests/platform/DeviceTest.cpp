/*
 * Checks the device services: which URLs are opened, how vibration, quality, frame pacing and
 * network state are set and read, and which files and file names are accepted. Bad input is
 * expected to be refused, replaced or clamped, often with a log line, so many tests read back both
 * the state and log_. URLs are followed either with a lambda as the opener or, through
 * RestartWithWindow, with the real launcher, where PATH decides which xdg-open it finds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include <sys/stat.h>

#include "harness/Harness.h"
#include "platform/backend/UrlLauncher.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Device.h"
#include "platform/device/Paths.h"

namespace jam {
namespace {

using test::EngineTest;
using test::ScopedEnv;
namespace fs = std::filesystem;

class DeviceTest : public EngineTest {
protected:
    // An engine as the window backend sets it up: its URL opener is the browser launcher.
    void RestartWithWindow() {
        // The old engine must end before the new one starts; assigning straight to engine_ would
        // build the second while the first still lived.
        engine_.reset();
        EngineConfig c = MakeConfig();
        c.headless = false;
        engine_ = std::make_unique<Engine>(c);
        Device::SetUrlOpener(OpenUrlInBrowser);
    }
};

TEST_F(DeviceTest, OpensOnlyHttpsAndStoreLinks) {
    const std::vector<std::string> accepted = {
        "https://example.com",
        "HTTPS://Example.com/privacy?lang=de#top",
        "https://example.com/a;b$(touch%20x)`id`",
        "market://details?id=com.example.game",
    };
    // These fail for different reasons: a scheme outside the two allowed, nothing usable after the
    // scheme, a character before it, a space, a newline, a byte above ASCII, or sheer length (9008
    // characters in the last one).
    const std::vector<std::string> refused = {
        "",
        "http://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com",
        "https://",
        "https:///etc/passwd",
        "https://?q",
        "market://",
        " https://example.com",
        "-https://example.com",
        "https://example.com/a b",
        "https://example.com/\nOpenURL https://forged",
        "https://example.com/\x80",
        "https://" + std::string(9000, 'a'),
    };
    std::vector<std::string> launched;  // what the backend's opener was handed
    Device::SetUrlOpener([&](const std::string& url) { launched.push_back(url); });
    for (auto& url : accepted) EXPECT_TRUE(Device::OpenURL(url)) << url;
    for (auto& url : refused) EXPECT_FALSE(Device::OpenURL(url)) << url;

    EXPECT_EQ(Device::OpenedURLs(), accepted);
    EXPECT_EQ(launched, accepted);
    for (auto& url : accepted) EXPECT_TRUE(log_.HasLine("OpenURL " + url)) << url;
    EXPECT_EQ(log_.Count("OpenURL refused: "), static_cast<int>(refused.size()));
    EXPECT_TRUE(log_.HasLine("OpenURL refused: http://example.com"));
    // A refused URL is logged on one line, so it cannot forge a line of its own.
    EXPECT_TRUE(log_.HasLine("OpenURL refused: https://example.com/\\x0aOpenURL https://forged"));
    for (auto& e : log_.entries()) EXPECT_EQ(e.text.find('\n'), std::string::npos);
}

TEST_F(DeviceTest, WithAWindowTheUrlGoesToXdgOpenAsOneArgument) {
    test::TempDir bin;
    const std::string out = bin.File("args.txt");
    {
        std::ofstream script(bin.File("xdg-open"));
        // The script writes the argument count and the first argument to a .part file, then
        // renames it. The rename is one step, so once args.txt exists its text is complete.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > " << out << ".part && mv " << out
               << ".part " << out << "\n";
    }
    fs::permissions(bin.File("xdg-open"), fs::perms::owner_all);
    // The fake handler's folder comes first so that it is found before a real one; the system
    // folders stay because the script calls mv.
    ScopedEnv path("PATH", (bin.path() + ":/usr/bin:/bin").c_str());
    RestartWithWindow();

    // A shell would run the touch and create pwned. ${IFS} takes the place of a space, which
    // OpenURL would refuse.
    const std::string url = "https://example.com/a;touch${IFS}" + bin.File("pwned") + ";$(id)";
    ASSERT_TRUE(Device::OpenURL(url));
    // The handler runs detached; wait for it to report.
    for (int i = 0; i < 500 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << log_.Joined();
    EXPECT_EQ(*ReadFile(out), "1|" + url);
    EXPECT_FALSE(fs::exists(bin.File("pwned")));
    EXPECT_FALSE(log_.AnyAtLevel(LogLevel::Error)) << log_.Joined();
}

TEST_F(DeviceTest, MissingHandlerIsLoggedNotFatal) {
    test::TempDir empty;
    ScopedEnv path("PATH", empty.path().c_str());
    RestartWithWindow();
    // True means the URL was accepted, not that a handler started; the failed launch shows only in
    // the log.
    EXPECT_TRUE(Device::OpenURL("https://example.com"));
    EXPECT_TRUE(log_.HasLine("OpenURL failed: xdg-open: No such file or directory"))
        << log_.Joined();
}

TEST_F(DeviceTest, VibrationsAreRecordedAndLoggedPerEngine) {
    Device::Vibrate(40);
    Device::Vibrate(0);
    Device::Vibrate(-5);
    Device::Vibrate();
    EXPECT_EQ(Device::Vibrations(), (std::vector<int>{40, Device::kDefaultVibrationMs}));
    EXPECT_TRUE(log_.HasLine("Vibrate 40 ms"));
    EXPECT_TRUE(log_.HasLine("Vibrate ignored: 0 ms"));
    Restart();
    EXPECT_TRUE(Device::Vibrations().empty());
}

TEST_F(DeviceTest, QualityLevelIsClampedToTheNamedLevels) {
    EXPECT_EQ(Device::QualityLevelCount(), 6);
    EXPECT_EQ(Device::QualityNames(), (std::vector<std::string>{"Very Low", "Low", "Medium", "High",
                                                                "Very High", "Ultra"}));
    EXPECT_EQ(Device::GetQualityLevel(), Device::kDefaultQualityLevel);
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {5, 5},  {2, 2},
                                                    {6, 5}, {-1, 0}, {1000, 5}};
    for (auto [asked, got] : cases) {
        // Cleared for each case so that a warning belongs to this call: 6 becomes 5 and warns, 5
        // stays 5 and must not.
        log_.Clear();
        Device::SetQualityLevel(asked);
        EXPECT_EQ(Device::GetQualityLevel(), got) << asked;
        EXPECT_EQ(log_.AnyAtLevel(LogLevel::Warning), asked != got) << asked;
    }
}

TEST_F(DeviceTest, FramePacingDefaultsAndBadValues) {
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    EXPECT_EQ(Device::VSyncCount(), 0);
    Device::SetTargetFrameRate(-1);
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    Device::SetTargetFrameRate(30);
    EXPECT_EQ(Device::TargetFrameRate(), 30);
    Device::SetTargetFrameRate(0);
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    Device::SetVSyncCount(1);
    EXPECT_EQ(Device::VSyncCount(), 1);
    Device::SetVSyncCount(7);
    EXPECT_EQ(Device::VSyncCount(), 2);
    // The two lines come from 0 and 7; -1 is a valid setting and must add none.
    EXPECT_EQ(log_.Count("is invalid") + log_.Count("out of range"), 2);
}

TEST_F(DeviceTest, ReachabilityFollowsTheOfflineSwitchAndTheTestOverride) {
    {
        ScopedEnv env("JAM_OFFLINE", nullptr);
        EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaLocalAreaNetwork);
    }
    {
        ScopedEnv env("JAM_OFFLINE", "1");
        EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
        // An override wins over the environment and outlasts this block; nullopt, further down,
        // hands the decision back to JAM_OFFLINE, where 0 counts as online.
        Device::SetReachability(NetworkReachability::ViaCarrierDataNetwork);
        EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaCarrierDataNetwork);
    }
    Device::SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
    Device::SetReachability(std::nullopt);
    ScopedEnv env("JAM_OFFLINE", "0");
    EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaLocalAreaNetwork);
}

// A FIFO or another special file where a file is expected is refused at once: the open never
// waits for a writer.
TEST(ReadFileTest, AFifoIsRefusedWithoutWaitingForAWriter) {
    test::TempDir dir;
    const std::string fifo = dir.File("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Read on another thread, so a blocked open shows as a timeout after two seconds instead of
    // hanging the test here.
    auto read = std::async(std::launch::async, [&] { return ReadFile(fifo); });
    const bool done = read.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
    if (!done) std::ofstream(fifo) << "x";  // lets a waiting open go, so the test can end
    EXPECT_TRUE(done);
    EXPECT_FALSE(read.get().has_value());
    // A device is refused too: reading it would give an empty string, which is not the same as no
    // value.
    EXPECT_FALSE(ReadFile("/dev/null").has_value());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the read.
    std::ofstream(dir.File("plain")) << "text";
    EXPECT_EQ(ReadFile(dir.File("plain")), std::optional<std::string>("text"));
}

TEST_F(DeviceTest, NamesFromOutsideStayInThePersistentFolder) {
    EXPECT_EQ(Paths::PersistentDataPath(), dir_.path());
    EXPECT_EQ(Paths::InPersistent("adsettings.xml"), dir_.File("adsettings.xml"));
    // The explicit length keeps the zero byte inside the last name; without it the string would
    // end at a.
    for (std::string bad : std::vector<std::string>{"", ".", "..", "../x", "/etc/passwd", "a/b",
                                                    "a\\b", std::string("a\0b", 3)})
        EXPECT_EQ(Paths::InPersistent(bad), "") << bad;
}

}  // namespace
}  // namespace jam
