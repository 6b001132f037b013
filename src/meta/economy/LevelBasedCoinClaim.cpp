/*
 * Unlocks a coin reward by comparing the stored current level with the cell's own, pays it through
 * Balances, and shows the cell as locked, claimable or claimed.
 */
#include "meta/economy/LevelBasedCoinClaim.h"

#include <string>

#include "meta/economy/Balances.h"
#include "meta/progress/PrefKeys.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Text.h"

namespace jam::meta {

namespace {
void ShowPart(const jam::Ref<jam::Object>& o, bool shown) {
    if (auto* p = o.get()) p->SetActive(shown);
}
}  // namespace

// The bound is inclusive: with Level 10, a stored level of 10 unlocks the cell.
bool LevelBasedCoinClaim::isUnlocked() const {
    return jam::meta::keys::CurrentLevel.Get() >= Level;
}

// The key's presence marks the claim; its value is not looked at.
bool LevelBasedCoinClaim::isClaimed() const {
    return keys::LevelBasedCoinClaim.Has();
}

void LevelBasedCoinClaim::Awake() {
    if (auto* t = Ammount.get()) t->text = std::to_string(Reward);
    Refresh();
}

void LevelBasedCoinClaim::Refresh() {
    if (!isUnlocked()) {
        ShowPart(NonConsumableLockedImage, true);
        return;
    }
    ShowPart(NonConsumableLockedImage, false);
    // Once unlocked, exactly one of the claim control and the claimed look is switched on.
    bool claimed = isClaimed();
    ShowPart(NonConsumablePurchasedImage, !claimed);
    ShowPart(Selected, claimed);
}

void LevelBasedCoinClaim::Claim() {
    // A claim pays once: a second tap, or a claim bound to another control, pays nothing more.
    if (!isUnlocked() || isClaimed()) return;
    // Recorded before the coins are added, so a repeated call stops at the check above.
    keys::LevelBasedCoinClaim.Set(1);
    Balances::AddCoins(Reward, "level-based claim");
    Refresh();
}

}  // namespace jam::meta
