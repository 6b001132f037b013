// layoutcheck: opens every screen, dialogue and view of the game headless on phones and tablets
// of several shapes and checks that it fits: texts inside their boxes and the screen, readable
// against what is behind them in every colour theme, and every control inside the safe area,
// clear of the banners, uncovered and big enough to tap. Writes a text report and, per screen
// size, a contact sheet of all views with each failure outlined.
//
//   layoutcheck [--size WxH ...] [--boards] [--stop NAME ...] [--themes] [--report FILE]
//               [--sheets DIR] [--shots DIR]
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/LayoutCheck.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/core/AppIdentity.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/device/Paths.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/TestNetwork.h"
#include "shell/ColorThemes.h"
#include "shell/Game.h"
#include "shell/ScreenTour.h"
#include "ui/ColorTheme.h"

namespace {

// Name() does more than print: its text goes into the report and the PNG file names, and
// KnownFault::sizes is compared with it, so its form has to stay WxH, as in "1080x1920".
struct Size {
    int w = 0, h = 0;
    std::string Name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

// Splits at the first 'x' and accepts each side from 1 to 8192. The two numbers are stored before
// the range is tested, so out is only meaningful when the result is true.
bool ParseSize(const std::string& s, Size& out) {
    const size_t x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi throws on text without a number and on one too large for an int. "x1920" ends that
        // way, because the part before the 'x' is empty.
        out.w = std::stoi(s.substr(0, x));
        out.h = std::stoi(s.substr(x + 1));
    } catch (...) {
        return false;
    }
    return out.w > 0 && out.h > 0 && out.w <= 8192 && out.h <= 8192;
}

jam::Rect ToRect(const jam::sdk::TestNetwork::Box& b) {
    return {b.x, b.y, b.w, b.h};
}

// Faults the check finds that wait for a change elsewhere, posted to its owner: reported as
// known and not counted. One that a run which looked for it no longer finds fails that run, so
// it comes off this list once mended.
struct KnownFault {
    // Compared with ends_with, so one entry can cover several views that share an ending.
    const char* viewEnd;  // the views whose names end so
    jam::LayoutFinding::Kind kind;
    // A substring of the finding's text is enough for a match, so a short name here may also catch
    // other objects of the same kind.
    const char* object;  // in the finding's object path
    // Exact Size::Name() texts, such as "1080x2400". An entry with an empty list matches at no
    // size.
    std::vector<std::string> sizes;
    const char* why;
    // lookedFor counts the view and size pairs of this run that the entry applies to, seen the
    // findings it absorbed. The end of main fails the run when the first is above zero and the
    // second is still zero.
    int lookedFor = 0, seen = 0;
};

// With an empty list each finding counts as a failure, and the closing test for mended faults has
// nothing to go through.
std::vector<KnownFault> KnownFaults() {
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    jam::AppIdentity::Set(jam::shell::Identity());
    CLI::App cli{"Checks the layout of every screen of the game on several phones and tablets"};
    std::vector<std::string> sizeArgs, only;
    std::string report, sheets, assets, shots;
    bool allThemes = false, boards = false;
    cli.add_option("--size", sizeArgs,
                   "Screen WxH (default 1080x1920 1080x2400 1170x2532 1536x2048); a phone of "
                   "2:1 and taller gets a notch and a gesture bar");
    cli.add_option("--stop", only, "Only these views (names as the report gives them)");
    cli.add_flag("--boards", boards,
                 "Check every shipped level file's board as it opens, in place of the screens");
    cli.add_flag("--themes", allThemes,
                 "Check the contrast in every colour theme, not only the first");
    cli.add_option("--report", report, "Write the text report to FILE");
    cli.add_option("--sheets", sheets, "Write a contact sheet per size into DIR");
    cli.add_option("--shots", shots, "Write each view's full screenshot into DIR (VIEW-WxH.png)");
    cli.add_option("--assets", assets, "The game's files (default: found from the executable)");
    CLI11_PARSE(cli, argc, argv);
    if (assets.empty()) assets = jam::Paths::FindAssets();
    jam::Log::SetConsoleEnabled(false);  // the game's own log lines are not this tool's output

    std::vector<Size> sizes;
    // Filled in after parsing, so a single --size replaces the four defaults and does not add to
    // them.
    if (sizeArgs.empty()) sizeArgs = {"1080x1920", "1080x2400", "1170x2532", "1536x2048"};
    for (const auto& s : sizeArgs) {
        Size z;
        if (!ParseSize(s, z)) {
            std::cerr << "not a size: " << s << " (write WxH)\n";
            // Status 2 marks arguments that cannot be used, apart from the 1 that main returns
            // when the check itself counted failures.
            return 2;
        }
        sizes.push_back(z);
    }
    std::vector<jam::shell::TourStop> tour =
        boards ? jam::shell::BoardTour(assets) : jam::shell::ScreenTour();
    // Names are tested against the tour just chosen, so with --boards they must be names of board
    // views. A misspelt one stops the run here; otherwise it would quietly check fewer views.
    for (const auto& name : only)
        if (std::none_of(tour.begin(), tour.end(), [&](const auto& s) { return s.name == name; })) {
            std::cerr << "no view named " << name << " (the report lists them)\n";
            return 2;
        }
    if (!only.empty()) {
        // The set is only used for lookup: the views keep the order of the tour, and a name given
        // twice is still checked once.
        std::set<std::string> keep(only.begin(), only.end());
        std::erase_if(tour, [&](const auto& s) { return !keep.count(s.name); });
    }
    std::vector<KnownFault> known = KnownFaults();
    const auto& themes = jam::shell::ColorThemes::All();
    // A count of 1 leaves only theme index 0, which the loop below looks at without switching
    // anything.
    const size_t themeCount = allThemes ? themes.size() : 1;

    namespace fs = std::filesystem;
    // The process id in the name keeps two runs at the same time from emptying each other's data
    // folder.
    const fs::path tmp =
        fs::temp_directory_path() / ("jamboree-layoutcheck-" + std::to_string(::getpid()));
    // The report is collected in memory because the same text goes to stdout at the end and to the
    // --report file.
    std::ostringstream out;
    int failures = 0;
    double lookSeconds = 0;  // of the time, looking at frames (drawing and checking)
    const auto started = std::chrono::steady_clock::now();
    for (const Size& size : sizes) {
        std::vector<jam::SheetEntry> sheet;
        int sizeFailures = 0;
        out << "== " << size.Name();
        const jam::ScreenInsets insets = jam::TypicalInsets(size.w, size.h);
        out << " (insets " << insets.top << " top, " << insets.bottom << " bottom; "
            << jam::TypicalDiagonalInches(size.w, size.h) << " in)\n";
        for (const auto& stop : tour) {
            std::error_code ec;
            // Each view starts with an empty data folder, so what the view before it saved cannot
            // change what this one shows. The error_code forms do not throw when a file operation
            // fails.
            fs::remove_all(tmp, ec);
            fs::create_directories(tmp, ec);
            std::vector<std::string> lines, notes;
            std::set<const KnownFault*> knownHere;
            // Counted only for the views and sizes of this run. With --stop or --size an entry for
            // another view stays at zero and so is not reported as mended.
            for (auto& k : known)
                if (stop.name.ends_with(k.viewEnd) &&
                    std::find(k.sizes.begin(), k.sizes.end(), size.Name()) != k.sizes.end())
                    ++k.lookedFor;
            // Lives outside the engine's block below, because the thumbnail and the failure boxes
            // are needed after that engine is gone.
            jam::SheetEntry entry;
            entry.name = stop.name;
            {
                // One engine, backend and game for each view and size: a dialogue or timer left
                // over from one view cannot reach the next.
                jam::EngineConfig config;
                config.assetsDir = assets;
                config.dataDir = tmp.string();
                config.headless = true;
                config.offline = true;  // no download lands on some frame or other
                jam::Engine engine(config);
                engine.Service<jam::PrefStore>();
                jam::HeadlessBackend backend(jam::SdlPresenter::DefaultFonts(assets), size.w,
                                             size.h);
                backend.Attach(engine);
                jam::shell::RegisterGame(engine);
                // The common prefs come first, then the view's own changes on top, and both before
                // LoadScene, so the scene opens with them in place.
                jam::shell::StartTourPrefs();
                if (stop.prefs) stop.prefs();
                jam::shell::TourDriver driver(engine);
                engine.scenes().LoadScene(stop.scene);
                if (stop.open) stop.open(driver);
                // A view that could not be opened is still looked at. Its problems join the
                // findings as failure lines, but they have no box to outline.
                for (const auto& p : driver.problems()) lines.push_back("cannot open: " + p);

                jam::SoftwareScreen screen(size.w, size.h, jam::SdlPresenter::DefaultFonts(assets));
                jam::LayoutRules rules;
                rules.bannerBands = {
                    ToRect(jam::sdk::TestNetwork::BannerBox(jam::sdk::AdSize::Banner(),
                                                            jam::sdk::AdPosition::Top)),
                    ToRect(jam::sdk::TestNetwork::BannerBox(jam::sdk::AdSize::Banner(),
                                                            jam::sdk::AdPosition::Bottom))};
                // The bands above are set for each view; the banners and the overlay are added
                // only when a test network exists and shows them at this moment, after the view
                // has been opened.
                if (auto* net = jam::sdk::Sdks().testNetwork()) {
                    for (const auto& b : net->bannersShown())
                        rules.bannersShown.push_back(ToRect(b));
                    if (net->overlayShown()) {
                        rules.overlayUp = true;
                        rules.otherTargets.push_back(
                            {"test ad close button", ToRect(net->closeButton())});
                    }
                }
                // Only a screen with themed graphics changes with the theme.
                bool themed = false;
                // One themed component on an active object is enough; those on inactive objects do
                // not count. Without one the view is looked at a single time, even with --themes.
                for (auto* apply : jam::Object::FindComponents<jam::ui::UI_ColorApply>())
                    themed = themed || apply->object().activeInHierarchy();
                for (size_t t = 0; t < (themed ? themeCount : 1); ++t) {
                    // From the second theme on, the index is stored and each selector gets the new
                    // block and publishes it. The wait of two frames at 60 per second lets the
                    // change take effect before the next look.
                    if (t > 0) {
                        jam::shell::ColorThemes::Store(static_cast<int>(t));
                        for (auto* sel : jam::Object::FindComponents<jam::ui::UI_ColorSelector>()) {
                            sel->SelectedColorBlock = themes[t].Block;
                            sel->Publish();
                        }
                        driver.Wait(2.0 / 60);
                    }
                    const auto lookStart = std::chrono::steady_clock::now();
                    jam::LayoutLook look = jam::LookAtFrame(screen, rules, t > 0);
                    lookSeconds +=
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - lookStart)
                            .count();
                    // The screenshot, the board piece note and the thumbnail come from the first
                    // look alone, so further themes do not repeat them.
                    if (t == 0 && !shots.empty()) {
                        fs::create_directories(shots, ec);
                        screen.SavePng(
                            (fs::path(shots) / (stop.name + "-" + size.Name() + ".png")).string());
                    }
                    if (t == 0 && look.smallPieces > 0)
                        notes.push_back(std::to_string(look.smallPieces) +
                                        " board pieces below 48 dp, the smallest " +
                                        look.smallestPiece);
                    if (t == 0) {
                        entry.thumb = jam::Thumbnail(look.picture, 216);
                        // Turns boxes in screen pixels into thumbnail pixels. At 1080 wide the
                        // scale is 216 / 1080 = 0.2, so a box starting at x = 540 is outlined from
                        // x = 108.
                        entry.scale = 216.f / static_cast<float>(size.w);
                    }
                    for (const auto& f : look.findings) {
                        // View ending, kind, object text and size must all agree. The first entry
                        // that fits takes the finding, so the order of the list matters when two
                        // entries overlap.
                        auto match = std::find_if(known.begin(), known.end(), [&](auto& k) {
                            return stop.name.ends_with(k.viewEnd) && f.kind == k.kind &&
                                   f.what.find(k.object) != std::string::npos &&
                                   std::find(k.sizes.begin(), k.sizes.end(), size.Name()) !=
                                       k.sizes.end();
                        });
                        if (match != known.end()) {
                            // Each match raises seen, but the note is written once per view,
                            // however many findings or themes hit the same entry. The set holds
                            // addresses into known, which is not resized during the run.
                            ++match->seen;
                            if (knownHere.insert(&*match).second)
                                notes.push_back(std::string("known: ") + jam::KindName(f.kind) +
                                                ": " + match->why);
                            // Skips the failure lines and the outlined boxes, so a known fault
                            // leaves the view "ok" if nothing else is found.
                            continue;
                        }
                        std::string text =
                            std::string(jam::KindName(f.kind)) + ": " + f.what + ": " + f.detail;
                        if (t > 0) text += " (theme " + themes[t].Name + ")";
                        lines.push_back(text);
                        entry.failures.push_back(f.box);
                    }
                }
                // Called while the backend, driver and screen still exist, since they are
                // destroyed only when the block closes.
                engine.Shutdown();
            }
            if (lines.empty()) {
                out << "  ok    " << stop.name << "\n";
            } else {
                out << "  FAIL  " << stop.name << "\n";
                for (const auto& l : lines) out << "          " << l << "\n";
                // Counts lines, not views: a view with three findings adds 3, and the same object
                // failing in two themes adds 2.
                sizeFailures += static_cast<int>(lines.size());
                // Lines without a box, as when a view could not be opened, get one far larger than
                // any accepted screen, which marks the whole thumbnail.
                if (entry.failures.empty()) entry.failures.push_back({0, 0, 1e6f, 1e6f});
            }
            for (const auto& n : notes) out << "          note: " << n << "\n";
            sheet.push_back(std::move(entry));
            // Progress for whoever is waiting, flushed view by view; the findings themselves
            // follow in the report printed at the end.
            std::cout << size.Name() << " " << stop.name << (lines.empty() ? " ok" : " FAIL")
                      << "\n"
                      << std::flush;
        }
        failures += sizeFailures;
        if (!sheets.empty()) {
            std::error_code ec;
            fs::create_directories(sheets, ec);
            std::string png = (fs::path(sheets) / ("layout-" + size.Name() + ".png")).string();
            std::string title = "Jamboree layout at " + size.Name() + ": " +
                                (sizeFailures ? std::to_string(sizeFailures) + " failures"
                                              : std::string("all views pass"));
            // A sheet that cannot be written counts as a failure, so the exit status is 1 even
            // when the layout passes.
            if (!jam::WriteContactSheet(png, title, sheet, assets)) {
                std::cerr << "cannot write " << png << "\n";
                ++failures;
            }
        }
    }
    // For example, an entry whose view was opened at two of its sizes has lookedFor 2; if no
    // finding matched it, seen is 0 and the run gains one failure.
    for (const auto& k : known)
        if (k.lookedFor > 0 && k.seen == 0) {
            out << "FAIL  a known fault is no longer found (take it off tools/layoutcheck.cpp's "
                   "list): "
                << jam::KindName(k.kind) << ": " << k.why << "\n";
            ++failures;
        }
    std::error_code ec;
    // The exits with status 2 come before the first view creates this folder, so this is the one
    // cleanup needed after the loop.
    fs::remove_all(tmp, ec);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char sum[200];
    std::snprintf(sum, sizeof sum,
                  "\n%zu views at %zu sizes: %d failures, %.1f s (%.1f s looking)\n", tour.size(),
                  sizes.size(), failures, seconds, lookSeconds);
    out << sum;
    std::cout << out.str();
    if (!report.empty()) {
        std::ofstream f(report);
        f << out.str();
    }
    return failures == 0 ? 0 : 1;
}
