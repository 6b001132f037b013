/*
 * Lists the shipped level files with their kinds and opens one of them as a running scene on the
 * suite's screen. Open() works from the outside in: a new engine, its screen, the registered game,
 * the saved preferences, and last the scene, which therefore starts with all of them in place.
 */
#include "harness/ShippedBoardTest.h"

#include "game/levels/LevelKind.h"
#include "platform/core/Resources.h"
#include "platform/device/Paths.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenShape.h"
#include "shell/Game.h"

namespace jam::test {

std::vector<ShippedBoardTest::Level> ShippedBoardTest::Levels() {
    game::RegisterBuiltInLevelKinds();
    std::vector<Level> levels;
    for (int n : game::LevelFileNumbers(Paths::ApplicationDataPath())) {
        auto text = GetResources().LoadText(game::LevelFileName(n));
        std::string error;
        const game::LevelKind* kind = text ? game::KindOfLevel(*text, error) : nullptr;
        // A file that no kind accepts stays in the list, with the reason in place of a kind name.
        levels.push_back({n, kind ? kind->name : "refused: " + error});
    }
    return levels;
}

void ShippedBoardTest::Open(int n, double seconds) {
    const ScreenShape screen = GetParam();
    Restart();
    // Fetched after Restart(), which replaces the engine and would leave an earlier reference
    // dangling.
    Renderer& r = engine().Service<Renderer>();
    r.screenWidth = screen.w;
    r.screenHeight = screen.h;
    r.insets = TypicalInsets(screen.w, screen.h);
    shell::RegisterGame(engine());
    Prefs::SetInt("CurrentLevel", n);
    for (int k = 0; k < 4; ++k) Prefs::SetInt("HelpShown" + std::to_string(k), 1);
    engine().scenes().LoadScene("Gameplay");
    StepSeconds(seconds);
}

}  // namespace jam::test
