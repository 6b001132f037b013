/*
 * Checks how an ad settings XML document turns into typed data and then into live settings. The
 * first tests call the name lookups, the parser and the range arithmetic directly on local values.
 * The fixture tests build small documents with Doc and Event, apply them, and read the outcome
 * from the handler, the shared AdInitializer record, QELTSettings and the log. Those settings
 * outlive one Apply, so several tests apply a second document to see which values are replaced,
 * cleared or kept.
 */
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/AdInitializer.h"
#include "ads/AdSettingsDocument.h"
#include "ads/AdText.h"
#include "ads/AdvertisementHandler.h"
#include "ads/QELTSettings.h"

namespace jam::ads::test {
namespace {

using T = AdvertisementType;
using E = AdvertisementEventType;

// Passes each name to both lookups, so a row that names a network also shows the event fallback,
// and the reverse: "applovin" gives AppLovin and Default, "GAMECOMPLETE" gives Admob and
// GameComplete.
TEST(AdNames, MatchAfterLowerCasingAndFallBackToAdmobAndDefault) {
    struct Case {
        const char* name;
        T network;
        E event;
    };
    // An unknown name and the empty one take both fallbacks. "GameComplete " with its trailing
    // space does too, so the lookups ignore case but do not trim.
    const Case cases[] = {
        {"UnityAd", T::UnityAd, E::Default},
        {"UNITYAD", T::UnityAd, E::Default},
        {"applovin", T::AppLovin, E::Default},
        {"none", T::NONE, E::Default},
        {"Mopub", T::Admob, E::Default},
        {"", T::Admob, E::Default},
        {"GameComplete", T::Admob, E::GameComplete},
        {"GAMECOMPLETE", T::Admob, E::GameComplete},
        {"gameplayexitdialogue", T::Admob, E::GameplayExitDialogue},
        {"default", T::Admob, E::Default},
        {"GameComplete ", T::Admob, E::Default},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdvertisementTypeFromName(c.name), c.network) << c.name;
        EXPECT_EQ(AdvertisementEventTypeFromName(c.name), c.event) << c.name;
    }
}

// Parses the handler's built-in document into a local object without applying it, so no live
// setting takes part in the result.
TEST(AdSettingsDocument, BuiltInDocumentGivesFourEventsWithHalfOpenRanges) {
    AdSettingsDocument doc;
    std::string reason;
    // Asserted, not just expected: the checks below index into doc, which holds nothing useful
    // after a failed parse. The reason is printed to tell why.
    ASSERT_TRUE(ParseAdSettingsDocument(AdvertisementHandler::GetFileXMLData(), doc, reason))
        << reason;
    ASSERT_EQ(doc.AdEvents.size(), 4u);
    const E expected[] = {E::GameComplete, E::GameFail, E::PlayButtonPress, E::GameplayHome};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(doc.AdEvents[i].DefinedName, expected[i]);
        EXPECT_EQ(doc.AdEvents[i].SkipCount, 0);
    }
    const auto& complete = doc.AdEvents[0];
    ASSERT_EQ(complete.Advertisements.size(), 2u);
    EXPECT_EQ(complete.Advertisements[0].Type, T::UnityAd);
    // The two entries meet at 50. The start belongs to a range and the end does not, so 50 and 50
    // percent become 0..50 and 50..100, and MaximumPercentage equals the last end, 100.
    EXPECT_EQ(complete.Advertisements[0].RandomRangeStart, 0);
    EXPECT_EQ(complete.Advertisements[0].RandomRangeEnd, 50);
    EXPECT_EQ(complete.Advertisements[1].RandomRangeStart, 50);
    EXPECT_EQ(complete.Advertisements[1].RandomRangeEnd, 100);
    EXPECT_EQ(complete.MaximumPercentage, 100);
    EXPECT_EQ(doc.AdEvents[2].Advertisements[0].Type, T::Chartboost);
    EXPECT_TRUE(doc.FailureStack.empty());  // so the default one applies
}

