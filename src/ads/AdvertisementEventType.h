#pragma once
#include <string_view>

namespace jam::ads {

// An ad opportunity that the game reports. Default stands for every unknown name and is never
// requested, so an event the document misspells simply never serves.
enum class AdvertisementEventType {
    Default = 0,
    GameStart = 1,
    PlayButtonPress = 2,
    SelectionScene = 3,
    GameplayStart = 4,
    GamePause = 5,
    GameComplete = 6,
    GameFail = 7,
    GameplayHome = 8,
    MainMenuExitDialogue = 9,
    GameplayExitDialogue = 10,
};

const char* AdvertisementEventTypeName(AdvertisementEventType type);
AdvertisementEventType AdvertisementEventTypeFromName(std::string_view name);

}  // namespace jam::ads
