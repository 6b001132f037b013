/*
 * Turns the text of an ad settings XML document into an AdSettingsDocument, or refuses it with a
 * reason. ParseAdSettingsDocument first has LoadAdSettingsXml check size, well-formedness,
 * DOCTYPE, root count and entity references; ReadAdSettingsDocument then sorts the elements it
 * needs by name in one walk and reads the sections from those lists. Helpers that can fail return
 * false and fill reason, and the first failure ends the read, leaving out partly filled. The node
 * lists passed around are handles into the pugixml document, so they are valid just while it
 * lives.
 */
#include "ads/AdSettingsDocument.h"

#include <array>
#include <map>

#include "ads/AdText.h"
#include "platform/core/Log.h"

namespace jam::ads {

namespace {

using NodeList = std::vector<pugi::xml_node>;

// Iterative pre-order walk: the depth of a document from outside must not reach the stack.
template <class Fn>
void Walk(const pugi::xml_node& root, Fn&& visit) {
    pugi::xml_node n = root.first_child();
    while (n) {
        // The visitor runs before the step to the next node, so it must not remove the node it is
        // given.
        visit(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        // The climb stops at root, whose own siblings lie outside the walk. With B (holding C) and
        // D under root, the visits are B, C, D; from D the climb reaches root and the loop ends.
        if (!n || n == root) break;
        n = n.next_sibling();
    }
}

// Looks at direct children alone, so an element of the same name nested deeper is not taken for
// one of this parent's.
NodeList ChildElements(const pugi::xml_node& parent, std::string_view name) {
    NodeList out;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) out.push_back(c);
    return out;
}

pugi::xml_node FirstChildElement(const pugi::xml_node& parent, std::string_view name) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return c;
    return {};
}

// The walk has no early exit; the test on found keeps the first match in document order from being
// replaced by a later one.
pugi::xml_node FirstDescendant(const pugi::xml_node& parent, std::string_view name) {
    pugi::xml_node found;
    Walk(parent, [&](const pugi::xml_node& n) {
        if (!found && n.type() == pugi::node_element && name == n.name()) found = n;
    });
    return found;
}

// The attribute of the first element of the list, or "" for an empty list.
std::string GetNamedTagFromNodeList(const NodeList& list, const char* key) {
    if (list.empty()) return {};
    // Value comes back with its markup escaped, through ValueAttribute; another key gives the raw
    // attribute. A missing attribute reads as "" either way.
    if (std::string_view(key) == "Value") return ValueAttribute(list.front());
    return list.front().attribute(key).value();
}

// The Value child's text of the first AdvertisementIDName called key; nullopt when the block
// has no such name.
std::optional<std::string> GetValueFromInnerNode(const NodeList& list, std::string_view key) {
    // A name that is present without a Value child gives "" and not nullopt, because InnerText of
    // a null node is empty. ReadIds relies on the difference: it drops empty texts but passes
    // nullopt on.
    for (auto& n : list)
        if (key == n.attribute("Name").value()) return InnerText(FirstChildElement(n, "Value"));
    return std::nullopt;
}

// Only AdvertisementType elements count: whitespace, comments and other children between them
// are formatting, not networks.
size_t GetAdvertisementTypeNodesCountInNodes(const NodeList& list) {
    // The result just sizes the reserve for the failure stack; the loop that fills the stack
    // applies the same test itself.
    size_t count = 0;
    for (auto& n : list)
        if (n.type() == pugi::node_element && std::string_view(n.name()) == "AdvertisementType")
            ++count;
    return count;
}

// One row ties an id's name inside a network's AdvertisementID block to the settings field it
// fills. ReadIds compares both names exactly, including case.
struct IdKey {
    const char* network;
    const char* id;
    const char* setting;  // null: read and logged only
};
// The size counts the closing row of nulls. A loop over the table must test a pointer before
// making a string of it, as both loops in ReadIds do, and a new row needs the size raised with it.
constexpr std::array<IdKey, 24> kIdTable = {{
    {"AppLovin", "AppLovinBannerAdUnitID", "APPLOVIN_BANNER_ADUNIT_ID_ANDROID"},
    {"AppLovin", "AppLovinInterstitialAdUnitID", "APPLOVIN_INTERSTETIAL_ADUNIT_ID_ANDROID"},
    {"AppLovin", "AppLovinRewardedAdUnitID", "APPLOVIN_REWARDED_ADUNIT_ID_ANDROID"},
    {"FacebookAd", "FacebookBannerPlacementID", "FACEBOOK_BANNER_PLACEMENT_ID_ANDROID"},
    {"FacebookAd", "FacebookInterPlacementID", "FACEBOOK_INTER_PLACEMENT_ID_ANDROID"},
    {"FacebookAd", "FacebookRewardedPlacementID", "FACEBOOK_REWARDED_PLACEMENT_ID_ANDROID"},
    {"UnityAd", "UnityAds", "UNITY_ADS_ANDROID"},
    {"Chartboost", "AppID", nullptr},
    {"Chartboost", "AppSignature", nullptr},
    {"Admob", "AdmobAppID", "AD_APP_ID_ANDROID"},
    {"Admob", "AdmobAdUnitAppOpen", "AD_UNIT_ID_APP_OPEN_ANDROID"},
    {"Admob", "AdmobAdUnitBannerID", "AD_UNIT_ID_BANNER_ANDROID"},
    {"Admob", "AdmobAdUnitInterstetialID", "AD_UNIT_ID_INTERSTETIAL_ANDROID"},
    {"Admob", "AdmobAdUnitRewardedID", "AD_UNIT_ID_REWARDED_ANDROID"},
    {"Admob", "AdmobAdUnitRewardedInterstetialID", "AD_UNIT_ID_REWARDED_INTER_ANDROID"},
    {"Admob", "AdmobAdUnitNative", "AD_UNIT_ID_NATIVE_ANDROID"},
    {"AdColony", "AdColonyAppID", "ADCOLONY_APP_ID_ANDROID"},
    {"AdColony", "AdColonyAppZoneID", "ADCOLONY_APP_ZONE_ID_ANDROID"},
    {"Vungle", "VungleAppIDs", "VUNGLE_APP_ID_ANDROID"},
    {"Vungle", "VunglePlacementReferenceID", "VUNGLE_PLACEMENT_REFERENCE_ID_ANDROID"},
    {"Vungle", "VunglePlacementReferenceIDBanner", "VUNGLE_PLACEMENT_REFERENCE_BANNER_ID_ANDROID"},
    {"Vungle", "VunglePlacementReferenceIDRewarded",
     "VUNGLE_PLACEMENT_REFERENCE_REWARDED_ID_ANDROID"},
    {"Flurry", "FlurryAPI", "FLURRY_API_ANDROID"},
    {nullptr, nullptr, nullptr},
}};

// Required text of a direct child; false when the child is missing.
bool RequiredChildText(const pugi::xml_node& parent, const char* child, std::string& out,
                       std::string& reason) {
    // Absence is the one failure here: a child that is there but empty passes with "", so a caller
    // that needs content must test it.
    pugi::xml_node c = FirstChildElement(parent, child);
    if (!c) {
        reason = std::string(parent.name()) + " has no " + child;
        return false;
    }
    out = InnerText(c);
    return true;
}

// out changes only on success, so a refused text leaves the caller's value as it was. what should
// name the place in the document, since it opens the reason.
bool RequiredInt(const std::string& textValue, const std::string& what, int32_t& out,
                 std::string& reason) {
    auto v = text::ParseInt(textValue);
    if (!v) {
        reason = what + " is not a whole number: '" + textValue + "'";
        return false;
    }
    out = *v;
    return true;
}

bool RequiredDecimal(const std::string& textValue, const std::string& what, float& out,
                     std::string& reason) {
    auto v = text::ParseDecimal(textValue);
    if (!v) {
        reason = what + " is not a decimal number: '" + textValue + "'";
        return false;
    }
    out = *v;
    return true;
}

// Names and percentages are required, and a missing one refuses the whole document. A missing or
// unreadable SkipCount is merely logged, and the field keeps the value it was constructed with.
bool ReadEvent(const pugi::xml_node& e, AdvertisementEvent& ev, std::string& reason) {
    pugi::xml_attribute name = e.attribute("Name");
    if (!name) {
        reason = "an Advertisement has no Name";
        return false;
    }
    ev.RawName = name.value();
    ev.DefinedName = AdvertisementEventTypeFromName(ev.RawName);
    if (pugi::xml_node skip = FirstChildElement(e, "SkipCount")) {
        std::string t = InnerText(skip);
        if (auto v = text::ParseInt(t)) {
            ev.SkipCount = *v;
        } else {
            Log::Warning("SkipCount of ad event " + ev.RawName + " is not a number: '" + t +
                         "'; using 0");
        }
    } else {
        Log::Info("Ad event " + ev.RawName + " has no SkipCount; using 0");
    }
    for (const pugi::xml_node& t : ChildElements(e, "AdvertisementType")) {
        AdvertisementInfo info;
        pugi::xml_attribute tn = t.attribute("Name");
        if (!tn) {
            reason = "a network of ad event " + ev.RawName + " has no Name";
            return false;
        }
        info.RawType = tn.value();
        info.Type = AdvertisementTypeFromName(info.RawType);
        std::string pct;
        if (!RequiredChildText(t, "Percentage", pct, reason)) {
            // Replaces the reason RequiredChildText gave, which names the element but neither the
            // network nor the event.
            reason =
                "network " + info.RawType + " of ad event " + ev.RawName + " has no Percentage";
            return false;
        }
        if (!RequiredInt(pct, "Percentage of " + info.RawType + " in ad event " + ev.RawName,
                         info.Percentage, reason))
            return false;
        ev.Advertisements.push_back(std::move(info));
    }
    // Must stay after the loop: a network pushed later would not be covered by this call.
    ev.ComputeRanges();
    return true;
}

bool ReadIcons(const pugi::xml_node& icons, AdSettingsDocument& out, std::string& reason) {
    // Set as soon as the section exists, even without children, so an empty section can be told
    // from an absent one.
    out.hasIcons = true;
    for (pugi::xml_node c = icons.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view n = c.name();
        if (n == "DelayPerAd") {
            pugi::xml_attribute v = c.attribute("Value");
            if (!v) {
                reason = "DelayPerAd has no Value";
                return false;
            }
            float d = 0;
            if (!RequiredDecimal(v.value(), "DelayPerAd", d, reason)) return false;
            out.DelayPerAd = d;
        } else if (n == "Icons") {
            // Built aside and moved in, so a second Icons element replaces the first list and does
            // not add to it.
            std::vector<IconAd> list;
            for (pugi::xml_node i = c.first_child(); i; i = i.next_sibling()) {
                if (i.type() != pugi::node_element) continue;
                // The name of the child element is not tested: each one yields an entry. Icon and
                // PlayStoreURL may sit at any depth below it, and a missing one becomes "" without
                // dropping the entry.
                pugi::xml_node icon = FirstDescendant(i, "Icon");
                pugi::xml_node store = FirstDescendant(i, "PlayStoreURL");
                list.push_back(
                    {icon ? ValueAttribute(icon) : "", store ? ValueAttribute(store) : ""});
            }
            out.Icons = std::move(list);
        }
    }
    return true;
}

void ReadIds(const NodeList& blocks, AdSettingsDocument& out) {
    // A setting ends in one of three states: "" when no block named its network or the id was
    // empty, a text when an id was given, and nullopt when the network's block lacks the name.
    std::map<std::string, std::optional<std::string>> values;
    for (auto& k : kIdTable)
        if (k.setting) values[k.setting] = std::string();
    for (const pugi::xml_node& ids : blocks) {
        for (const pugi::xml_node& block : ChildElements(ids, "AdvertisementID")) {
            std::string_view network = block.attribute("Name").value();
            NodeList names = ChildElements(block, "AdvertisementIDName");
            // A block without a Name reads as "", which equals no network in the table, so it is
            // passed over.
            for (auto& k : kIdTable) {
                if (!k.network || network != k.network) continue;
                std::optional<std::string> v = GetValueFromInnerNode(names, k.id);
                if (k.setting) {
                    // Overwrites what an earlier block of the same network stored: the last block
                    // decides, even when it lacks the name.
                    values[k.setting] = std::move(v);
                } else if (std::string_view(k.id) == "AppID") {
                    out.chartboostAppID = std::move(v);
                } else {
                    // Records just whether a signature was given; the text itself is not kept.
                    out.chartboostAppSignature = v.has_value() && !v->empty();
                }
            }
        }
    }
    // Empty texts produce no entry, while nullopt is passed on so that the caller can see the gap.
    // If the document's one block is Flurry with a FlurryAPI of "abc", ids gets a single entry,
    // FLURRY_API_ANDROID with "abc". The map makes the entries unique and sorted by setting name.
    for (auto& [setting, v] : values)
        if (!v || !v->empty()) out.ids.emplace_back(setting, v);
}

// A text of the document kept within what its dialogue can show.
void Bound(std::string& s, size_t max, const char* what) {
    // max counts bytes, not characters; a text of exactly max bytes passes unchanged.
    if (s.size() <= max) return;
    Log::Warning(std::string("Ad settings document: ") + what + " is " + std::to_string(s.size()) +
                 " bytes long; only the first " + std::to_string(max) + " are shown");
    s = text::CutToFit(s, max);
}

void BoundDialogueTexts(AdSettingsDocument& d) {
    using D = AdSettingsDocument;
    Bound(d.UpdateDialogueText, D::kMaxDialogueTextBytes, "the update dialogue's Text");
    Bound(d.InformationDialogueText, D::kMaxDialogueTextBytes, "the information dialogue's Text");
    Bound(d.InformationDialogueHeading, D::kMaxHeadingBytes, "the information dialogue's Heading");
    Bound(d.PrivacyDialogueText, D::kMaxDialogueTextBytes, "the privacy dialogue's Text");
    // Dropped whole, unlike the texts above: a link cut short would still look like a link but
    // could lead elsewhere.
    if (d.PrivacyDialogueURL.size() > D::kMaxUrlBytes) {
        Log::Warning("Ad settings document: the privacy dialogue's PrivacyURL is " +
                     std::to_string(d.PrivacyDialogueURL.size()) +
                     " bytes long; no link is opened");
        d.PrivacyDialogueURL.clear();
    }
}

// idx must hold all three dialogue names, if only with empty lists, because at() throws on a
// missing key; ReadAdSettingsDocument enters them beforehand.
bool ReadDialogues(const std::map<std::string_view, NodeList>& idx, AdSettingsDocument& out,
                   std::string& reason) {
    bool anyLive = false;
    int32_t skip = 0;
    std::string textValue;
    float live = 0;
    std::string liveText;
    // Values gather in locals and reach out after the loop, because the dialogue counts only if
    // some element has a LiveVersion. SkipCount and Text are required even where there is none.
    // With several elements, later values replace earlier ones.
    for (const pugi::xml_node& d : idx.at("UpdateVersionDialogue")) {
        std::string s;
        if (!RequiredChildText(d, "SkipCount", s, reason)) return false;
        if (!RequiredInt(s, "SkipCount of UpdateVersionDialogue", skip, reason)) return false;
        if (!RequiredChildText(d, "Text", textValue, reason)) return false;
        if (pugi::xml_node lv = FirstChildElement(d, "LiveVersion")) {
            liveText = lv.attribute("Value").value();
            // A version of several parts ("1.4.2") is a version too, though not a decimal.
            if (auto parts = text::ParseVersion(liveText)) {
                // The number starts as the first part and is replaced when the whole text is a
                // decimal: "1.5" gives 1.5, while "1.4.2" keeps 1. UpdateDialogueVersionText
                // carries the full text, so the later parts are not lost.
                live = static_cast<float>((*parts)[0]);
                if (auto v = text::ParseDecimal(liveText)) live = *v;
            } else if (!RequiredDecimal(liveText, "LiveVersion", live, reason)) {
                return false;
            }
            anyLive = true;
        }
    }
    if (anyLive) {
        out.hasUpdateDialogue = true;
        out.UpdateDialogueSkipCount = skip;
        out.UpdateDialogueText = textValue;
        out.UpdateDialogueVersion = live;
        out.UpdateDialogueVersionText = std::string(text::Trim(liveText));
    }
    for (const pugi::xml_node& d : idx.at("InformationDialogue")) {
        std::string version;
        if (!RequiredChildText(d, "Text", out.InformationDialogueText, reason) ||
            !RequiredChildText(d, "Heading", out.InformationDialogueHeading, reason) ||
            !RequiredChildText(d, "InformationVersion", version, reason) ||
            !RequiredDecimal(version, "InformationVersion", out.InformationDialogueVersion, reason))
            return false;
        // Reached only once all three children were read, so the flag vouches for a complete
        // dialogue.
        out.hasInformationDialogue = true;
    }
    for (const pugi::xml_node& d : idx.at("PrivacyDialogue")) {
        if (!RequiredChildText(d, "Text", out.PrivacyDialogueText, reason) ||
            !RequiredChildText(d, "PrivacyURL", out.PrivacyDialogueURL, reason))
            return false;
        out.hasPrivacyDialogue = true;
    }
    // Runs on the final values, after repeated elements have replaced one another, so no warning
    // is logged for a text that was superseded.
    BoundDialogueTexts(out);
    return true;
}

// at must not exceed s.size(), or substr throws. A prefix that would run past the end simply
// compares unequal.
bool StartsWith(std::string_view s, size_t at, std::string_view prefix) {
    return s.substr(at, prefix.size()) == prefix;
}

// ref is the text between the ampersand and the semicolon. The form alone is checked, not the
// character a number stands for: amp, #65 and #x41 pass, while #x has no digits and #X41 fails
// because XML's hexadecimal marker is a lower-case x.
bool IsReference(std::string_view ref) {
    static constexpr std::array<std::string_view, 5> kPredefined = {"amp", "lt", "gt", "quot",
                                                                    "apos"};
    for (auto p : kPredefined)
        if (ref == p) return true;
    if (ref.size() < 2 || ref[0] != '#') return false;
    bool hex = ref[1] == 'x';
    std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) return false;
    for (char c : digits) {
        bool ok =
            (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// XML defines five entities; a document may not use any other without declaring it, and a
// declaration needs the DOCTYPE we refuse. pugixml would keep "&xxe;" as plain text instead.
bool ReferencesAreDeclared(std::string_view t, std::string& reason) {
    size_t i = 0;
    // Moves i past the next end marker, or to the end of the text when there is none, which ends
    // the scan.
    auto skipTo = [&](std::string_view end) {
        size_t e = t.find(end, i);
        i = e == std::string_view::npos ? t.size() : e + end.size();
    };
    while (i < t.size()) {
        // Inside comments, CDATA sections and processing instructions an ampersand is plain text,
        // so these are stepped over as a whole. Other tags advance by one character, so that
        // references in their attribute values are checked too.
        if (t[i] == '<') {
            if (StartsWith(t, i, "<!--")) {
                skipTo("-->");
            } else if (StartsWith(t, i, "<![CDATA[")) {
                skipTo("]]>");
            } else if (StartsWith(t, i, "<?")) {
                skipTo("?>");
            } else {
                ++i;
            }
            continue;
        }
        if (t[i] != '&') {
            ++i;
            continue;
        }
        // The longest form IsReference accepts, #x and eight digits, puts the semicolon 11 places
        // after the ampersand, so the limit of 12 turns none away. It also keeps a stray ampersand
        // from pairing with a distant semicolon. The empty view stands for no usable reference,
        // and IsReference refuses it.
        size_t end = t.find(';', i + 1);
        std::string_view ref = end == std::string_view::npos || end - i > 12
                                   ? std::string_view()
                                   : t.substr(i + 1, end - i - 1);
        if (!IsReference(ref)) {
            // At most 12 bytes are quoted, and those outside printable ASCII become '?', so the
            // reason stays short and printable. For "&xxe;" the semicolon is 4 places on, so 5
            // bytes are shown.
            size_t shown = std::min<size_t>(end == std::string_view::npos ? 12 : end - i + 1, 12);
            std::string what;
            for (char c : t.substr(i, shown)) what += (c >= 0x20 && c < 0x7f) ? c : '?';
            reason = "it is not well-formed XML (undeclared entity reference '" + what +
                     "' at offset " + std::to_string(i) + ")";
            return false;
        }
        i = end + 1;
    }
    return true;
}

std::vector<AdvertisementType> AdSettingsDocument::DefaultFailureStack() {
    return {AdvertisementType::Vungle, AdvertisementType::UnityAd, AdvertisementType::AppLovin,
            AdvertisementType::AdColony, AdvertisementType::Admob};
}

// Matches come in document order from any depth; root itself is not considered.
std::vector<pugi::xml_node> ElementsNamed(const pugi::xml_node& root, std::string_view name) {
    NodeList out;
    Walk(root, [&](const pugi::xml_node& n) {
        if (n.type() == pugi::node_element && name == n.name()) out.push_back(n);
    });
    return out;
}

std::string ValueAttribute(const pugi::xml_node& element) {
    return text::EscapeMarkup(element.attribute("Value").value());
}

// Joins the text and CDATA of all descendants in document order: a Text holding "Hello " and then
// a nested element with "world" gives "Hello world". Entities are already resolved by the parser,
// and nothing is escaped here, unlike in ValueAttribute.
std::string InnerText(const pugi::xml_node& element) {
    std::string out;
    if (!element) return out;
    Walk(element, [&](const pugi::xml_node& n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
    });
    return out;
}

bool LoadAdSettingsXml(std::string_view textValue, pugi::xml_document& doc, std::string& reason) {
    // Tested before parsing, so an oversized text never gets a tree built for it.
    if (textValue.size() > AdSettingsDocument::kMaxBytes) {
        reason = "it is larger than 1 MiB";
        return false;
    }
    // The DOCTYPE is kept as a node only so that it can be seen and refused; pugixml never
    // expands entities declared in it.
    pugi::xml_parse_result r = doc.load_buffer(textValue.data(), textValue.size(),
                                               pugi::parse_default | pugi::parse_doctype);
    if (!r) {
        reason = std::string("it is not well-formed XML (") + r.description() + " at offset " +
                 std::to_string(r.offset) + ")";
        return false;
    }
    // pugixml accepts several top-level elements where XML allows one, so the count is made here.
    // Comments and other nodes beside the root do not count.
    int roots = 0;
    for (pugi::xml_node c = doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_doctype) {
            reason = "it has a DOCTYPE, which is not allowed";
            return false;
        }
        if (c.type() == pugi::node_element) ++roots;
    }
    if (roots != 1) {
        reason = "it has " + std::to_string(roots) + " root elements instead of one";
        return false;
    }
    // Scans the source text and not the tree, where a resolved "&amp;" and a bare ampersand look
    // alike. load_buffer parses a copy, so the source is still unchanged.
    return ReferencesAreDeclared(textValue, reason);
}

bool ReadAdSettingsDocument(const pugi::xml_document& doc, AdSettingsDocument& out,
                            std::string& reason) {
    // Clears what an earlier read left in out, as several sections below append to their lists or
    // set fields only when present.
    out = AdSettingsDocument{};
    static constexpr std::array<std::string_view, 11> kNames = {
        "ApplicationBrandName", "iOSAppID",           "AndroidInAppPublicKey",
        "AdShowDelay",          "AdvertisementIcons", "Advertisement",
        "FailureStack",         "AdvertisementIDs",   "UpdateVersionDialogue",
        "InformationDialogue",  "PrivacyDialogue"};
    std::map<std::string_view, NodeList> idx;
    // Enters each name with an empty list, so a section the document lacks reads as empty and the
    // at() calls in ReadDialogues find their keys. The walk then picks up just these names, at any
    // depth.
    for (auto n : kNames) idx[n];
    Walk(doc, [&](const pugi::xml_node& n) {
        if (n.type() != pugi::node_element) return;
        auto it = idx.find(n.name());
        if (it != idx.end()) it->second.push_back(n);
    });

    out.ApplicationBrandName = GetNamedTagFromNodeList(idx["ApplicationBrandName"], "Value");
    out.iOSAppID = GetNamedTagFromNodeList(idx["iOSAppID"], "Value");
    out.AndroidInAppPublicKey = GetNamedTagFromNodeList(idx["AndroidInAppPublicKey"], "Value");
    out.AdShowDelayText = GetNamedTagFromNodeList(idx["AdShowDelay"], "Value");
    // An absent or empty Value is no error and leaves the default delay. The number is parsed from
    // the raw attribute, because AdShowDelayText has had its markup escaped.
    if (!out.AdShowDelayText.empty()) {
        float d = 0;
        if (!RequiredDecimal(idx["AdShowDelay"].front().attribute("Value").value(), "AdShowDelay",
                             d, reason))
            return false;
        out.AdShowDelay = d;
    }

    // Just the first AdvertisementIcons section is read; further ones are ignored.
    if (!idx["AdvertisementIcons"].empty() &&
        !ReadIcons(idx["AdvertisementIcons"].front(), out, reason))
        return false;

    // Events keep document order, and two with the same name both stay in the list.
    for (const pugi::xml_node& e : idx["Advertisement"]) {
        AdvertisementEvent ev;
        if (!ReadEvent(e, ev, reason)) return false;
        out.AdEvents.push_back(std::move(ev));
    }

    for (const pugi::xml_node& fs : idx["FailureStack"]) {
        NodeList children;
        for (pugi::xml_node c = fs.first_child(); c; c = c.next_sibling()) children.push_back(c);
        // Networks of several FailureStack elements join into one list: two elements with 2 and 3
        // networks give 5, in document order with duplicates kept. The current size is added
        // because reserve takes a total.
        out.FailureStack.reserve(out.FailureStack.size() +
                                 GetAdvertisementTypeNodesCountInNodes(children));
        for (const pugi::xml_node& t : children) {
            if (t.type() != pugi::node_element || std::string_view(t.name()) != "AdvertisementType")
                continue;
            pugi::xml_attribute n = t.attribute("Name");
            if (!n) {
                reason = "a network of the FailureStack has no Name";
                return false;
            }
            out.FailureStack.push_back(AdvertisementTypeFromName(n.value()));
        }
    }

    ReadIds(idx["AdvertisementIDs"], out);
    return ReadDialogues(idx, out, reason);
}

bool ParseAdSettingsDocument(std::string_view textValue, AdSettingsDocument& out,
                             std::string& reason) {
    pugi::xml_document doc;
    // Reading starts only after loading has accepted the text. The document ends with this call,
    // so out must take copies of its texts and never nodes.
    return LoadAdSettingsXml(textValue, doc, reason) && ReadAdSettingsDocument(doc, out, reason);
}

}  // namespace jam::ads