// Builds two-entry events by hand from percentages a and b, computes their ranges and looks up
// rolls on both sides of every boundary.
TEST(AdSettingsDocument, RollsMapToTheEntryWhoseRangeHoldsThem) {
    struct Case {
        int a, b;
        int max;
        std::vector<std::pair<int, int>> rollToEntry;  // -1: no entry
    };
    // Percentages need not add up to 100: 30 and 30 give 0..30 and 30..60, so roll 59 finds entry
    // 1 and roll 60 finds none. With 0 and 10 the first range is 0..0, which holds no roll, so
    // roll 0 already goes to entry 1.
    const Case cases[] = {
        {50, 50, 100, {{0, 0}, {49, 0}, {50, 1}, {99, 1}, {100, -1}}},
        {30, 30, 60, {{0, 0}, {29, 0}, {30, 1}, {59, 1}, {60, -1}}},
        {0, 10, 10, {{0, 1}, {9, 1}}},
    };
    for (const Case& c : cases) {
        AdvertisementEvent ev;
        ev.Advertisements = {{T::UnityAd, "UnityAd", c.a}, {T::Admob, "Admob", c.b}};
        // Has to run after the list is filled and before any lookup, because the ranges and
        // MaximumPercentage are derived here from the three values given per entry.
        ev.ComputeRanges();
        EXPECT_EQ(ev.MaximumPercentage, c.max);
        for (auto [roll, entry] : c.rollToEntry) {
            const AdvertisementInfo* e = ev.EntryForRoll(roll);
            // Subtracting the start of the vector from the returned pointer gives the entry's
            // index. This relies on EntryForRoll returning a pointer into ev.Advertisements and
            // not to a copy; null becomes -1.
            EXPECT_EQ(e ? static_cast<int>(e - ev.Advertisements.data()) : -1, entry)
                << c.a << "/" << c.b << " " << roll;
        }
    }
}

// Adds nothing to AdsTest; the separate name groups the tests that apply documents into a suite of
// their own.
class AdDocumentApplyTest : public AdsTest {};

TEST_F(AdDocumentApplyTest, NamesInAnyCaseServeAndTheFirstOfTwoEqualEventsWins) {
    // The first two names differ only in case and resolve to the same event, but carry different
    // networks, so the network found tells which of them the lookup returned. The third name is
    // unknown.
    Apply(Doc(Event("GAMECOMPLETE", {{"unityAD", 10}}) + Event("GameComplete", {{"Admob", 10}}) +
              Event("NoSuchEvent", {{"Vungle", 10}})));
    AdvertisementEvent* ev = Handler().GetAdvertisementEventWithType(E::GameComplete);
    ASSERT_NE(ev, nullptr);
    // RawName and RawType keep the document's spelling beside the resolved value, so "unityAD" is
    // still readable after it became UnityAd.
    EXPECT_EQ(ev->RawName, "GAMECOMPLETE");
    EXPECT_EQ(ev->Advertisements[0].Type, T::UnityAd);
    EXPECT_EQ(ev->Advertisements[0].RawType, "unityAD");
    // Index 2 shows that neither the duplicate nor the unknown event is dropped from the list; the
    // unknown one stays as Default.
    EXPECT_EQ(Handler().AdEvents[2].DefinedName, E::Default);
}

TEST_F(AdDocumentApplyTest, FailureStackCountsOnlyItsNetworksAndDefaultsWhenAbsent) {
    Apply(Doc(Event("GameFail", {{"Admob", 1}})));
    // Without a FailureStack element the handler falls back to five networks in this fixed order.
    // The vectors are compared whole, so order counts too.
    EXPECT_EQ(Handler().FailureStack,
              (std::vector<T>{T::Vungle, T::UnityAd, T::AppLovin, T::AdColony, T::Admob}));

    // Written by hand: indentation, a comment and a stray element between the networks.
    Apply(
        Doc("<FailureStack>\n  <!-- backups -->\n  <AdvertisementType Name=\"Admob\"/>\n  <Note/>\n"
            "  <AdvertisementType Name=\"vungle\"/>\n</FailureStack>"));
    // Document order is kept, "vungle" matches in lower case, and neither the comment nor the Note
    // element takes a place.
    EXPECT_EQ(Handler().FailureStack, (std::vector<T>{T::Admob, T::Vungle}));

    // A stack holding only white space counts as absent: the result is the five defaults, not an
    // empty list and not the two networks of the document before.
    Apply(Doc("<FailureStack>\n</FailureStack>"));
    EXPECT_EQ(Handler().FailureStack.size(), 5u);
}

