#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace jam::sdk {

// Event analytics: named events with text parameters.
class EventAnalyticsSdk {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailableOther
    };
    using Params = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kEventLogin = "login";

    virtual ~EventAnalyticsSdk() = default;
    // Completes on the logic thread in a later frame.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    // The SDK's default application; false when it cannot be created.
    virtual bool CreateDefaultApp() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const Params& params = {}) = 0;
};
const char* DependencyStatusName(EventAnalyticsSdk::DependencyStatus s);

// Game analytics: progression and design events.
class GameAnalyticsSdk {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    virtual ~GameAnalyticsSdk() = default;
    // The game key and secret identify the game to the service; they are never written out.
    virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void AddDesignEvent(const std::string& eventName, double value) = 0;
};
const char* ProgressionStatusName(GameAnalyticsSdk::ProgressionStatus s);

// Attribution and revenue analytics: custom events, ad revenue and ad click records.
class AttributionSdk {
public:
    struct Config {
        bool logEnabled = false;
        bool debugMode = false;
        bool regionalConsent = false;  // the regional consent flag of privacy laws
        bool adPersonalization = false;
        bool adUserData = false;
        bool reportOverMobileNetwork = false;
        bool childrenPrivacy = false;
        bool kidsApp = false;
        int trackingPromptWaitSeconds = 0;
        bool remoteConfigEnabled = false;
        int remoteConfigMergeType = 0;  // 0: the SDK's default
        nlohmann::json remoteConfigCustomIdProperties = nlohmann::json::object();
        std::function<void(int code, const nlohmann::json& data)> onAttribution;
        std::function<void(int code)> onInitCompleted;
    };
    struct ImpressionRecord {
        std::string adNetworkName;
        std::string mediationPlatform;
        std::string adNetworkAppId;
        std::string adId;
        int adType = 0;
        double ecpm = 0;
        std::string currencyCode;
        bool rendered = false;
        nlohmann::json customProperties;  // null: none
        std::string checkId;
    };
    struct ClickRecord {
        std::string adNetworkName;
        int adType = 0;
        std::string adId;
        std::string mediationPlatform;
        nlohmann::json customProperties;
        std::string checkId;
    };

    virtual ~AttributionSdk() = default;
    // The application key identifies the game to the service; it is never written out.
    virtual void PreInitialize(const std::string& appKey) = 0;
    virtual void Initialize(const std::string& appKey, const Config& config) = 0;
    virtual void Track(const std::string& eventName, const nlohmann::json& attributes) = 0;
    virtual void TrackAdImpression(const ImpressionRecord& record) = 0;
    virtual void TrackAdClick(const ClickRecord& record) = 0;
};

}  // namespace jam::sdk
