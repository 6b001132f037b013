/*
 * Checks which ad settings document wins at start-up and what the stored copy in the persistent
 * folder holds afterwards. A test writes the ids asset, plants documents as the stored copy, the
 * application copy or the ad file asset, boots, then reads the handler's events, the log and the
 * stored file. The stored copy is tried first, then the application copy, then the built-in text,
 * while the ad file asset is applied later, once an AdInitializer is added. Later tests call the
 * replace method directly to show that it skips equal content and never leaves a half-written
 * file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "AdsTestSupport.h"
#include "ads/AdSettingsDocument.h"

namespace jam::ads::test {
namespace {

using E = AdvertisementEventType;

class AdSettingsSourcesTest : public AdsTest {
protected:
    // The package id here is also the file name that StoredPath and AppCopyPath spell out, so all
    // three have to change together.
    static constexpr const char* kIds =
        R"({"ANDROID_PACKAGE": "com.test.game", "AdsFile": "ads/Ads.xml", "BrandsFile": "ads/Brands.xml"})";

    std::string StoredPath() { return dir_.File("com.test.game.xml"); }
    std::string AppCopyPath() { return assets_.File("QELTAds/ManualXML/com.test.game.xml"); }
    // Boots at once, so a test that needs files present at the first start must write them before
    // calling this.
    void UsePackage() {
        WriteAsset("QELT Ids.json", kIds);
        Boot();
    }
    // The tests give each source a different event, so the event that is present tells which
    // source was used.
    bool HasEvent(E e) { return Handler().GetAdvertisementEventWithType(e) != nullptr; }
};

TEST_F(AdSettingsSourcesTest, AFirstStartWithNoFilesStoresTheBuiltInTextForTheNextStart) {
    UsePackage();
    // The built-in text is stored but not applied in the same start: there are no events now, and
    // four after the next boot reads the stored file.
    EXPECT_TRUE(Handler().AdEvents.empty());
    EXPECT_EQ(Handler().FailureStack, AdSettingsDocument::DefaultFailureStack());
    EXPECT_EQ(ReadWhole(StoredPath()), AdvertisementHandler::GetFileXMLData());
    EXPECT_TRUE(log_.HasLine(
        "No File Found At Persistance Storage... Trying To Save Assets File To Storage"));
    EXPECT_TRUE(log_.HasLine(
        "No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage"));
    EXPECT_TRUE(log_.HasLine("Ad settings document (stored copy) not used: there is no file"));

    // Without the clear, messages from the first start would count towards the error check below.
    log_.Clear();
    Boot();
    EXPECT_EQ(Handler().AdEvents.size(), 4u);
    EXPECT_FALSE(log_.AnyAtLevel(LogLevel::Error)) << log_.Joined();
}

TEST_F(AdSettingsSourcesTest, TheStoredCopyComesBeforeTheApplicationCopy) {
    WriteFile(StoredPath(), Doc(Event("GameFail", {{"Admob", 1}})));
    WriteFile(AppCopyPath(), Doc(Event("GameComplete", {{"Admob", 1}})));
    UsePackage();
    EXPECT_TRUE(HasEvent(E::GameFail));
    EXPECT_FALSE(HasEvent(E::GameComplete));
}

TEST_F(AdSettingsSourcesTest, AnUnusableStoredCopyFallsBackToTheApplicationCopyWhichReplacesIt) {
    struct Case {
        std::string stored;
        const char* reason;
    };
    // Each row fails for its own reason. The size row uses kMaxBytes of filler inside a wrapper,
    // so it stays over the limit even if the limit changes.
    const Case cases[] = {
        {"<Root><Advertisement", "not well-formed XML"},
        {"<!DOCTYPE Root [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Root>&x;</Root>",
         "it has a DOCTYPE"},
        {Doc("<!--" + std::string(AdSettingsDocument::kMaxBytes, '-') + "-->"),
         "it is larger than 1 MiB"},
        {Doc("<Advertisement Name=\"GameFail\"><AdvertisementType/></Advertisement>"),
         "has no Name"},
    };
    WriteAsset("QELT Ids.json", kIds);
    WriteFile(AppCopyPath(), Doc(Event("GameComplete", {{"Admob", 1}})));
    for (const Case& c : cases) {
        // Written anew for each case, because the previous boot replaced the stored copy with the
        // application copy.
        WriteFile(StoredPath(), c.stored);
        log_.Clear();
        Boot();
        EXPECT_TRUE(HasEvent(E::GameComplete)) << c.reason;
        // Prefix and reason must stand in the same log entry. Two unrelated lines that each hold
        // one half do not count.
        bool named = false;
        for (auto& e : log_.entries())
            named |= e.text.rfind("Ad settings document (stored copy) not used: ", 0) == 0 &&
                     e.text.find(c.reason) != std::string::npos;
        EXPECT_TRUE(named) << c.reason << "\n" << log_.Joined();

        // The stored copy now holds the application copy, readable as such.
        AdSettingsDocument stored;
        std::string reason;
        ASSERT_TRUE(ParseAdSettingsDocument(ReadWhole(StoredPath()), stored, reason)) << reason;
        // An assertion rather than an expectation, since the next line indexes the first event.
        ASSERT_EQ(stored.AdEvents.size(), 1u);
        EXPECT_EQ(stored.AdEvents[0].DefinedName, E::GameComplete);
    }
}

TEST_F(AdSettingsSourcesTest, TheAdFileAssetIsAppliedAndStoredAndABrokenOneChangesNothing) {
    const std::string asset =
        "<Ads><ApplicationBrandName Value=\"Jam\"/><AdShowDelay Value=\"45\"/>" +
        Event("GamePause", {{"Vungle", 1}}) + "</Ads>";
    WriteAsset("ads/Ads.xml", asset);
    WriteAsset(
        "ads/Brands.xml",
        "<Brands><Brand Name=\"Jam\"><FB_URL Value=\"https://fb.example\"/></Brand></Brands>");
    UsePackage();
    // Start-up applies the asset and goes on through the brand to the ids.
    Object::Create("Ads")->AddComponent<AdInitializer>();
    EXPECT_TRUE(AdInitializer::Shared().initialized) << log_.Joined();
    EXPECT_TRUE(HasEvent(E::GamePause));
    // The comparison is byte for byte: the asset's text itself is stored, not a document written
    // out again from the parsed settings.
    EXPECT_EQ(ReadWhole(StoredPath()), asset);
    EXPECT_TRUE(log_.HasLine("Found Brand"));
    EXPECT_EQ(AdInitializer::Shared().SelectedBrand->FB_URL, "https://fb.example");
    EXPECT_FLOAT_EQ(AdInitializer::Shared().AD_SHOW_DELAY, 45.f);

    // Next start: the stored copy is the asset of the previous start; a broken asset now
    // leaves both the settings and the stored copy alone.
    WriteAsset("ads/Ads.xml", "<Ads><Advertisement Name=\"GameFail\">");
    Boot();
    Object::Create("Ads")->AddComponent<AdInitializer>();
    EXPECT_FALSE(AdInitializer::Shared().initialized);
    EXPECT_TRUE(log_.HasLine("Error Initializing Ads"));
    // GamePause no longer occurs in the asset, so it can only have come from the stored copy of
    // the first start.
    EXPECT_TRUE(HasEvent(E::GamePause));
    EXPECT_EQ(ReadWhole(StoredPath()), asset);
    EXPECT_TRUE(
        log_.Contains("Ad settings document (ad file asset) not used: it is not well-formed XML"));
}

// Joined to the persistent folder, this id would lead to escaped.xml in the parent folder. The
// test looks there, and also checks that nothing was written inside the folder under another name.
TEST_F(AdSettingsSourcesTest, APackageIdThatNamesAFolderWritesNothing) {
    WriteAsset("QELT Ids.json", R"({"ANDROID_PACKAGE": "../escaped"})");
    Boot();
    EXPECT_TRUE(Handler().AdEvents.empty());
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(dir_.path()).parent_path() / "escaped.xml"));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));
    EXPECT_TRUE(log_.Contains("Package id '../escaped' cannot name a file"));
}

TEST_F(AdSettingsSourcesTest, AStoredCopyThatAlreadyHoldsTheDocumentIsNotWrittenAgain) {
    UsePackage();
    const std::string a = Doc(Event("GameFail", {{"Admob", 1}}));
    const std::string b = Doc(Event("GameComplete", {{"Vungle", 1}}));
    // Gives 0 when the file cannot be read, so two failed lookups would compare equal; the
    // successful replace before the first call rules that out.
    auto inode = [&] {
        struct stat st {};
        return ::stat(StoredPath().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    ASSERT_TRUE(Handler().ReplaceLocalXMLFileWithFileData(a));
    const auto first = inode();
    // The call reports success for unchanged content too, so true means that the file holds the
    // document, not that a write took place.
    ASSERT_TRUE(Handler().ReplaceLocalXMLFileWithFileData(a));
    EXPECT_EQ(inode(), first);  // a write replaces the file, so the same file was kept
    ASSERT_TRUE(Handler().ReplaceLocalXMLFileWithFileData(b));
    EXPECT_EQ(ReadWhole(StoredPath()), b);
}

TEST_F(AdSettingsSourcesTest, TheStoredCopySurvivesAProcessKilledWhileWritingIt) {
    UsePackage();
    // Large enough that a write takes a while, and different so a mix would show.
    const std::string a =
        Doc(Event("GameFail", {{"Admob", 1}}) + "<!--" + std::string(800000, 'a') + "-->");
    const std::string b =
        Doc(Event("GameComplete", {{"Vungle", 1}}) + "<!--" + std::string(900000, 'b') + "-->");
    ASSERT_TRUE(Handler().ReplaceLocalXMLFileWithFileData(a));
    for (int round = 0; round < 6; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The texts must alternate, because a replace with equal content is skipped and would
            // leave no write to interrupt. The first pass writes b over the a stored above.
            for (int i = 0;; ++i) Handler().ReplaceLocalXMLFileWithFileData(i % 2 ? a : b);
        }
        // The wait grows from 20 ms in the first round to 55 ms in the sixth, so the kill lands at
        // different points of a write.
        usleep(20000 + round * 7000);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to end makes sure that nothing writes to the file while it is read
        // below.
        waitpid(child, &status, 0);
        // A child that ended by itself would not have been interrupted, and the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status));
        std::string stored = ReadWhole(StoredPath());
        // The texts differ in letters and in length, so a truncated or mixed file equals neither
        // of them.
        EXPECT_TRUE(stored == a || stored == b)
            << "round " << round << ": " << stored.size() << " bytes";
    }
}

}  // namespace
}  // namespace jam::ads::test