// Value attributes are stored as written, without decoding entities, so "&amp;" stays five
// characters long in names and in icon addresses.
TEST_F(AdDocumentApplyTest, ValueAttributesKeepTheirMarkupAndSkipCountProblemsGiveZero) {
    Apply(
        Doc("<ApplicationBrandName Value=\"Tom &amp; Jerry &gt; 2\"/>"
            "<AdvertisementIcons><DelayPerAd Value=\"3.5\"/><Icons>"
            "<I><Icon Value=\"https://a.example/i.png?x=1&amp;y=2\"/><PlayStoreURL "
            "Value=\"https://s.example/1\"/></I>"
            "<I><Icon Value=\"https://a.example/j.png\"/></I></Icons></AdvertisementIcons>" +
            Event("GameFail", {{"Admob", 1}}, "many")));
    EXPECT_EQ(Handler().ApplicationBrandNameSTR, "Tom &amp; Jerry &gt; 2");
    // Held by reference, so the check after the second Apply reads the live record and not an
    // earlier copy.
    auto& shared = AdInitializer::Shared();
    EXPECT_FLOAT_EQ(shared.DelayPerIconAd, 3.5f);
    ASSERT_EQ(shared.Icons.size(), 2u);
    EXPECT_EQ(shared.Icons[0].IconURL, "https://a.example/i.png?x=1&amp;y=2");
    EXPECT_EQ(shared.Icons[0].PlayStoreURL, "https://s.example/1");
    // An icon without a store link is still listed, with an empty PlayStoreURL.
    EXPECT_EQ(shared.Icons[1].PlayStoreURL, "");
    // An unreadable SkipCount costs only its own value: it becomes 0 with a log line and the rest
    // of the document applies. An unreadable Percentage, by contrast, refuses the whole document.
    EXPECT_EQ(Handler().GetAdvertisementEventWithType(E::GameFail)->SkipCount, 0);
    EXPECT_TRUE(log_.Contains("SkipCount of ad event GameFail is not a number: 'many'; using 0"));

    // A document without icons leaves them as they were.
    Apply(Doc(Event("GameFail", {{"Admob", 1}})));
    EXPECT_EQ(shared.Icons.size(), 2u);
}

TEST_F(AdDocumentApplyTest, AnIdBlockSetsEveryIdOfItsNetworkAndOtherNetworksKeepTheirs) {
    // The ids are given old values first, so that an id which was cleared can be told from one
    // which was left alone.
    auto& q = QELTSettings::Get();
    q.AD_UNIT_ID_BANNER_ANDROID = q.AD_APP_ID_ANDROID = q.AD_UNIT_ID_NATIVE_ANDROID = "old";
    q.APPLOVIN_BANNER_ADUNIT_ID_ANDROID = "old-applovin";
    Apply(Doc(
        "<AdvertisementIDs><AdvertisementID Name=\"Admob\"><AdvertisementIDName "
        "Name=\"AdmobAdUnitBannerID\">"
        "<Value>ca-banner-1</Value></AdvertisementIDName></AdvertisementID></AdvertisementIDs>"));
    EXPECT_EQ(q.AD_UNIT_ID_BANNER_ANDROID, "ca-banner-1");
    // The Admob block names just the banner id. The network's other ids are emptied rather than
    // kept, so ids of two different documents never mix within that block's network.
    EXPECT_EQ(q.AD_APP_ID_ANDROID, "");
    EXPECT_EQ(q.AD_UNIT_ID_NATIVE_ANDROID, "");
    // AppLovin has no block in the document, so its id is untouched.
    EXPECT_EQ(q.APPLOVIN_BANNER_ADUNIT_ID_ANDROID, "old-applovin");

    // Without any id block nothing is cleared: the banner id of the earlier document and this new
    // value both survive the second Apply.
    q.AD_APP_ID_ANDROID = "kept";
    Apply(Doc(Event("GameFail", {{"Admob", 1}})));
    EXPECT_EQ(q.AD_UNIT_ID_BANNER_ANDROID, "ca-banner-1");
    EXPECT_EQ(q.AD_APP_ID_ANDROID, "kept");
}

