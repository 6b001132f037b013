/*
 * Measures each shipped goods level in screen pixels to catch boards that open too small, covered
 * or out of their band. The test walks the level files, keeps those of the goods kind, opens each
 * after a restart and sorts its goods into front and behind rectangles. OnScreen turns a sprite
 * into such a rectangle through the main camera, so the camera must already be set up for the
 * level when it is called.
 */
#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsLevelBuilder.h"
#include "game/levels/LevelKind.h"
#include "game/levels/LevelPlayground.h"
#include "harness/Harness.h"
#include "platform/core/Resources.h"
#include "platform/device/Paths.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::Visibillity;

namespace jam::test {
namespace {

// Screen y grows downwards, so top is the smaller value. Overlaps compares strictly: rectangles
// that merely share an edge, such as 0 to 90 and 90 to 180, do not overlap.
struct ScreenRect {
    float left, top, right, bottom;
    bool Overlaps(const ScreenRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// Where a sprite of the board shows on the 1080 x 1920 screen.
ScreenRect OnScreen(const SpriteRenderer& s) {
    const Vec3 c = s.gameObject().transform.position();
    const Vec3 k = s.gameObject().transform.lossyScale();
    // The board lies in the x-z plane, so the sprite's height is scaled by z and laid along z. Two
    // opposite corners are projected, and the min and max in the return put them in order
    // whichever way the axes run on screen.
    const Vec2 a =
        Camera::main->WorldToScreenPoint(c - Vec3{s.size.x * k.x, 0, s.size.y * k.z} * 0.5f);
    const Vec2 b =
        Camera::main->WorldToScreenPoint(c + Vec3{s.size.x * k.x, 0, s.size.y * k.z} * 0.5f);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class GoodsBoardLayoutTest : public EngineTest {};

// On every shipped goods board as it opens: each front good is at least 90 px wide, no good of
// the layer behind covers any front good, and the board keeps to the band between the level
// bar (down to 570 px) and the counters (from 1480 px).
TEST_F(GoodsBoardLayoutTest, FrontGoodsAreLargeUnobscuredAndTheBoardKeepsToItsBand) {
    game::RegisterBuiltInLevelKinds();
    int goodsLevels = 0;
    for (int n : game::LevelFileNumbers(Paths::ApplicationDataPath())) {
        auto text = GetResources().LoadText(game::LevelFileName(n));
        ASSERT_TRUE(text);
        std::string error;
        const game::LevelKind* kind = game::KindOfLevel(*text, error);
        if (!kind || kind->name != "goods") continue;
        ++goodsLevels;
        Restart();
        ASSERT_TRUE(game::LevelPlayground::Open(*text, "Level" + std::to_string(n)));
        Step(2);
        std::vector<ScreenRect> fronts, behind;
        // Start at the opposite ends of the screen so that the first rectangle measured replaces
        // both.
        float top = 1920, bottom = 0;
        for (auto* d :
             GoodsGridCreator::Instance->gameObject().GetComponentsInChildren<DragObject>()) {
            if (d->visibillity == Visibillity::Shown) {
                auto* s = d->ModelVisible->GetComponent<SpriteRenderer>();
                fronts.push_back(OnScreen(*s));
            } else if (d->visibillity == Visibillity::ShownBehind) {
                behind.push_back(OnScreen(*d->ModelHidden->GetComponent<SpriteRenderer>()));
            }
        }
        ASSERT_FALSE(fronts.empty()) << n;
        for (auto& f : fronts) {
            EXPECT_GE(f.right - f.left, 90.f) << "level " << n;
            for (auto& b : behind) EXPECT_FALSE(b.Overlaps(f)) << "level " << n;
            top = std::min(top, f.top);
            bottom = std::max(bottom, f.bottom);
        }
        // Backs and roads count towards the band as well, since they can reach further than the
        // goods do.
        for (auto* s :
             GoodsGridCreator::Instance->gameObject().GetComponentsInChildren<SpriteRenderer>())
            if (s->gameObject().name == "Back" || s->gameObject().name == "Road") {
                ScreenRect r = OnScreen(*s);
                top = std::min(top, r.top);
                bottom = std::max(bottom, r.bottom);
            }
        EXPECT_GE(top, 570.f) << "level " << n;
        EXPECT_LE(bottom, 1480.f) << "level " << n;
    }
    // Without this, the test would pass having checked nothing if no goods level were found.
    EXPECT_GT(goodsLevels, 0);
}

}  // namespace
}  // namespace jam::test
