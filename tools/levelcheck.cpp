// Checks every goods-sort level file: it must load, the solver must find a winning line, and the
// bot must win it in the real game, headless, through pointer input.
//
//   levelcheck [--assets DIR] [--level N ...] [--seconds S]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

#include "game/bot/GoodsPlayground.h"
#include "game/bot/GoodsSim.h"
#include "game/bot/GoodsSolver.h"
#include "game/goods/GoodsLevel.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlPresenter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/Paths.h"
#include "platform/render/Renderer.h"

int main(int argc, char** argv) {
    CLI::App cli{"Validates every goods-sort level file and proves each one winnable"};
    std::string assets;
    std::vector<int> only;
    double seconds = 900;
    bool quiet = true;
    cli.add_option("--assets", assets,
                   "Folder of the application's files (default: the source tree's assets/)");
    cli.add_option("--level", only, "Check only these level numbers");
    cli.add_option("--seconds", seconds, "Game time the bot may take per level");
    cli.add_flag("!--verbose", quiet, "Show the game's log lines");
    std::string shots;
    double shotAt = 6;
    cli.add_option("--screenshots", shots, "Folder for a PNG of each level while the bot plays it");
    cli.add_option("--screenshot-at", shotAt, "Seconds of play before the screenshot");
    CLI11_PARSE(cli, argc, argv);
    if (assets.empty()) assets = jam::Paths::ApplicationDataPath();
    if (quiet) jam::Log::SetConsoleEnabled(false);

    std::vector<int> numbers;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(assets + "/levels", ec)) {
        // "level_" + digits + ".json"
        std::string name = entry.path().filename().string();
        const std::string prefix = "level_", suffix = ".json";
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
        numbers.push_back(std::stoi(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    if (!only.empty()) numbers = only;
    if (numbers.empty()) {
        std::cerr << "no level files under " << assets << "/levels\n";
        return 1;
    }
    int bad = 0;
    std::filesystem::path tmp = std::filesystem::temp_directory_path() / "jamboree-levelcheck";
    for (int n : numbers) {
        jam::EngineConfig config;
        config.assetsDir = assets;
        config.dataDir = tmp.string();
        jam::Engine engine(config);
        std::string file = "levels/level_" + std::to_string(n) + ".json";
        auto text = jam::GetResources().LoadText(file);
        if (!text) {
            std::printf("%-22s MISSING\n", file.c_str());
            ++bad;
            continue;
        }
        GoodsLevelResult r = ParseGoodsLevel(*text);
        if (!r.level) {
            std::printf("%-22s REFUSED  %s\n", file.c_str(), r.error.c_str());
            ++bad;
            continue;
        }
        auto plan = GoodsSolver::Solve(GoodsSim::FromLevel(*r.level));
        if (!plan.moves) {
            std::printf("%-22s NO WIN   the solver found no winning line (%d boards)\n",
                        file.c_str(), plan.nodes);
            ++bad;
            continue;
        }
        GoodsPlayground::Open(*r.level, "Level" + std::to_string(n));
        std::unique_ptr<jam::HeadlessBackend> backend;
        if (!shots.empty()) {
            backend =
                std::make_unique<jam::HeadlessBackend>(jam::SdlPresenter::DefaultFonts(assets));
            backend->Attach(engine);
            auto first = GoodsPlayground::Play(engine, shotAt);
            std::filesystem::create_directories(shots, ec);
            std::string png = shots + "/level_" + std::to_string(n) + ".png";
            engine.renderThisFrame = true;
            engine.Step(jam::HeadlessBackend::kStep);
            engine.renderThisFrame = false;
            if (!backend->SaveScreenshot(jam::GetRenderer().last(), png))
                std::printf("cannot write %s\n", png.c_str());
            if (first.won || first.failed || first.gaveUp) {
                std::printf("%-22s %s within the first %.0f s\n", file.c_str(),
                            first.won ? "WON" : "ENDED", shotAt);
                continue;
            }
        }
        auto out = GoodsPlayground::Play(engine, seconds);
        const char* verdict = out.won      ? "WON"
                              : out.failed ? "LOST"
                              : out.gaveUp ? "STUCK"
                                           : "TIMEOUT";
        std::printf(
            "%-22s %-8s goods %3d  vehicles %2zu  plan %3zu moves  bot %3d moves  %6.1f s  coins "
            "%g\n",
            file.c_str(), verdict, r.level->TotalGoods(), r.level->vehicles.size(),
            plan.moves->size(), out.moves, out.seconds, out.coins);
        if (!out.won) ++bad;
        if (r.level->levelType == LevelType::MovesBased && out.moves > r.level->maxMoves) {
            std::printf("%-22s TOO MANY MOVES  the bot needed %d of %d\n", file.c_str(), out.moves,
                        r.level->maxMoves);
            ++bad;
        }
        if (r.level->levelType == LevelType::TimeBased && out.seconds > r.level->timeMinutes * 60) {
            std::printf("%-22s TOO SLOW  the bot needed %.0f s of %.0f\n", file.c_str(),
                        out.seconds, r.level->timeMinutes * 60);
            ++bad;
        }
        engine.Shutdown();
    }
    std::printf("%d of %zu level files fail\n", bad, numbers.size());
    return bad == 0 ? 0 : 1;
}
