#pragma once
#include "game/board/LevelFlowLink.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsPlayground.h"
#include "game/goods/GoodsSortGameManager.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "harness/Harness.h"
#include "platform/render/Camera.h"

namespace jam::test {

// A goods level built from a small description, played through real pointer input.
class GoodsTest : public EngineTest {
protected:
    // shelves: each a list of stacks (front first); vehicles: id per 3-seat vehicle.
    Object* Open(std::vector<std::vector<std::vector<int>>> shelves,
                 std::vector<int> vehicleIds = {}, int waiting = 5,
                 game::flow::LevelType type = game::flow::LevelType::Standard) {
        game::goods::GoodsLevel level;
        level.levelType = type;
        level.waitingSlots = waiting;
        for (auto& s : shelves) level.shelves.push_back({s, std::nullopt});
        for (int id : vehicleIds) level.vehicles.push_back({id, 3});
        Object* root = game::goods::GoodsPlayground::Open(level);
        Step();
        return root;
    }
    game::goods::ObjectContainer* C(int shelf, int container) {
        return game::goods::GoodsGridCreator::Instance->Shelves()[shelf]
            ->ObjectContainers[container]
            .get();
    }
    game::goods::ObjectContainerGroup* S(int shelf) {
        return game::goods::GoodsGridCreator::Instance->Shelves()[shelf];
    }
    game::goods::DragObject* Front(int shelf, int container) {
        return C(shelf, container)->GetCurrentShownObject();
    }
    Vec2 ScreenOf(Vec3 world) { return Camera::main->WorldToScreenPoint(world); }
    // Pointer travel that moves a dragged good by `world` on the board.
    Vec2 PixelsFor(Vec3 world) {
        float k = Camera::main->orthographicSize /
                  game::board::GetLevelFlow().ReferenceOrthographicCameraSize() *
                  game::goods::GoodsSortGameManager::DragSpeed() /
                  game::board::GetLevelFlow().GetHeightRatio();
        return {world.x / k, -world.z / k};
    }
    // Press the front good of (shelf, container), drag it over the front of (toShelf, toContainer)
    // and, unless hold is set, release it there.
    void DragTo(int shelf, int container, int toShelf, int toContainer, bool release = true) {
        game::goods::DragObject* good = Front(shelf, container);
        ASSERT_NE(good, nullptr);
        Vec3 from = good->transform().position();
        Vec3 to = C(toShelf, toContainer)->EmptySlot->transform().position();
        Vec2 p = ScreenOf(from);
        Vec2 d = PixelsFor(to - from);
        Press(p);
        for (int i = 1; i <= 6; ++i) MoveTo(p + d * (i / 6.f));
        MoveTo(p + d);
        if (release) Release(p + d);
    }
    void TapFront(int shelf, int container) {
        Tap(ScreenOf(Front(shelf, container)->transform().position()));
    }
    std::vector<int> Ids(int shelf, int container) {
        std::vector<int> out;
        for (auto& d : C(shelf, container)->Objects)
            if (d) out.push_back(d->objectID);
        return out;
    }
};

}  // namespace jam::test