TEST_F(AdDocumentApplyTest, SecretsAreNeverLoggedOnlyThatTheyArePresent) {
    // Both confidential values contain the word SECRET, so one search of the log covers them,
    // while the value itself must still reach the settings.
    Apply(
        Doc("<AndroidInAppPublicKey Value=\"MIIBKEY-SECRET-456\"/>"
            "<AdvertisementIDs><AdvertisementID Name=\"Chartboost\">"
            "<AdvertisementIDName Name=\"AppID\"><Value>cb-app-1</Value></AdvertisementIDName>"
            "<AdvertisementIDName "
            "Name=\"AppSignature\"><Value>sig-SECRET-123</Value></AdvertisementIDName>"
            "</AdvertisementID></AdvertisementIDs>"));
    EXPECT_EQ(QELTSettings::Get().ANDROID_INAPP_KEY, "MIIBKEY-SECRET-456");
    EXPECT_FALSE(log_.Contains("SECRET")) << log_.Joined();
    EXPECT_TRUE(log_.HasLine("Chartboost AppSignature present"));
    EXPECT_TRUE(log_.HasLine("Store public key present"));
    EXPECT_TRUE(log_.HasLine("Chartboost AppID present"));
    // The app id is reported by its presence as well, never by its value.
    EXPECT_FALSE(log_.Contains("cb-app-1"));
}

TEST_F(AdDocumentApplyTest, DialoguesAndDelayAreTakenAndFlagsNeverLowered) {
    // Of the two UpdateVersionDialogue elements the later one wins, giving skip count 2 and
    // "Update!". LiveVersion is read from a Value attribute, the other parts from element text.
    Apply(Doc(
        "<AdShowDelay Value=\"1.5\"/>"
        "<UpdateVersionDialogue><SkipCount>1</SkipCount><Text>old</Text></UpdateVersionDialogue>"
        "<UpdateVersionDialogue><SkipCount>2</SkipCount><Text>Update!</Text><LiveVersion "
        "Value=\"1.4\"/>"
        "</UpdateVersionDialogue>"
        "<InformationDialogue><Text>t</Text><Heading>h</Heading><InformationVersion>2</"
        "InformationVersion>"
        "</InformationDialogue>"
        "<PrivacyDialogue><Text>p</Text><PrivacyURL>https://p.example</PrivacyURL></"
        "PrivacyDialogue>"));
    auto& s = AdInitializer::Shared();
    EXPECT_FLOAT_EQ(QELTSettings::Get().AD_SHOW_DELAY, 1.5f);
    EXPECT_TRUE(s.ShouldShowUpdateDialogue);
    EXPECT_EQ(s.UpdateDialogueSkipCount, 2);
    EXPECT_EQ(s.UpdateDialogueText, "Update!");
    EXPECT_FLOAT_EQ(s.UpdateDialogueVersion, 1.4f);
    EXPECT_TRUE(s.ShouldShowInformationDialogue);
    EXPECT_FLOAT_EQ(s.InformationDialogueVersion, 2.f);
    EXPECT_TRUE(s.ShouldShowPrivacyDialogue);
    EXPECT_EQ(s.PrivacyDialogueURL, "https://p.example");

    // A document without dialogues leaves the three flags raised. Applying can raise a flag but
    // does not take it back.
    Apply(Doc(Event("GameFail", {{"Admob", 1}})));
    EXPECT_TRUE(s.ShouldShowUpdateDialogue && s.ShouldShowInformationDialogue &&
                s.ShouldShowPrivacyDialogue);
}

