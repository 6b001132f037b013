#include "game/boosters/ChangeObjectsPowerManager.h"

#include <algorithm>
#include <deque>
#include <string>

#include "game/flow/GameManager.h"
#include "game/goods/DragObject.h"
#include "game/goods/GoodsBot.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/GoodsSolver.h"
#include "game/goods/ObjectContainer.h"
#include "game/goods/ObjectContainerGroup.h"
#include "game/goods/ObjectContainerManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

using jam::game::goods::DragObject;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::ObjectContainerGroup;
using jam::game::goods::ObjectContainerManager;

namespace Managers = jam::game::flow::Managers;

using jam::game::goods::GoodsBot;
using jam::game::goods::GoodsSim;

namespace jam::game::boosters {

ChangeObjectsPowerManager::ChangeObjectsPowerManager()
    : Booster(jam::meta::keys::FreeChangeObjects, 5) {}

void ChangeObjectsPowerManager::Awake() {
    // The base call enters this booster in the shared list; without it its effect would not hold
    // the other boosters.
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

bool ChangeObjectsPowerManager::Applies() const {
    return GoodsGridCreator::Instance && ObjectContainerManager::Instance;
}

// Falls back to the first template when the index is past the end: with one template, index 1
// becomes 0. Without a creator or templates the answer is 0.
int ChangeObjectsPowerManager::TargetObjectID() const {
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator || creator->ObjectPrefabs.empty()) return 0;
    const int n = static_cast<int>(creator->ObjectPrefabs.size());
    return creator->GetObjectIDOfPrefabIndex(
        objectToReplacePrefabIndex < n ? objectToReplacePrefabIndex : 0);
}

namespace {
template <class T>
void Shuffle(std::vector<T>& v) {
    // Fisher-Yates from the back: place i - 1 takes one of the first i elements. It relies on
    // Range leaving out its upper bound, as i itself can lie past the end.
    for (size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[jam::Random::Range(0, static_cast<int>(i))]);
}
// Resting in front of its stack: the player may not have it, nothing is removing it.
bool RestingInFront(DragObject* d) {
    auto* c = d ? d->parentObjectContainer.get() : nullptr;
    return c && c->GetCurrentShownObject() == d && d->phase() == DragObject::Phase::Resting;
}
// Waiting in a stack behind its front.
bool Behind(DragObject* d) {
    auto* c = d ? d->parentObjectContainer.get() : nullptr;
    // The container's own list decides: a good that its container no longer holds is not behind
    // anything.
    if (!c || c->FrontObject() == d) return false;
    return std::any_of(c->Objects.begin(), c->Objects.end(),
                       [d](const jam::Ref<DragObject>& r) { return r.get() == d; });
}
}  // namespace

// Collects from place 1 of each container, leaving out the front place. The pointers are raw, so
// they are for immediate use; ChooseObjects stores its picks as Refs.
std::vector<DragObject*> ChangeObjectsPowerManager::PartnersBehind(bool shuffled) const {
    std::vector<DragObject*> out;
    auto* creator = GoodsGridCreator::Instance.get();
    if (!creator) return out;
    const int target = TargetObjectID();
    for (auto* shelf : creator->Shelves())
        for (auto& c : shelf->ObjectContainers)
            if (c)
                for (size_t i = 1; i < c->Objects.size(); ++i)
                    if (auto* d = c->Objects[i].get(); d && d->objectID == target) out.push_back(d);
    if (shuffled) Shuffle(out);
    return out;
}

// Asked every frame through Booster::Update, so it only checks that both sides of a swap exist and
// leaves the solver out. A press can therefore still be refused by ChooseObjects.
bool ChangeObjectsPowerManager::CanApply() const {
    auto* m = ObjectContainerManager::Instance.get();
    if (!m || m->GetObjectsWithIDNotEqualTo(TargetObjectID()).empty()) return false;
    return !PartnersBehind(false).empty();
}

// The free use is spent when the change comes, and only if a good changes: goods the player
// takes in hand meanwhile keep their kinds, and a strike that changes none costs nothing.
void ChangeObjectsPowerManager::OnFreePress() {
    if (!ChooseObjects()) {
        Refused("NOT SAFE");
        return;
    }
    if (auto* g = Managers::GameManager::Instance.get()) g->MoveDidPerformed();
    freeStrike_ = true;
    ShowStick();
}

// The goods are chosen before the video, so a video is never watched for a change that no
// draw keeps winnable; the reward takes them (or new ones, if the board moved meanwhile).
bool ChangeObjectsPowerManager::ReadyForVideo() {
    if (ChooseObjects()) return true;
    Refused("NOT SAFE");
    return false;
}

void ChangeObjectsPowerManager::ChangeObjectsWatchVideoDidComplete() {
    const bool chosen =
        std::all_of(objectsToChange.begin(), objectsToChange.end(),
                    [](const jam::Ref<DragObject>& d) { return RestingInFront(d.get()); });
    if ((objectsToChange.empty() || !chosen) && !ChooseObjects()) return;
    if (auto* g = Managers::GameManager::Instance.get()) g->MoveDidPerformed();
    freeStrike_ = false;
    ShowStick();
}

void ChangeObjectsPowerManager::ShowStick() {
    EffectStarted();
    if (auto* stick = magicStick.get()) {
        stick->SetActive(true);
        stick->transform.localScale = {0.2f, 0.2f, 1};
        jam::Tweens::Scale(stick, 1.f, stickAppearDuration);
    }
    const int strike = ++strike_;
    jam::Ref<ChangeObjectsPowerManager> self(this);
    Invoke(stickAppearDuration, [self, strike] {
        if (auto* s = self.get(); s && s->strike_ == strike) s->StrikeAndChangeObjects();
    });
}

// The change comes now: the strike's timed calls find it over and do nothing.
void ChangeObjectsPowerManager::FinishEffect() {
    ++strike_;
    ObjectStrikeDidCompleted();
}

bool ChangeObjectsPowerManager::KeepsAWin(size_t count, int64_t& budget) const {
    if (budget <= 0) return false;
    GoodsSim sim;
    bool placed = true;
    auto swap = [&](GoodsSim& board, const GoodsBot::Places& places) {
        for (size_t i = 0; i < count && i < objectsToChange.size() && i < partners.size(); ++i) {
            auto a = places.find(objectsToChange[i].get());
            auto b = places.find(partners[i].get());
            if (a == places.end() || b == places.end()) {
                placed = false;
                return;
            }
            std::swap(board.shelves[a->second.shelf][a->second.container].stack[a->second.index],
                      board.shelves[b->second.shelf][b->second.container].stack[b->second.index]);
        }
    };
    if (!GoodsBot::ReadBoard(sim, swap)) return true;
    if (!placed) return false;
    int64_t used = 0;
    const bool won = jam::game::goods::WinKnown(sim, std::min(budget, kProofStates), &used);
    budget -= std::max<int64_t>(used, 1);
    return won;
}

bool ChangeObjectsPowerManager::ChooseObjects() {
    objectsToChange.clear();
    partners.clear();
    auto* m = ObjectContainerManager::Instance.get();
    auto candidates =
        m ? m->GetObjectsWithIDNotEqualTo(TargetObjectID()) : std::vector<DragObject*>{};
    auto behind = PartnersBehind(true);
    const size_t n = std::min({candidates.size(), behind.size(),
                               static_cast<size_t>(std::max(0, countOfObjectsToChange))});
    if (n == 0) return false;
    Shuffle(candidates);
    int64_t budget = kStickStates;
    const bool winnable = KeepsAWin(0, budget);
    jam::Log::Info(winnable ? "Stick: the board has a winning line"
                            : "Stick: no winning line known");
    if (!winnable) {
        // A board with no win known takes the whole change.
        objectsToChange.assign(candidates.begin(), candidates.begin() + static_cast<long>(n));
        partners.assign(behind.begin(), behind.begin() + static_cast<long>(n));
    } else {
        // The change must keep a win in reach: the goods are added one by one, each kept only
        // if the board with it still has a winning line, until the search budget is spent.
        std::deque<DragObject*> free(behind.begin(), behind.end());
        for (auto* d : candidates) {
            if (objectsToChange.size() >= n || free.empty() || budget <= 0) break;
            DragObject* p = free.front();
            free.pop_front();
            objectsToChange.emplace_back(d);
            partners.emplace_back(p);
            if (KeepsAWin(objectsToChange.size(), budget)) continue;
            objectsToChange.pop_back();
            partners.pop_back();
            free.push_back(p);  // it may still suit another good
        }
    }
    if (objectsToChange.empty()) {
        jam::Log::Info("Objects To Change 0: no change keeps the level winnable");
        return false;
    }
    jam::Log::Info("Objects To Change " + std::to_string(objectsToChange.size()));
    return true;
}

void ChangeObjectsPowerManager::StrikeAndChangeObjects() {
    if (objectsToChange.empty() && !ChooseObjects()) {
        if (auto* stick = magicStick.get()) stick->SetActive(false);
        freeStrike_ = false;
        EffectEnded();
        return;
    }
    StrikeBeamToObjects();
}

void ChangeObjectsPowerManager::StrikeBeamToObjects() {
    if (auto* start = beamStartObject.get()) start->SetActive(true);
    beams_.clear();
    if (magicBeam)
        for (auto& r : objectsToChange)
            if (auto* d = r.get())
                if (jam::Object* beam = jam::Resources::Instantiate(magicBeam, &d->gameObject())) {
                    jam::Object::Destroy(beam, strikeDuration);
                    beams_.emplace_back(beam);
                }
    const int strike = strike_;
    jam::Ref<ChangeObjectsPowerManager> self(this);
    Invoke(strikeDuration, [self, strike] {
        if (auto* s = self.get(); s && s->strike_ == strike) s->ObjectStrikeDidCompleted();
    });
}

void ChangeObjectsPowerManager::ObjectStrikeDidCompleted() {
    const int target = TargetObjectID();
    // A good picked up, moved or removed during the strike keeps its kind, and so does its
    // partner if it has come forward meanwhile.
    std::vector<jam::Ref<DragObject>> goods, with;
    for (size_t i = 0; i < objectsToChange.size() && i < partners.size(); ++i) {
        DragObject* d = objectsToChange[i].get();
        DragObject* p = partners[i].get();
        if (!RestingInFront(d) || !Behind(p) || d->objectID == target || p->objectID != target)
            continue;
        goods.emplace_back(d);
        with.emplace_back(p);
    }
    // Fewer goods than were drawn: they change only if the win stays in reach.
    const bool fewer = goods.size() < objectsToChange.size();
    objectsToChange = goods;
    partners = with;
    int64_t budget = kStickStates;
    if (fewer && KeepsAWin(0, budget) && !KeepsAWin(goods.size(), budget)) {
        goods.clear();
        with.clear();
    }
    std::vector<ObjectContainerGroup*> shelves;
    int changed = 0;
    for (size_t i = 0; i < goods.size(); ++i) {
        DragObject* d = goods[i].get();
        DragObject* p = with[i].get();
        p->ChangeKind(d->objectID);
        d->ChangeKind(target);
        DragObject::PunchGood(d->gameObject());
        ++changed;
        if (auto* shelf = d->parentObjectContainer->parentObjectContainerGroup.get())
            if (std::find(shelves.begin(), shelves.end(), shelf) == shelves.end())
                shelves.push_back(shelf);
    }
    jam::Log::Info("Objects Changed " + std::to_string(changed));
    if (freeStrike_ && changed > 0) {
        ConsumeFree();
        UpdateUI();
    }
    freeStrike_ = false;
    objectsToChange.clear();
    partners.clear();
    if (auto* stick = magicStick.get()) stick->SetActive(false);
    if (auto* start = beamStartObject.get()) start->SetActive(false);
    for (auto& b : beams_)
        if (auto* beam = b.get()) jam::Object::Destroy(beam);
    beams_.clear();
    // A row of equals made by the change goes like any other.
    for (auto* shelf : shelves) shelf->RemoveRowIfAllSame();
    EffectEnded();
}

// No good of another kind in front, or none of the target kind behind a front to swap with.
std::string ChangeObjectsPowerManager::Unavailable() const {
    return "NO MATCH";
}

}  // namespace jam::game::boosters
