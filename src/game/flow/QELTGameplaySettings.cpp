#include "game/flow/QELTGameplaySettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace {

void Warn(const std::string& field) {
    jam::Log::Warning("GameplaySettings: '" + field + "' has the wrong type; keeping the default");
}

void ReadInt(const nlohmann::json& doc, const char* key, int& out, int lo, int hi) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_number_integer()) return Warn(key);
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return Warn(key);
    out = static_cast<int>(v);
}

void ReadBool(const nlohmann::json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_boolean()) return Warn(key);
    out = it->get<bool>();
}

}  // namespace

std::unique_ptr<QELTGameplaySettings>& QELTGameplaySettings::Slot() {
    static std::unique_ptr<QELTGameplaySettings> s;
    return s;
}

QELTGameplaySettings QELTGameplaySettings::FromJson(const nlohmann::json& doc) {
    QELTGameplaySettings s;
    if (!doc.is_object()) {
        jam::Log::Warning("GameplaySettings: not a JSON object; using the defaults");
        return s;
    }
    int vsync = static_cast<int>(s.vSync);
    ReadInt(doc, "vSync", vsync, 0, 2);
    s.vSync = static_cast<vSyncCountType>(vsync);
    ReadInt(doc, "TargetFrameRate", s.TargetFrameRate, -1, 1000);
    ReadInt(doc, "TotalLevels", s.TotalLevels, 0, 1000000);
    int buttons = static_cast<int>(s.ButtonsTypeInLevelSelection);
    ReadInt(doc, "ButtonsTypeInLevelSelection", buttons, 0, 5);
    s.ButtonsTypeInLevelSelection = static_cast<SelectionScreenButtonsType>(buttons);
    ReadInt(doc, "ButtonsTypeInLevelSelectionIndex", s.ButtonsTypeInLevelSelectionIndex, 0, 1000000);
    ReadBool(doc, "AlwaysShowDailyRewardOnStart", s.AlwaysShowDailyRewardOnStart);
    if (auto it = doc.find("HoursToCheckBeforeNextReward"); it != doc.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0)
            s.HoursToCheckBeforeNextReward = it->get<float>();
        else
            Warn("HoursToCheckBeforeNextReward");
    }
    ReadBool(doc, "DailyRewards", s.DailyRewards);
    if (auto it = doc.find("MAIN_MENU_NAME"); it != doc.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            s.MAIN_MENU_NAME = it->get<std::string>();
        else
            Warn("MAIN_MENU_NAME");
    }
    return s;
}

void QELTGameplaySettings::Reload() {
    auto s = std::make_unique<QELTGameplaySettings>();
    if (auto* engine = jam::Engine::CurrentOrNull()) {
        if (auto doc = engine->Service<jam::Resources>().LoadJson(cbSettingsAssetName))
            *s = FromJson(*doc);
        else
            jam::Log::Warning("GameplaySettings: asset missing; using the defaults");
    }
    Slot() = std::move(s);
}

QELTGameplaySettings& QELTGameplaySettings::Instance() {
    if (!Slot()) Reload();
    return *Slot();
}
