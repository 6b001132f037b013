#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "harness/AppRun.h"
#include "harness/Harness.h"

namespace jam {
namespace {

// Whether any outbox line has this string field.
bool Has(const std::vector<nlohmann::json>& lines, const std::string& field,
         const std::string& value) {
    for (const auto& l : lines)
        if (l.contains(field) && l[field].is_string() && l[field] == value) return true;
    return false;
}

// Whether the attribution outbox has this custom event for the interstitial.
bool HasCustom(const std::vector<nlohmann::json>& lines, const std::string& event) {
    for (const auto& l : lines)
        if (l.value("event", "") == event && l.contains("attributes") &&
            l["attributes"].value("IE_AD_TYPE", "") == "Interstitial")
            return true;
    return false;
}

std::vector<nlohmann::json> ReadOutbox(const std::string& path) {
    std::vector<nlohmann::json> out;
    for (const std::string& line : test::Lines(test::Slurp(path))) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) out.push_back(j);
    }
    return out;
}

// On the development ads screen a person loads and shows an interstitial of the test network:
// the overlay is on screen while it shows, and each service's outbox holds its load,
// impression and paid events.
TEST(AdsTestSceneTest, AnInterstitialShownFromTheAdsScreenIsReportedToEveryService) {
    if (test::AppPath().empty()) GTEST_SKIP() << "JAM_TEST_BIN is not set (run through ctest)";
    test::TempDir dir;
    const std::string script = dir.File("ads.txt");
    {
        std::ofstream s(script);
        // The first row of buttons: "LOAD INTERSTITIAL" left, "SHOW INTERSTITIAL" right, at y
        // 437 (250 below the top banner's band of 54 points).
        s << "wait 1.5\nscreenshot " << dir.File("before.png") << "\ntap 305 437\nwait 1.5\n"
          << "tap 775 437\nwait 1\nscreenshot " << dir.File("shown.png") << "\n";
    }
    const std::string data = dir.File("data");
    auto r = test::RunApp(dir, dir.path(),
                          {"--headless", "--scene", "AdsTestScene", "--script", script,
                           "--data-dir", data, "--print-scene"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "AdsTestScene\n");

    auto events = ReadOutbox(data + "/outbox-event-analytics.jsonl");
    auto game = ReadOutbox(data + "/outbox-game-analytics.jsonl");
    auto attribution = ReadOutbox(data + "/outbox-attribution.jsonl");
    bool loaded = false;
    for (const auto& l : events)
        if (l.value("name", "") == "TrackAd_Loaded" &&
            l["params"].value("ad_Type:", "") == "Interstitial")
            loaded = true;
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(Has(events, "name", "TrackAdImpression"));
    EXPECT_TRUE(Has(events, "name", "TrackAd_Paid_Impression"));
    EXPECT_TRUE(Has(game, "event", "TrackAd_LoadedInterstitial"));
    EXPECT_TRUE(Has(game, "event", "AdImpression"));
    EXPECT_TRUE(Has(game, "event", "AdPaid"));
    EXPECT_TRUE(HasCustom(attribution, "CUSTOM_EVENT_NAME_LOADED"));
    EXPECT_TRUE(HasCustom(attribution, "CUSTOM_EVENT_NAME_IMPRESSION"));
    EXPECT_TRUE(HasCustom(attribution, "CUSTOM_EVENT_NAME_PAID"));
    EXPECT_TRUE(Has(attribution, "type", "ad_impression"));

    // The overlay covers the middle of the screen in its own blue while the ad shows.
    test::Png before = test::LoadPng(dir.File("before.png")),
              shown = test::LoadPng(dir.File("shown.png"));
    ASSERT_EQ(shown.w, 1080);
    ASSERT_EQ(before.w, 1080);
    uint32_t px = shown.At(540, 960);
    int red = (px >> 16) & 0xff, blue = px & 0xff;
    EXPECT_NE(px, before.At(540, 960));
    EXPECT_GT(blue, red + 60) << std::hex << px;
}

}  // namespace
}  // namespace jam
