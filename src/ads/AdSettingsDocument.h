#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "ads/AdvertisementEvent.h"
#include "ads/IconAd.h"

namespace jam::ads {

// The ad settings document read into plain values, before any of it is applied. Reading
// checks every rule first, so a document that breaks one changes nothing.
struct AdSettingsDocument {
    // Documents larger than this are refused unread: the shipped ones are a few kilobytes.
    static constexpr size_t kMaxBytes = size_t{1} << 20;
    // What the dialogues show of the document's texts, at most: a dialogue text is a few
    // screens of reading, a heading one line, a link one address. Longer ones are cut when the
    // document is read (a link is dropped, as a cut one would lead elsewhere), with a warning.
    static constexpr size_t kMaxDialogueTextBytes = 8 * 1024;
    static constexpr size_t kMaxHeadingBytes = 120;
    static constexpr size_t kMaxUrlBytes = 2048;

    std::string ApplicationBrandName;
    std::string iOSAppID;
    std::string AndroidInAppPublicKey;
    std::string AdShowDelayText;
    std::optional<float> AdShowDelay;  // set when AdShowDelayText is not empty

    bool hasIcons = false;
    std::optional<float> DelayPerAd;
    std::optional<std::vector<IconAd>> Icons;

    std::vector<AdvertisementEvent> AdEvents;
    std::vector<AdvertisementType> FailureStack;  // empty: the document gives none

    // The ids by setting name: nullopt clears the setting (a block that lacks the key), a
    // text is written unless it is empty. Settings the document does not touch are absent.
    std::vector<std::pair<std::string, std::optional<std::string>>> ids;
    std::optional<std::string> chartboostAppID;
    bool chartboostAppSignature = false;

    bool hasUpdateDialogue = false;
    int32_t UpdateDialogueSkipCount = 0;
    std::string UpdateDialogueText;
    float UpdateDialogueVersion = 0;
    std::string UpdateDialogueVersionText;  // as written: "1.10" stays newer than "1.9"

    bool hasInformationDialogue = false;
    std::string InformationDialogueText;
    std::string InformationDialogueHeading;
    float InformationDialogueVersion = 0;

    bool hasPrivacyDialogue = false;
    std::string PrivacyDialogueText;
    std::string PrivacyDialogueURL;

    // The failure stack used when the document gives none.
    static std::vector<AdvertisementType> DefaultFailureStack();
};

// Parses outside XML safely: refuses texts over kMaxBytes, documents with a DOCTYPE (so no
// entity can be declared, let alone expanded), references to entities XML does not predefine
// (such as "&xxe;") and anything not well formed with exactly one root element. On refusal, reason
// says why in a few words.
bool LoadAdSettingsXml(std::string_view text, pugi::xml_document& doc, std::string& reason);

// False, with the reason, when the text refers to an entity XML does not predefine or uses a
// bare "&"; comments, CDATA sections and processing instructions are skipped.
bool ReferencesAreDeclared(std::string_view text, std::string& reason);

// Reads a parsed document. False, with the reason, when a required element or attribute is
// missing or a number is not one; out is then unusable and nothing must be applied.
bool ReadAdSettingsDocument(const pugi::xml_document& doc, AdSettingsDocument& out,
                            std::string& reason);

// Both steps together.
bool ParseAdSettingsDocument(std::string_view text, AdSettingsDocument& out, std::string& reason);

// The document's elements of one name, anywhere, in document order.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name);
// The Value attribute in markup form: "&", "<" and ">" written back as entities.
std::string ValueAttribute(const pugi::xml_node& element);
// All text inside an element, as a reader of the document would see it.
std::string InnerText(const pugi::xml_node& element);

}  // namespace jam::ads
