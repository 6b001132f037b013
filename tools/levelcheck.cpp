// Checks every level file by its kind: it must load, the kind's solver must prove it winnable
// (and its par when the file states one, and a move budget no smaller than its par), and the
// kind's bot must win it in the real game, headless, through pointer input, within its limits.
// Measures how hard each level is and can write that as a designer's report and a chart.
//
//   levelcheck [--assets DIR] [--level N ...] [--seconds S] [--no-play]
//              [--players N [--player casual|expert|careless] [--jobs J] [--seed S]]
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

#include "game/boosters/GiveWaitingSlotsPowerManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/MovesManager.h"
#include "game/flow/QELTGameplaySettings.h"
#include "game/flow/TimeManager.h"
#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayers.h"
#include "game/look/ColorBlindMode.h"
#include "meta/economy/LivesDialoguesDisplayManager.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlPresenter.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/render/Renderer.h"

using jam::game::flow::LevelType;

namespace {

namespace search = jam::game::search;

// The result of CheckLevelFile plus what only the whole run knows. main assigns the base part in
// one go, then sets n, and fills coinsSoFar once all levels are done.
struct Row : jam::game::LevelCheckResult {
    int n = 0;
    double coinsSoFar = 0;  // the bot's coins over every level up to this one
    LevelType type() const { return limits.levelType; }
    // Means something only when type() is MovesBased, as countdown() does only for TimeBased; the
    // chart tests the type before it uses either.
    int budget() const { return limits.maxMoves; }
    // In seconds, so that it can be divided by the bot's time: 1.5 minutes give 90.
    double countdown() const { return limits.timeMinutes * 60.0; }
    // The length of the winning line the solver found. It is the fewest moves only when exact()
    // holds; otherwise it is the upper end of a range that starts at proof.lowerBound.
    int par() const { return proof.planMoves; }
    bool winnable() const { return proof.winnable; }
    bool modelled() const { return players.games > 0; }
    // The first complaint about the level, without the file name; empty when it passes.
    std::string fault() const {
        // Empty also for a failing level that has no lines at all.
        if (ok || lines.empty()) return {};
        for (const std::string& l : lines) {
            // Drops the first word and the spaces after it. In "a.json  bad path" the first space
            // is at 6 and the next other character at 8, which leaves "bad path". A line with no
            // space is kept whole.
            size_t at = l.find(' ');
            at = l.find_first_not_of(' ', at == std::string::npos ? l.size() : at);
            std::string rest = at == std::string::npos ? l : l.substr(at);
            // The level's own measurement lines are not complaints.
            if (rest.rfind(kind, 0) == 0 || rest.find(" players ") != std::string::npos) continue;
            return rest;
        }
        // Each line was a measurement, so the last one is given in full: a failing level with
        // lines never gets an empty reason.
        return lines.back();
    }
};

// The levels past the templates: each opens one of a range of templates, drawn at random
// (uniformly), so what a player meets there is the average of those templates.
struct DrawRow {
    // Both ends are inclusive and count from 0, while DrawLevels prints them from 1.
    int from = 0, to = 0;  // level indices (to: -1 for "and above")
    jam::game::flow::Managers::GameManager::TemplateDraw templates;
    search::PlayerStats players;
    double coins = 0;       // the bot's coins, averaged over the templates
    bool complete = false;  // every template of the range was checked (and played)
};

// Builds one entry for each of the ranges 25-49, 50-74, 75-99 and 100 and above, out of rows
// already checked. Nothing is solved or played here, so after a run with --level an entry may rest
// on some of its templates only, or on none.
std::vector<DrawRow> Draws(const std::vector<Row>& rows) {
    using jam::game::flow::Managers::GameManager;
    std::vector<DrawRow> out;
    for (int from : {25, 50, 75, 100}) {
        DrawRow d;
        d.from = from;
        d.to = from == 100 ? -1 : from + 24;
        // Asked for the first index only; the answer stands for the whole range.
        d.templates = GameManager::TemplatesDrawnFor(from);
        std::vector<search::PlayerGame> pooled;
        int found = 0, played = 0;
        for (int t = d.templates.first; t <= d.templates.last; ++t)
            for (const Row& r : rows)
                if (r.n == t) {
                    ++found;
                    // Adds 1 for a level the bot played and 0 otherwise, which makes it the
                    // divisor for the average coins below.
                    played += r.played;
                    d.coins += r.coins;
                    // Each template's games under its own limits, all in one pool.
                    for (auto& g : r.games)
                        pooled.push_back(
                            search::UnderLimits(g, jam::game::PlayerLimitsOf(r.limits)));
                }
        // Both ends belong to the range, so templates 5 to 24 are 20.
        const int count = d.templates.last - d.templates.first + 1;
        d.complete = found == count;
        // With --no-play nothing was played, and the test avoids a division by zero.
        d.coins = played ? d.coins / played : 0;
        // Computed over the single pool, not as a mean of each template's rate. The pool can be
        // empty, so readers test players.games first.
        d.players = search::Summarise(pooled);
        out.push_back(d);
    }
    return out;
}

// The range 25 to 49 becomes "26-50", and the open one from 100 becomes "101+".
std::string DrawLevels(const DrawRow& d) {
    // Shown as the player sees level numbers: index + 1.
    return d.to < 0 ? std::to_string(d.from + 1) + "+"
                    : std::to_string(d.from + 1) + "-" + std::to_string(d.to + 1);
}

// What coins buy, as the game prices it: a life, the booster sold for coins, a continuation,
// and the cheapest store item.
struct Prices {
    // A cheapestItem of 0 means that no priced item was found, and the report then leaves its row
    // out.
    int life = 0, booster = 0, moreMoves = 0, moreTime = 0, cheapestItem = 0;
    int extraMoves = 0;
    float extraMinutes = 0;
    std::string cheapestName;
};

// The prices of a life, the booster and the continuations are the values that freshly made
// managers hold. The store items come from the settings instance, so main reloads the settings
// under a live engine before calling this.
Prices ReadPrices() {
    Prices p;
    p.life = jam::meta::LivesDialoguesDisplayManager{}.LivePrice;
    p.booster = jam::game::boosters::GiveWaitingSlotsPowerManager{}.ExtraSlotsPrice;
    const jam::game::flow::MovesManager moves;
    const jam::game::flow::TimeManager time;
    p.moreMoves = moves.extraMovesPrice;
    p.extraMoves = moves.extraMovesToGive;
    p.moreTime = time.ExtraTimePrice;
    p.extraMinutes = time.ExtraTimeToGive;
    auto& settings = jam::game::flow::QELTGameplaySettings::Instance();
    // The first priced product is taken because cheapestItem is still 0, and after that only a
    // strictly lower price replaces it. With 300, 200, 200 the second product stays. Products
    // without a price in coins are passed over.
    for (auto& product : settings.Products)
        if (product.PurchaseWithCoins && product.PriceInCoins > 0 &&
            (p.cheapestItem == 0 || product.PriceInCoins < p.cheapestItem))
            p.cheapestItem = product.PriceInCoins, p.cheapestName = product.ProductName;
    // Vehicles compete with the cheapest product found above, so the result is one item from both
    // lists; on a tie the product stays.
    for (auto& v : settings.Vehicles)
        if (v.Price > 0 && (p.cheapestItem == 0 || v.Price < p.cheapestItem))
            p.cheapestItem = v.Price, p.cheapestName = v.Name;
    return p;
}

// Puts the whole Markdown text together in memory and writes it at the end. The rows must already
// carry coinsSoFar, which this only prints.
bool WriteReport(const std::vector<Row>& rows, const std::vector<DrawRow>& draws,
                 const Prices& prices, const std::string& path) {
    std::ostringstream o;
    // Only decides whether the explanation of the win rates is added. The table has the same
    // columns either way, with "-" for medians that do not exist.
    bool modelled = false;
    for (const Row& r : rows) modelled = modelled || r.modelled();
    o << "# Level report\n\n"
      << "Written by `levelcheck --report`. Solve times are processor time. Par is the fewest "
         "moves that win, proven by the "
         "solver (a range `a-b` when the search stopped at its limits: no win is shorter than "
         "a, one of b moves is known). Slack is the move budget minus par on a moves level, and "
         "the countdown divided by the bot's time on a countdown level. The bot plays through "
         "the real game, headless, with pointer input. Coins are what the bot's win pays; "
         "\"so far\" adds them up level by level.";
    if (modelled)
        o << " Win is the share of the modelled casual players' games won within the level's "
             "limits, with its 95 % interval; the medians are over the won games; band is the "
             "share the file asks for, and \"for band\" the limit under which the players would "
             "win its middle (docs/levels.md).";
    o << "\n\n| level | kind | limit | band | par | proof | states | solve ms | peak MiB | "
         "bot moves | bot s | coins | so far | slack | win | median moves | median s | for "
         "band | result |\n"
      << "|---:|---|---|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|---|"
         "---|\n";
    double solve = 0;
    int bad = 0;
    for (const Row& r : rows) {
        char line[768];
        // Rounds to the nearest whole number by adding a half and cutting the fraction: 12.4 gives
        // 12 and 12.5 gives 13. This holds for values from zero up, such as times and coins.
        auto num = [](double v) { return std::to_string(static_cast<long long>(v + 0.5)); };
        // The c_str() pointers below belong to temporary strings that live until the end of this
        // whole statement. Storing one in a variable first would leave it dangling.
        std::snprintf(
            line, sizeof line,
            "| %d | %s | %s | %s | %s | %s | %lld | %.1f | %.1f | %s | %s | %s | %s | %s | %s | "
            "%s | %s | %s | %s |\n",
            r.n, r.kind.c_str(), r.Limit().c_str(), r.Band().c_str(), r.Par().c_str(),
            search::VerdictName(r.proof.verdict), static_cast<long long>(r.proof.states),
            r.proof.seconds * 1000, r.solvePeakKiB / 1024.0,
            r.played ? std::to_string(r.bot.moves).c_str() : "-",
            r.played ? num(r.bot.seconds).c_str() : "-", r.played ? num(r.coins).c_str() : "-",
            r.played ? num(r.coinsSoFar).c_str() : "-", r.Slack().c_str(), r.WinRate().c_str(),
            r.modelled() ? num(r.players.medianMoves).c_str() : "-",
            r.modelled() ? num(r.players.medianSeconds).c_str() : "-", r.LimitForBand().c_str(),
            r.ok ? "ok" : r.fault().c_str());
        o << line;
        solve += r.proof.seconds;
        bad += !r.ok;
    }
    char sum[160];
    std::snprintf(sum, sizeof sum, "\n%zu levels, %d failing; solver time %.2f s in all.\n",
                  rows.size(), bad, solve);
    o << sum;

    o << "\n## Levels past the templates\n\n"
      << "Each of these levels opens one of a range of templates, drawn anew at every opening; "
         "its figures are those of the templates drawn, averaged (the players' games pooled).\n\n"
      << "| levels | templates | win | median moves | median s | coins a level | so far |\n"
      << "|---|---|---|---:|---:|---:|---:|\n";
    // Starts from the coins of the played templates themselves; the levels past them are added on
    // top in the loop.
    double soFar = 0;
    for (const Row& r : rows)
        if (r.n < jam::game::kLevelTemplateCount && r.played) soFar += r.coins;
    for (const DrawRow& d : draws) {
        std::string total = "-";
        // Only the first range ends at index 49, so only it gets a total. Its 25 levels each count
        // with the average: 1000 coins so far and 40 a level give 1000 + 25 * 40 = 2000. An
        // incomplete range keeps "-", because its average would leave templates out.
        if (d.to == 49 && d.complete) {
            soFar += 25 * d.coins;
            total = std::to_string(static_cast<long long>(soFar + 0.5)) + " at level 50";
        }
        char line[256];
        std::snprintf(
            line, sizeof line, "| %s | %d-%d%s | %s | %s | %s | %.0f | %s |\n",
            DrawLevels(d).c_str(), d.templates.first, d.templates.last,
            d.complete ? "" : " (not all checked)", jam::game::WinRateText(d.players).c_str(),
            d.players.games ? std::to_string(static_cast<int>(d.players.medianMoves + 0.5)).c_str()
                            : "-",
            d.players.games
                ? std::to_string(static_cast<int>(d.players.medianSeconds + 0.5)).c_str()
                : "-",
            d.coins, total.c_str());
        o << line;
    }

    o << "\n## What coins buy\n\n"
      << "| item | coins |\n|---|---:|\n"
      << "| a life | " << prices.life << " |\n"
      << "| the extra waiting slots booster | " << prices.booster << " |\n"
      << "| " << prices.extraMoves << " more moves (out of moves) | " << prices.moreMoves << " |\n"
      << "| " << prices.extraMinutes << " more minutes (out of time) | " << prices.moreTime
      << " |\n";
    // Left out when neither a product nor a vehicle has a price in coins.
    if (prices.cheapestItem > 0)
        o << "| the cheapest store item (" << prices.cheapestName << ") | " << prices.cheapestItem
          << " |\n";
    std::ofstream f(path);
    f << o.str();
    // False when the file could not be opened or the stream has failed; main then prints a message
    // and counts a failure.
    return static_cast<bool>(f);
}

// The difficulty curve: par per template (bars, the move budget marked on moves levels), the
// slack of each limited level, and the modelled players' win rate against each level's band,
// then the levels past the templates. Drawn by the game's own software renderer.
bool WriteChart(const std::vector<Row>& rows, const std::vector<DrawRow>& draws,
                const std::string& path, const std::string& assets) {
    // One level with modelled games is enough for the larger canvas and the third panel. Without
    // any, the chart ends after the slack panel.
    bool modelled = false;
    for (const Row& r : rows) modelled = modelled || r.modelled();
    const int W = modelled ? 2000 : 1600, H = modelled ? 1560 : 1040;
    jam::SoftwareScreen screen(W, H, jam::SdlPresenter::DefaultFonts(assets));
    if (!screen.ok()) return false;
    // The helpers below only append commands to this list; nothing is drawn until Present at the
    // end.
    jam::DrawList list;
    list.width = W;
    list.height = H;
    list.clearColor = jam::Color::Rgb(0xfafafa);
    const jam::Color ink = jam::Color::Rgb(0x263238), grid = jam::Color::Rgb(0xdfe3e6);
    const jam::Color parColor = jam::Color::Rgb(0x3f7fbf), boundColor = jam::Color::Rgb(0x9ec3e6);
    const jam::Color budgetColor = jam::Color::Rgb(0xd84315), timeColor = jam::Color::Rgb(0x2e7d32);
    const jam::Color otherKind = jam::Color::Rgb(0xb0bec5);
    const jam::Color winColor = jam::Color::Rgb(0x6a1b9a), bandColor = jam::Color::Rgb(0xe1d5ee);
    auto text = [&](float x, float y, const std::string& s, float size, int align, jam::Color c,
                    bool bold = false) {
        jam::DrawCmd t;
        t.kind = jam::DrawCmd::Kind::Text;
        t.center = {x, y};
        t.size = {600, size * 1.4f};
        // x is the left edge, the middle or the right edge of the text for align 0, 1 and 2. The
        // command wants the centre of a 600 wide box, hence the shift by half: left-aligned at
        // 120, the centre is 420 and the box starts at 120.
        if (align == 0) t.center.x += 300;
        if (align == 2) t.center.x -= 300;
        t.text = s;
        t.fontSize = size;
        t.align = align;
        t.color = c;
        t.bold = bold;
        list.Add(t);
    };
    // Takes any two opposite corners, so callers may name the top or the bottom of a bar first.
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
    // top starts at 10, so the axis has a height even when no level is winnable or has a budget.
    // Integer division then rounds it to a ten with at least 5 to spare: 10 becomes 20, 25 becomes
    // 30 and 26 becomes 40.
    int last = 0, top = 10;
    for (auto& r : rows) {
        last = std::max(last, r.n);
        if (r.winnable()) top = std::max(top, r.par());
        if (r.type() == LevelType::MovesBased) top = std::max(top, r.budget());
    }
    // Room above the highest bar for its label and the budget's.
    top = (top + 14) / 10 * 10;
    // The win-rate panel has room after the templates for the levels past them.
    const int slots = last + 1 + (modelled ? 2 * static_cast<int>(draws.size()) + 1 : 0);
    // Slots follow level numbers, not rows, so a number that was not checked leaves a gap. With
    // levels 0 to 24, four draws and modelled games there are 25 + 9 = 34 slots, each (1960 - 110)
    // / 34, or about 54 pixels wide.
    const float left = 110, right = W - 40, slot = (right - left) / slots;
    // The half puts x at the middle of slot n.
    auto xOf = [&](int n) { return left + slot * (n + 0.5f); };
    // Where the templates end. The first two panels stop here; only the win-rate panel runs on to
    // right.
    const float templatesRight = left + slot * (last + 1);
    text(W / 2.f, 36, "Difficulty across the level templates", 34, 1, ink, true);

    // Panel 1: par and move budgets.
    const float p1top = 110, p1bottom = 560;
    // Screen y grows downwards, so larger values get a smaller y. With top at 20, 0 lies at 560,
    // 10 at 335 and 20 at 110.
    auto y1 = [&](double v) { return p1bottom - (p1bottom - p1top) * v / top; };
    for (int v = 0; v <= top; v += 10) {
        line(left, y1(v), templatesRight, y1(v), grid, 2);
        text(left - 12, y1(v), std::to_string(v), 22, 2, ink);
    }
    text(left - 90, p1top - 34, "moves", 24, 0, ink, true);
    for (auto& r : rows) {
        float x = xOf(r.n), w = slot * 0.6f;
        if (r.winnable()) {
            // A winning line is known but the search settled nothing about its length, so the bar
            // is grey and not in the colours of a par.
            if (r.proof.verdict == search::Verdict::Unknown) {
                rect(x - w / 2, y1(r.par()), x + w / 2, y1(0), otherKind);
            } else {
                // For a range of 8-12 the light part runs from 8 to 12 and the dark one below
                // fills 0 to 8, so the dark height is what no win can undercut. An exact par is
                // all dark.
                if (!r.exact())
                    rect(x - w / 2, y1(r.proof.lowerBound), x + w / 2, y1(r.par()), boundColor);
                rect(x - w / 2, y1(r.exact() ? r.par() : r.proof.lowerBound), x + w / 2, y1(0),
                     parColor);
            }
            // A range such as "8-12" is longer than a single number, hence the smaller type.
            text(x, y1(r.par()) - 14, r.Par(), r.exact() ? 20 : 16, 1, ink);
        }
        // The mark reaches 0.48 of a slot to each side and the bar only 0.3, so it shows even
        // where budget and par are equal. Its label sits 40 pixels up against 14 for the par,
        // which keeps the two apart in that case.
        if (r.type() == LevelType::MovesBased) {
            line(x - slot * 0.48f, y1(r.budget()), x + slot * 0.48f, y1(r.budget()), budgetColor,
                 6);
            text(x, y1(r.budget()) - 40, std::to_string(r.budget()), 20, 1, budgetColor, true);
        }
        text(x, p1bottom + 52, r.kind, 16, 1, jam::Color::Rgb(0x78909c));
        if (!r.ok) text(x, p1bottom + 76, "FAIL", 18, 1, budgetColor, true);
        text(x, p1bottom + 26, std::to_string(r.n), 22, 1, ink);
    }
    line(left, p1bottom, templatesRight, p1bottom, ink, 2);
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
    // Starts at 2, so the scale never divides by zero and small values do not fill the panel.
    double slackTop = 2;
    for (auto& r : rows) {
        // The same conditions as in the loop that draws the bars, so no bar can rise above the
        // panel. Two units share this axis: a budget of 20 with a par of 15 counts as 5, a
        // countdown of 90 s against a bot time of 30 s as 3.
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
    // The step is a quarter of the top, cut to a whole number and at least 1: a top of 10 gives
    // lines at 0, 2, 4 and so on, a top of 2 at 0, 1 and 2. The comma makes both calls one loop
    // body.
    for (int v = 0; v <= slackTop; v += std::max(1, static_cast<int>(slackTop / 4)))
        line(left, y2(v), templatesRight, y2(v), grid, 2),
            text(left - 12, y2(v), std::to_string(v), 22, 2, ink);
    for (auto& r : rows) {
        float x = xOf(r.n), w = slot * 0.5f;
        // Stays at -1 for a level with no limit, no known win or no bot time, and the loop then
        // draws nothing. A budget below the par comes out negative and is passed over in the same
        // way.
        double v = -1;
        jam::Color c = budgetColor;
        if (r.type() == LevelType::MovesBased && r.winnable()) v = r.budget() - r.par();
        if (r.type() == LevelType::TimeBased && r.played && r.bot.seconds > 0)
            v = r.countdown() / r.bot.seconds, c = timeColor;
        if (v < 0) continue;
        rect(x - w / 2, y2(v), x + w / 2, y2(0), c);
        text(x, y2(v) - 16, r.Slack(), slot < 60 ? 16 : 20, 1, c, true);
    }
    line(left, p2bottom, templatesRight, p2bottom, ink, 2);
    for (auto& r : rows) text(xOf(r.n), p2bottom + 26, std::to_string(r.n), 22, 1, ink);

    if (modelled) {
        // Panel 3: the casual players' win rate (dots, with its 95 % interval) over each level's
        // band (shaded), then the levels past the templates.
        const float p3top = 1100, p3bottom = 1440;
        // Takes a share from 0 to 1, not a percentage: 0.75 lies at 1440 - 340 * 0.75 = 1185.
        auto y3 = [&](double rate) { return p3bottom - (p3bottom - p3top) * rate; };
        text(left - 90, p3top - 50, "won", 24, 0, ink, true);
        rect(left + 10, p3top - 60, left + 34, p3top - 40, bandColor);
        text(left + 44, p3top - 50, "the level's band", 22, 0, ink);
        line(left + 250, p3top - 50, left + 280, p3top - 50, winColor, 4);
        text(left + 290, p3top - 50, "modelled casual players' win rate (95 % interval)", 22, 0,
             winColor);
        for (int v = 0; v <= 100; v += 25) {
            line(left, y3(v / 100.0), right, y3(v / 100.0), grid, 2);
            text(left - 12, y3(v / 100.0), std::to_string(v) + "%", 22, 2, ink);
        }
        // Added before the curve and the dots that belong over it. Bands are stored in percent,
        // hence the division by 100, and one is drawn even for a level that has no modelled games.
        for (auto& r : rows)
            if (r.design.hasBand)
                rect(xOf(r.n) - slot * 0.45f, y3(r.design.bandHigh / 100.0),
                     xOf(r.n) + slot * 0.45f, y3(r.design.bandLow / 100.0), bandColor);
        // -1 means there is no earlier point yet; real positions start at left, so it cannot be
        // mistaken for one. Levels without modelled games are skipped, and the line joins their
        // neighbours directly.
        float px = -1, py = 0;
        for (auto& r : rows) {
            if (!r.modelled()) continue;
            const float x = xOf(r.n), y = y3(r.players.winRate);
            if (px >= 0) line(px, py, x, y, winColor, 3);
            px = x, py = y;
        }
        // Draws the interval as a line with a cap at each end and the rate as a square, which
        // takes the budget's colour when ok is false.
        auto dot = [&](float x, const search::PlayerStats& st, bool ok) {
            line(x, y3(st.low), x, y3(st.high), winColor, 3);
            line(x - 8, y3(st.low), x + 8, y3(st.low), winColor, 3);
            line(x - 8, y3(st.high), x + 8, y3(st.high), winColor, 3);
            rect(x - 7, y3(st.winRate) - 7, x + 7, y3(st.winRate) + 7, ok ? winColor : budgetColor);
        };
        for (auto& r : rows)
            if (r.modelled()) dot(xOf(r.n), r.players, r.ok);
        for (size_t i = 0; i < draws.size(); ++i) {
            // Each draw takes two slots, and one slot stays empty after the templates. With last
            // at 24, the first draw is centred between slots 26 and 27 and the fourth between 32
            // and 33, the last two of the 34.
            const float x = xOf(last + 2 + 2 * static_cast<int>(i)) + slot / 2;
            // Draws have no pass or fail of their own, so their dots always use the normal colour.
            // One without games still gets its labels below.
            if (draws[i].players.games > 0) dot(x, draws[i].players, true);
            text(x, p3bottom + 26, DrawLevels(draws[i]), 20, 1, ink);
            text(x, p3bottom + 50,
                 std::to_string(draws[i].templates.first) + "-" +
                     std::to_string(draws[i].templates.last),
                 18, 1, jam::Color::Rgb(0x78909c));
        }
        line(left, p3bottom, right, p3bottom, ink, 2);
        for (auto& r : rows) text(xOf(r.n), p3bottom + 26, std::to_string(r.n), 22, 1, ink);
        text((left + templatesRight) / 2, p3bottom + 80, "level template", 22, 1, ink);
        text((templatesRight + right) / 2, p3bottom + 80, "levels past them (templates drawn)", 20,
             1, ink);
    }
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
    // The leading "!" is CLI11's form for a flag that sets false, so --verbose turns quiet off.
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
    int players = 0, jobs = 0;
    uint64_t seed = 1;
    std::string player = "casual";
    cli.add_option("--players", players,
                   "Games of the modelled player per level: win rate, median moves and time")
        ->check(CLI::Range(0, 1000000));
    cli.add_option("--jobs", jobs, "Threads the modelled players use (default: one per core)")
        ->check(CLI::Range(0, 1024));
    cli.add_option("--seed", seed, "First seed of the modelled players' games");
    cli.add_option("--player", player, "Which modelled player: casual, expert or careless")
        ->check(CLI::IsMember({"casual", "expert", "careless"}));
    CLI11_PARSE(cli, argc, argv);
    if (assets.empty()) assets = jam::Paths::ApplicationDataPath();
    if (quiet) jam::Log::SetConsoleEnabled(false);

    std::vector<int> numbers = jam::game::LevelFileNumbers(assets);
    std::error_code ec;
    // --level replaces the list and does not filter it: the levels run in the order typed, and a
    // number goes to CheckLevelFile whether or not it was found in the folder.
    if (!only.empty()) numbers = only;
    if (numbers.empty()) {
        std::cerr << "no level files under " << assets << "/levels\n";
        return 1;
    }
    int bad = 0;
    double solve = 0;
    std::vector<Row> rows;
    std::filesystem::path tmp = std::filesystem::temp_directory_path() / "jamboree-levelcheck";
    // Each level gets its own engine, so no game state passes from one level to the next. All of
    // them use the same data folder.
    for (int n : numbers) {
        jam::EngineConfig config;
        config.assetsDir = assets;
        config.dataDir = tmp.string();
        jam::Engine engine(config);
        // Set either way: the check's prefs folder outlives the run.
        jam::game::look::ColorBlindMode::Set(colourBlind);
        std::unique_ptr<jam::HeadlessBackend> backend;
        jam::game::LevelCheckOptions options;
        options.seconds = seconds;
        options.shotAt = shotAt;
        options.play = !noPlay;
        options.players = players;
        options.jobs = jobs;
        options.seed = seed;
        // IsMember above has already limited the word to three choices, so the last branch can
        // only mean "casual".
        options.player = player == "expert"     ? jam::game::ModelledPlayer::Expert
                         : player == "careless" ? jam::game::ModelledPlayer::Careless
                                                : jam::game::ModelledPlayer::Casual;
        // The backend is only made when screenshots are wanted; without them the check runs with
        // no screen attached.
        if (!shots.empty()) {
            backend =
                std::make_unique<jam::HeadlessBackend>(jam::SdlPresenter::DefaultFonts(assets));
            backend->Attach(engine);
            std::filesystem::create_directories(shots, ec);
            std::string png = shots + "/level_" + std::to_string(n) + ".png";
            // png is captured by copy because it goes out of scope before CheckLevelFile can call
            // this. The engine and the backend outlive that call, so references are enough for
            // them.
            options.screenshot = [&engine, &backend, png] {
                // Drawing is switched on for a single step and off again, so only the frame that
                // is saved gets rendered. The step also moves the game on by kStep. A picture that
                // cannot be saved is reported but does not fail the level.
                engine.renderThisFrame = true;
                engine.Step(jam::HeadlessBackend::kStep);
                engine.renderThisFrame = false;
                if (!backend->SaveScreenshot(jam::GetRenderer().last(), png))
                    std::printf("cannot write %s\n", png.c_str());
            };
        }
        Row r;
        // Assigns only the base part of the row, which leaves n and coinsSoFar to be set
        // separately.
        static_cast<jam::game::LevelCheckResult&>(r) =
            jam::game::CheckLevelFile(engine, n, options);
        r.n = n;
        for (auto& line : r.lines) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (!r.ok) ++bad;
        solve += r.proof.seconds;
        // r is empty of its strings and lists after the move, so its lines are printed and its
        // figures added up before this.
        rows.push_back(std::move(r));
        engine.Shutdown();
#if defined(__GLIBC__)
        // Each level gets a fresh engine; hand the last one's freed memory back, so the peak
        // measured for the next level is that level's own.
        malloc_trim(0);
#endif
    }
    std::printf("%d of %zu level files fail; solver time %.2f s in all\n", bad, numbers.size(),
                solve);
    // Adds up in the order the levels were run. A level that was not played repeats the total
    // before it, and with --level the sum covers only the levels named.
    double soFar = 0;
    for (Row& r : rows) {
        if (r.played) soFar += r.coins;
        r.coinsSoFar = soFar;
    }
    // Needs all the rows, since a range pools results from several templates.
    const std::vector<DrawRow> draws = Draws(rows);
    if (players > 0)
        for (const DrawRow& d : draws)
            if (d.players.games > 0)
                std::printf("levels %-8s templates %d-%d  %s players won %s%s\n",
                            DrawLevels(d).c_str(), d.templates.first, d.templates.last,
                            player.c_str(), jam::game::WinRateText(d.players).c_str(),
                            d.complete ? "" : " (not all checked)");
    Prices prices;
    {
        // The engines of the levels are shut down by now, so the settings are reloaded under a new
        // one. ReadPrices copies numbers and names into Prices, which therefore stays valid after
        // Shutdown.
        jam::EngineConfig config;
        config.assetsDir = assets;
        config.dataDir = tmp.string();
        jam::Engine engine(config);
        jam::game::flow::QELTGameplaySettings::Reload();
        prices = ReadPrices();
        engine.Shutdown();
    }
    // The path is tested first, so nothing is written unless it was asked for. A report or chart
    // that cannot be written adds to bad and makes the exit status 1, just as a failing level
    // does.
    if (!report.empty() && !WriteReport(rows, draws, prices, report)) {
        std::printf("cannot write %s\n", report.c_str());
        ++bad;
    }
    if (!chart.empty() && !WriteChart(rows, draws, chart, assets)) {
        std::printf("cannot write %s\n", chart.c_str());
        ++bad;
    }
    return bad == 0 ? 0 : 1;
}
