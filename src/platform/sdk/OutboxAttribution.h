#pragma once
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/Outbox.h"

namespace jam::sdk {

// Desktop attribution analytics: one line per record in "outbox-attribution.jsonl".
class OutboxAttribution : public AttributionSdk {
public:
    static constexpr const char* kFileName = "outbox-attribution.jsonl";
    OutboxAttribution() : outbox_(kFileName) {}

    void PreInitialize(const std::string& appKey) override;
    void Initialize(const std::string& appKey, const Config& config) override;
    void Track(const std::string& eventName, const nlohmann::json& attributes) override;
    void TrackAdImpression(const ImpressionRecord& record) override;
    void TrackAdClick(const ClickRecord& record) override;
    const std::string& path() const { return outbox_.path(); }

    // The form of an application key: 16 lower-case hexadecimal digits.
    static bool IsValidAppKey(const std::string& key);

private:
    Outbox outbox_;
};

}  // namespace jam::sdk
