/*
 * Finds an ad settings document, applies it to the shared ad state and answers which ad an event
 * should show. The first GetInstance call on an engine tries the stored copy, then the application
 * copy, then stores the built-in text. Later documents come in through ReadFileFromXMLData, which
 * applies first and stores afterwards. Parsing fills a plain AdSettingsDocument, and
 * LoadAdsSettingsFromXMLDocument then spreads it over this handler, AdInitializer::Shared() and
 * QELTSettings. Event queries read the AdEvents list left by the last document applied, while
 * brand links come from a separate document.
 */
#include "ads/AdvertisementHandler.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "ads/AdInitializer.h"
#include "ads/QELTSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"

namespace jam::ads {

namespace {

// Ties the handler's lifetime to the engine's service, so a fresh engine begins with no handler
// and loads its sources again.
struct AdvertisementHandlerService : EngineService {
    std::unique_ptr<AdvertisementHandler> handler;
};

// Holds events alone, without ids, dialogues or a brand name. GameStart is not among its events,
// so a lookup for it finds nothing once this text is applied.
constexpr const char* kBuiltInDocument =
    "<BrightTiles_SERVER><Advertisement Name=\"GameComplete\" "
    "><SkipCount>0</SkipCount><AdvertisementType "
    "Name=\"UnityAd\" ><Percentage>50</Percentage></AdvertisementType><AdvertisementType "
    "Name=\"Admob\" "
    "><Percentage>50</Percentage></AdvertisementType></Advertisement><Advertisement "
    "Name=\"GameFail\" "
    "><AdvertisementType Name=\"UnityAd\" "
    "><Percentage>50</Percentage></AdvertisementType><AdvertisementType "
    "Name=\"Admob\" ><Percentage>50</Percentage></AdvertisementType></Advertisement><Advertisement "
    "Name=\"PlayButtonPress\" ><AdvertisementType Name=\"Chartboost\" "
    "><Percentage>100</Percentage></AdvertisementType></Advertisement><Advertisement "
    "Name=\"GameplayHome\" "
    "><AdvertisementType Name=\"UnityAd\" "
    "><Percentage>50</Percentage></AdvertisementType><AdvertisementType "
    "Name=\"Admob\" "
    "><Percentage>50</Percentage></AdvertisementType></Advertisement></BrightTiles_SERVER>";

// The package id comes from a settings asset; it names a file and must not name a folder.
std::string PackageFileName() {
    const std::string& pkg = QELTSettings::Get().ANDROID_PACKAGE;
    // The explicit length 3 keeps the zero byte in the set; without it the string would end before
    // that byte. An empty result tells callers that no file can be named.
    if (pkg.empty() || pkg.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return {};
    return pkg + ".xml";
}

void LogUnsafePackage() {
    Log::Error("Package id '" + QELTSettings::Get().ANDROID_PACKAGE +
               "' cannot name a file; the ad settings document is not stored");
}

}  // namespace

AdvertisementHandler& AdvertisementHandler::GetInstance() {
    auto& service = Engine::Current().Service<AdvertisementHandlerService>();
    if (!service.handler) {
        // The handler is stored before its sources load, so a GetInstance call made during loading
        // gets this same object instead of starting a second load.
        service.handler = std::make_unique<AdvertisementHandler>();
        service.handler->CreateFromSources();
    }
    return *service.handler;
}

std::string AdvertisementHandler::GetFileXMLData() {
    return kBuiltInDocument;
}

std::string AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() const {
    std::string name = PackageFileName();
    if (name.empty()) return {};
    // Falls back to the platform folder while PersistanceStoragePath is still empty.
    std::string dir =
        PersistanceStoragePath.empty() ? Paths::PersistentDataPath() : PersistanceStoragePath;
    return dir + "/" + name;
}

std::string AdvertisementHandler::GetAdSettingsAssetsFilePath() const {
    std::string name = PackageFileName();
    if (name.empty()) return {};
    return Paths::ApplicationDataPath() + "/QELTAds/ManualXML/" + name;
}

// Tests run from cheap to costly, and the first that fails supplies the reason for the log. On
// success both outputs are filled: doc for applying, and xml for a caller that wants to write the
// document out again. After a failure neither should be used, though a later call may reuse them.
bool AdvertisementHandler::TryLoadSource(const std::string& path, const char* source,
                                         pugi::xml_document& xml, AdSettingsDocument& doc) {
    std::string reason;
    std::error_code ec;
    if (path.empty()) {
        reason = "the package id cannot name a file";
    } else if (!std::filesystem::exists(path, ec)) {
        reason = "there is no file";
    } else if (!std::filesystem::is_regular_file(path, ec)) {
        reason = "it is not a regular file";
    } else if (auto data = ReadFile(path, AdSettingsDocument::kMaxBytes); !data) {
        // The size is asked for after a failed read, just to choose the message: a 2 MiB file
        // exceeds the 1048576-byte limit and is reported as too large, while a failed size query
        // reports it as unreadable.
        auto size = std::filesystem::file_size(path, ec);
        reason = !ec && size > AdSettingsDocument::kMaxBytes ? "it is larger than 1 MiB"
                                                             : "it cannot be read";
    } else if (LoadAdSettingsXml(*data, xml, reason) && ReadAdSettingsDocument(xml, doc, reason)) {
        return true;
    }
    Log::Warning(std::string("Ad settings document (") + source + ") not used: " + reason);
    return false;
}

void AdvertisementHandler::CreateFromSources() {
    // Set before the first path is built, so the read below and the later writes use the same
    // folder.
    PersistanceStoragePath = Paths::PersistentDataPath();
    pugi::xml_document xml;
    AdSettingsDocument doc;
    if (TryLoadSource(GetAdSettingsPersistanceSotorageLocalFilePath(), "stored copy", xml, doc)) {
        LoadAdsSettingsFromXMLDocument(doc);
        return;
    }
    Log::Error("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
    if (TryLoadSource(GetAdSettingsAssetsFilePath(), "application copy", xml, doc)) {
        std::ostringstream out;
        // Stores the parsed tree written out as UTF-8 with tab indents, not the original bytes, so
        // the stored copy can differ from the application's file in layout.
        xml.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
        ReplaceLocalXMLFileWithFileData(out.str());
        LoadAdsSettingsFromXMLDocument(doc);
        return;
    }
    Log::Error("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
    // The result is ignored: if the write fails, this start goes on with the empty document just
    // the same.
    ReplaceLocalXMLFileWithFileData(GetFileXMLData());
    // The built-in text takes effect from the next start; this one runs on the empty document
    // until start-up applies the ad file asset.
    LoadAdsSettingsFromXMLDocument(AdSettingsDocument{});
}

// Returns true when the stored copy holds the given text afterwards, including when nothing had to
// be written. The text is not parsed here, so callers must check it beforehand.
bool AdvertisementHandler::ReplaceLocalXMLFileWithFileData(const std::string& serverdata) {
    std::string path = GetAdSettingsPersistanceSotorageLocalFilePath();
    if (path.empty()) {
        LogUnsafePackage();
        return false;
    }
    // Most starts apply the same document again: a stored copy that already holds it is left
    // alone, which spares the start a write and two waits for the disk.
    if (auto stored = ReadFile(path, AdSettingsDocument::kMaxBytes);
        stored && *stored == serverdata)
        return true;
    return WriteFileAtomic(path, serverdata);
}

// Applies a document without storing it. A refused one returns before any setting is touched, and
// reason, which may be null, is written just in that case.
bool AdvertisementHandler::ApplyXMLText(std::string_view textValue, std::string_view source,
                                        std::string* reason) {
    AdSettingsDocument doc;
    std::string why;
    if (!ParseAdSettingsDocument(textValue, doc, why)) {
        Log::Warning("Ad settings document (" + std::string(source) + ") not used: " + why);
        if (reason) *reason = why;
        return false;
    }
    LoadAdsSettingsFromXMLDocument(doc);
    return true;
}

bool AdvertisementHandler::ReadFileFromXMLData(const std::string& data, std::string_view source) {
    // Applying comes first so that a refused document cannot replace a stored copy that works.
    if (!ApplyXMLText(data, source)) return false;
    ReplaceLocalXMLFileWithFileData(data);
    // True means the document was applied; a failed store does not change the result.
    return true;
}

bool AdvertisementHandler::LoadAdvertisementSettingsOffline() {
    auto data = QELTSettings::GetAdsOfflineFile();
    if (!data) {
        Log::Error("Ad file asset '" + QELTSettings::Get().AdsFile + "' not found");
        return false;
    }
    if (!ReadFileFromXMLData(*data, "ad file asset")) return false;
    // Called after the settings are in place, since the initializer shares the state just written.
    return AdInitializer::AdFileDidLoaded();
}

// Merges rather than resets. The brand name, events and failure stack are replaced each time, so
// an empty document clears the events and brings back the default stack. Icons, delays, keys and
// dialogues change when the document carries them and otherwise keep their earlier values. Nothing
// here can refuse the document, so its rules must have been checked before the call.
void AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const AdSettingsDocument& doc) {
    auto& shared = AdInitializer::Shared();
    auto& settings = QELTSettings::Get();

    ApplicationBrandNameSTR = doc.ApplicationBrandName;
    if (doc.hasIcons) {
        if (doc.DelayPerAd) shared.DelayPerIconAd = *doc.DelayPerAd;
        if (doc.Icons) shared.Icons = *doc.Icons;
    }
    // Replacing the list invalidates pointers handed out earlier by GetAdvertisementEventWithType.
    AdEvents = doc.AdEvents;
    FailureStack =
        doc.FailureStack.empty() ? AdSettingsDocument::DefaultFailureStack() : doc.FailureStack;

    // A name that FindString does not know is skipped. An entry with nullopt empties its field,
    // while a setting absent from the list is left as it was.
    for (const auto& [name, value] : doc.ids)
        if (std::string* field = settings.FindString(name)) *field = value.value_or(std::string());
    // Ids, signatures and keys stay out of the log: only their presence is logged.
    if (doc.chartboostAppID) Log::Info("Chartboost AppID present");
    if (doc.chartboostAppSignature) Log::Info("Chartboost AppSignature present");
    if (!doc.AndroidInAppPublicKey.empty()) {
        settings.ANDROID_INAPP_KEY = doc.AndroidInAppPublicKey;
        Log::Info("Store public key present");
    }
    // Tests that the value is present, not that it is nonzero, so a delay of 0 in the document
    // does replace the old one.
    if (doc.AdShowDelay) settings.AD_SHOW_DELAY = *doc.AdShowDelay;

    if (doc.hasUpdateDialogue) {
        shared.ShouldShowUpdateDialogue = true;
        shared.UpdateDialogueSkipCount = doc.UpdateDialogueSkipCount;
        shared.UpdateDialogueText = doc.UpdateDialogueText;
        shared.UpdateDialogueVersion = doc.UpdateDialogueVersion;
        shared.UpdateDialogueVersionText = doc.UpdateDialogueVersionText;
    }
    if (doc.hasInformationDialogue) {
        shared.ShouldShowInformationDialogue = true;
        shared.InformationDialogueText = doc.InformationDialogueText;
        shared.InformationDialogueHeading = doc.InformationDialogueHeading;
        shared.InformationDialogueVersion = doc.InformationDialogueVersion;
    }
    if (doc.hasPrivacyDialogue) {
        shared.ShouldShowPrivacyDialogue = true;
        shared.PrivacyDialogueText = doc.PrivacyDialogueText;
        shared.PrivacyDialogueURL = doc.PrivacyDialogueURL;
    }
}

bool AdvertisementHandler::GetBrandDetailOffline(const std::string& BrandSTR) {
    auto data = QELTSettings::GetBrandsOfflineFile();
    if (!data) {
        Log::Error("Brands document asset '" + QELTSettings::Get().BrandsFile + "' not found");
        return false;
    }
    // A brand that is not listed still counts as success, so the ads are initialized then too; a
    // missing asset or refused XML stops before that.
    if (!LoadBrandSettingsFromXMLData(*data, BrandSTR)) return false;
    return AdInitializer::InitializeAndLoadAllAds();
}

bool AdvertisementHandler::LoadBrandSettingsFromXMLData(const std::string& xmlData,
                                                        const std::string& BrandSTR) {
    pugi::xml_document xml;
    std::string reason;
    if (!LoadAdSettingsXml(xmlData, xml, reason)) {
        Log::Warning("Brands document not used: " + reason);
        return false;
    }
    auto brands = ElementsNamed(xml, "Brands");
    // A document without a Brands element is accepted and changes nothing.
    if (brands.empty()) return true;
    auto& shared = AdInitializer::Shared();
    // Walks the direct children of the first Brands element. There is no break after a match, so
    // if two entries share the name, the later one overwrites the links of the earlier.
    for (pugi::xml_node b = brands.front().first_child(); b; b = b.next_sibling()) {
        if (b.type() != pugi::node_element || std::string_view(b.name()) != "Brand") continue;
        // The name must match exactly, including case.
        if (BrandSTR != b.attribute("Name").value()) continue;
        Log::Info("Found Brand");
        // Takes the first element of that name at any depth inside this brand, or an empty string
        // when there is none.
        auto link = [&](const char* name) {
            auto found = ElementsNamed(b, name);
            return found.empty() ? std::string() : ValueAttribute(found.front());
        };
        // Starts from the configured brand when none is selected yet, so fields not assigned below
        // keep its values.
        if (!shared.SelectedBrand) shared.SelectedBrand = QELTSettings::Get().Brand;
        ApplicationBrand& brand = *shared.SelectedBrand;
        // These links are overwritten even with an empty string, so a brand that omits one does
        // not inherit it. The two tested further down keep their old value when the document gives
        // none.
        brand.MoreAppsURL_iOS = link("MoreAppsURL_iOS");
        brand.FB_URL = link("FB_URL");
        brand.BrandName = BrandSTR;
        brand.MoreAppURL_Android = link("MoreAppURL_Android");
        brand.Twitter_URL = link("Twitter_URL");
        brand.GPlus_URL = link("GPlus_URL");
        brand.AppLovinAppID = link("AppLovinAppID");
        if (std::string v = link("Instagram_URL"); !v.empty()) brand.Instagram_URL = v;
        if (std::string v = link("Youtube_URL"); !v.empty()) brand.Youtube_URL = v;
        // Passes the finished brand on after the last field is set, so the settings do not receive
        // a half-filled one.
        QELTSettings::Get().SetApplicationBrand(brand);
    }
    return true;
}

// If a document lists an event twice, the first entry wins. The pointer refers into AdEvents and
// must not be kept across the loading of another document.
AdvertisementEvent* AdvertisementHandler::GetAdvertisementEventWithType(
    AdvertisementEventType type) {
    for (auto& e : AdEvents)
        if (e.DefinedName == type) return &e;
    return nullptr;
}

// The optional found flag separates the two ways to get NONE: no such event in the document, or an
// event whose choice came to nothing, for instance a skipped opportunity. Without an event the
// result is a default AdChoice, with roll -1 and skipped false.
AdChoice AdvertisementHandler::ChooseAdAtAdEvent(AdvertisementEventType type, bool* found) {
    std::string name = AdvertisementEventTypeName(type);
    Log::Info("Get Ad Type " + name);
    AdvertisementEvent* ev = GetAdvertisementEventWithType(type);
    if (found) *found = ev != nullptr;
    if (!ev) {
        Log::Info("No Ad Event With Type " + name + " Added. Please Ad One(If Required)");
        return {};
    }
    return ev->Choose();
}

AdvertisementType AdvertisementHandler::GetAdTypeToShowAtAdEvent(AdvertisementEventType type) {
    // Counts as a real opportunity, because Choose advances the skip counter; call it once per
    // event, not to preview the outcome.
    return ChooseAdAtAdEvent(type).type;
}

// Looks at the event's entries without calling Choose, so asking does not use up an opportunity.
// An event missing from the document gives false.
bool AdvertisementHandler::TestExistanceIconAdAtAdEvent(AdvertisementEventType type) {
    AdvertisementEvent* ev = GetAdvertisementEventWithType(type);
    return ev && ev->TestExistenceOfAdvertisement(AdvertisementType::IconAd);
}

}  // namespace jam::ads
