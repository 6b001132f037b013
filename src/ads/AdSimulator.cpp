/*
 * Replays a list of ad events against the ad policy on a simulated clock and prints every
 * decision, followed by totals. RunAdSimulation parses the whole list, builds an Engine over two
 * temporary folders, applies the settings document to the AdvertisementHandler singleton and
 * installs a simulated network server in AdInitializer. For each event it then moves the clock,
 * calls the matching AdInitializer entry point and reads the outcome back through LastDecision.
 * Setup order matters: the document has to be applied before the delay is read, and the server
 * installed before the first event.
 */
#include "ads/AdSimulator.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/AdText.h"
#include "ads/AdvertisementHandler.h"
#include "ads/QELTSettings.h"
#include "ads/SimulatedAdNetworkServer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace jam::ads {

namespace {

namespace fs = std::filesystem;
using E = AdvertisementEventType;
using Result = AdDecision::Result;

// The simulation must never read or write the player's files.
class ScratchDir {
public:
    // mkdtemp fills in the XXXXXX in place, so the template needs a writable buffer. If it fails,
    // path_ stays empty, and the user of this class has to check for that.
    ScratchDir() {
        std::string tmpl = (fs::temp_directory_path() / "adsim-XXXXXX").string();
        if (char* p = mkdtemp(tmpl.data())) path_ = p;
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do. The empty test skips removal when no folder was created.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct EntryPoint {
    E event;
    void (*call)();
};
// The main loop searches this table by event. An event that ReadEvents accepts needs a row here,
// because without one nothing is called and LastDecision is not refreshed for it.
constexpr EntryPoint kEntryPoints[] = {
    {E::GameStart, &AdInitializer::ShowGameStartedAdd},
    {E::PlayButtonPress, &AdInitializer::ShowStartButtonPressAdd},
    {E::SelectionScene, &AdInitializer::ShowSelectionScreenEntredAd},
    {E::GameplayStart, &AdInitializer::ShowGamePlayStartAdd},
    {E::GamePause, &AdInitializer::ShowGamePausedAdd},
    {E::GameComplete, &AdInitializer::ShowGameCompleteScreenAdd},
    {E::GameFail, &AdInitializer::ShowGameFaillScreenAdd},
    {E::GameplayHome, &AdInitializer::ShowBackToMainMenuScreenAdd},
    {E::MainMenuExitDialogue, &AdInitializer::ShowMainMenuExitDialogueAdd},
    {E::GameplayExitDialogue, &AdInitializer::ShowGameplayExitDialogueAdd},
};

struct SimEvent {
    // The 1-based line in the event text, kept so that a later message about time order can still
    // name it.
    int line = 0;
    // Empty means the event follows the previous one by the default gap.
    std::optional<double> time;
    bool banner = false;
    // Meaningful only when banner is false; banners leave it at Default.
    E event = E::Default;
};

// Tallies for one event type, or for all banners together. An opportunity lands in at most one of
// skipped, notInDocument, noNetwork and held, while served and unserved count only decisions that
// asked some network.
struct EventStats {
    int opportunities = 0, skipped = 0, notInDocument = 0, noNetwork = 0, held = 0, served = 0,
        unserved = 0;
    std::map<AdvertisementType, int> chosen;
};

std::optional<double> ParseSeconds(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // The fixed format leaves the "e3" of "1e3" unread, so the end test refuses it. Writing !(v >=
    // 0) also refuses NaN, which from_chars can read and which would pass a plain v < 0 test; the
    // upper bound stops infinity.
    if (ec != std::errc() || end != s.data() + s.size() || !(v >= 0) || v > 1e9)
        return std::nullopt;
    return v;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A bad line is reported and dropped while the rest still run. The false result is what later
// turns the exit status into 1.
bool ReadEvents(const std::string& textValue, std::vector<SimEvent>& events, std::ostream& err) {
    bool ok = true;
    std::istringstream in(textValue);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        std::string_view line = raw;
        // The comment is cut off before splitting, so "5 Banner # first" gives two words. The
        // views point into raw and are valid only until the next getline.
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        std::vector<std::string_view> words;
        // Trimming before each search means a separator is never found at position 0, so no word
        // is empty and every pass shortens the line.
        for (line = text::Trim(line); !line.empty(); line = text::Trim(line)) {
            size_t end = line.find_first_of(" \t\r");
            words.push_back(line.substr(0, end));
            line = end == std::string_view::npos ? std::string_view() : line.substr(end);
        }
        if (words.empty()) continue;
        SimEvent ev;
        ev.line = lineNo;
        // The name is the last word in both accepted forms, with or without a time before it.
        std::string_view name = words.back();
        if (words.size() == 2) {
            ev.time = ParseSeconds(words[0]);
            if (!ev.time) {
                err << "line " << lineNo << ": '" << words[0]
                    << "' is not a time in seconds; line skipped\n";
                ok = false;
                continue;
            }
        } else if (words.size() > 2) {
            err << "line " << lineNo << ": expected \"[SECONDS] EVENT\"; line skipped\n";
            ok = false;
            continue;
        }
        if (text::EqualsFolded(name, "Banner")) {
            ev.banner = true;
        } else {
            ev.event = AdvertisementEventTypeFromName(name);
            // Default is treated as no match, so Default itself cannot be simulated.
            if (ev.event == E::Default) {
                err << "line " << lineNo << ": '" << name << "' is not an ad event; line skipped\n";
                ok = false;
                continue;
            }
        }
        events.push_back(ev);
    }
    return ok;
}

// Lists the attempts in the order they were made, as in "A failed, B served", then says why the
// chain ended without an ad. No attempts give an empty text.
std::string Chain(const AdDecision& d) {
    std::string s;
    for (auto& a : d.attempts) {
        if (!s.empty()) s += ", ";
        s += AdvertisementTypeName(a.network);
        s += a.result == Result::Served   ? " served"
             : a.result == Result::Failed ? " failed"
                                          : " pending";
    }
    bool served = !d.attempts.empty() && d.attempts.back().result == Result::Served;
    if (d.gaveUp)
        s += "; gave up after " + std::to_string(d.attempts.size()) + " attempts";
    else if (!served && !d.attempts.empty())
        s += "; no network left to try";
    return s;
}

}  // namespace

int RunAdSimulation(const AdSimOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<SimEvent> events;
    bool linesOk = ReadEvents(options.eventsText, events, err);

    // Declared before the engine and so destroyed after it: the folders are removed only once the
    // engine is gone.
    ScratchDir data, assets;
    if (data.path().empty() || assets.path().empty()) {
        err << "adsim: cannot create a temporary folder\n";
        return 1;
    }
    LogCapture log;
    EngineConfig config;
    config.seed = options.seed;
    config.dataDir = data.path();
    config.assetsDir = assets.path();
    Engine engine(config);

    AdvertisementHandler& handler = AdvertisementHandler::GetInstance();
    std::string reason;
    std::string documentText =
        options.documentText.value_or(AdvertisementHandler::GetFileXMLData());
    if (!handler.ApplyXMLText(documentText, options.documentLabel, &reason)) {
        err << "adsim: document " << options.documentLabel << " refused: " << reason << "\n";
        return 1;
    }
    auto& shared = AdInitializer::Shared();
    // An explicit option wins. Otherwise the setting is read here, after ApplyXMLText, so that a
    // delay given by the document is the one used.
    shared.AD_SHOW_DELAY = options.delay.value_or(QELTSettings::Get().AD_SHOW_DELAY);
    // The XOR gives the server a different seed from the engine's, while the one seed option still
    // determines both.
    auto server = std::make_unique<SimulatedAdNetworkServer>(options.seed ^ 0x9e3779b97f4a7c15ULL,
                                                             options.defaultFailureRate);
    for (auto& [network, rate] : options.failureRates) server->SetFailureRate(network, rate);
    // Taken before the move, which leaves server null. The summary reads its counts through this
    // reference, so AdInitializer must keep this server installed until then.
    SimulatedAdNetworkServer& sim = *server;
    AdInitializer::SetAdNetworkServer(std::move(server));
    // Drops the lines logged during setup, so the first event's verbose echo shows only its own.
    log.Clear();

    out << "adsim: document " << options.documentLabel << " (" << handler.AdEvents.size()
        << " events), delay " << text::FormatFloat(shared.AD_SHOW_DELAY) << " s, seed "
        << options.seed << "\n";
    out << "failure stack:";
    for (auto t : handler.FailureStack) out << " " << AdvertisementTypeName(t);
    out << "\n";
    if (options.defaultFailureRate > 0 || !options.failureRates.empty()) {
        out << "failure rates: all " << Fixed(options.defaultFailureRate, 2);
        for (auto& [network, rate] : options.failureRates)
            out << ", " << AdvertisementTypeName(network) << " " << Fixed(rate, 2);
        out << "\n";
    }

    // Untimed events are spaced one second beyond the delay: a delay of 60 puts them 61 s apart. A
    // negative delay counts as 0, so the gap is at least 1 s.
    const double gap = std::max(0.f, shared.AD_SHOW_DELAY) + 1.0;
    // Remembers first appearance, because the stats map iterates in enum order.
    std::vector<E> order;
    std::map<E, EventStats> stats;
    EventStats banners;
    std::map<AdvertisementType, int> chosenByNetwork, servedByNetwork;
    int servedTotal = 0, index = 0;

    for (const SimEvent& ev : events) {
        double now = engine.unscaledTime();
        double at = ev.time.value_or(now + gap);
        // The clock cannot run backwards: an event marked 10 that follows one at 20 is reported
        // and run at 20.
        if (at < now) {
            err << "line " << ev.line << ": time " << Fixed(at, 3)
                << " is before the previous event; taken as " << Fixed(now, 3) << "\n";
            at = now;
        }
        // The step is measured from the engine's own clock each time, so float rounding does not
        // build up across timed lines. Events at the same time run without a step between them.
        if (at > now) engine.Step(static_cast<float>(at - now));

        const char* name = "Banner";
        if (ev.banner) {
            AdInitializer::ShowBannerView();
        } else {
            name = AdvertisementEventTypeName(ev.event);
            for (auto& e : kEntryPoints)
                if (e.event == ev.event) e.call();
        }
        // The entry points return nothing, so their outcome is picked up here.
        const AdDecision& d = AdInitializer::LastDecision();
        EventStats& st = ev.banner ? banners : stats[ev.event];
        // Must come before the increment, since a count of zero is what marks the first
        // appearance.
        if (!ev.banner && st.opportunities == 0) order.push_back(ev.event);
        ++st.opportunities;

        std::string what;
        bool served = !d.attempts.empty() && d.attempts.back().result == Result::Served;
        if (ev.banner) {
            // A banner line shows only its attempts, with no roll or skip count.
            what = Chain(d);
        } else if (!d.eventFound) {
            what = "not in the document";
            ++st.notInDocument;
        } else if (d.choice.skipped) {
            // Tested before the NONE case because Choose reports a skip as type NONE with skipped
            // set. In the other order skips would be counted as having no network.
            what = "skipped by the skip count";
            ++st.skipped;
        } else if (d.choice.type == AdvertisementType::NONE) {
            what = "no network chosen";
            ++st.noNetwork;
        } else {
            AdvertisementType chosen = d.choice.type;
            // Counted before the delay is looked at, so a held event still adds to chosen although
            // it is not counted as served or unserved.
            ++st.chosen[chosen];
            ++chosenByNetwork[chosen];
            what = std::string(AdvertisementTypeName(chosen)) + " (roll " +
                   std::to_string(d.choice.roll);
            if (d.choice.rerolls > 0)
                what += ", after " + std::to_string(d.choice.rerolls) + " icon re-rolls";
            what += ")";
            if (d.held) {
                what += " held by the delay, " + Fixed(d.waitSeconds, 3) + " s left";
                ++st.held;
            } else {
                what += ": " + Chain(d);
            }
        }
        // Events that ended with no attempt at all count as neither served nor unserved.
        if (!d.held && !d.choice.skipped) {
            if (served) {
                ++st.served;
                if (!ev.banner) {
                    ++servedTotal;
                    // Credits the network that finally served, which after a failure need not be
                    // the one chosen. Banners are left out so that the shares cover events only.
                    ++servedByNetwork[d.attempts.back().network];
                }
            } else if (!d.attempts.empty()) {
                ++st.unserved;
            }
        }
        if (d.iconAd) what += "; icon ad shown";
        out << "#" << ++index << " t=" << Fixed(engine.unscaledTime(), 3) << " " << name << ": "
            << what << "\n";
        if (options.verbose)
            for (auto& e : log.entries()) out << "    | " << e.text << "\n";
        // Cleared even when not verbose, so each echo holds one event's lines.
        log.Clear();
    }

    out << "summary per event:\n";
    auto eventLine = [&](const char* name, const EventStats& s) {
        out << "  " << name << ": " << s.opportunities << " opportunities, " << s.skipped
            << " skipped, " << s.held << " held, " << s.notInDocument << " not in the document, "
            << s.noNetwork << " without a network, " << s.served << " served, " << s.unserved
            << " not served";
        if (!s.chosen.empty()) {
            out << "; chosen";
            for (auto& [network, n] : s.chosen)
                out << " " << AdvertisementTypeName(network) << " " << n;
        }
        out << "\n";
    };
    for (E e : order) eventLine(AdvertisementEventTypeName(e), stats[e]);
    if (banners.opportunities > 0) eventLine("Banner", banners);

    out << "summary per network (interstitials and banners):\n";
    // Every network the policy chose or asked, in the order of the network table.
    for (int i = 1; i <= static_cast<int>(AdvertisementType::FacebookAd); ++i) {
        // The loop bound takes FacebookAd as the highest value; a network numbered after it would
        // be missing from this summary.
        auto network = static_cast<AdvertisementType>(i);
        auto it = sim.counts().find(network);
        SimulatedAdNetworkServer::Counts c;
        if (it != sim.counts().end()) c = it->second;
        // Indexing inserts a zero for a network that was never chosen, which does no harm because
        // this map is not iterated.
        if (c.asked == 0 && chosenByNetwork[network] == 0) continue;
        out << "  " << AdvertisementTypeName(network) << ": chosen " << chosenByNetwork[network]
            << ", asked " << c.asked << ", served " << c.served << ", failed "
            << (c.asked - c.served) << "\n";
    }

    out << "share of served events (" << servedTotal << "):\n";
    // With nothing served the map below is empty, so the division by servedTotal is never reached.
    // Three of four served events print as 75.00%.
    if (servedTotal == 0) out << "  no event was served\n";
    for (auto& [network, n] : servedByNetwork)
        out << "  " << AdvertisementTypeName(network) << " " << Fixed(100.0 * n / servedTotal, 2)
            << "% (" << n << " of " << servedTotal << ")\n";
    return linesOk ? 0 : 1;
}

}  // namespace jam::ads
