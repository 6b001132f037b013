#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/sdk/MediationSdk.h"

namespace jam::sdk {

struct TestNetworkSettings {
    double fillRate = 1.0;        // share of loads that get an ad, 0 to 1
    bool failAllLoads = false;    // every load fails with "No fill"
    float loadSeconds = 0.5f;     // real seconds from a load request to its completion
    float rewardedSeconds = 5.f;  // how long a rewarded video runs before it can be closed
    uint64_t seed = 0x7e57;

    // Reads the known fields of a settings object; anything missing or of the wrong type keeps
    // its default, with a warning.
    static TestNetworkSettings FromJson(const nlohmann::json& j);
};

// The desktop stand-in for the mediation SDK. Loads complete after a short delay; a shown
// full-screen ad is an overlay over the whole screen labelled "Test Ad: <format>" that takes
// every pointer press until it is closed; banners are bars at their anchor. Impression, paid
// and click events fire as a real SDK fires them.
class TestNetwork : public MediationSdk {
public:
    // The publisher prefix of this SDK's ad unit ids: prefix, 16 digits, '/', 10 digits.
    static constexpr const char* kPublisherPrefix = "jam-app-pub-";
    static constexpr int kBannerDrawOrder = 900000;
    static constexpr int kOverlayDrawOrder = 1000000;
    static bool IsValidAdUnitId(const std::string& id);

    explicit TestNetwork(TestNetworkSettings settings = {});
    ~TestNetwork() override;

    void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            LoadCallback<InterstitialAd> done) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        LoadCallback<RewardedAd> done) override;
    void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<RewardedInterstitialAd> done) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                       LoadCallback<AppOpenAd> done) override;
    int AddAppStateListener(std::function<void(AppState)> listener) override;
    void RemoveAppStateListener(int id) override;
    void NotifyAppState(AppState state) override;

    TestNetworkSettings& settings();
    bool overlayShown() const;
    // Where the overlay's close button is, in screen pixels; (-1, -1) while it is hidden.
    struct Box {
        float x = -1, y = -1, w = 0, h = 0;
        bool Contains(float px, float py) const {
            return px >= x && px <= x + w && py >= y && py <= y + h;
        }
        float cx() const { return x + w / 2; }
        float cy() const { return y + h / 2; }
    };
    Box closeButton() const;
    // Where a banner of that size shows at that anchor on the current screen: its size in
    // points (Renderer::PixelsPerDp, narrowed to the screen's width), inside the safe area.
    static Box BannerBox(AdSize size, AdPosition position);
    // The banners on screen now.
    std::vector<Box> bannersShown() const;

    // The engine is shutting down: take the overlay and banners off the screen while the
    // renderer and input still exist.
    void Detach();

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace jam::sdk
