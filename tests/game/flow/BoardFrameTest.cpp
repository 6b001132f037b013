#include <set>

#include "game/flow/BoardFrame.h"
#include "game/flow/GameManager.h"
#include "harness/ShippedBoardTest.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

using jam::game::flow::BoardFrame;

namespace jam::test {
namespace {

using BoardFrameTest = ShippedBoardTest;

// Every shipped board, as it opens in the game on each screen: each piece that takes a press
// or a drop lies across the screen, below the level's bar and above the banner at the bottom
// (and above the board's counters, where it has some), and the board fills its band's height
// or its share of the screen's width, whichever is smaller on screen.
TEST_P(BoardFrameTest, EveryShippedBoardKeepsToItsBandAndFillsIt) {
    const ScreenShape screen = GetParam();
    std::set<std::string> kinds;
    for (const Level& file : Levels()) {
        kinds.insert(file.kind);
        Open(file.n);
        const Renderer& r = engine().Service<Renderer>();
        const std::string level = "level file " + std::to_string(file.n) + " (" + file.kind + ")";
        auto frames = Object::FindComponents<BoardFrame>();
        ASSERT_EQ(frames.size(), 1u) << level;
        const BoardFrame& frame = *frames[0];
        Camera* cam = Camera::main.get();
        ASSERT_NE(cam, nullptr);

        const Rect bar = game::flow::Managers::GameManager::Instance->GameplayUI.get()
                             ->GetComponent<RectTransform>()
                             ->GetScreenRect();
        float low = static_cast<float>(screen.h) - r.insets.bottom - 50 * r.PixelsPerDp();
        if (auto* counters = frame.counters.get()) low = std::min(low, counters->GetScreenRect().y);
        int pieces = 0;
        for (Collider* c : Object::FindComponents<Collider>()) {
            if (!c->object().activeInHierarchy() ||
                !LayerMask::Contains(PhysicsWorld::kPointerMask, c->EffectiveLayer()))
                continue;
            bool takes = false;
            for (auto& comp : c->object().components())
                takes = takes || comp->pointerRole() != Component::PointerRole::None;
            if (!takes) continue;
            ++pieces;
            const Shape s = c->WorldShape();
            const Vec2 a = cam->WorldToScreenPoint(s.lo), b = cam->WorldToScreenPoint(s.hi);
            const std::string what = level + " " + c->object().name;
            EXPECT_GE(std::min(a.x, b.x), 0.f) << what;
            EXPECT_LE(std::max(a.x, b.x), static_cast<float>(screen.w)) << what;
            EXPECT_GE(std::min(a.y, b.y), bar.y + bar.h) << what;
            EXPECT_LE(std::max(a.y, b.y), low) << what;
        }
        EXPECT_GT(pieces, 0) << level;
        const float ppu = cam->PixelsPerUnit();
        const Rect band = frame.Band();
        const bool fillsHeight = (frame.top - frame.bottom) * ppu >= band.h * 0.99f;
        const bool fillsWidth = (frame.right - frame.left) * ppu >=
                                static_cast<float>(screen.w) * frame.widthShare * 0.99f;
        EXPECT_TRUE(fillsHeight || fillsWidth) << level;
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"cars", "goods", "grid", "queue"}));
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardFrameTest, GameScreens(), ShippedBoardTest::Name);

}  // namespace
}  // namespace jam::test
