/*
 * Runs the adsim program as a child process and checks its exit status and printed text. Each test
 * writes its event list, and where needed an ads document, into a temporary directory, passes the
 * paths as arguments and reads the captured output. Adsim starts the program and collects its
 * standard output, and Shares turns the closing table of that output into percentages by network.
 * The random choices are pinned with a seed where shares or repeated runs are compared.
 */
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Harness.h"

extern char** environ;

namespace jam::test {
namespace {

struct AdsimRun {
    // Stays -1 when the pipe or the spawn fails, and is also -1 when the child dies from a signal.
    int status = -1;
    std::string out;
};

// Runs the adsim next to the game's binary, with an argument vector and no shell.
AdsimRun Adsim(std::vector<std::string> args) {
    const char* bin = std::getenv("JAM_TEST_BIN");
    std::string exe = std::string(bin ? bin : ".") + "/adsim";
    args.insert(args.begin(), exe);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change from here until
    // the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    AdsimRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end before reading. While any write end is open, read
    // never reports the end and the loop below would hang.
    close(pipeFds[1]);
    if (rc == 0) {
        char buf[65536];
        // Reads to the end before waiting: a child with more output than the pipe holds would
        // block in its write, and a wait placed first would never return.
        for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
            run.out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(pipeFds[0]);
    return run;
}

// The lines after "share of served events": "  UnityAd 49.50% (495 of 1000)".
std::map<std::string, double> Shares(const std::string& out) {
    std::map<std::string, double> shares;
    auto at = out.find("share of served events");
    if (at == std::string::npos) return shares;
    std::istringstream lines(out.substr(at));
    std::string line, network, percent;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        // A row "  UnityAd 49.50% (495 of 1000)" splits into "UnityAd" and "49.50%" and is stored
        // as 49.5. A line whose second word lacks the percent sign is passed over.
        if (words >> network >> percent && !percent.empty() && percent.back() == '%')
            shares[network] = std::stod(percent.substr(0, percent.size() - 1));
    }
    return shares;
}

class AdsimTest : public ::testing::Test {
protected:
    std::string WriteEvents(const std::string& name, const std::string& text) {
        std::string path = dir_.File(name);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // adsim opens the path.
        std::ofstream(path) << text;
        return path;
    }
    TempDir dir_;
};

TEST_F(AdsimTest, SharesOfTheBuiltInDocumentFollowItsWeightsAndASeedRepeatsTheRun) {
    std::string events;
    for (int i = 0; i < 1000; ++i) events += i % 2 ? "GameFail\n" : "GameComplete\n";
    std::string path = WriteEvents("events.txt", events);

    AdsimRun first = Adsim({"--events", path, "--seed", "42"});
    ASSERT_EQ(first.status, 0) << first.out;
    std::map<std::string, double> shares = Shares(first.out);
    ASSERT_EQ(shares.size(), 2u) << first.out;
    // A network missing from the table reads as 0 through the map's operator[], which also falls
    // outside 45 to 55.
    EXPECT_NEAR(shares["UnityAd"], 50.0, 5.0);
    EXPECT_NEAR(shares["Admob"], 50.0, 5.0);
    EXPECT_NE(first.out.find("share of served events (1000)"), std::string::npos);
    EXPECT_NE(first.out.find("#1000 "), std::string::npos);

    AdsimRun again = Adsim({"--events", path, "--seed", "42"});
    EXPECT_EQ(again.out, first.out);
    AdsimRun other = Adsim({"--events", path, "--seed", "43"});
    EXPECT_NE(other.out, first.out);
}

TEST_F(AdsimTest, ADocumentsWeightsSkipsDelayAndFallBacksShowInTheDecisions) {
    std::string doc = dir_.File("ads.xml");
    std::ofstream(doc)
        << "<Ads><AdShowDelay Value=\"30\"/>"
           "<Advertisement Name=\"GameComplete\"><SkipCount>1</SkipCount>"
           "<AdvertisementType Name=\"Vungle\"><Percentage>75</Percentage></AdvertisementType>"
           "<AdvertisementType Name=\"AppLovin\"><Percentage>25</Percentage></AdvertisementType>"
           "</Advertisement></Ads>";
    std::string events;
    // With a skip count of 1 every second event is served, so 2000 events give the 1000 served
    // ones expected below.
    for (int i = 0; i < 2000; ++i) events += "GameComplete\n";
    AdsimRun run =
        Adsim({"--document", doc, "--events", WriteEvents("many.txt", events), "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("delay 30 s"), std::string::npos);
    EXPECT_NE(run.out.find("#1 t=31.000 GameComplete: skipped by the skip count"),
              std::string::npos)
        << run.out;
    auto shares = Shares(run.out);
    EXPECT_NEAR(shares["Vungle"], 75.0, 5.0);
    EXPECT_NEAR(shares["AppLovin"], 25.0, 5.0);
    EXPECT_NE(run.out.find("share of served events (1000)"), std::string::npos);

    // The 60 s given here replaces the document's 30. The event at 61 goes to the skip count and
    // the one at 62 is served, so at 72 ten seconds have passed and 50 remain.
    AdsimRun timed = Adsim(
        {"--document", doc, "--delay", "60", "--fail", "Vungle=1", "--seed", "5", "--events",
         WriteEvents(
             "timed.txt",
             "61 GameComplete\n62 GameComplete\n71 GameComplete\n72 GameComplete\nBanner\n")});
    ASSERT_EQ(timed.status, 0) << timed.out;
    EXPECT_NE(timed.out.find("held by the delay, 50.000 s left"), std::string::npos) << timed.out;
    EXPECT_NE(timed.out.find("Vungle failed, UnityAd served"), std::string::npos) << timed.out;
    EXPECT_NE(timed.out.find("Banner: UnityAd served"), std::string::npos) << timed.out;
}

TEST_F(AdsimTest, RefusesABadDocumentAndReportsBadLines) {
    std::string doc = dir_.File("bad.xml");
    std::ofstream(doc) << "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
    std::string events = WriteEvents("e.txt", "GameComplete\nNotAnEvent\n");
    AdsimRun refused = Adsim({"--document", doc, "--events", events});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out.find("share of served events"), std::string::npos);

    // A FIFO in place of the document is refused at once, not waited on.
    const std::string fifo = dir_.File("fifo.xml");
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
    // waiting adsim would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    AdsimRun notAFile = Adsim({"--document", fifo, "--events", events});
    EXPECT_EQ(notAFile.status, 1);

    // One unknown event makes the exit status 1, yet the valid line before it is still decided and
    // counted.
    AdsimRun badLine = Adsim({"--events", events});
    EXPECT_EQ(badLine.status, 1);
    EXPECT_NE(badLine.out.find("share of served events (1)"), std::string::npos) << badLine.out;
}

}  // namespace
}  // namespace jam::test