// A document's texts are read no longer than their dialogues can show, whatever it holds.
TEST_F(AdDocumentApplyTest, DialogueTextsHeadingsAndLinksAreBoundedWhenTheDocumentIsRead) {
    // One piece is 8 bytes, as the accented letter takes two, so the loop stops at exactly 200000
    // bytes after 25000 pieces.
    std::string words;
    while (words.size() < 200000) words += "word\u00e9s ";  // two-byte letters among them
    // The prefix has 18 bytes, which makes the link 3018 bytes long, the number expected in the
    // log line further down.
    const std::string link = "https://p.example/" + std::string(3000, 'a');
    Apply(Doc("<UpdateVersionDialogue><SkipCount>0</SkipCount><Text>" + words +
              "</Text><LiveVersion Value=\"9\"/></UpdateVersionDialogue>"
              "<InformationDialogue><Text>" +
              words + "</Text><Heading>" + words +
              "</Heading><InformationVersion>2</InformationVersion></InformationDialogue>"
              "<PrivacyDialogue><Text>" +
              words + "</Text><PrivacyURL>" + link + "</PrivacyURL></PrivacyDialogue>"));
    auto& s = AdInitializer::Shared();
    // value refers to the live field, and what is the wording the log line uses for that field, so
    // it has to match the program's text.
    struct Case {
        const std::string& value;
        size_t max;
        const char* what;
    } cases[] = {
        {s.UpdateDialogueText, AdSettingsDocument::kMaxDialogueTextBytes,
         "the update dialogue's Text"},
        {s.InformationDialogueText, AdSettingsDocument::kMaxDialogueTextBytes,
         "the information dialogue's Text"},
        {s.InformationDialogueHeading, AdSettingsDocument::kMaxHeadingBytes,
         "the information dialogue's Heading"},
        {s.PrivacyDialogueText, AdSettingsDocument::kMaxDialogueTextBytes,
         "the privacy dialogue's Text"},
    };
    for (const Case& c : cases) {
        EXPECT_LE(c.value.size(), c.max) << c.what;
        // The lower bound catches a cut made far too early; 60 bytes leave room for the last
        // partial word and the mark. The 11 bytes compared next are a space, four letters, a
        // two-byte letter, an "s" and the three-byte ellipsis.
        EXPECT_GT(c.value.size(), c.max - 60) << c.what;
        // Cut after a whole word, and marked as cut.
        EXPECT_EQ(c.value.substr(c.value.size() - 11), " word\u00e9s\u2026") << c.what;
        // The log names the original length, 200000, and the limit, so a shortened text can be
        // traced back to the document.
        EXPECT_TRUE(log_.HasLine("Ad settings document: " + std::string(c.what) + " is " +
                                 std::to_string(words.size()) + " bytes long; only the first " +
                                 std::to_string(c.max) + " are shown"))
            << c.what << log_.Joined();
    }
    // A link is dropped whole instead of being cut like a text, since a shortened address would
    // point somewhere else.
    EXPECT_EQ(s.PrivacyDialogueURL, "");
    EXPECT_TRUE(
        log_.HasLine("Ad settings document: the privacy dialogue's PrivacyURL is 3018 "
                     "bytes long; no link is opened"));
    // Texts within the bounds are taken whole.
    for (std::string t : {std::string("short"), std::string(8192, 'x')})
        EXPECT_EQ(text::CutToFit(t, 8192), t);
    // Four two-byte letters make 8 bytes against a limit of 6. The ellipsis needs 3, and of the 3
    // left only one whole letter fits, so the result has 5 bytes and no letter is split.
    EXPECT_EQ(text::CutToFit("\u00e9\u00e9\u00e9\u00e9", 6), "\u00e9\u2026");
}

