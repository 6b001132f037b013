// Checks every level file by its kind: it must load, the kind's solver must prove it winnable
// (and its par when the file states one, and a move budget no smaller than its par), and the
// kind's bot must win it in the real game, headless, through pointer input, within its limits.
// Measures how hard each level is and can write that as a designer's report and a chart.
//
//   levelcheck [--assets DIR] [--level N ...] [--seconds S] [--no-play]
//              [--report FILE.md] [--chart FILE.png] [--screenshots DIR --screenshot-at S]
//              [--colour-blind]
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "game/look/ColorBlindMode.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlPresenter.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/render/Renderer.h"

using jam::game::flow::LevelType;

namespace {

// One level's check result plus its number. The accessors read straight from the inherited fields,
// so they need no syncing when main assigns the base part in one go.
struct Row : jam::game::LevelCheckResult {
    int n = 0;
    LevelType type() const { return limits.levelType; }
    int budget() const { return limits.maxMoves; }
    // The limit is stored in minutes and everything here compares it with the bot's seconds, so
    // 1.5 minutes becomes 90.
    double countdown() const { return limits.timeMinutes * 60.0; }
    // WriteChart uses this only after checking winnable(), because the value is the length of a
    // winning plan.
    int par() const { return proof.planMoves; }
    bool winnable() const { return proof.winnable; }
    // The first complaint about the level, without the file name; empty when it passes.
    std::string fault() const {
        // A failed level that left no lines also yields an empty string, so r.ok, not an empty
        // fault, decides whether a level passed.
        if (ok || lines.empty()) return {};
        // With several lines the second one is taken; a lone line has to serve by itself.
        std::string l = lines.size() > 1 ? lines[1] : lines[0];
        // Drops everything up to the first run of spaces: "abc  too long" gives "too long", while
        // an indented "  too long" loses only its indentation. With no space at all, the second
        // search starts at the end of the string, finds nothing, and the whole line is returned.
        size_t at = l.find(' ');
        at = l.find_first_not_of(' ', at == std::string::npos ? l.size() : at);
        return at == std::string::npos ? l : l.substr(at);
    }
};

// Builds the whole table in memory, then writes it in one go. Rows keep the order in which main
// checked the levels, and failing levels are listed with their first complaint in the result
// column.
bool WriteReport(const std::vector<Row>& rows, const std::string& path) {
    std::ostringstream o;
    o << "# Level report\n\n"
      << "Written by `levelcheck --report`. Solve times are processor time. Par is the fewest "
         "moves that win, proven by the "
         "solver (a range `a-b` when the search stopped at its limits: no win is shorter than "
         "a, one of b moves is known). Slack is the move budget minus par on a moves level, and "
         "the countdown divided by the bot's time on a countdown level. The bot plays through "
         "the real game, headless, with pointer input.\n\n"
      << "| level | kind | limit | par | proof | states | solve ms | peak MiB | bot moves | "
         "bot s | coins | slack | result |\n"
      << "|---:|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---|\n";
    double solve = 0;
    int bad = 0;
    for (const Row& r : rows) {
        char line[512];
        // The strings made by to_string and the other calls are temporaries that live until this
        // statement ends, so their c_str() pointers stay valid for snprintf; storing those
        // pointers for later use would not work. Bot columns show "-" when the level was not
        // played, and bot seconds are rounded to the nearest whole, 12.6 becoming 13.
        std::snprintf(
            line, sizeof line,
            "| %d | %s | %s | %s | %s | %lld | %.1f | %.1f | %s | %s | %s | %s | %s |\n", r.n,
            r.kind.c_str(), r.Limit().c_str(), r.Par().c_str(),
            jam::game::search::VerdictName(r.proof.verdict), static_cast<long long>(r.proof.states),
            r.proof.seconds * 1000, r.solvePeakKiB / 1024.0,
            r.played ? std::to_string(r.bot.moves).c_str() : "-",
            r.played ? (std::to_string(static_cast<int>(r.bot.seconds + 0.5))).c_str() : "-",
            r.played ? std::to_string(static_cast<int>(r.coins)).c_str() : "-", r.Slack().c_str(),
            r.ok ? "ok" : r.fault().c_str());
        o << line;
        solve += r.proof.seconds;
        bad += !r.ok;
    }
    char sum[160];
    std::snprintf(sum, sizeof sum, "\n%zu levels, %d failing; solver time %.2f s in all.\n",
                  rows.size(), bad, solve);
    o << sum;
    std::ofstream f(path);
    f << o.str();
    // A file that could not be opened leaves the stream in a failed state, which makes main print
    // a message and return a non-zero exit code.
    return static_cast<bool>(f);
}

// The difficulty curve: par per template (bars, the move budget marked on moves levels), then
// the slack of each limited level. Drawn by the game's own software renderer.
bool WriteChart(const std::vector<Row>& rows, const std::string& path, const std::string& assets) {
    const int W = 1600, H = 1040;
    jam::SoftwareScreen screen(W, H, jam::SdlPresenter::DefaultFonts(assets));
    if (!screen.ok()) return false;
    jam::DrawList list;
    list.width = W;
    list.height = H;
    list.clearColor = jam::Color::Rgb(0xfafafa);
    const jam::Color ink = jam::Color::Rgb(0x263238), grid = jam::Color::Rgb(0xdfe3e6);
    const jam::Color parColor = jam::Color::Rgb(0x3f7fbf), boundColor = jam::Color::Rgb(0x9ec3e6);
    const jam::Color budgetColor = jam::Color::Rgb(0xd84315), timeColor = jam::Color::Rgb(0x2e7d32);
    const jam::Color otherKind = jam::Color::Rgb(0xb0bec5);
    // Draw commands are placed by their centre, so the anchor is shifted by half of the 600-wide
    // box: align 0 makes x the left edge, 1 the middle and 2 the right edge. With x = 98 and align
    // 2 the centre goes to -202 and the box ends at 98. Changing the width means changing both
    // shifts of 300.
    auto text = [&](float x, float y, const std::string& s, float size, int align, jam::Color c,
                    bool bold = false) {
        jam::DrawCmd t;
        t.kind = jam::DrawCmd::Kind::Text;
        t.center = {x, y};
        t.size = {600, size * 1.4f};
        if (align == 0) t.center.x += 300;
        if (align == 2) t.center.x -= 300;
        t.text = s;
        t.fontSize = size;
        t.align = align;
        t.color = c;
        t.bold = bold;
        list.Add(t);
    };
    // Takes two opposite corners in either order, since the size uses absolute differences.
    auto rect = [&](float x0, float y0, float x1, float y1, jam::Color c) {
        jam::DrawCmd r;
        r.kind = jam::DrawCmd::Kind::Rect;
        r.center = {(x0 + x1) / 2, (y0 + y1) / 2};
        r.size = {std::abs(x1 - x0), std::abs(y1 - y0)};
        r.color = c;
        list.Add(r);
    };
    auto line = [&](float x0, float y0, float x1, float y1, jam::Color c, float w) {
        jam::DrawCmd l;
        l.kind = jam::DrawCmd::Kind::Line;
        l.from = {x0, y0};
        l.to = {x1, y1};
        l.color = c;
        l.thickness = w;
        list.Add(l);
    };
    // Starting at 10 keeps the axis from having zero height, which y1 divides by, even when no
    // level is winnable or has a budget.
    int last = 0, top = 10;
    for (auto& r : rows) {
        last = std::max(last, r.n);
        if (r.winnable()) top = std::max(top, r.par());
        if (r.type() == LevelType::MovesBased) top = std::max(top, r.budget());
    }
    // Integer division rounds up to a multiple of ten, so the last grid line falls on the panel's
    // top: 43 gives 52 / 10 * 10 = 50, and 40 stays 40.
    top = (top + 9) / 10 * 10;
    // Slots run from 0 to the highest level number, so missing numbers leave gaps and both panels
    // line up. With last = 9 a slot is 1450 / 10 = 145 wide and level 3 is centred at 110 + 145 *
    // 3.5 = 617.5.
    const float left = 110, right = W - 40, slot = (right - left) / (last + 1);
    auto xOf = [&](int n) { return left + slot * (n + 0.5f); };
    text(W / 2.f, 36, "Difficulty across the level templates", 34, 1, ink, true);

    // Panel 1: par and move budgets.
    const float p1top = 110, p1bottom = 560;
    // Screen y grows downward, so larger values give smaller y. With top = 50 a value of 20 lands
    // at 560 - 450 * 20 / 50 = 380.
    auto y1 = [&](double v) { return p1bottom - (p1bottom - p1top) * v / top; };
    for (int v = 0; v <= top; v += 10) {
        line(left, y1(v), right, y1(v), grid, 2);
        text(left - 12, y1(v), std::to_string(v), 22, 2, ink);
    }
    text(left - 90, p1top - 34, "moves", 24, 0, ink, true);
    for (auto& r : rows) {
        float x = xOf(r.n), w = slot * 0.6f;
        // A level without a winning plan gets no bar, but its budget, number, kind and failure
        // mark are still drawn below.
        if (r.winnable()) {
            // A plan was found but the verdict is open, so the bar gets one neutral colour instead
            // of the proven and bound parts.
            if (r.proof.verdict == jam::game::search::Verdict::Unknown) {
                rect(x - w / 2, y1(r.par()), x + w / 2, y1(0), otherKind);
            } else {
                // An inexact par is split at the lower bound: with a bound of 12 and a plan of 15,
                // the solid bar covers 0 to 12 and the pale one 12 to 15.
                if (!r.exact())
                    rect(x - w / 2, y1(r.proof.lowerBound), x + w / 2, y1(r.par()), boundColor);
                rect(x - w / 2, y1(r.exact() ? r.par() : r.proof.lowerBound), x + w / 2, y1(0),
                     parColor);
            }
            text(x, y1(r.par()) - 14, r.Par(), r.exact() ? 20 : 16, 1, ink);
        }
        if (r.type() == LevelType::MovesBased) {
            // At 0.96 of a slot the mark is wider than the 0.6 bar, so it shows on both sides. Its
            // label sits 40 above the line, clear of the par label at 14 when budget and par are
            // equal.
            line(x - slot * 0.48f, y1(r.budget()), x + slot * 0.48f, y1(r.budget()), budgetColor,
                 6);
            text(x, y1(r.budget()) - 40, std::to_string(r.budget()), 20, 1, budgetColor, true);
        }
        text(x, p1bottom + 52, r.kind, 16, 1, jam::Color::Rgb(0x78909c));
        if (!r.ok) text(x, p1bottom + 76, "FAIL", 18, 1, budgetColor, true);
        text(x, p1bottom + 26, std::to_string(r.n), 22, 1, ink);
    }
    line(left, p1bottom, right, p1bottom, ink, 2);
    // Legend.
    float lx = left + 10, ly = p1top - 40;
    rect(lx, ly - 10, lx + 24, ly + 10, parColor);
    text(lx + 34, ly, "par (proven)", 22, 0, ink);
    rect(lx + 210, ly - 10, lx + 234, ly + 10, boundColor);
    text(lx + 244, ly, "par range (bound)", 22, 0, ink);
    line(lx + 460, ly, lx + 490, ly, budgetColor, 6);
    text(lx + 500, ly, "move budget", 22, 0, ink);
    rect(lx + 680, ly - 10, lx + 704, ly + 10, otherKind);
    text(lx + 714, ly, "line found, not proven", 22, 0, ink);
    text(W / 2.f, p1bottom + 100, "level template and its board kind", 22, 1, ink);

    // Panel 2: slack of the limited levels.
    const float p2top = 760, p2bottom = 960;
    // The floor of 2 keeps y2 from dividing by zero when no level has slack to show. Both
    // measures, spare moves and the time ratio, share this one axis.
    double slackTop = 2;
    for (auto& r : rows) {
        if (r.type() == LevelType::MovesBased && r.winnable())
            slackTop = std::max(slackTop, static_cast<double>(r.budget() - r.par()));
        if (r.type() == LevelType::TimeBased && r.played && r.bot.seconds > 0)
            slackTop = std::max(slackTop, r.countdown() / r.bot.seconds);
    }
    slackTop = std::ceil(slackTop);
    auto y2 = [&](double v) { return p2bottom - (p2bottom - p2top) * v / slackTop; };
    text(left - 90, p2top - 44, "slack", 24, 0, ink, true);
    text(left + 10, p2top - 44, "spare moves (budget - par)", 22, 0, budgetColor);
    text(left + 330, p2top - 44, "countdown / bot's time", 22, 0, timeColor);
    // About a quarter of the range per step, but at least 1, or the loop would never advance: a
    // top of 10 steps by 2, a top of 2 by 1. The comma joins both draw calls into the loop's
    // single statement.
    for (int v = 0; v <= slackTop; v += std::max(1, static_cast<int>(slackTop / 4)))
        line(left, y2(v), right, y2(v), grid, 2),
            text(left - 12, y2(v), std::to_string(v), 22, 2, ink);
    for (auto& r : rows) {
        float x = xOf(r.n), w = slot * 0.5f;
        // Negative means nothing to draw. That covers unproven or unplayed levels and also a
        // budget below par, such as 10 - 12 = -2. A slack of exactly 0 still gets its label.
        double v = -1;
        jam::Color c = budgetColor;
        if (r.type() == LevelType::MovesBased && r.winnable()) v = r.budget() - r.par();
        if (r.type() == LevelType::TimeBased && r.played && r.bot.seconds > 0)
            v = r.countdown() / r.bot.seconds, c = timeColor;
        if (v < 0) continue;
        rect(x - w / 2, y2(v), x + w / 2, y2(0), c);
        text(x, y2(v) - 16, r.Slack(), 20, 1, c, true);
    }
    line(left, p2bottom, right, p2bottom, ink, 2);
    for (auto& r : rows) text(xOf(r.n), p2bottom + 26, std::to_string(r.n), 22, 1, ink);
    // The commands have only been collected so far; presenting them must come before saving, which
    // writes out the screen.
    screen.Present(list);
    return screen.SavePng(path);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{
        "Validates every level file, proves each one winnable and measures its difficulty"};
    std::string assets;
    std::vector<int> only;
    double seconds = 900;
    bool quiet = true;
    cli.add_option("--assets", assets,
                   "Folder of the application's files (default: the source tree's assets/)");
    cli.add_option("--level", only, "Check only these level numbers");
    cli.add_option("--seconds", seconds, "Game time the bot may take per level");
    // The leading "!" makes CLI11 store false when the flag is given, so --verbose clears quiet.
    cli.add_flag("!--verbose", quiet, "Show the game's log lines");
    bool noPlay = false;
    std::string report, chart;
    cli.add_flag("--no-play", noPlay, "Only prove the levels; the bots do not play them");
    cli.add_option("--report", report, "Write the per-level table as Markdown to this file");
    cli.add_option("--chart", chart, "Draw the difficulty curve to this PNG");
    std::string shots;
    double shotAt = 6;
    cli.add_option("--screenshots", shots, "Folder for a PNG of each level while the bot plays it");
    cli.add_option("--screenshot-at", shotAt, "Seconds of play before the screenshot");
    bool colourBlind = false;
    cli.add_flag("--colour-blind", colourBlind, "Play with the colour-blind symbols shown");
    // On --help or a bad argument this macro returns from main, so the options are settled for
    // everything below.
    CLI11_PARSE(cli, argc, argv);
    if (assets.empty()) assets = jam::Paths::ApplicationDataPath();
    if (quiet) jam::Log::SetConsoleEnabled(false);

    std::vector<int> numbers = jam::game::LevelFileNumbers(assets);
    std::error_code ec;
    // The given numbers replace the found ones without being matched against them, and they keep
    // their order and repeats.
    if (!only.empty()) numbers = only;
    if (numbers.empty()) {
        std::cerr << "no level files under " << assets << "/levels\n";
        return 1;
    }
    int bad = 0;
    double solve = 0;
    std::vector<Row> rows;
    std::filesystem::path tmp = std::filesystem::temp_directory_path() / "jamboree-levelcheck";
    for (int n : numbers) {
        jam::EngineConfig config;
        config.assetsDir = assets;
        config.dataDir = tmp.string();
        jam::Engine engine(config);
        // Set either way: the check's prefs folder outlives the run.
        jam::game::look::ColorBlindMode::Set(colourBlind);
        // Declared after the engine and before the options, so it is destroyed before the engine
        // it is attached to, and outlives the callback that refers to it.
        std::unique_ptr<jam::HeadlessBackend> backend;
        jam::game::LevelCheckOptions options;
        options.seconds = seconds;
        options.shotAt = shotAt;
        options.play = !noPlay;
        if (!shots.empty()) {
            backend =
                std::make_unique<jam::HeadlessBackend>(jam::SdlPresenter::DefaultFonts(assets));
            backend->Attach(engine);
            // The error-code overload does not throw, so a folder that cannot be made does not end
            // the run.
            std::filesystem::create_directories(shots, ec);
            std::string png = shots + "/level_" + std::to_string(n) + ".png";
            // Steps the game one extra tick with rendering switched on, saves that frame, then
            // leaves rendering off again. The path is captured by value because png goes out of
            // scope before the check runs. A failed save is only printed and does not fail the
            // level.
            options.screenshot = [&engine, &backend, png] {
                engine.renderThisFrame = true;
                engine.Step(jam::HeadlessBackend::kStep);
                engine.renderThisFrame = false;
                if (!backend->SaveScreenshot(jam::GetRenderer().last(), png))
                    std::printf("cannot write %s\n", png.c_str());
            };
        }
        Row r;
        // Assigns only the base part of the row; n belongs to Row and is filled in separately.
        static_cast<jam::game::LevelCheckResult&>(r) =
            jam::game::CheckLevelFile(engine, n, options);
        r.n = n;
        for (auto& line : r.lines) std::printf("%s\n", line.c_str());
        // Shows progress level by level when the output is piped, and keeps the finished results
        // if a later level crashes.
        std::fflush(stdout);
        if (!r.ok) ++bad;
        solve += r.proof.seconds;
        // The row is moved from here, so its lines and totals have to be read before this point.
        rows.push_back(std::move(r));
        engine.Shutdown();
#if defined(__GLIBC__)
        // Each level gets a fresh engine; hand the last one's freed memory back, so the peak
        // measured for the next level is that level's own.
        malloc_trim(0);
#endif
    }
    // Printed before the report and chart are written, so a failed write raises the exit code but
    // not this count of failing levels.
    std::printf("%d of %zu level files fail; solver time %.2f s in all\n", bad, numbers.size(),
                solve);
    if (!report.empty() && !WriteReport(rows, report)) {
        std::printf("cannot write %s\n", report.c_str());
        ++bad;
    }
    if (!chart.empty() && !WriteChart(rows, chart, assets)) {
        std::printf("cannot write %s\n", chart.c_str());
        ++bad;
    }
    return bad == 0 ? 0 : 1;
}
