#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

enum class vSyncCountType { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };

enum class SelectionScreenButtonsType {
    SimpleButtons = 0,
    ScrollableButtons = 1,
    ExtraOption1 = 2,
    ExtraOption2 = 3,
    ExtraOption3 = 4,
    CustomIndex = 5,
};

// The gameplay settings asset, one per application, loaded by name "GameplaySettings" the
// first time it is asked for (assets/GameplaySettings.json). A missing or unreadable asset gives
// the class defaults; a field of the wrong type keeps its default, with a log line.
class QELTGameplaySettings {
public:
    static inline const std::string cbSettingsPath = "QELTAds/QELTAdsEditorUI/Resources";
    static inline const std::string cbSettingsAssetName = "GameplaySettings";
    static inline const std::string cbSettingsAssetExtension = ".asset";

    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;
    bool AlwaysShowDailyRewardOnStart = false;
    float HoursToCheckBeforeNextReward = 24;
    bool DailyRewards = true;
    std::string MAIN_MENU_NAME = "MainMenu";

    static QELTGameplaySettings& Instance();
    // Reads the asset again (tests and tools); the process keeps the new instance.
    static void Reload();
    // The settings a JSON document describes, starting from the class defaults.
    static QELTGameplaySettings FromJson(const nlohmann::json& doc);

    static std::string getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
    static int getButtonsTypeInLevelSelectionIndex() { return Instance().ButtonsTypeInLevelSelectionIndex; }
    static int getTargetFrameRate() { return Instance().TargetFrameRate; }
    static int getTotalNoOfLevels() { return Instance().TotalLevels; }
    static vSyncCountType getvSyncType() { return Instance().vSync; }
    static bool getAlwaysShowDailyRewardOnStart() { return Instance().AlwaysShowDailyRewardOnStart; }
    static float getHoursToCheckBeforeNextReward() { return Instance().HoursToCheckBeforeNextReward; }
    static bool getDailyRewardsAllowed() { return Instance().DailyRewards; }

    static void SetSelectionScreenButtonsType(SelectionScreenButtonsType t) {
        Instance().ButtonsTypeInLevelSelection = t;
    }
    static void SetMAIN_MENU_NAME(const std::string& id) { Instance().MAIN_MENU_NAME = id; }
    static void DirtyEditor() {}

private:
    static std::unique_ptr<QELTGameplaySettings>& Slot();
};
