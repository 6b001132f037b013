#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSettingsDocument.h"
#include "ads/AdvertisementEvent.h"

namespace jam::ads {

// Owns the ad settings document: finds it (the stored copy in the persistent folder, the
// application's copy among its files, or the built-in text), keeps the stored copy current,
// and applies it to the events, the failure stack, the settings asset and the framework's
// shared state. One per process, created on first request.
class AdvertisementHandler {
public:
    static AdvertisementHandler& GetInstance();

    std::string PersistanceStoragePath;
    std::vector<AdvertisementEvent> AdEvents;
    std::vector<AdvertisementType> FailureStack = AdSettingsDocument::DefaultFailureStack();
    std::string ApplicationBrandNameSTR;

    // Applies the ad file asset and stores it as the stored copy, then goes on with the brand.
    // False, with nothing applied or stored, when the asset is missing or refused.
    bool LoadAdvertisementSettingsOffline();
    // Parses, applies and then stores exactly the given text. False when the text is refused;
    // the settings and the stored copy then stay as they were.
    bool ReadFileFromXMLData(const std::string& data, std::string_view source = "ad settings text");
    // Replaces the stored copy with the text; a crash while writing leaves the old copy whole.
    bool ReplaceLocalXMLFileWithFileData(const std::string& serverdata);
    // Applies a read document whole.
    void LoadAdsSettingsFromXMLDocument(const AdSettingsDocument& newXml);
    // Parses and applies without storing; false (with the reason logged and in reason) when
    // the text is refused.
    bool ApplyXMLText(std::string_view text, std::string_view source,
                      std::string* reason = nullptr);

    static std::string GetFileXMLData();
    std::string GetAdSettingsAssetsFilePath() const;
    std::string GetAdSettingsPersistanceSotorageLocalFilePath() const;

    bool GetBrandDetailOffline(const std::string& BrandSTR);
    bool LoadBrandSettingsFromXMLData(const std::string& xmlData, const std::string& BrandSTR);

    AdvertisementEvent* GetAdvertisementEventWithType(AdvertisementEventType type);
    AdvertisementType GetAdTypeToShowAtAdEvent(AdvertisementEventType type);
    // The same choice with its reasons; found tells whether the document has the event.
    AdChoice ChooseAdAtAdEvent(AdvertisementEventType type, bool* found = nullptr);
    bool TestExistanceIconAdAtAdEvent(AdvertisementEventType type);

    static AdvertisementEventType GetAdEventType(std::string_view name) {
        return AdvertisementEventTypeFromName(name);
    }
    static AdvertisementType GetAdType(std::string_view name) {
        return AdvertisementTypeFromName(name);
    }

    AdvertisementHandler() = default;

private:
    void CreateFromSources();
    // The document of one source, or false with a log line naming the source and the reason.
    bool TryLoadSource(const std::string& path, const char* source, pugi::xml_document& xml,
                       AdSettingsDocument& doc);
};

}  // namespace jam::ads
