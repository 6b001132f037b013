/*
 * Turns the gameplay settings JSON into one shared settings object. Instance loads it on first use
 * through Reload, which hands the document to FromJson; that starts from the class defaults and
 * overwrites them field by field. The scalar readers leave their target untouched when a key is
 * absent, and also log a warning when its value is refused, so loading goes on past a bad field.
 * The list readers build new lists and decide per entry whether a malformed one is kept as a
 * placeholder or dropped. The current object lives in Slot and is replaced whole by Reload.
 */
#include "game/flow/QELTGameplaySettings.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace jam::game::flow {

namespace {

void Warn(const std::string& field) {
    jam::Log::Warning("GameplaySettings: '" + field + "' has the wrong type; keeping the default");
}

// Accepts an integer from lo to hi, both included. The value stays a long long until the range
// check, so 3000000000 is refused instead of being cut down to an int. A value written as 60.0 is
// not an integer to the JSON library and is refused too.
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
    // Only JSON true and false pass; 0 and 1 are refused.
    if (!it->is_boolean()) return Warn(key);
    out = it->get<bool>();
}

// A non-negative int field of one list entry; wrong types and negatives keep the default.
bool ReadCount(const nlohmann::json& entry, const char* key, int& out, const std::string& where) {
    auto it = entry.find(key);
    // Absence counts as success, so false means that a value was present and refused. The price
    // checks in ReadProducts and ReadVehicles depend on this difference.
    if (it == entry.end()) return true;
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > INT_MAX) {
        Warn(where + "." + key);
        return false;
    }
    out = static_cast<int>(it->get<long long>());
    return true;
}

void ReadEntryBool(const nlohmann::json& entry, const char* key, bool& out,
                   const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_boolean()) return Warn(where + "." + key);
    out = it->get<bool>();
}

std::vector<jam::meta::ProductInfo> ReadProducts(const nlohmann::json& list) {
    std::vector<jam::meta::ProductInfo> out;
    if (!list.is_array()) {
        Warn("Products");
        return out;
    }
    for (const auto& entry : list) {
        jam::meta::ProductInfo p;
        // The id equals the place in the list, which holds because every entry, even a malformed
        // one, pushes exactly one product.
        p.ProductId = static_cast<int>(out.size());
        const std::string where = "Products[" + std::to_string(p.ProductId) + "]";
        if (!entry.is_object()) {
            Warn(where);  // the place is kept, so later ids stay where the list puts them
            out.push_back(p);
            continue;
        }
        if (auto it = entry.find("ProductName"); it != entry.end() && it->is_string())
            p.ProductName = it->get<std::string>();
        ReadEntryBool(entry, "Consumeable", p.Consumeable, where);
        ReadCount(entry, "AmmountToAddWhenPurchased", p.AmmountToAddWhenPurchased, where);
        // The currency switches are read before the prices, because a refused price must be able
        // to overrule a switch the entry turned on.
        ReadEntryBool(entry, "PurchaseWithCoins", p.PurchaseWithCoins, where);
        ReadEntryBool(entry, "PurchaseWithDiamonds", p.PurchaseWithDiamonds, where);
        // A price that cannot be read takes that currency off the product: a default of 0
        // would give the product away.
        if (!ReadCount(entry, "PriceInCoins", p.PriceInCoins, where)) p.PurchaseWithCoins = false;
        // A PriceInDiamonds of -5 is refused, so the switch goes off even if the entry set it to
        // true.
        if (!ReadCount(entry, "PriceInDiamonds", p.PriceInDiamonds, where))
            p.PurchaseWithDiamonds = false;
        out.push_back(p);
    }
    return out;
}

