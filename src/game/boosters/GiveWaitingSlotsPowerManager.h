#pragma once
#include "game/boosters/Booster.h"
#include "platform/core/CallbackList.h"

namespace jam::game::boosters {

// The extra waiting slots: the next group of extra slots of the waiting area opens. Offered in
// the row and on the out-of-waiting-slots screen (free use, video, or coins), after which play
// resumes.
class GiveWaitingSlotsPowerManager : public Booster {
public:
    static inline jam::Ref<GiveWaitingSlotsPowerManager> Instance;

    jam::Ref<jam::Button>& GiveWaitingSlotsPowerButton = freeButton;
    jam::Ref<jam::Button>& WatchVideoGiveWaitingSlotsPowerButton = videoButton;
    jam::Ref<jam::Text>& FreeGiveWaitingSlotsCount = freeCount;
    int& FreeGiveWaitingSlotsPowerAllowed = freeAllowance;
    int ExtraSlotsPrice = 100;  // coins
    jam::CallbackList OnExtraSlotsGiven;

    GiveWaitingSlotsPowerManager();
    void Awake() override;

    // A level whose waiting area carries groups of extra slots.
    bool Applies() const override;
    // A group is left to open.
    bool CanApply() const override;

    void FreeGiveWaitingSlotsPowerDidPressed() { FreeButtonPressed(); }
    void GiveWaitingSlotsWatchVideoDidComplete();
    // The out-of-waiting-slots screen's three offers (a free use, a video, coins) act at once:
    // a booster effect still under way (the game runs a hundred times slower behind the screen)
    // is brought to its end first. The coins path: the price is taken and the slots given
    // only when both can happen.
    void FreeGiveWaitingSlotsOfferPressed();
    void WatchVideoGiveWaitingSlotsOfferPressed();
    void GiveWaitingSlotsWithCoinsAndContinueGameplayButtonPressed();
    void GiveWaitingSlots();
    void OnWaitingSlotsGiven();

protected:
    std::string Unavailable() const override;
    void OnFreePress() override;
    void OnVideoReward() override { GiveWaitingSlotsWatchVideoDidComplete(); }
};

}  // namespace jam::game::boosters
