#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "meta/economy/EconomyConfig.h"

namespace jam::game::flow {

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
// the class defaults; a field of the wrong type keeps its default, with a log line. The economy's
// part (daily reward switches and days, the product list) is the EconomyConfig it extends.
class QELTGameplaySettings : public jam::meta::EconomyConfig {
public:
    static inline const std::string cbSettingsPath = "QELTAds/QELTAdsEditorUI/Resources";
    static inline const std::string cbSettingsAssetName = "GameplaySettings";
    static inline const std::string cbSettingsAssetExtension = ".asset";

    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection =
        SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;
    std::string MAIN_MENU_NAME = "MainMenu";

    static QELTGameplaySettings& Instance();
    // Reads the asset again (tests and tools); the process keeps the new instance.
    static void Reload();
    // The settings a JSON document describes, starting from the class defaults.
    static QELTGameplaySettings FromJson(const nlohmann::json& doc);

    static std::string getMAIN_MENU_NAME() { return Instance().MAIN_MENU_NAME; }
    static int getButtonsTypeInLevelSelectionIndex() {
        return Instance().ButtonsTypeInLevelSelectionIndex;
    }
    static int getTargetFrameRate() { return Instance().TargetFrameRate; }
    static int getTotalNoOfLevels() { return Instance().TotalLevels; }
    static vSyncCountType getvSyncType() { return Instance().vSync; }
    static bool getAlwaysShowDailyRewardOnStart() {
        return Instance().AlwaysShowDailyRewardOnStart;
    }
    static float getHoursToCheckBeforeNextReward() {
        return Instance().HoursToCheckBeforeNextReward;
    }
    static bool getDailyRewardsAllowed() { return Instance().DailyRewards; }
    // The product list, each count reloaded from the prefs.
    static std::vector<jam::meta::ProductInfo>& getProducts();
    // Every product's id is its place in the list.
    void RefreshProductIds();

    static void SetSelectionScreenButtonsType(SelectionScreenButtonsType t) {
        Instance().ButtonsTypeInLevelSelection = t;
    }
    static void SetMAIN_MENU_NAME(const std::string& id) { Instance().MAIN_MENU_NAME = id; }
    static void DirtyEditor() {}

private:
    static std::unique_ptr<QELTGameplaySettings>& Slot();
};

}  // namespace jam::game::flow
