#include "game/flow/GameManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "harness/ShippedBoardTest.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenShape.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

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

// Where a sprite of the board shows on the screen.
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

class GoodsBoardLayoutTest : public ShippedBoardTest {
protected:
    static ScreenRect Of(const Object* o) {
        const Rect r = o->GetComponent<RectTransform>()->GetScreenRect();
        return {r.x, r.y, r.x + r.w, r.y + r.h};
    }
};

// On every shipped goods board as it opens in the game, on each screen: each front good is at
// least 90 px wide, no good of the layer behind covers any front good, the board keeps to the
// band between the level's bar and the counters (wanted good, combo, level coins), so no
// counter covers a good, and the counters keep clear of the banner's band at the bottom.
TEST_P(GoodsBoardLayoutTest, FrontGoodsAreLargeUnobscuredAndTheBoardKeepsToItsBand) {
    const ScreenShape screen = GetParam();
    int goodsLevels = 0;
    for (const Level& level : Levels()) {
        if (level.kind != "goods") continue;
        const int n = level.n;
        ++goodsLevels;
        Open(n);
        Renderer& r = engine().Service<Renderer>();
        ASSERT_TRUE(GoodsGridCreator::Instance) << n;
        std::vector<ScreenRect> fronts, behind;
        float top = 1e9f, bottom = 0;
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
        }
        for (auto* s :
             GoodsGridCreator::Instance->gameObject().GetComponentsInChildren<SpriteRenderer>())
            if (s->gameObject().name == "Back" || s->gameObject().name == "Road") {
                ScreenRect b = OnScreen(*s);
                top = std::min(top, b.top);
                bottom = std::max(bottom, b.bottom);
            }
        const ScreenRect bar = Of(game::flow::Managers::GameManager::Instance->GameplayUI.get());
        EXPECT_GE(top, bar.bottom) << "level " << n;
        Object* hud = GoodsGridCreator::Instance->gameObject().FindChild("HUD");
        ASSERT_NE(hud, nullptr);
        const float bannerBand =
            static_cast<float>(screen.h) - r.insets.bottom - 50 * r.PixelsPerDp();
        for (const char* name : {"Target", "Combo", "CoinsBack"}) {
            Object* counter = nullptr;
            for (auto* rt : hud->GetComponentsInChildren<RectTransform>(true))
                if (rt->gameObject().name == name) counter = &rt->gameObject();
            ASSERT_NE(counter, nullptr) << name;
            const ScreenRect c = Of(counter);
            EXPECT_GE(c.top, bottom) << "level " << n << " " << name;
            EXPECT_LE(c.bottom, bannerBand) << "level " << n << " " << name;
        }
    }
    EXPECT_GT(goodsLevels, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, GoodsBoardLayoutTest, GameScreens(), ShippedBoardTest::Name);

}  // namespace
}  // namespace jam::test
