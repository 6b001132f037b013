#include "game/goods/GSLevelHolder.h"
#include "game/goods/GoodsFixture.h"
#include "game/goods/GoodsLevel.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

using jam::game::board::GetLevelFlow;
using jam::game::flow::LevelType;
using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::Visibillity;

namespace jam::test {
namespace {

using Vis = Visibillity;

TEST_F(GoodsTest, TapOnTheSpotMovesToTheShelfsFreeFrontOrReturnsAndCountsOneMove) {
    Open({{{1}, {2}, {}}, {{3}, {4}, {5}}}, {}, 5, LevelType::MovesBased);
    TapFront(0, 0);
    StepSeconds(1);
    EXPECT_EQ(Ids(0, 0), std::vector<int>{});
    EXPECT_EQ(Ids(0, 2), std::vector<int>{1});
    TapFront(1, 1);  // a full shelf: the good goes back where it was
    StepSeconds(1);
    EXPECT_EQ(Ids(1, 1), std::vector<int>{4});
    EXPECT_EQ(Front(1, 1)->phase(), DragObject::Phase::Resting);
    EXPECT_EQ(GetLevelFlow().releases, 2);
    EXPECT_EQ(GetLevelFlow().moves, 2);
}

TEST_F(GoodsTest, LastFrontToAnotherShelfBringsTheNextLayerForwardAtRelease) {
    Open({{{1, 7}, {}, {}}, {{2}, {3}, {}}});
    EXPECT_EQ(C(0, 0)->Objects[1]->visibillity, Vis::ShownBehind);
    // Dropped over the 2, the good travels on to the shelf's free front.
    DragTo(0, 0, 1, 0);
    // Released this frame; the good is still on its way, yet the layer behind it is shown.
    EXPECT_EQ(Ids(1, 2), std::vector<int>{});
    EXPECT_EQ(Front(0, 0)->objectID, 7);
    EXPECT_TRUE(C(0, 0)->EmptySlot->isOccupied());
    StepSeconds(1);
    EXPECT_EQ(Ids(1, 2), std::vector<int>{1});
}

TEST_F(GoodsTest, MoveInsideOneShelfBringsNothingForward) {
    Open({{{1, 7}, {}, {}}, {{2}, {3}, {}}});
    DragTo(0, 0, 0, 1);
    StepSeconds(1);
    EXPECT_EQ(Ids(0, 1), std::vector<int>{1});
    EXPECT_EQ(C(0, 0)->Objects[0]->visibillity, Vis::ShownBehind);
    EXPECT_TRUE(C(0, 0)->EmptySlot->isEmpty());
}

TEST_F(GoodsTest, TripleAddsThreeRemovedAndShowsTheNextGoodsAfterThePunch) {
    Open({{{4, 8}, {4, 9}, {}}, {{4}, {5}, {}}}, {4});
    DragTo(1, 0, 0, 2);
    // The good travels, lands, and the shelf's three equal fronts punch for 0.25 s.
    for (int i = 0; i < 60 && !Ids(0, 2).size(); ++i) Step();
    ASSERT_EQ(Ids(0, 2), std::vector<int>{4});
    EXPECT_EQ(GoodsGridCreator::Instance->ObjectsRemoved, 0);
    StepSeconds(0.2);
    EXPECT_EQ(GoodsGridCreator::Instance->ObjectsRemoved, 0);
    EXPECT_EQ(Front(0, 0)->objectID, 4);
    StepSeconds(0.1);
    EXPECT_EQ(GoodsGridCreator::Instance->ObjectsRemoved, 3);
    EXPECT_EQ(Front(0, 0)->objectID, 8);
    EXPECT_EQ(Front(0, 1)->objectID, 9);
    EXPECT_TRUE(C(0, 2)->EmptySlot->isEmpty());
}

TEST_F(GoodsTest, HeldGoodCompletesNoRowUntilItsReturnDoes) {
    Open({{{6}, {6}, {}}, {{6}, {}, {}}, {{6}, {3}, {}}}, {6});
    // Lift a 6 of shelf 0 and keep holding it while another 6 fills shelf 0's free front.
    DragObject* held = Front(0, 0);
    Vec2 p = ScreenOf(held->transform().position());
    Press(p);
    MoveTo(p + Vec2{0, 20});
    EXPECT_EQ(held->phase(), DragObject::Phase::Dragged);
    GetInput().PushPointer(PointerEvent::Type::Down, 1,
                           ScreenOf(Front(1, 0)->transform().position()));
    Step();
    EXPECT_EQ(Front(1, 0)->phase(), DragObject::Phase::Dragged);
    Vec3 to = C(0, 2)->EmptySlot->transform().position();
    Vec2 q = ScreenOf(Front(1, 0)->transform().position());
    Vec2 d = PixelsFor(to - Front(1, 0)->transform().position());
    for (int i = 1; i <= 6; ++i) {
        GetInput().PushPointer(PointerEvent::Type::Drag, 1, q + d * (i / 6.f));
        Step();
    }
    GetInput().PushPointer(PointerEvent::Type::Up, 1, q + d);
    Step();
    StepSeconds(1);
    EXPECT_EQ(GoodsGridCreator::Instance->ObjectsRemoved, 0);
    EXPECT_EQ(held->phase(), DragObject::Phase::Dragged);
    // Released back onto its own full shelf, it returns and completes the row.
    Release(p + Vec2{0, 20});
    StepSeconds(1.5);
    EXPECT_EQ(GoodsGridCreator::Instance->ObjectsRemoved, 3);
}

TEST_F(GoodsTest, AFrontChosenByOneReleaseIsTakenForTheNextWhileTheGoodTravels) {
    Open({{{1}, {2}, {}}, {{3}, {}, {5}}, {{7}, {8}, {9}}});
    // Two fingers carry two goods over shelf 0's one free front; the first lets go, and the
    // second lets go a frame later while the first good is still on its way.
    DragObject* a = Front(1, 0);
    DragObject* b = Front(2, 0);
    // Both are dropped over the 1, so each travels on to the shelf's free front.
    Vec3 to = C(0, 0)->EmptySlot->transform().position();
    Vec2 pa = ScreenOf(a->transform().position()), pb = ScreenOf(b->transform().position());
    Vec2 da = PixelsFor(to - a->transform().position()),
         db = PixelsFor(to - b->transform().position());
    GetInput().PushPointer(PointerEvent::Type::Down, 0, pa);
    GetInput().PushPointer(PointerEvent::Type::Down, 1, pb);
    Step();
    for (int i = 1; i <= 6; ++i) {
        GetInput().PushPointer(PointerEvent::Type::Drag, 0, pa + da * (i / 6.f));
        GetInput().PushPointer(PointerEvent::Type::Drag, 1, pb + db * (i / 6.f));
        Step();
    }
    GetInput().PushPointer(PointerEvent::Type::Drag, 1, pb + db + Vec2{1, 0});
    Step();
    GetInput().PushPointer(PointerEvent::Type::Up, 1, pb + db);
    Step();
    EXPECT_TRUE(C(0, 2)->EmptySlot->isReserved());
    GetInput().PushPointer(PointerEvent::Type::Drag, 0, pa + da + Vec2{1, 0});
    Step();
    GetInput().PushPointer(PointerEvent::Type::Up, 0, pa + da);
    Step();
    StepSeconds(1.5);
    for (int s = 0; s < 3; ++s)
        for (int c = 0; c < 3; ++c) {
            int shown = 0;
            for (auto& d : C(s, c)->Objects) shown += d && d->visibillity == Vis::Shown;
            EXPECT_LE(shown, 1) << "shelf " << s << " container " << c;
        }
    EXPECT_EQ(Ids(0, 2), std::vector<int>{7});
    EXPECT_EQ(Ids(1, 0), std::vector<int>{3});
    EXPECT_EQ(a->phase(), DragObject::Phase::Resting);
    EXPECT_EQ(b->phase(), DragObject::Phase::Resting);
}

TEST_F(GoodsTest, PressOnATravellingGoodIsRefused) {
    Open({{{1}, {2}, {}}, {{3}, {}, {}}});
    // Released over no front, the good flies home across the empty board below the shelves.
    DragObject* flying = Front(1, 0);
    Vec2 p = ScreenOf(flying->transform().position());
    Drag(p, p + Vec2{0, 300}, 0.1f);
    Step();
    ASSERT_EQ(flying->phase(), DragObject::Phase::Travelling);
    int before = GetLevelFlow().moves;
    Press(ScreenOf(flying->transform().position()));
    EXPECT_EQ(GetLevelFlow().moves, before);
    EXPECT_NE(flying->phase(), DragObject::Phase::Dragged);
}

TEST_F(GoodsTest, DragStepScalesWithScreenHeightAndCameraSize) {
    engine().Service<Renderer>().screenWidth = 1080;
    engine().Service<Renderer>().screenHeight = 2400;
    Open({{{1}, {}, {}}});
    Camera::main->orthographicSize = 270;
    DragObject* good = Front(0, 0);
    Vec2 p = ScreenOf(good->transform().position());
    Press(p);
    Vec3 before = good->transform().position();
    MoveTo(p + Vec2{100, 0});
    EXPECT_NEAR(good->transform().position().x - before.x, 21.6f, 1e-3f);
    EXPECT_NEAR(good->deltaDrag.x, 21.6f, 1e-3f);
}

}  // namespace
}  // namespace jam::test
