#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jam::sdk {

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition p);

// Banner sizes in density-independent points (a 160th of an inch).
struct AdSize {
    int width = 320, height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    constexpr bool operator==(const AdSize&) const = default;
};

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const;
};

// The revenue of one paid event: micro-units of the currency (1,000,000 = one unit).
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
};

// The adapter (ad source) that served an ad.
struct AdapterResponseInfo {
    std::string adSourceId;
    std::string adSourceInstanceId;
    std::string adSourceName;
    std::string adapterClassName;
    int64_t latencyMillis = 0;
};

struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    std::optional<AdapterResponseInfo> loadedAdapterResponseInfo;
    std::string ToString() const;
};

struct Reward {
    std::string type;
    double amount = 0;
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState s);

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State state = State::NotReady;
    std::string description;
    int latencyMillis = 0;
};
using InitializationStatus = std::map<std::string, AdapterStatus>;

// Events an ad raises after it has loaded. Handlers run on the logic thread, never inside the
// call that caused them; a handler may destroy the ad that raised it.
struct AdEvents {
    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    // Once loaded the banner is on screen unless it has been hidden.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    AdEvents events;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual std::optional<ResponseInfo> GetResponseInfo() const = 0;
    AdEvents events;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

// Rewarded kinds call the reward handler once the player has watched to the end.
class RewardedAd : public FullScreenAd {
public:
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

// Load completions give either the ad or an error; a broken SDK may give neither.
template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

// The ad-mediation SDK. Every callback is delivered on the logic thread in a later frame.
// Ads are shared: the SDK keeps an ad alive while it still has work for it.
class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    LoadCallback<InterstitialAd> done) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                LoadCallback<RewardedAd> done) = 0;
    virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                            LoadCallback<RewardedInterstitialAd> done) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               LoadCallback<AppOpenAd> done) = 0;

    // Application-state changes: the platform reports them, subscribers hear of each change
    // (repeated reports of the same state are not changes).
    virtual int AddAppStateListener(std::function<void(AppState)> listener) = 0;
    virtual void RemoveAppStateListener(int id) = 0;
    virtual void NotifyAppState(AppState state) = 0;
};

}  // namespace jam::sdk