TEST_F(AdDocumentApplyTest, ARefusedDocumentChangesNothing) {
    // Sets the baseline that each refused document below must leave in place: brand "Before", a
    // delay of 30 and a single GameComplete event.
    Apply(Doc("<ApplicationBrandName Value=\"Before\"/><AdShowDelay Value=\"30\"/>" +
              Event("GameComplete", {{"Admob", 100}})));
    // The comment's filling alone is as long as the limit, so the markup around it takes the
    // document over.
    std::string big = Doc("<!--" + std::string(AdSettingsDocument::kMaxBytes, 'x') + "-->");
    struct Case {
        std::string xml;
        const char* reason;
    };
    // Each reason is a part of the expected message, not all of it. The rows range from refusals
    // of the whole text to single bad values. The row using replace finds ">1<" in an event and
    // swaps the 1 for "+-5", which gives a Percentage with two signs.
    const Case cases[] = {
        {"<!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;\">]><r><ApplicationBrandName "
         "Value=\"&b;\"/></r>",
         "it has a DOCTYPE"},
        {big, "larger than 1 MiB"},
        {"<r><Advertisement Name=\"GameFail\">", "not well-formed XML"},
        {"<a/><b/>", "2 root elements"},
        // Faults after valid parts: nothing of the valid parts may take effect either.
        {Doc("<ApplicationBrandName Value=\"Half\"/><AdShowDelay Value=\"5\"/>" +
             Event("GameFail", {{"UnityAd", 1}}) +
             "<Advertisement><AdvertisementType "
             "Name=\"Admob\"><Percentage>1</Percentage></AdvertisementType>"
             "</Advertisement>"),
         "an Advertisement has no Name"},
        {Doc("<ApplicationBrandName Value=\"Half\"/><Advertisement "
             "Name=\"GameFail\"><AdvertisementType "
             "Name=\"Admob\"><Percentage>fifty</Percentage></AdvertisementType></Advertisement>"),
         "Percentage of Admob in ad event GameFail is not a whole number"},
        {Doc("<Advertisement Name=\"GameFail\"><AdvertisementType "
             "Name=\"Admob\"/></Advertisement>"),
         "has no Percentage"},
        {Doc("<AdShowDelay Value=\"1,5\"/>"), "AdShowDelay is not a decimal number"},
        {Doc("<ApplicationBrandName Value=\"&xxe;\"/>"), "undeclared entity reference '&xxe;'"},
        {Doc("<r>AT&T</r>"), "undeclared entity reference '&T<"},
        {Doc("<AdShowDelay Value=\"+-5\"/>"), "AdShowDelay is not a decimal number: '+-5'"},
        {Doc(Event("GameFail", {{"Admob", 1}})
                 .replace(Event("GameFail", {{"Admob", 1}}).find(">1<") + 1, 1, "+-5")),
         "is not a whole number: '+-5'"},
        {Doc("<ApplicationBrandName "
             "Value=\"Half\"/><PrivacyDialogue><Text>p</Text></PrivacyDialogue>"),
         "PrivacyDialogue has no PrivacyURL"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a line logged for an earlier document cannot satisfy the
        // check.
        log_.Clear();
        std::string reason;
        EXPECT_FALSE(Handler().ApplyXMLText(c.xml, "test", &reason)) << c.reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        // The caller and the log get the same reason; "test" is the source name passed to
        // ApplyXMLText.
        EXPECT_TRUE(log_.Contains("Ad settings document (test) not used: " + reason))
            << log_.Joined();
        EXPECT_EQ(Handler().ApplicationBrandNameSTR, "Before") << c.reason;
        EXPECT_FLOAT_EQ(QELTSettings::Get().AD_SHOW_DELAY, 30.f) << c.reason;
        ASSERT_EQ(Handler().AdEvents.size(), 1u) << c.reason;
        EXPECT_EQ(Handler().AdEvents[0].DefinedName, E::GameComplete);
        // The last row has a privacy text but no link, and must not raise the flag on the way to
        // its refusal.
        EXPECT_FALSE(AdInitializer::Shared().ShouldShowPrivacyDialogue);
    }
}

TEST_F(AdDocumentApplyTest, TheNamedBrandFillsTheSharedBrandRecord) {
    // Two brands differ only in the case of their names, and the wrong one comes first. Brand
    // names therefore have to match exactly, unlike network and event names.
    const std::string brands =
        "<Root><Brands>"
        "<Brand Name=\"jamboree\"><FB_URL Value=\"https://wrong.example\"/></Brand>"
        "<Brand Name=\"Jamboree\"><MoreAppURL_Android Value=\"https://m.example/?id=1&amp;hl=en\"/>"
        "<FB_URL Value=\"https://fb.example\"/><Youtube_URL Value=\"https://yt.example\"/>"
        "<Instagram_URL Value=\"\"/></Brand>"
        "</Brands></Root>";
    auto& settings = QELTSettings::Get();
    // These two links tell an empty attribute from a missing element: Instagram_URL is present
    // with an empty Value and keeps its old link, while Twitter_URL is absent and is cleared.
    settings.Brand->Instagram_URL = "https://insta.example/kept";
    settings.Brand->Twitter_URL = "https://tw.example/cleared";
    ASSERT_TRUE(Handler().LoadBrandSettingsFromXMLData(brands, "Jamboree"));
    EXPECT_EQ(log_.Count("Found Brand"), 1);
    auto brand = AdInitializer::Shared().SelectedBrand;
    ASSERT_TRUE(brand);
    // The shared record and the settings point to one brand object, so a change made through
    // either is seen through the other.
    EXPECT_EQ(brand.get(), settings.Brand.get());
    EXPECT_EQ(brand->BrandName, "Jamboree");
    EXPECT_EQ(brand->FB_URL, "https://fb.example");
    EXPECT_EQ(brand->MoreAppURL_Android, "https://m.example/?id=1&amp;hl=en");
    EXPECT_EQ(brand->Youtube_URL, "https://yt.example");
    EXPECT_EQ(brand->Instagram_URL, "https://insta.example/kept");
    EXPECT_EQ(brand->Twitter_URL, "");

    // A refused brand document returns false and leaves the brand that was loaded before as it is.
    EXPECT_FALSE(Handler().LoadBrandSettingsFromXMLData("<!DOCTYPE x><x/>", "Jamboree"));
    EXPECT_EQ(brand->FB_URL, "https://fb.example");
}

}  // namespace
}  // namespace jam::ads::test
