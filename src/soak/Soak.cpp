/*
 * Plays many seeded game runs in processes of their own, collects how they ended, and turns a
 * failure into a short script that replays it. RunSoak shares the seeds among forked workers; a
 * worker plays a seed through PlaySeed, which forks again for the run itself and for the replays
 * that shorten a failure. Results pass between processes as JSON files: a child's result file to
 * its worker, and the workers' line files to RunSoak, which reads them once the workers have
 * ended. ReplayScripts uses the same replay and shortening steps on scripts given by name.
 */
#include "soak/Soak.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "soak/Shorten.h"

namespace fs = std::filesystem;

namespace jam::soak {

namespace {

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// One line to stdout in one write, so lines of jobs side by side never mix.
void Say(const std::string& line) {
    // The newline is joined on first so that text and line end leave together. The loop goes round
    // again when write takes fewer bytes than it was given.
    std::string l = line + "\n";
    size_t done = 0;
    while (done < l.size()) {
        ssize_t n = ::write(1, l.data() + done, l.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::string Fixed(double v, int digits = 1) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Minutes and whole seconds, with the fraction cut off and no hours: 3725.9 gives 62:05.
std::string Clock(double seconds) {
    const int s = static_cast<int>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

// How a child process ended. `code` holds when `exited` is set, and `signal` is nonzero when a
// signal ended it, which includes the kill after a timeout. `result` stays null unless the child
// exited with code 0.
struct Child {
    bool exited = false;
    int code = -1, signal = 0;
    bool timedOut = false;
    double cpuSeconds = 0;
    nlohmann::json result;
};

// The processor time a running child has used so far (0 when it cannot be read).
double RunningCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which stands in parentheses and may hold spaces:
    // utime and stime are the 12th and 13th of them.
    const size_t close = stat.rfind(')');
    // The search runs from the end because the program's name may itself hold a closing
    // parenthesis. Counting starts after it, so field 1 is the process state.
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i)
        if (i >= 12) ticks += std::atof(field.c_str());
    // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
    const long perSecond = sysconf(_SC_CLK_TCK);
    return perSecond > 0 ? ticks / static_cast<double>(perSecond) : 0;
}

// Runs body in a process of its own (a crash or a hang of the game stays there); the child
// writes what body returns to resultFile. The child has hung once it has used timeoutSeconds of
// processor time (a busy machine slows it without making it hang), or, waiting on something
// that never comes, once three times that has passed on the wall clock.
Child InChild(const std::function<nlohmann::json()>& body, const std::string& resultFile,
              double timeoutSeconds) {
    Child c;
    // A result left by an earlier child at this path must go, or it could be read as this child's.
    fs::remove(resultFile);
    // Text still in stdio buffers would be copied into the child by fork and could then be printed
    // twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        jam::Log::SetConsoleEnabled(false);
        nlohmann::json j = body();
        WriteText(resultFile, j.dump());
        std::fflush(nullptr);
        // _exit skips the static destructors and exit handlers copied from the parent, whose work
        // is not the child's to do. It also skips the stdio flush, hence the explicit one before
        // it.
        _exit(0);
    }
    if (pid < 0) return c;
    const auto began = std::chrono::steady_clock::now();
    int status = 0;
    struct rusage use {};
    for (;;) {
        // With WNOHANG the call gives 0 while the child still runs, which leaves room for the time
        // checks below. When the child has ended, it also fills in the processor time used.
        pid_t w = wait4(pid, &status, WNOHANG, &use);
        if (w == pid) break;
        if (w < 0) return c;
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // With a limit of 100 s, a child is killed after 300 s on the wall clock whatever it did,
        // or after 100 s if it has also used over 100 s of processor time. The cheap wall clock
        // test comes first, so the /proc file is not read on every round of a short run.
        if (!c.timedOut && (waited > 3 * timeoutSeconds ||
                            (waited > timeoutSeconds && RunningCpuSeconds(pid) > timeoutSeconds))) {
            c.timedOut = true;
            // The loop goes on after the kill, because the dead child must still be collected by
            // wait4. `timedOut` keeps the signal from being sent again meanwhile.
            kill(pid, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    c.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
    if (WIFEXITED(status)) {
        c.exited = true;
        c.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        c.signal = WTERMSIG(status);
    }
    if (c.exited && c.code == 0)
        c.result = nlohmann::json::parse(ReadText(resultFile), nullptr, false);
    return c;
}

std::string Died(const Child& c) {
    // This must come before the signal test, since a child killed for hanging also has a signal
    // and would be reported as a crash.
    if (c.timedOut) return "the game hung (no step ended within the run's time limit)";
    if (c.signal) return "the game crashed (signal " + std::to_string(c.signal) + ")";
    return "the game ended with exit code " + std::to_string(c.code);
}

// The session script recorded last in a run's folder.
std::string LastScript(const std::string& dir) {
    std::string best;
    int bestK = -1;
    // With an error code given, a folder that cannot be opened yields no entries, and the function
    // returns an empty path.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("session-", 0) != 0 || e.path().extension() != ".script") continue;
        // The number starts after the 8 characters of "session-". Comparing as numbers puts
        // session-10 after session-9, which comparing the names as text would not.
        const int k = std::atoi(n.c_str() + 8);
        if (k > bestK) {
            bestK = k;
            best = e.path().string();
        }
    }
    return best;
}

struct Isolated {
    RunOutcome run;
    double cpuSeconds = 0;
};

// Plays one run in a child and returns what it reported. If the child died, there is no report, so
// the outcome is put together here from the setup, the way the process ended and the last script
// it left on disk.
Isolated PlayRunIsolated(const RunSetup& setup, double timeout) {
    fs::create_directories(setup.dir);
    Child c = InChild([&] { return PlayRun(setup).ToJson(); }, setup.dir + "/result.json", timeout);
    Isolated r;
    r.cpuSeconds = c.cpuSeconds;
    if (c.exited && c.code == 0 && c.result.is_object()) {
        r.run = RunOutcome::FromJson(c.result);
        return r;
    }
    r.run.seed = setup.seed;
    r.run.perturbed = setup.perturb;
    r.run.crashed = true;
    r.run.brokenScript = LastScript(setup.dir);
    auto framed = FramedScript::Read(ReadText(r.run.brokenScript));
    // The break is placed at the last recorded frame, as the dead process could not tell its step:
    // a script of 100 frames gives step 99. The time stays 0.
    r.run.broke = Break{"crash", Died(c), "", framed ? framed->length - 1 : -1, 0};
    return r;
}

// Replays a script (in a process of its own) under every invariant.
std::optional<Break> ReplayIsolated(const std::string& script, const std::string& dir,
                                    const std::string& assets, const std::string& screenshot,
                                    double timeout, const std::vector<std::string>& ignore) {
    fs::create_directories(dir);
    const std::string data = dir + "/replay.data";
    Child c = InChild(
        [&] {
            // The replay must begin with no saved files from the one before, because successive
            // candidates use the same folder.
            fs::remove_all(data);
            SessionSetup s;
            s.live = false;
            s.script = script;
            s.dataDir = data;
            s.assetsDir = assets;
            s.screenshotOnBreak = screenshot;
            s.ignore = ignore;
            SessionOutcome o = PlaySession(s);
            fs::remove_all(data);
            nlohmann::json j;
            j["started"] = o.started;
            j["why"] = o.why;
            j["steps"] = o.steps;
            if (o.broke) j["broke"] = BreakToJson(*o.broke);
            return j;
        },
        dir + "/replay.json", timeout);
    // The child clears this folder itself when it gets to the end; after a crash or a kill it is
    // still there.
    fs::remove_all(data);
    if (!(c.exited && c.code == 0 && c.result.is_object())) {
        auto framed = FramedScript::Read(script);
        // Crashes and hangs share the check "crash" and an empty key, so when shortening compares
        // failures they count as the same one. What tells them apart is the detail text.
        return Break{"crash", Died(c), "", framed ? framed->length - 1 : -1, 0};
    }
    if (!c.result.contains("broke")) return std::nullopt;
    return BreakFromJson(c.result["broke"]);
}

// What one seed gave, as stored in a worker's results file and read back by RunSoak. The replay
// fields are filled by Shrink; an empty `failureScript` means there is no script to show.
struct Line {
    RunOutcome perturbed;
    std::optional<RunOutcome> plain;
    double cpuSeconds = 0;
    std::string failureScript, failureShot;
    size_t eventsBefore = 0, eventsAfter = 0;
    bool replayed = false;  // the shortened replay breaks the same way

    nlohmann::json ToJson() const {
        nlohmann::json j;
        j["perturbed"] = perturbed.ToJson();
        // The key is left out when there was no unperturbed run, and FromJson takes its absence to
        // mean just that.
        if (plain) j["plain"] = plain->ToJson();
        j["cpuSeconds"] = cpuSeconds;
        j["failureScript"] = failureScript;
        j["failureShot"] = failureShot;
        j["eventsBefore"] = eventsBefore;
        j["eventsAfter"] = eventsAfter;
        j["replayed"] = replayed;
        return j;
    }
    static Line FromJson(const nlohmann::json& j) {
        Line l;
        // Missing keys fall back to defaults, so the names here have to match those in ToJson: a
        // misspelt one would read as a default value without an error.
        l.perturbed = RunOutcome::FromJson(j.value("perturbed", nlohmann::json::object()));
        if (j.contains("plain")) l.plain = RunOutcome::FromJson(j["plain"]);
        l.cpuSeconds = j.value("cpuSeconds", 0.0);
        l.failureScript = j.value("failureScript", std::string());
        l.failureShot = j.value("failureShot", std::string());
        l.eventsBefore = j.value("eventsBefore", size_t{0});
        l.eventsAfter = j.value("eventsAfter", size_t{0});
        l.replayed = j.value("replayed", false);
        return l;
    }
};

bool IsStall(const std::string& check) {
    // Goes by the ending, so all checks whose names end in "stall" are counted together. The
    // length test comes first because the subtraction would wrap around for a shorter name.
    return check.size() >= 5 && check.compare(check.size() - 5, 5, "stall") == 0;
}
bool IsStall(const RunOutcome& r) {
    return r.broke && IsStall(r.broke->check);
}

std::string Describe(const Line& l) {
    const RunOutcome& p = l.perturbed;
    std::string s = "seed " + std::to_string(p.seed) + ": " + Fixed(p.seconds / 60) + " min in " +
                    std::to_string(p.sessions) + " sessions, won " + std::to_string(p.levelsWon) +
                    ", lost " + std::to_string(p.levelsLost) + ", level " +
                    std::to_string(p.levelReached + 1);
    if (l.plain) {
        s += " (unperturbed " + std::to_string(l.plain->levelReached + 1);
        // Levels are shown counting from 1, but the share uses the raw values: 12 reached against
        // 16 is shown as level 13, unperturbed 17, 75 %. The test avoids dividing by zero.
        if (l.plain->levelReached > 0)
            s += ": " +
                 std::to_string(static_cast<int>(
                     std::lround(100.0 * p.levelReached / l.plain->levelReached))) +
                 " %";
        s += ")";
    }
    int actions = 0;
    for (const auto& [k, n] : p.actions) actions += n;
    s += ", " + std::to_string(actions) + " actions, " + std::to_string(p.restarts) + " restarts";
    // The speed is game time over processor time: 1800 s played in 20 s of CPU is 90x.
    if (l.cpuSeconds > 0)
        s += " [" + Fixed(l.cpuSeconds) + " s CPU, " +
             std::to_string(static_cast<int>(p.seconds / l.cpuSeconds)) + "x]";
    // Adds a line for a broken run and nothing for an intact one. The session is numbered from 0,
    // so a run of 3 sessions names session 2.
    auto broke = [&](const RunOutcome& r, const char* which) {
        if (!r.broke) return;
        s += std::string("\n  ") + which + (IsStall(r) ? "STALL " : "BROKE ") + r.broke->check +
             " at " + Clock(r.broke->time) + " of session " +
             std::to_string(std::max(0, r.sessions - 1)) + ": " + r.broke->detail;
    };
    broke(p, "");
    if (l.plain) broke(*l.plain, "unperturbed: ");
    if (!l.failureScript.empty())
        s += "\n  replay: " + l.failureScript + " (" + std::to_string(l.eventsAfter) + " of " +
             std::to_string(l.eventsBefore) + " inputs" +
             (l.replayed ? "" : "; the shortened replay does not break the same way") +
             "), screen: " + l.failureShot;
    if (!p.error.empty()) s += "\n  ERROR " + p.error;
    return s;
}

// A broken run's failing session, shortened, as failure.script and failure.png.
void Shrink(Line& l, const RunOutcome& run, const std::string& dir, const SoakOptions& o,
            double replayTimeout) {
    const std::string text = ReadText(run.brokenScript);
    auto framed = FramedScript::Read(text);
    // A script that does not read as a recording cannot be split into frames. `l` then stays as it
    // was, and its empty `failureScript` tells the callers so.
    if (!framed || !run.broke) return;
    const std::string work = dir + "/shorten";
    // Candidates are replayed from their written text, the same form in which the final script is
    // saved, so what passes here is what the file will hold.
    auto fails = [&](const FramedScript& s) {
        return ReplayIsolated(s.Write("A shortened soak failure"), work, o.assetsDir, "",
                              replayTimeout, o.ignore);
    };
    ShortenOptions so;
    so.maxReplays = o.shortenReplays;
    so.maxSeconds = o.shortenSeconds;
    Break broke = *run.broke;
    // Shortening cuts the script after the step of the break. For a crash or an unset step the
    // last frame is used, so that no recorded input is cut away before the search.
    if (broke.step < 0 || broke.check == "crash") broke.step = framed->length - 1;
    Shortened sh = ShortenScript(*framed, broke, fails, so);
    std::string head = "A soak failure: " + sh.broke.check + ": " + sh.broke.detail;
    // The heading becomes a comment line in the script; a newline in the detail would push the
    // rest of it out of the comment, to be read as commands.
    std::replace(head.begin(), head.end(), '\n', ' ');
    l.failureScript = dir + "/failure.script";
    l.failureShot = dir + "/failure.png";
    WriteText(l.failureScript, sh.script.Write(head));
    // The saved file is read back and played once more, this time with a screenshot. This confirms
    // the file itself rather than the last candidate tried.
    auto again = ReplayIsolated(ReadText(l.failureScript), work, o.assetsDir, l.failureShot,
                                replayTimeout, o.ignore);
    l.replayed = again && again->check == broke.check && again->key == broke.key;
    l.eventsBefore = sh.eventsBefore;
    l.eventsAfter = sh.eventsAfter;
    // The script and the picture lie beside this folder, not in it, so they stay.
    fs::remove_all(work);
}

Line PlaySeed(uint64_t seed, const SoakOptions& o) {
    Line l;
    const std::string dir = o.out + "/seed-" + std::to_string(seed);
    // Scripts from an earlier soak of this seed must not remain, since LastScript picks the
    // highest session number it finds in the folder.
    fs::remove_all(dir);
    // A release build plays a hundred times faster than real time or more, and its bot, planning
    // hard after every stray move, still five times; one that needs more than a third of the
    // game time in processor time has hung.
    const double timeout = (120 + o.runMinutes * 60 / 3) * o.timeoutFactor;
    RunSetup setup;
    setup.seed = seed;
    setup.minutes = o.runMinutes;
    setup.adversaryMeanSeconds = o.adversaryMeanSeconds;
    setup.dir = dir;
    setup.assetsDir = o.assetsDir;
    setup.ignore = o.ignore;
    setup.logs = o.keep;
    Isolated p = PlayRunIsolated(setup, timeout);
    l.perturbed = p.run;
    l.cpuSeconds = p.cpuSeconds;
    // The same seed and limits without the adversary give the level that the bot's progress is
    // measured against. Its folder lies inside the seed's, so both are kept or removed together.
    if (o.compare) {
        RunSetup plain = setup;
        plain.perturb = false;
        plain.dir = dir + "/unperturbed";
        l.plain = PlayRunIsolated(plain, timeout).run;
    }
    // A replay covers one session, but gets the limit of a whole run. For 30 minutes and a factor
    // of 1 that is 120 + 600 = 720 s.
    const double replayTimeout = timeout;
    // One failure is shortened for a seed, the perturbed run's first, because a Line has room for
    // a single script and picture.
    if (l.perturbed.broke)
        Shrink(l, l.perturbed, dir, o, replayTimeout);
    else if (l.plain && l.plain->broke)
        Shrink(l, *l.plain, dir + "/unperturbed", o, replayTimeout);
    const bool failed =
        l.perturbed.broke || (l.plain && l.plain->broke) || !l.perturbed.error.empty();
    // A failed seed's folder has to stay, as the printed line and the report point to the files in
    // it.
    if (!failed && !o.keep) fs::remove_all(dir);
    return l;
}

void Worker(int job, const std::vector<uint64_t>& seeds, const SoakOptions& o,
            std::chrono::steady_clock::time_point deadline, bool longMode) {
    std::ofstream results(o.out + "/results-" + std::to_string(job) + ".jsonl", std::ios::trunc);
    auto play = [&](uint64_t seed) {
        Line l = PlaySeed(seed, o);
        // Flushed line by line, so that seeds already finished are still in the file if the worker
        // dies later.
        results << l.ToJson().dump() << "\n" << std::flush;
        Say(Describe(l));
    };
    if (!longMode) {
        // Workers step through the list in turns: with 3 jobs, job 1 plays the seeds at positions
        // 1, 4, 7 and so on, and no two share one.
        for (size_t i = static_cast<size_t>(job); i < seeds.size();
             i += static_cast<size_t>(o.jobs))
            play(seeds[i]);
        return;
    }
    // Seeds are shared out without a list: from 100 with 4 jobs, job 1 plays 101, 105, 109. The
    // deadline is tested between seeds, so a run begun just before it is still played to its end.
    for (uint64_t k = 0; std::chrono::steady_clock::now() < deadline; ++k)
        play(o.firstSeed + static_cast<uint64_t>(job) + k * static_cast<uint64_t>(o.jobs));
}

// Sums over the seeds. Levels won and lost, game time, processor time and actions come from the
// perturbed runs alone, while stalls, breaks, crashes and `byCheck` count the failures of both
// kinds of run.
struct Totals {
    int runs = 0, won = 0, lost = 0, stalls = 0, breaks = 0, crashes = 0, errors = 0;
    long reached = 0, plainReached = 0;
    int plainRuns = 0, plainBreaks = 0;
    double seconds = 0, cpu = 0;
    std::map<std::string, int> actions, byCheck;
};

Totals Sum(const std::vector<Line>& lines) {
    Totals t;
    for (const Line& l : lines) {
        const RunOutcome& p = l.perturbed;
        ++t.runs;
        t.won += p.levelsWon;
        t.lost += p.levelsLost;
        t.seconds += p.seconds;
        t.cpu += l.cpuSeconds;
        t.reached += p.levelReached;
        if (!p.error.empty()) ++t.errors;
        for (const auto& [k, n] : p.actions) t.actions[k] += n;
        // A failure adds to exactly one of stalls, crashes and breaks, so the three can be added
        // up without counting it twice.
        auto count = [&](const RunOutcome& r) {
            if (!r.broke) return;
            ++t.byCheck[r.broke->check];
            if (IsStall(r.broke->check))
                ++t.stalls;
            else if (r.broke->check == "crash")
                ++t.crashes;
            else
                ++t.breaks;
        };
        count(p);
        if (l.plain) {
            ++t.plainRuns;
            t.plainReached += l.plain->levelReached;
            if (l.plain->broke) ++t.plainBreaks;
            count(*l.plain);
        }
    }
    return t;
}

std::string Summary(const Totals& t, double wall, int jobs) {
    std::string s = "soak: " + std::to_string(t.runs) + " runs, " + Fixed(t.seconds / 3600, 2) +
                    " h of play, won " + std::to_string(t.won) + ", lost " +
                    std::to_string(t.lost) + "; stalls " + std::to_string(t.stalls) +
                    ", invariant breaks " + std::to_string(t.breaks) + ", crashes " +
                    std::to_string(t.crashes);
    if (t.plainRuns > 0) {
        s += "; levels reached " + std::to_string(t.reached) + " against " +
             std::to_string(t.plainReached) + " unperturbed";
        if (t.plainReached > 0)
            s += " (" +
                 Fixed(100.0 * static_cast<double>(t.reached) /
                       static_cast<double>(t.plainReached)) +
                 " %)";
    }
    s += "; " + Fixed(wall) + " s wall on " + std::to_string(jobs) + " jobs";
    // Both sums leave the unperturbed runs out, which keeps the ratio fair and explains the note
    // in the text.
    if (t.cpu > 0)
        s += ", " + std::to_string(static_cast<int>(t.seconds / t.cpu)) +
             "x real time per core (perturbed runs)";
    return s;
}

void WriteReport(const std::string& file, const std::vector<Line>& lines, const Totals& t,
                 const std::string& summary) {
    std::ostringstream r;
    r << "# Soak report\n\n" << summary << "\n\n";
    r << "| seed | game min | sessions | won | lost | level | unperturbed | share | actions | "
         "result |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const Line& l : lines) {
        const RunOutcome& p = l.perturbed;
        int actions = 0;
        for (const auto& [k, n] : p.actions) actions += n;
        // The dash stays when there was no unperturbed run or it reached level 0, as there is
        // nothing to take a share of.
        std::string share = "-";
        if (l.plain && l.plain->levelReached > 0)
            share = std::to_string(static_cast<int>(
                        std::lround(100.0 * p.levelReached / l.plain->levelReached))) +
                    " %";
        std::string result = "ok";
        if (p.broke) result = p.broke->check + ": " + p.broke->detail;
        if (l.plain && l.plain->broke)
            result += "; unperturbed " + l.plain->broke->check + ": " + l.plain->broke->detail;
        // A bar in a check's detail would end the table cell early and shift the row.
        std::replace(result.begin(), result.end(), '|', '/');
        r << "| " << p.seed << " | " << Fixed(p.seconds / 60) << " | " << p.sessions << " | "
          << p.levelsWon << " | " << p.levelsLost << " | " << p.levelReached + 1 << " | "
          << (l.plain ? std::to_string(l.plain->levelReached + 1) : "-") << " | " << share << " | "
          << actions << " | " << result
          << (l.failureScript.empty() ? "" : " (replay " + l.failureScript + ")") << " |\n";
    }
    // The counts sit in a sorted map, so the lists come out in the same order from one report to
    // the next.
    r << "\n## Adversary actions\n\n";
    for (const auto& [k, n] : t.actions) r << "- " << k << ": " << n << "\n";
    if (!t.byCheck.empty()) {
        r << "\n## Failures by check\n\n";
        for (const auto& [k, n] : t.byCheck) r << "- " << k << ": " << n << "\n";
    }
    WriteText(file, r.str());
}

}  // namespace

// The output folder exists or is made; false, with a line saying why, when it cannot be.
bool MakeOut(const std::string& out) {
    std::error_code ec;
    fs::create_directories(out, ec);
    // create_directories also returns false for a folder that already exists, so the test is
    // whether a folder is there now.
    if (!fs::is_directory(out, ec)) {
        Say("soak: cannot use the output folder '" + out + "'" +
            (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    return true;
}

int RunSoak(const SoakOptions& o) {
    if (!MakeOut(o.out)) return 1;
    // A positive `minutes` plays new seeds from `firstSeed` until the deadline; otherwise the
    // given list is played once and the deadline is not used.
    const bool longMode = o.minutes > 0;
    const auto began = std::chrono::steady_clock::now();
    const auto deadline =
        began + std::chrono::milliseconds(static_cast<int64_t>(o.minutes * 60000));
    const int jobs = std::max(1, o.jobs);
    std::vector<pid_t> workers;
    std::fflush(nullptr);
    for (int j = 0; j < jobs; ++j) {
        // A single job runs in this process, without a fork for the worker; the game itself still
        // gets one in InChild.
        if (jobs == 1) {
            Worker(0, o.seeds, o, deadline, longMode);
            break;
        }
        pid_t pid = fork();
        if (pid == 0) {
            Worker(j, o.seeds, o, deadline, longMode);
            std::fflush(nullptr);
            _exit(0);
        }
        if (pid > 0) workers.push_back(pid);
    }
    // The results files are complete only once the workers have ended, so nothing is read before
    // this.
    for (pid_t w : workers) waitpid(w, nullptr, 0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::vector<Line> lines;
    for (int j = 0; j < jobs; ++j) {
        std::ifstream in(o.out + "/results-" + std::to_string(j) + ".jsonl");
        for (std::string s; std::getline(in, s);) {
            auto js = nlohmann::json::parse(s, nullptr, false);
            // A line that does not parse, such as one cut short when its worker died, is passed
            // over and the others still count.
            if (js.is_object()) lines.push_back(Line::FromJson(js));
        }
    }
    // Workers finish in no fixed order; sorting by seed makes reports of the same seeds easy to
    // compare.
    std::sort(lines.begin(), lines.end(),
              [](const Line& a, const Line& b) { return a.perturbed.seed < b.perturbed.seed; });
    Totals t = Sum(lines);
    const std::string summary = Summary(t, wall, jobs);
    Say(summary);
    if (!o.reportFile.empty()) WriteReport(o.reportFile, lines, t, summary);
    // A soak that played nothing counts as failed, so that an empty seed list cannot pass for a
    // good result.
    bool ok = t.stalls == 0 && t.breaks == 0 && t.crashes == 0 && t.errors == 0 && t.runs > 0;
    // The required share applies to the sums over all seeds, not to single ones: with 0.5 and 40
    // levels unperturbed, 20 pass and 19 fail. With nothing to compare against, the test is left
    // out.
    if (o.minProgress > 0 && t.plainRuns > 0 && t.plainReached > 0 &&
        static_cast<double>(t.reached) < o.minProgress * static_cast<double>(t.plainReached)) {
        Say("soak: the perturbed bot reached less than " + Fixed(o.minProgress * 100, 0) +
            " % of the levels the unperturbed bot reached");
        ok = false;
    }
    return ok ? 0 : 1;
}

// Replays the named scripts one after another and returns 0 if none failed. A file that cannot be
// read counts as a failure, and the rest are still played.
int ReplayScripts(const SoakOptions& o) {
    int failed = 0;
    if (!MakeOut(o.out)) return 1;
    for (const std::string& file : o.replays) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            Say(file + ": cannot read");
            ++failed;
            continue;
        }
        const std::string shot = o.out + "/" + fs::path(file).stem().string() + ".png";
        auto b = ReplayIsolated(ReadText(file), o.out + "/replay", o.assetsDir, shot,
                                600 * o.timeoutFactor, o.ignore);
        fs::remove_all(o.out + "/replay");
        if (!b) {
            Say(file + ": no invariant broken");
            continue;
        }
        ++failed;
        Say(file + ": BROKE " + b->check + " at step " + std::to_string(b->step) + " (" +
            Clock(b->time) + "): " + b->detail + "; screen: " + shot);
        if (!o.shorten) continue;
        // Shrink reads just the break and the script's path from a run, so an outcome with these
        // two set is enough.
        RunOutcome run;
        run.broke = b;
        run.brokenScript = file;
        Line l;
        const std::string dir = o.out + "/" + fs::path(file).stem().string();
        fs::create_directories(dir);
        Shrink(l, run, dir, o, 600 * o.timeoutFactor);
        // Shrink leaves this empty for a script that plays but is not in the recorded form, such
        // as one with taps; the failure has been counted and printed already.
        if (!l.failureScript.empty())
            Say("  shortened: " + l.failureScript + " (" + std::to_string(l.eventsAfter) + " of " +
                std::to_string(l.eventsBefore) + " inputs" +
                (l.replayed ? "" : "; it does not break the same way") +
                "), screen: " + l.failureShot);
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace jam::soak