// Unlike a product, a malformed day is dropped, and the days after it move up one place.
std::vector<jam::meta::DailyReward> ReadDays(const nlohmann::json& list) {
    using jam::meta::RewardType;
    std::vector<jam::meta::DailyReward> out;
    if (!list.is_array()) {
        Warn("DailyRewardDays");
        return out;
    }
    for (const auto& entry : list) {
        const std::string where = "DailyRewardDays[" + std::to_string(out.size()) + "]";
        if (!entry.is_object()) {
            Warn(where);
            continue;
        }
        jam::meta::DailyReward d;
        // A missing Reward keeps the default kind. One that is not among the three names drops the
        // whole day, since keeping it would pay out the default kind instead.
        if (auto it = entry.find("Reward"); it != entry.end()) {
            const std::string kind = it->is_string() ? it->get<std::string>() : "";
            if (kind == "Product")
                d.Reward = RewardType::Product;
            else if (kind == "Coins")
                d.Reward = RewardType::Coins;
            else if (kind == "Diamonds")
                d.Reward = RewardType::Diamonds;
            else {
                Warn(where + ".Reward");
                continue;
            }
        }
        ReadCount(entry, "CoinsToGive", d.CoinsToGive, where);
        ReadCount(entry, "DiamondsToGive", d.DiamondsToGive, where);
        ReadCount(entry, "ProductIdToGive", d.ProductIdToGive, where);
        if (auto it = entry.find("Icon"); it != entry.end() && it->is_string())
            d.Icon = it->get<std::string>();
        out.push_back(d);
    }
    return out;
}

std::vector<int> ReadCounts(const nlohmann::json& entry, const char* key,
                            const std::string& where) {
    std::vector<int> out;
    auto it = entry.find(key);
    if (it == entry.end()) return out;
    if (!it->is_array()) {
        Warn(where + "." + key);
        return out;
    }
    // Elements are judged one at a time: [5, -1, 7] gives 5 and 7 with one warning.
    for (const auto& v : *it) {
        if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= INT_MAX)
            out.push_back(static_cast<int>(v.get<long long>()));
        else
            Warn(where + "." + key);
    }
    return out;
}

std::vector<jam::meta::RandomCardTier> ReadTiers(const nlohmann::json& list) {
    std::vector<jam::meta::RandomCardTier> out;
    if (!list.is_array()) {
        Warn("CardGiftTiers");
        return out;
    }
    for (const auto& entry : list) {
        const std::string where = "CardGiftTiers[" + std::to_string(out.size()) + "]";
        if (!entry.is_object()) {
            Warn(where);
            continue;
        }
        jam::meta::RandomCardTier t;
        // Ids count the tiers kept, so a dropped entry leaves no gap: if the second of three
        // entries is malformed, the other two get 0 and 1.
        t.TierId = static_cast<int>(out.size());
        t.ProductIds = ReadCounts(entry, "ProductIds", where);
        t.Coins = ReadCounts(entry, "Coins", where);
        t.Diamonds = ReadCounts(entry, "Diamonds", where);
        ReadEntryBool(entry, "GiveProduct", t.GiveProduct, where);
        ReadEntryBool(entry, "GiveCoins", t.GiveCoins, where);
        ReadEntryBool(entry, "GiveDiamonds", t.GiveDiamonds, where);
        out.push_back(t);
    }
    return out;
}

// A "#rrggbb" colour; anything else keeps the default.
void ReadColor(const nlohmann::json& entry, const char* key, jam::Color& out,
               const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    const std::string text = it->is_string() ? it->get<std::string>() : "";
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        return Warn(where + "." + key);
    // The checks above leave exactly six hex digits, so stoul cannot throw and the value fits in
    // 24 bits: "#ff8000" becomes 0xff8000.
    out = jam::Color::Rgb(static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16)));
}

// Takes whole numbers as well as fractions, from 0 to 1000. A refused stat keeps its default and
// the vehicle stays in the list.
void ReadStat(const nlohmann::json& entry, const char* key, float& out, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0 ||
        it->get<double>() > 1000)
        return Warn(where + "." + key);
    out = it->get<float>();
}

