#pragma once
#include "platform/core/CallbackList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace jam {
class Object;
class Text;
}  // namespace jam

namespace jam::meta {

// The two lives dialogues: the refill dialogue (buy a life for coins, or watch a video) while
// the stock is not full, and the full dialogue otherwise. The video itself is the scene's: its
// button plays a rewarded video and calls GetLivesWithVideoDidWatched on completion.
class LivesDialoguesDisplayManager : public Component {
public:
    Ref<Object> RefillLivesDialogue;
    Ref<Object> FullLivesDialogue;
    Ref<Text> GiveHeartTimeRemaining;
    Ref<Text> LivesCount;
    int LivePrice = 1000;
    CallbackList OnLifeDidGiven;    // a life was bought or earned by video
    CallbackList OnNotEnoughCoins;  // the coins do not cover LivePrice

    static inline Ref<LivesDialoguesDisplayManager> Instance;

    // Opens the full dialogue when the stock is full, else the refill dialogue.
    void AddLivesButtonPressed();
    // Buys one life: refused with a full stock, spends LivePrice first, grants only once paid.
    void GetLivesWithCoinsButtonPressed();
    void GetLivesWithVideoDidWatched();
    void IncrementLive();
    void RefreshLivesScreens();
    // Closes whichever dialogue is open.
    void CloseDialogues();

    void Awake() override;
    void LateUpdate() override;

private:
    void RefreshLabels();
};

}  // namespace jam::meta
