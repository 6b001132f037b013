/*
 * Takes a set of equal goods off the board in two stages. RemoveAnySameThreeObjects starts the
 * removal through ObjectContainerManager and shows the strike; after hammerObjectsRemoveDuration,
 * OnAnySameNameObjectsRemoved books the combo and the coins and reports to the grid creator.
 * EffectStarted and EffectEnded bracket the two stages.
 */
#include "game/boosters/HammerPowerManager.h"

#include "game/flow/GameManager.h"
#include "game/goods/CoinsManager.h"
#include "game/goods/ComboManager.h"
#include "game/goods/GoodsGridCreator.h"
#include "game/goods/ObjectContainerManager.h"
#include "meta/progress/PrefKeys.h"
#include "platform/tween/Tweens.h"

using jam::game::goods::CoinsManager;
using jam::game::goods::ComboManager;
using jam::game::goods::GoodsGridCreator;
using jam::game::goods::ObjectContainerManager;

namespace Managers = jam::game::flow::Managers;

namespace jam::game::boosters {

HammerPowerManager::HammerPowerManager() : Booster(jam::meta::keys::FreeHammers, 5) {}

void HammerPowerManager::Awake() {
    Booster::Awake();
    jam::RegisterFirstInstance(Instance, this);
}

bool HammerPowerManager::Applies() const {
    return GoodsGridCreator::Instance && ObjectContainerManager::Instance;
}

bool HammerPowerManager::CanApply() const {
    auto* m = ObjectContainerManager::Instance.get();
    return m && m->HasAnySameIDObjects(countOfSameObjectsToRemove);
}

static void MoveDidPerformed() {
    if (auto* g = Managers::GameManager::Instance.get()) g->MoveDidPerformed();
}

void HammerPowerManager::OnFreePress() {
    MoveDidPerformed();
    // The free use is spent only after a removal has begun; when no kind qualifies, the count
    // stays as it was.
    if (!RemoveAnySameThreeObjects()) return;
    ConsumeFree();
    UpdateUI();
}

void HammerPowerManager::FreeHammerWatchVideoDidComplete() {
    MoveDidPerformed();
    RemoveAnySameThreeObjects();
}

bool HammerPowerManager::RemoveAnySameThreeObjects() {
    auto* m = ObjectContainerManager::Instance.get();
    // The removal and the delayed booking below share one duration, so a change to either time has
    // to keep them together.
    if (!m || !m->RemoveAnySameIDObjects(countOfSameObjectsToRemove, hammerObjectsRemoveDuration))
        return false;
    EffectStarted();
    if (auto* strike = hammerStrike.get()) {
        strike->SetActive(true);
        // The strike starts at 1.6 times its size and shrinks to 1 in a quarter of a second.
        strike->transform.localScale = {1.6f, 1.6f, 1};
        jam::Tweens::Scale(strike, 1.f, 0.25f);
    }
    // The delayed call holds a Ref instead of a bare this, so it does nothing if the booster is
    // gone by then.
    jam::Ref<HammerPowerManager> self(this);
    Invoke(hammerObjectsRemoveDuration, [self] {
        if (auto* h = self.get()) h->OnAnySameNameObjectsRemoved();
    });
    return true;
}

void HammerPowerManager::OnAnySameNameObjectsRemoved() {
    if (auto* strike = hammerStrike.get()) strike->SetActive(false);
    if (auto* combo = ComboManager::Instance.get()) combo->IncrementCombo();
    auto* creator = GoodsGridCreator::Instance.get();
    if (auto* coins = CoinsManager::Instance.get())
        coins->IncrementCoins(creator ? creator->GridCenter.get() : nullptr,
                              static_cast<float>(countOfSameObjectsToRemove));
    if (creator) creator->OnAllContainersCurrentObjectRemoved(countOfSameObjectsToRemove);
    EffectEnded();
}

}  // namespace jam::game::boosters
