/*
 * Maps event types to their document names and back through one table indexed by the enum's value,
 * so both directions stay in step.
 */
#include "ads/AdvertisementEventType.h"

#include <array>

#include "ads/AdText.h"

namespace jam::ads {

namespace {
// The order must match the enum's numbers: GameComplete is 6 and sits at index 6. A new event
// needs its name at the same position and the array size raised.
constexpr std::array<const char*, 11> kEventNames = {"Default",
                                                     "GameStart",
                                                     "PlayButtonPress",
                                                     "SelectionScene",
                                                     "GameplayStart",
                                                     "GamePause",
                                                     "GameComplete",
                                                     "GameFail",
                                                     "GameplayHome",
                                                     "MainMenuExitDialogue",
                                                     "GameplayExitDialogue"};
}

const char* AdvertisementEventTypeName(AdvertisementEventType type) {
    // A negative value turns into a huge size_t, so the single bound check below covers both ends.
    auto i = static_cast<size_t>(type);
    return i < kEventNames.size() ? kEventNames[i] : "Default";
}

// Case is ignored, so "gamecomplete" gives GameComplete.
AdvertisementEventType AdvertisementEventTypeFromName(std::string_view name) {
    // "default" is not a name a document can ask for: it is what unknown names become.
    for (size_t i = 1; i < kEventNames.size(); ++i)
        if (text::EqualsFolded(name, kEventNames[i])) return static_cast<AdvertisementEventType>(i);
    return AdvertisementEventType::Default;
}

}  // namespace jam::ads
