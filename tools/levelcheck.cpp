// Checks every level file by its kind: it must load, the kind's solver must find a winning
// line, and the kind's bot must win it in the real game, headless, through pointer input.
//
//   levelcheck [--assets DIR] [--level N ...] [--seconds S] [--screenshots DIR]
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "game/levels/LevelCheck.h"
#include "game/levels/LevelKind.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlPresenter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Paths.h"
#include "platform/render/Renderer.h"

int main(int argc, char** argv) {
    CLI::App cli{"Validates every level file and proves each one winnable"};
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

    std::vector<int> numbers = jam::game::LevelFileNumbers(assets);
    std::error_code ec;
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
        std::unique_ptr<jam::HeadlessBackend> backend;
        jam::game::LevelCheckOptions options;
        options.seconds = seconds;
        options.shotAt = shotAt;
        if (!shots.empty()) {
            backend =
                std::make_unique<jam::HeadlessBackend>(jam::SdlPresenter::DefaultFonts(assets));
            backend->Attach(engine);
            std::filesystem::create_directories(shots, ec);
            std::string png = shots + "/level_" + std::to_string(n) + ".png";
            options.screenshot = [&engine, &backend, png] {
                engine.renderThisFrame = true;
                engine.Step(jam::HeadlessBackend::kStep);
                engine.renderThisFrame = false;
                if (!backend->SaveScreenshot(jam::GetRenderer().last(), png))
                    std::printf("cannot write %s\n", png.c_str());
            };
        }
        jam::game::LevelCheckResult r = jam::game::CheckLevelFile(engine, n, options);
        for (auto& line : r.lines) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (!r.ok) ++bad;
        engine.Shutdown();
    }
    std::printf("%d of %zu level files fail\n", bad, numbers.size());
    return bad == 0 ? 0 : 1;
}