std::vector<jam::meta::VehicleInfo> ReadVehicles(const nlohmann::json& list) {
    std::vector<jam::meta::VehicleInfo> out;
    if (!list.is_array()) {
        Warn("Vehicles");
        return out;
    }
    for (const auto& entry : list) {
        const std::string where = "Vehicles[" + std::to_string(out.size()) + "]";
        if (!entry.is_object()) {
            Warn(where);
            continue;
        }
        jam::meta::VehicleInfo v;
        if (auto it = entry.find("Name"); it != entry.end() && it->is_string())
            v.Name = it->get<std::string>();
        if (auto it = entry.find("DriveTerrain"); it != entry.end() && it->is_string())
            v.DriveTerrain = it->get<std::string>();
        ReadStat(entry, "Speed", v.Speed, where);
        ReadStat(entry, "Brakes", v.Brakes, where);
        ReadStat(entry, "Power", v.Power, where);
        ReadStat(entry, "Acceleration", v.Acceleration, where);
        ReadStat(entry, "Nos", v.Nos, where);
        // A price that cannot be read leaves the vehicle out: 0 would give it away.
        if (!ReadCount(entry, "Price", v.Price, where)) continue;
        ReadColor(entry, "Color", v.Body, where);
        out.push_back(v);
    }
    return out;
}

}  // namespace

// The pointer is created on the first call and stays null until Reload fills it, which is how
// Instance knows that nothing has been loaded yet.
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
    // Enums are read through an int seeded with the default, so a refused value casts back to that
    // default. The limits 0 to 2 match the values vSyncCountType declares; a new enumerator needs
    // the limit raised as well.
    int vsync = static_cast<int>(s.vSync);
    ReadInt(doc, "vSync", vsync, 0, 2);
    s.vSync = static_cast<vSyncCountType>(vsync);
    ReadInt(doc, "TargetFrameRate", s.TargetFrameRate, -1, 1000);
    ReadInt(doc, "TotalLevels", s.TotalLevels, 0, 1000000);
    int buttons = static_cast<int>(s.ButtonsTypeInLevelSelection);
    // The same scheme, with CustomIndex, 5, as the upper limit.
    ReadInt(doc, "ButtonsTypeInLevelSelection", buttons, 0, 5);
    s.ButtonsTypeInLevelSelection = static_cast<SelectionScreenButtonsType>(buttons);
    ReadInt(doc, "ButtonsTypeInLevelSelectionIndex", s.ButtonsTypeInLevelSelectionIndex, 0,
            1000000);
    ReadBool(doc, "AlwaysShowDailyRewardOnStart", s.AlwaysShowDailyRewardOnStart);
    // Read here and not through ReadInt because fractions are allowed: 0.5 is half an hour.
    if (auto it = doc.find("HoursToCheckBeforeNextReward"); it != doc.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0 &&
            it->get<double>() <= 1e6)
            s.HoursToCheckBeforeNextReward = it->get<float>();
        else
            Warn("HoursToCheckBeforeNextReward");
    }
    ReadBool(doc, "DailyRewards", s.DailyRewards);
    // A list that is present replaces the default one as a whole; entries are not merged.
    if (auto it = doc.find("Products"); it != doc.end()) s.Products = ReadProducts(*it);
    if (auto it = doc.find("DailyRewardDays"); it != doc.end()) s.DailyRewardDays = ReadDays(*it);
    ReadInt(doc, "CardGiftEveryLevels", s.CardGiftEveryLevels, 0, 1000000);
    if (auto it = doc.find("CardGiftTiers"); it != doc.end()) s.CardGiftTiers = ReadTiers(*it);
    if (auto it = doc.find("Vehicles"); it != doc.end()) s.Vehicles = ReadVehicles(*it);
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
    // The old object is destroyed here, so references from an earlier Instance or getProducts call
    // must not be used after a Reload. With no current engine the defaults are stored without a
    // warning and stay until the next Reload.
    Slot() = std::move(s);
}

QELTGameplaySettings& QELTGameplaySettings::Instance() {
    if (!Slot()) Reload();
    return *Slot();
}

// Needed after products are added, removed or reordered, or the ids stop matching the places.
void QELTGameplaySettings::RefreshProductIds() {
    for (size_t i = 0; i < Products.size(); ++i) Products[i].ProductId = static_cast<int>(i);
}

// Returns the live list and not a copy, so changes made through it stay in the settings. The
// counts are refreshed again on every call.
std::vector<jam::meta::ProductInfo>& QELTGameplaySettings::getProducts() {
    auto& products = Instance().Products;
    for (auto& p : products) p.RefreshPurchasedCount();
    return products;
}

}  // namespace jam::game::flow
