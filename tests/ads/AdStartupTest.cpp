/*
 * Runs the ad start-up from beginning to end: on the shipped start scene, then on small documents
 * written for each test, and last through the game binary in its own process. A start replaces the
 * engine but keeps the persistent folder, so several starts in one test act like successive
 * launches, with the stored settings copy and the preferences carried from one to the next. Shared
 * records, the log, opened links and drawn frames are then inspected. Where a test needs a first
 * launch again, it has to empty the folder before starting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <sys/stat.h>

#include "AdsTestSupport.h"
#include "FakeHttp.h"
#include "ads/BannerDisplayManager.h"
#include "ads/StartupDialogues.h"
#include "game/flow/GameManager.h"
#include "game/flow/QELTGameplaySettings.h"
#include "harness/AppRun.h"
#include "platform/backend/SdlPictureDecoder.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/AdScreens.h"
#include "shell/Game.h"
#include "shell/SceneNames.h"
#include "ui/ScrollThumb.h"

namespace Managers = jam::game::flow::Managers;
using jam::game::flow::QELTGameplaySettings;

namespace SceneNames = jam::shell::SceneNames;

namespace jam::ads::test {
namespace {

// The game's own start scene on the shipped assets, in a fresh persistent folder.
class ShippedStartupTest : public jam::test::EngineTest {
protected:
    // Boots once for every test, so a body begins with the start scene loaded and one frame
    // stepped. A test that calls Boot again plays the next launch on the same folder.
    ShippedStartupTest() { Boot(); }
    void Boot() {
        // Destroys the old engine first. Without this line the new one would be constructed while
        // the old one is still alive, because the assignment below releases it only afterwards.
        engine_.reset();
        engine_ = std::make_unique<Engine>(MakeConfig());
        QELTGameplaySettings::Reload();
        shell::RegisterGame(engine());
        engine().scenes().LoadScene(shell::StartScene());
        Step();
    }
    // Returns the persistent copy as raw text, so comparing it with Shipped is a byte for byte
    // check.
    std::string Stored() { return jam::test::Slurp(dir_.File("com.jamboree.puzzle.xml")); }
    std::string Shipped() {
        return jam::test::Slurp(jam::test::SourceFile("assets/ads/AdSettings.xml"));
    }
    // Gives up after 600 steps, so a start that gets stuck fails the test instead of looping for
    // ever.
    bool ReachesMainMenu() {
        for (int i = 0; i < 600 && engine().scenes().activeName() != SceneNames::MainMenu; ++i)
            Step();
        // Compared again because the loop may also have ended by its limit.
        return engine().scenes().activeName() == SceneNames::MainMenu;
    }
};

TEST_F(ShippedStartupTest, AFreshFolderGetsTheShippedDocumentTheDelayAndTheFrameSettings) {
    auto& s = AdInitializer::Shared();
    EXPECT_TRUE(s.initialized);
    // The copy is the shipped file itself and not a document written anew from the parsed values.
    EXPECT_EQ(Stored(), Shipped());
    EXPECT_FLOAT_EQ(s.AD_SHOW_DELAY, 60);
    EXPECT_EQ(Prefs::GetInt("TotalLevels", 0), 50);
    EXPECT_EQ(Device::VSyncCount(), 1);
    EXPECT_EQ(Device::TargetFrameRate(), 60);
    // HasLine wants these texts exactly as the program logs them, spelling included, so a change
    // of wording has to be made in both places.
    for (const char* line : {"****************** Advertisement Start ******************",
                             "No File Found At Persistance Storage... Trying To Save Assets File "
                             "To Storage",
                             "Will Initialize ads now", "All Ad Ids Are Initialized",
                             "All Ads Are Loaded", "Ads Are Initialized True"})
        EXPECT_TRUE(log_.HasLine(line)) << line;
    EXPECT_FALSE(log_.Contains("Error Initializing Ads"));
    // No temporary file of the atomic write is left behind.
    for (auto& e : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    // A second AdInitializer takes over the instance and loads nothing again.
    log_.Clear();
    // The new component logs its start line but not the loading line, so the ads are loaded once
    // per run and not once per component.
    AdInitializer* second = shell::AddAdInitializer();
    Step();
    EXPECT_EQ(s.intance.get(), second);
    EXPECT_TRUE(log_.HasLine("****************** Advertisement Start ******************"));
    EXPECT_FALSE(log_.Contains("Will Initialize ads now"));

    // The next run starts from the stored copy.
    log_.Clear();
    // The folder is kept, so this start finds the file stored by the first one and has no reason
    // to save the asset again.
    Boot();
    EXPECT_FALSE(log_.Contains("No File Found At Persistance Storage"));
    EXPECT_TRUE(ReachesMainMenu());
}

TEST_F(ShippedStartupTest, TheMediationSdkStartsOnceAndEachAdapterIsLogged) {
    ASSERT_TRUE(ReachesMainMenu());
    // Waits a second beyond the menu, so that a repeated start of the SDK would have had time to
    // add a second adapter line.
    StepSeconds(1);
    EXPECT_EQ(log_.Count("Adapter: TestNetworkAdapter is initialized."), 1);
}

TEST_F(ShippedStartupTest, TheSettingsBrandKeepsEveryLinkItIsGiven) {
    // The links are all different and are filled in by position, so a value that lands in a
    // neighbouring field is noticed.
    ApplicationBrand b{"B",         "https://m", "https://mi", "https://f", "https://t",
                       "https://i", "https://g", "app-id",     "https://y"};
    QELTSettings::Get().SetApplicationBrand(b);
    const ApplicationBrand& kept = *QELTSettings::getBrand();
    EXPECT_EQ(kept.Youtube_URL, "https://y");
    EXPECT_EQ(kept.Instagram_URL, "https://i");
    EXPECT_EQ(kept.MoreAppURL_Android, "https://m");
    EXPECT_EQ(kept.AppLovinAppID, "app-id");
}

TEST_F(ShippedStartupTest, PausingALevelPutsUpTheShippedIconAdOnThePauseScreen) {
    ASSERT_TRUE(ReachesMainMenu());
    Prefs::SetInt("HelpShown0", 1);  // the first level's help seen already
    engine().scenes().LoadScene(SceneNames::Gameplay);
    StepSeconds(3);
    auto* gm = Managers::GameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    // The pause button's own steps: the screen comes up and reports its ad event.
    gm->GamePauseScreen->SetActive(true);
    // Called by hand because the test activates the screen directly instead of tapping the pause
    // button.
    AdInitializer::ShowGamePausedAdd();
    Step(3);
    Object* view = Object::Find("IconAdView");
    ASSERT_NE(view, nullptr) << log_.Joined();
    EXPECT_EQ(view->parent()->name, "GamePauseScreen");
    EXPECT_TRUE(log_.HasLine("Showing Icon Ads"));
    // A test never reaches the network: the headless engine's client refuses.
    EXPECT_TRUE(
        log_.HasLine("Icon picture not fetched from "
                     "https://example.org/jamboree/icons/parking-rush.png: headless "
                     "runs stay off the network"));
    // The icon stands where the pause screen's mark says, below the panel.
    Object* icon = view->FindChild("Icon");
    Object* mark = gm->GamePauseScreen->FindChild("IconAdPosition");
    ASSERT_TRUE(icon && mark);
    EXPECT_EQ(icon->GetComponent<RectTransform>()->anchoredPosition,
              mark->GetComponent<RectTransform>()->anchoredPosition);

    // Once a picture has come it is drawn there.
    auto http = std::make_unique<FakeHttp>();
    // Serves the same single-colour picture for every icon address, so the pixel check does not
    // depend on which icon is showing.
    for (auto& i : AdInitializer::Shared().Icons)
        http->pages[i.IconURL] = Png(96, 96, {255, 140, 66, 255});
    // The client and the decoder are both replaced before the wait. The wait runs 1.2 seconds past
    // one icon delay, long enough for an icon to be requested again through the new client and
    // drawn.
    SetHttpClient(std::move(http));
    InstallSdlPictureDecoder();
    StepSeconds(AdInitializer::Shared().DelayPerIconAd + 1.2);
    SoftwareScreen screen(1080, 1920, SdlPresenter::DefaultFonts(""));
    // The renderer gets the same size as the software screen, so the position from ScreenCenter
    // can be used directly as a pixel position.
    GetRenderer().screenWidth = 1080;
    GetRenderer().screenHeight = 1920;
    screen.Present(Render());
    const Vec2 at = jam::test::EngineTest::ScreenCenter(icon->FindChild("Frame/Picture"));
    Rgba8 c = screen.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // The served colour is 255, 140, 66. The bounds allow for small differences from scaling and
    // drawing but still tell it from an empty frame.
    EXPECT_GT(c.r, 230);
    EXPECT_NEAR(c.g, 140, 25);
    EXPECT_LT(c.b, 100);
    // Saves a picture for viewing by eye when the variable is set; the result of the test does not
    // depend on it.
    if (const char* dir = std::getenv("JAM_SCREENSHOT_DIR"))
        screen.SavePng(std::string(dir) + "/pause-icon-ad.png");
}

// The folder is new, so the totals equal the amounts added: 0 to 20000 coins and 0 to 10 diamonds.
// UnlockAllLevels stores 50, the TotalLevels value of the shipped game.
TEST_F(ShippedStartupTest, PacksAndUnlocksGoThroughTheGamesProgressCommands) {
    AdInitializer::PurchaseCoinsOne();
    AdInitializer::PurchaseDiamondsTwo();
    AdInitializer::UnlockAllLevels();
    AdInitializer::DisableAllAds();
    EXPECT_EQ(Prefs::GetInt("TotalCoins", 0), 20000);
    EXPECT_EQ(Prefs::GetInt("TotalDiamonds", 0), 10);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevelsCount", 0), 50);
    EXPECT_EQ(Prefs::GetInt("RemoveAds", 0), 1);
    // The line with the old total, the new total and the reason shows that the coins went through
    // the logging command and were not written straight into the preferences.
    EXPECT_TRUE(log_.Contains("Coins 0 -> 20000 (Coins pack 1)")) << log_.Joined();
}

TEST_F(ShippedStartupTest, KeysAndIdsNeverReachTheLogOrAnOutbox) {
    ASSERT_TRUE(ReachesMainMenu());
    StepSeconds(2);
    // The values searched for are taken from the live settings, so the test follows the shipped
    // document when a key changes.
    const QELTSettings& q = QELTSettings::Get();
    std::string outboxes;
    // Gathers every file whose name begins with "outbox" into one text, so one search per key
    // covers them.
    for (auto& e : std::filesystem::directory_iterator(dir_.path()))
        if (e.path().filename().string().rfind("outbox", 0) == 0)
            outboxes += jam::test::Slurp(e.path().string());
    for (const std::string* secret :
         {&q.FLURRY_API_ANDROID, &q.ANDROID_INAPP_KEY, &q.UNITY_ADS_ANDROID, &q.AD_APP_ID_ANDROID,
          &q.VUNGLE_APP_ID_ANDROID, &q.ADCOLONY_APP_ID_ANDROID}) {
        // Has to come before the searches: an empty string is found in any text, and a very short
        // one could match by accident.
        ASSERT_GE(secret->size(), 7u) << "the shipped settings carry every key";
        EXPECT_FALSE(log_.Contains(*secret)) << *secret;
        EXPECT_EQ(outboxes.find(*secret), std::string::npos) << *secret;
    }
    // Shows that the ids were processed and reported, so the missing values above do not come from
    // a step that never ran.
    EXPECT_TRUE(log_.Contains("Ad ids set: "));
}

TEST_F(ShippedStartupTest, AHostileStoredCopyStillStartsAndReachesTheMainMenu) {
    // Makes 5000 elements nested in one another. The tags balance, so the depth is the unusual
    // thing about this document.
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "<a>";
    for (int i = 0; i < 5000; ++i) nested += "</a>";
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
        "<r><ApplicationBrandName Value=\"&xxe;\"/></r>",
        Doc(Event("GameFail", {{"Admob", 1}}, "+-5")),
        "<r><Advertisement Name=\"GameFail\"><AdvertisementType Name=\"Admob\"><Percentage>1e9"
        "</Percentage></AdvertisementType></Advertisement></r>",
        "<r>" + nested + "</r>",
        "",
    };
    for (const std::string& hostile : cases) {
        // The temporary stream is closed at the end of the statement, so the whole text is on disk
        // before Boot reads it. Binary mode keeps the bytes unchanged.
        std::ofstream(dir_.File("com.jamboree.puzzle.xml"), std::ios::binary) << hostile;
        log_.Clear();
        Boot();
        // Prints just the first 60 characters, since the nested document is over 35000 bytes long.
        EXPECT_TRUE(AdInitializer::Shared().initialized) << hostile.substr(0, 60);
        EXPECT_TRUE(ReachesMainMenu()) << hostile.substr(0, 60);
        // After the start the file equals the shipped document again, so a bad copy does not stay
        // behind for the next launch.
        EXPECT_EQ(Stored(), Shipped()) << hostile.substr(0, 60);
    }
}

// Opening a FIFO for reading normally blocks until something opens it for writing. Start-up
// therefore has to look at the file type and not simply open the path, or the game would hang
// here.
TEST_F(ShippedStartupTest, AFifoAtTheStoredCopysPathIsPassedOverAndTheGameStarts) {
    // The constructor's Boot has already stored a regular file, and mkfifo fails on a path that
    // exists.
    std::filesystem::remove(dir_.File("com.jamboree.puzzle.xml"));
    ASSERT_EQ(mkfifo(dir_.File("com.jamboree.puzzle.xml").c_str(), 0600), 0);
    log_.Clear();
    Boot();
    EXPECT_TRUE(ReachesMainMenu());
    EXPECT_TRUE(AdInitializer::Shared().initialized);
    EXPECT_TRUE(
        log_.HasLine("Ad settings document (stored copy) not used: it is not a regular file"))
        << log_.Joined();
}

// Start-ups on documents written for each test, run again and again on one persistent folder.
class AdStartupTest : public AdsTest {
protected:
    AdStartupTest() {
        // Brand B has one link of each kind the menu test needs: https links, an http one for
        // FB_URL, an empty Twitter_URL, and no entry at all for the others.
        WriteAsset(
            "ads/Brands.xml",
            "<Brands><Brand Name=\"B\"><MoreAppURL_Android Value=\"https://example.org/more\"/>"
            "<FB_URL Value=\"http://example.org/fb\"/><Twitter_URL Value=\"\"/>"
            "<Youtube_URL Value=\"https://example.org/yt\"/></Brand></Brands>");
    }

    // One start of the game: the settings, the ad file asset, the start-up and the menu's
    // check components.
    void Start(const std::string& body, const std::string& version = "1.3",
               bool withDialogues = true) {
        // The settings and the document are written before Boot, so that the new run reads them.
        // The version is pasted into the JSON unescaped and must not contain quotes or
        // backslashes.
        WriteAsset("QELT Ids.json", R"({"ANDROID_PACKAGE": "com.test.game", "BUNDLE_VERSION": ")" +
                                        version +
                                        R"(", "STORE_PAGE_PREFIX": "market://details?id=",
                                        "AdsFile": "ads/Ads.xml", "BrandsFile": "ads/Brands.xml"})");
        // Each document names brand B, which ties it to the Brands.xml written by the constructor.
        WriteAsset("ads/Ads.xml", Doc("<ApplicationBrandName Value=\"B\"/>" + body));
        // Later log checks therefore see this start alone. The persistent folder is not emptied,
        // so notices shown by earlier starts still count as shown.
        log_.Clear();
        Boot();
        shell::AddAdInitializer();
        // Leaving the dialogues out plays a run that ends before any screen could show them, so
        // notices become due without being shown.
        if (withDialogues) shell::AddStartupDialogues();
        Step(2);
    }
    // Empties the persistent folder, so that the next Start counts as the first launch. It has to
    // be called before Start.
    void Fresh() {
        for (auto& e : std::filesystem::directory_iterator(dir_.path()))
            std::filesystem::remove_all(e.path());
    }
    static std::string Update(int skip, const std::string& live) {
        return "<UpdateVersionDialogue><SkipCount>" + std::to_string(skip) +
               "</SkipCount><Text>A new version is out.</Text><LiveVersion Value=\"" + live +
               "\"/></UpdateVersionDialogue>";
    }
    // The version is also part of the text, so the text on screen tells which notice is showing.
    static std::string Information(const std::string& version) {
        return "<InformationDialogue><Text>News text " + version +
               "</Text><Heading>News</Heading><InformationVersion>" + version +
               "</InformationVersion></InformationDialogue>";
    }
    static constexpr const char* kPrivacy =
        "<PrivacyDialogue><Text>We keep your data safe.</Text><PrivacyURL>"
        "https://example.org/privacy</PrivacyURL></PrivacyDialogue>";
    // An object of that name counts as a dialogue on show, so the checks after a button press rely
    // on a closed dialogue no longer being found.
    bool Shows(const char* dialogue) { return Object::Find(dialogue) != nullptr; }
};

// All four starts use one folder. The count of 2 is used up by the first two, the third shows the
// dialogue, and the fourth is skipped because counting begins again after a showing.
TEST_F(AdStartupTest, UpdateSkipCountTwoSkipsTwoStartsShowsTheThirdAndSkipsTheFourth) {
    const bool expected[] = {false, false, true, false};
    for (int start = 0; start < 4; ++start) {
        Start(Update(2, "1.4"));
        EXPECT_EQ(Shows("UpdateDialogue"), expected[start]) << "start " << start + 1;
    }
}

TEST_F(AdStartupTest, VersionsComparePartByPartAndAnUnreadableOneOnlyStopsTheUpdate) {
    struct Case {
        const char* installed;
        const char* live;
        bool due;
    };
    // Parts are compared as whole numbers: 1.10 is newer than 1.9 since 10 is more than 9,
    // although as a decimal it would be smaller. A version with an extra part, 1.3.1, is newer
    // than 1.3. The last row is not a version at all.
    const Case cases[] = {
        {"1.3", "1.3", false},
        {"1.3", "1.4", true},
        {"1.10", "1.9", false},
        {"1.9", "1.10", true},
        {"1.3", "1.3.1", true},
        {"2", "1.99", false},
        {"BUNDLE_VERSION", "2.0", false},
    };
    for (const Case& c : cases) {
        // The privacy notice shows once per folder, and each row needs it on screen to hold back
        // the update dialogue.
        Fresh();
        Start(Update(0, c.live) + kPrivacy, c.installed);
        // Due: it waits for the privacy notice on screen.
        EXPECT_EQ(AdInitializer::Shared().WillShowUpdateDialogueOnMainMenu, c.due)
            << c.installed << " vs " << c.live;
        EXPECT_TRUE(Shows("PrivacyDialogue")) << c.installed;
        EXPECT_FALSE(Shows("UpdateDialogue")) << c.installed;
        EXPECT_FALSE(log_.Contains("Error Initializing Ads")) << c.installed;
    }
    // Start clears the log, so this line comes from the last row; the unreadable version has to
    // stay at the end of the table.
    EXPECT_TRUE(
        log_.HasLine("BUNDLE_VERSION 'BUNDLE_VERSION' is not a version; no update "
                     "dialogue this run"));
}

// The mark is stored under a key that ends in the version, so version 2 being seen does not keep
// version 3 from showing.
TEST_F(AdStartupTest, InformationShowsOncePerVersion) {
    Start(Information("2"));
    EXPECT_TRUE(Shows("InformationDialogue"));
    EXPECT_EQ(Prefs::GetInt("InformationVersion2", 0), 1);
    Start(Information("2"));
    EXPECT_FALSE(Shows("InformationDialogue"));
    Start(Information("3"));
    EXPECT_TRUE(Shows("InformationDialogue"));
    Start(Information("3"));
    EXPECT_FALSE(Shows("InformationDialogue"));
}

// A start without a privacy notice does not use it up: the second start, the first one to ask for
// it, still shows it, and the third does not.
TEST_F(AdStartupTest, PrivacyShowsOnlyOnTheFirstStartThatAsksForIt) {
    Start("");
    EXPECT_FALSE(Shows("PrivacyDialogue"));
    Start(kPrivacy);
    EXPECT_TRUE(Shows("PrivacyDialogue"));
    Start(kPrivacy);
    EXPECT_FALSE(Shows("PrivacyDialogue"));
}

TEST_F(AdStartupTest, ANoticeIsOnlySpentWhenItsDialogueIsActuallyShown) {
    // A run that ends before any screen could show them, then one whose screen lacks them.
    Start(std::string(kPrivacy) + Information("2"), "1.3", false);
    // The run made the notice due but had no dialogue for it, so nothing is recorded and the next
    // start must offer it again.
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicy", 0), 0);
    Start(std::string(kPrivacy) + Information("2"), "1.3", false);
    // Adds the check by itself, with no function to build its dialogue, to play a screen that
    // lacks one.
    auto* check = Object::Create("Check")->AddComponent<PrivacyPolicyCheck>();
    Step(2);
    EXPECT_TRUE(AdInitializer::Shared().WillShowPrivacyDialogue);  // no template: still due
    EXPECT_TRUE(log_.HasLine("No privacy dialogue in this scene; it stays due"));
    // Given to the component while it is running. The dialogue appears one step later, so the
    // check keeps trying as long as the notice is due.
    check->PrivacyDialogue = shell::BuildPrivacyDialogue;
    Step();
    EXPECT_TRUE(Shows("PrivacyDialogue"));
    // The flag falls when the dialogue appears, which keeps the check from building a second one.
    EXPECT_FALSE(AdInitializer::Shared().WillShowPrivacyDialogue);
    Step();
    // The lasting mark is set by now, after a showing, and it is what stops the next start.
    EXPECT_EQ(Prefs::GetInt("PrivacyPolicy", 0), 1);
    Start(std::string(kPrivacy) + Information("2"));
    EXPECT_FALSE(Shows("PrivacyDialogue"));
    EXPECT_TRUE(Shows("InformationDialogue"));  // never shown before, so still due
}

TEST_F(AdStartupTest, DialoguesShowTheDocumentsTextsOneAtATimeAndTheirButtonsDoWhatTheySay) {
    Start(Update(0, "1.4") + Information("2") + kPrivacy);
    Step();
    // Uses the found object without a null check, so the assertion that the dialogue shows has to
    // come before a call with its path.
    auto text = [](const char* path) { return Object::Find(path)->GetComponent<Text>()->text; };
    // The privacy notice comes first, alone; each of the others waits for the one before.
    ASSERT_TRUE(Shows("PrivacyDialogue"));
    EXPECT_FALSE(Shows("InformationDialogue") || Shows("UpdateDialogue"));
    EXPECT_EQ(text("PrivacyDialogue/Panel/Body/Content"), "We keep your data safe.");
    // Slows time on purpose: closing the dialogue must set the scale back to 1, which could not be
    // seen if it were 1 already.
    engine().SetTimeScale(0.01f);
    Tap(Object::Find("PrivacyDialogue/Panel/AcceptPrivacy"));
    Step();
    EXPECT_FALSE(Shows("PrivacyDialogue"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    // Accepting closes the notice without opening the policy page.
    EXPECT_TRUE(Device::OpenedURLs().empty());

    ASSERT_TRUE(Shows("InformationDialogue"));
    EXPECT_FALSE(Shows("UpdateDialogue"));
    EXPECT_EQ(text("InformationDialogue/Panel/Body/Content"), "News text 2");
    EXPECT_EQ(text("InformationDialogue/Panel/Title"), "News");
    Tap(Object::Find("InformationDialogue/Panel/DoneInformation"));
    Step();
    EXPECT_FALSE(Shows("InformationDialogue"));

    ASSERT_TRUE(Shows("UpdateDialogue"));
    EXPECT_EQ(text("UpdateDialogue/Panel/Body/Content"), "A new version is out.");
    engine().SetTimeScale(0.01f);
    Tap(Object::Find("UpdateDialogue/Panel/UpdateNow"));
    Step();
    EXPECT_FALSE(Shows("UpdateDialogue"));
    EXPECT_FLOAT_EQ(engine().timeScale(), 1);
    ASSERT_EQ(Device::OpenedURLs().size(), 1u);
    // The link is STORE_PAGE_PREFIX followed by ANDROID_PACKAGE, both from the settings written by
    // Start.
    EXPECT_EQ(Device::OpenedURLs()[0], "market://details?id=com.test.game");

    // The menu opened again in the same run shows none of them again.
    shell::AddStartupDialogues();
    Step(2);
    EXPECT_FALSE(Shows("PrivacyDialogue") || Shows("InformationDialogue") ||
                 Shows("UpdateDialogue"));
}

// However long the document's text, a frame draws about one view of it, and the last line can
// still be scrolled to.
TEST_F(AdStartupTest, ALongDialogueTextDrawsOnlyTheLinesInView) {
    std::string words;
    // Builds about a million bytes. Every fortieth piece ends a paragraph, so the text has long
    // wrapped runs as well as forced line breaks.
    for (int i = 0; words.size() < 1000000; ++i)
        words += (i % 40 == 39 ? "end of a paragraph.\n" : "word ") + std::to_string(i) + " ";
    Start("<InformationDialogue><Text>" + words +
          "</Text><Heading>News</Heading><InformationVersion>7</InformationVersion>"
          "</InformationDialogue>");
    Step();
    ASSERT_TRUE(Shows("InformationDialogue"));
    // Adds up the bytes of all text commands in a frame, so titles and button labels are counted
    // along with the body.
    auto drawnLetters = [&] {
        size_t n = 0;
        for (const DrawCmd& c : Render().cmds)
            if (c.kind == DrawCmd::Kind::Text) n += c.text.size();
        return n;
    };
    // A view of 660 units holds about a dozen lines of some thirty letters.
    const size_t first = drawnLetters();
    // The lower bound shows that the text is drawn at all. A dozen lines of thirty letters is
    // about 360, so 2500 leaves room for other texts and for wider lines, yet is tiny beside the
    // whole document.
    EXPECT_GT(first, 100u);
    EXPECT_LT(first, 2500u);
    auto* scroll = Object::Find("InformationDialogue/Panel/Body")->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->SetNormalizedPosition({0, 0});  // the end
    Step();
    EXPECT_LT(drawnLetters(), 2500u);
    // A shortened text ends in an ellipsis, three bytes in UTF-8. Finding a drawn text that ends
    // this way shows that the last line is in view.
    bool endShown = false;
    for (const DrawCmd& c : Render().cmds)
        if (c.kind == DrawCmd::Kind::Text && c.text.size() >= 3 &&
            c.text.compare(c.text.size() - 3, 3, "\u2026") == 0)
            endShown = true;
    EXPECT_TRUE(endShown);
}

// The privacy text's thumb: only when the text is taller than its box, as long as the share of
// it in view, at the top at first, following a drag of the text down to the bottom of the box.
TEST_F(AdStartupTest, ThePrivacyTextShowsAThumbOnlyWhenItScrollsAndTheThumbFollowsTheText) {
    const char* body = "PrivacyDialogue/Panel/Body";
    // Finds the draw command issued by the ScrollThumb component itself. No such command means
    // that the thumb is not drawn, even though its object exists.
    auto thumb = [&]() -> std::optional<DrawCmd> {
        const auto* t =
            Object::Find(std::string(body) + "/ScrollThumb")->GetComponent<ui::ScrollThumb>();
        for (const DrawCmd& c : Render().cmds)
            if (c.source == t) return c;
        return std::nullopt;
    };
    Start(kPrivacy);
    ASSERT_TRUE(Shows("PrivacyDialogue"));
    EXPECT_FALSE(thumb()) << "a text that fits has nothing to scroll";

    std::string words;
    for (int i = 0; i < 200; ++i) words += "word" + std::to_string(i) + " ";
    // The short notice has already been shown on this folder, so without emptying it the long one
    // would not appear.
    Fresh();
    Start("<PrivacyDialogue><Text>" + words +
          "</Text><PrivacyURL>https://example.org/privacy</PrivacyURL></PrivacyDialogue>");
    ASSERT_TRUE(Shows("PrivacyDialogue"));
    Step();
    // The box is in screen units with y growing downwards, so box.y is its top edge. The drags and
    // the thumb are measured against it.
    const Rect box = Object::Find(body)->GetComponent<RectTransform>()->GetScreenRect();
    const auto first = thumb();
    ASSERT_TRUE(first);
    // Inside the box, along its right edge, clearly shorter than it, at its top.
    EXPECT_GT(first->center.x, box.x + box.w * 0.9f);
    EXPECT_LT(first->center.x + first->size.x / 2, box.x + box.w);
    EXPECT_GE(first->size.x, 10.f);
    EXPECT_LT(first->size.y, box.h * 0.6f);
    EXPECT_LT(first->center.y - first->size.y / 2, box.y + box.h * 0.1f);

    auto* scroll = Object::Find(body)->GetComponent<ScrollRect>();
    // The drag goes from 80 to 20 percent of the box's height, so the finger moves up and the text
    // moves towards its end.
    const Vec2 mid{box.x + box.w / 2, box.y + box.h * 0.8f};
    Drag(mid, {mid.x, box.y + box.h * 0.2f}, 0.3f);
    Step();
    const auto moved = thumb();
    ASSERT_TRUE(moved);
    const float shown = scroll->verticalNormalizedPosition();
    // The position is 1 at the top of the text and 0 at its end. The drag must have scrolled by
    // more than a tenth, or the comparison below would prove little.
    ASSERT_LT(shown, 0.9f);
    // The thumb's top lies as far down its travel as the text is scrolled.
    const float travel = box.h - 32 - first->size.y;
    const float top = first->center.y - first->size.y / 2;
    // The travel is the box's height less 16 units at either end and less the thumb's own length.
    // At a position of 0.75, for example, the thumb must have moved down a quarter of it, give or
    // take 2 units.
    EXPECT_NEAR(moved->center.y - moved->size.y / 2 - top, (1 - shown) * travel, 2.f);

    // Dragged on to the end: the thumb reaches the bottom of its track.
    for (int i = 0; i < 30 && scroll->verticalNormalizedPosition() > 0; ++i)
        Drag(mid, {mid.x, box.y + box.h * 0.2f}, 0.2f);
    Step();
    const auto last = thumb();
    ASSERT_TRUE(last);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    // At the end the thumb rests 16 units above the bottom of the box, the same margin that the
    // travel was computed with.
    EXPECT_NEAR(last->center.y + last->size.y / 2, box.y + box.h - 16, 2.f);
}

TEST_F(AdStartupTest, NotNowOnlyClosesAndThePolicyButtonOpensThePolicy) {
    Start(Update(0, "1.4") + kPrivacy);
    Step();
    // The policy button closes the notice as well as opening its link, which lets the waiting
    // update dialogue appear.
    Tap(Object::Find("PrivacyDialogue/Panel/PrivacyPolicy"));
    Step();
    EXPECT_FALSE(Shows("PrivacyDialogue"));
    Tap(Object::Find("UpdateDialogue/Panel/NotNowUpdate"));
    Step();
    EXPECT_FALSE(Shows("UpdateDialogue"));
    // Comparing the whole list also shows that declining the update opened nothing.
    EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"https://example.org/privacy"});
}

TEST_F(AdStartupTest, MenuLinksOpenOnlySafeLinksOfTheSelectedBrand) {
    // The notice supplies the link for PrivacyPolicyButtonPress; the other links come from the
    // settings and from brand B.
    Start(kPrivacy);
    struct Case {
        void (*press)();
        const char* opened;  // null: nothing opens
    };
    const Case cases[] = {
        {&AdInitializer::RateUsButtonPress, "market://details?id=com.test.game"},
        {&AdInitializer::MoreAppsButtonPress, "https://example.org/more"},
        {&AdInitializer::YoutubeButtonClick, "https://example.org/yt"},
        {&AdInitializer::PrivacyPolicyButtonPress, "https://example.org/privacy"},
        {&AdInitializer::FBButtonClick, nullptr},       // http
        {&AdInitializer::TwitterButtonClick, nullptr},  // empty
        {&AdInitializer::GPlusButtonClick, nullptr},    // missing
    };
    for (const Case& c : cases) {
        // The list of opened links grows from row to row, so the size before the press is what
        // shows a press that opened nothing.
        size_t before = Device::OpenedURLs().size();
        c.press();
        if (c.opened) {
            ASSERT_EQ(Device::OpenedURLs().size(), before + 1);
            EXPECT_EQ(Device::OpenedURLs().back(), c.opened);
        } else {
            EXPECT_EQ(Device::OpenedURLs().size(), before);
        }
    }
    // Two different refusals: an http link is passed on and turned down with its address in the
    // log, while an empty one is reported as not set.
    EXPECT_TRUE(log_.Contains("OpenURL refused: http://example.org/fb"));
    EXPECT_TRUE(log_.HasLine("Twitter page: no link is set; nothing opens"));

    // Without a selected brand the buttons must still be harmless to press: they log the fact and
    // open nothing.
    AdInitializer::Shared().SelectedBrand.reset();
    size_t before = Device::OpenedURLs().size();
    AdInitializer::MoreAppsButtonPress();
    AdInitializer::InstagramButtonClick();
    EXPECT_EQ(Device::OpenedURLs().size(), before);
    EXPECT_TRUE(log_.HasLine("More apps: no brand is selected; nothing opens"));
}

TEST_F(AdStartupTest, OfflineReachabilityIsFalseWithOneDialogueAtATime) {
    Start("");
    Device::SetReachability(NetworkReachability::NotReachable);
    // The argument decides whether a dialogue is put up; the returned answer is false either way
    // while the device is offline.
    EXPECT_FALSE(AdInitializer::TestInternetReachability(false));
    Step();
    EXPECT_FALSE(Shows("NoInternetDialogue"));
    EXPECT_FALSE(AdInitializer::TestInternetReachability(true));
    EXPECT_FALSE(AdInitializer::TestInternetReachability(true));
    Step();
    // Counts the scene's roots by name, because Find returns a single object and could not reveal
    // a second dialogue.
    int count = 0;
    for (auto& root : engine().scenes().active().roots())
        count += root->name == "NoInternetDialogue";
    EXPECT_EQ(count, 1);
    Tap(Object::Find("NoInternetDialogue/Panel/OkDialogue"));
    Step();
    EXPECT_FALSE(Shows("NoInternetDialogue"));
    Device::SetReachability(NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(AdInitializer::TestInternetReachability(true));
}

TEST_F(AdStartupTest, BannersRefreshAtOnceAndEveryFiveSecondsEvenWhenSetToZero) {
    Start("");
    // Both rates must give the same counts, so a rate of 0 acts as five seconds and not as a
    // refresh in every frame.
    for (float rate : {5.f, 0.f}) {
        // Removes managers that are already there, whose log lines would be counted too. The loop
        // ends because a destroyed object is no longer found, even before the next step.
        for (auto* b = Object::Find("BannerDisplayManager"); b;
             b = Object::Find("BannerDisplayManager"))
            Object::Destroy(b);
        Step();
        log_.Clear();
        Object::Create("Banners")->AddComponent<BannerDisplayManager>()->RefreshRate = rate;
        Step(2);
        EXPECT_EQ(log_.Count("Show Banner View"), 1) << rate;
        // The first banner comes at once. After 4.8 seconds there is still one, and 0.3 seconds
        // later, at about 5.1, the second has come.
        StepSeconds(4.8);
        EXPECT_EQ(log_.Count("Show Banner View"), 1) << rate;
        StepSeconds(0.3);
        EXPECT_EQ(log_.Count("Show Banner View"), 2) << rate;
        // Removed under its own object name, which the loop above does not look for, so that it
        // cannot add lines to the next round.
        Object::Destroy(Object::Find("Banners"));
        Step();
    }
}

}  // namespace
}  // namespace jam::ads::test

namespace jam::ads::test {
namespace {

// The game binary, as a player starts it: the first run in a fresh folder, the next one, and
// one on a stored copy that someone has tampered with.
TEST(AdStartupAppTest, FirstRunStoresTheShippedDocumentAndAHostileCopyStillStarts) {
    // The binary's path comes from the environment, so a run without it skips the test instead of
    // failing.
    if (jam::test::AppPath().empty()) GTEST_SKIP() << "JAM_TEST_BIN is not set (run through ctest)";
    jam::test::TempDir dir;
    const std::string data = dir.File("data");
    const std::string stored = data + "/com.jamboree.puzzle.xml";
    // Each call is a separate process on the same data folder, so nothing but the files carries
    // over. The scene's name is read from standard output and the log from the error output.
    auto run = [&] {
        return jam::test::RunApp(
            dir, dir.path(), {"--headless", "--seconds", "8", "--data-dir", data, "--print-scene"});
    };
    auto first = run();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, "MainMenu\n");
    // The data folder did not exist before the first run, so the game has to create it before
    // storing its copy.
    EXPECT_EQ(jam::test::Slurp(stored),
              jam::test::Slurp(jam::test::SourceFile("assets/ads/AdSettings.xml")));
    for (const char* line : {"****************** Advertisement Start ******************",
                             "Will Initialize ads now", "Ads Are Initialized True"})
        EXPECT_NE(first.err.find(line), std::string::npos) << line;
    // Values of the shipped keys never show: the in-app key and the analytics key.
    EXPECT_EQ(first.err.find("MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8A"), std::string::npos);
    // Unlike the test within the process, which reads the keys from the settings, this one holds
    // literals, which have to follow the shipped document when its keys change.
    EXPECT_EQ(first.err.find("QX7K2M9RBW4TJ8HNZC5D"), std::string::npos);

    auto second = run();
    EXPECT_EQ(second.err.find("No File Found At Persistance Storage"), std::string::npos);

    for (const char* hostile :
         {"<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r>&a;&a;</r>", "<r>&xxe;</r>", ""}) {
        // Overwrites the copy between two runs; the stream is closed at the end of the statement,
        // before the next process starts.
        std::ofstream(stored, std::ios::binary) << hostile;
        auto r = run();
        EXPECT_EQ(r.exitCode, 0) << hostile;
        EXPECT_EQ(r.out, "MainMenu\n") << hostile;
        // The refusal must be reported as well as survived, and an empty file counts as a refused
        // document too.
        EXPECT_NE(r.err.find("Ad settings document (stored copy) not used"), std::string::npos)
            << hostile;
    }
}

}  // namespace
}  // namespace jam::ads::test
