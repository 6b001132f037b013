/*
 * Fills the gaps among the level templates with simple tap-to-clear boards. RegisterMissing stores
 * a builder under each free name, and BuildLevel later assembles the canvas with its level
 * manager, holder, coin counter and tile buttons. A tap runs through TileTapped, which tells the
 * managers, counts the tile and raises the win event on the last one. Holder and coin counter must
 * sit on the same object, because that is where a tap looks for the counter.
 */
#include "shell/PlaceholderLevels.h"

#include <string>
#include <vector>

#include "game/flow/EventManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ILevelCoinCounter.h"
#include "game/flow/ILevelHolder.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelProgressBar.h"
#include "game/flow/MovesManager.h"
#include "game/flow/TimeManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/UiKit.h"

using jam::game::flow::EventManager;
using jam::game::flow::ILevelCoinCounter;
using jam::game::flow::ILevelHolder;
using jam::game::flow::LevelHolderKind;
using jam::game::flow::LevelManager;
using jam::game::flow::LevelProgressBar;
using jam::game::flow::LevelType;
namespace Managers = jam::game::flow::Managers;
using jam::game::flow::MovesManager;
using jam::game::flow::TimeManager;

namespace jam::shell {

namespace {

using namespace UiKit;

// PLACEHOLDER board: every tap clears a tile and earns 10 coins; the last tile wins.
class PlaceholderLevelHolder : public ILevelHolder {
public:
    LevelType levelType = LevelType::Standard;
    float minutes = 0.25f;
    int moves = 10;
    int total = 0;
    int cleared = 0;

    LevelHolderKind holderKind() const override { return LevelHolderKind::GoodsSort; }
    // Without the total > 0 test a board with no tiles set would count as won, since 0 >= 0 holds.
    bool isLevelCompleted() const override { return total > 0 && cleared >= total; }

    void Awake() override { RegisterHolder(); }
    // Reads levelType, moves and total, which BuildLevel assigns only after adding the component,
    // so they must be final before this runs. A manager that does not exist is skipped.
    void Start() override {
        if (auto* tm = TimeManager::Instance.get()) tm->Init(levelType, minutes);
        if (auto* mm = MovesManager::Instance.get()) mm->Init(levelType, moves);
        if (auto* bar = LevelProgressBar::Instance.get()) bar->UpdateLevelProgress(0, total);
    }
    void TileTapped(jam::Object* tile);

private:
    bool won_ = false;
};

class PlaceholderCoins : public ILevelCoinCounter {
public:
    float coins = 0;
    float GetLevelCoins() const override { return coins; }
    void Awake() override { RegisterCounter(); }
};

void PlaceholderLevelHolder::TileTapped(jam::Object* tile) {
    auto* gm = Managers::GameManager::Instance.get();
    // Tiles only react while play runs and no screen covers the board.
    if (!gm || !gm->isGameStarted || gm->isAnyScreenActive() || won_) return;
    // Tested before this tap spends its move, so the tap that uses up the last move still clears
    // its tile.
    if (auto* mm = MovesManager::Instance.get();
        mm && levelType == LevelType::MovesBased && mm->movesfinished)
        return;
    gm->MoveDidPerformed();
    if (levelType == LevelType::MovesBased)
        if (auto* mm = MovesManager::Instance.get()) mm->PlayerDidPerformedMove();
    // Hiding the tile is what keeps it from being counted twice; nothing below checks whether it
    // was already cleared.
    tile->SetActive(false);
    ++cleared;
    if (auto* c = GetComponent<PlaceholderCoins>()) c->coins += 10;
    if (auto* bar = LevelProgressBar::Instance.get()) bar->UpdateLevelProgress(cleared, total);
    if (isLevelCompleted()) {
        // Set before the event goes out, so a tap arriving while the win is handled is already
        // ignored.
        won_ = true;
        EventManager::InvokeOnGameWin();
    }
}

jam::Object* BuildLevel(int n, jam::Object* parent) {
    jam::Canvas* canvas = MakeCanvas("Level" + std::to_string(n), 0);
    if (parent) canvas->object().SetParent(parent);
    jam::Object* root = &canvas->object();
    root->AddComponent<LevelManager>();
    auto* holder = root->AddComponent<PlaceholderLevelHolder>();
    root->AddComponent<PlaceholderCoins>();
    // The level number fixes the whole board. For n = 7 the type is 7 % 3 = 1, the row has 3 + 7 %
    // 4 = 6 tiles and the player gets 8 moves.
    holder->levelType = static_cast<LevelType>(n % 3);
    holder->helpScreenIndex = 0;
    const int tiles = 3 + n % 4;
    holder->total = tiles;
    holder->moves = tiles + 2;
    const jam::Color colours[] = {Palette::Orange, Palette::Blue, Palette::Green,
                                  Palette::Red,    Palette::Gold, Palette::Diamond};
    Label(root, "Hint", "Tap every tile", {0, 330}, {900, 90}, 56, Palette::Light, true);
    jam::Ref<PlaceholderLevelHolder> self(holder);
    for (int i = 0; i < tiles; ++i) {
        // Centres the row on x = 0 with 150 between tile centres. Four tiles land at -225, -75, 75
        // and 225.
        const float x = (static_cast<float>(i) - (tiles - 1) / 2.f) * 150.f;
        auto* img = Box(root, "Tile" + std::to_string(i), {x, 0}, {130, 130}, colours[i % 6], 24);
        auto* button = img->object().AddComponent<jam::Button>();
        jam::Ref<jam::Object> tile(&img->object());
        // The handler holds refs and tests both, so a click does nothing once the board or the
        // tile is gone.
        button->onClick.Add([self, tile] {
            if (self && tile) self->TileTapped(tile.get());
        });
    }
    return root;
}

}  // namespace

namespace PlaceholderLevels {

void RegisterMissing() {
    auto& resources = jam::GetResources();
    for (int n = 0; n < 25; ++n) {
        const std::string name = "Level" + std::to_string(n);
        // Names already taken are left alone, so the real boards have to register before this
        // call.
        if (resources.HasTemplate(name)) continue;
        resources.RegisterTemplate(name,
                                   [n](jam::Object* parent) { return BuildLevel(n, parent); });
    }
}

}  // namespace PlaceholderLevels

}  // namespace jam::shell
