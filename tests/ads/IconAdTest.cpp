/*
 * Drives the icon ad view with canned pictures, then checks how the real HTTP client refuses
 * addresses and reports failure. The fixture installs FakeHttp and the view's builder first; Show
 * sets the shared icon list and delay and opens the view, and the tests step time to make the icon
 * change. They judge the result by the picture's width, the addresses asked for and the pages
 * opened.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <map>

#include "AdsTestSupport.h"
#include "FakeHttp.h"
#include "ads/IconAdHandler.h"
#include "platform/backend/SdlPictureDecoder.h"
#include "platform/backend/SoftwareScreen.h"
#include "platform/device/Device.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/Http.h"
#include "platform/render/Renderer.h"
#include "shell/AdScreens.h"

namespace jam::ads::test {
namespace {

constexpr const char* kRed = "https://icons.example/red.png";
constexpr const char* kBlue = "https://icons.example/blue.png";

class IconAdTest : public AdsTest {
protected:
    IconAdTest() {
        InstallSdlPictureDecoder();
        auto h = std::make_unique<FakeHttp>();
        // Ownership moves away on the next line, so this raw pointer is good only while the fake
        // stays installed.
        http = h.get();
        SetHttpClient(std::move(h));
        http->pages[kRed] = Png(64, 64, {230, 40, 40, 255});
        // The sizes differ on purpose, because ShownWidth tells the icons apart: 64 is red and 32
        // is blue.
        http->pages[kBlue] = Png(32, 48, {40, 60, 230, 255});
        Object::Create("Ads")->AddComponent<AdInitializer>()->IconAdGO = shell::BuildIconAdView;
        Step();
    }
    void Show(std::vector<IconAd> icons, float delay = 5) {
        AdInitializer::Shared().Icons = std::move(icons);
        AdInitializer::Shared().DelayPerIconAd = delay;
        AdInitializer::ShowIconAd();
        // FakeHttp finishes a request on its second poll, so the picture needs more than one frame
        // to arrive.
        Step(3);
    }
    // Hides the base fixture's Handler. It returns null while no view exists, so tests assert on
    // it before reading through it.
    IconAdHandler* Handler() {
        Object* o = Object::Find("IconAdView/Icon");
        return o ? o->GetComponent<IconAdHandler>() : nullptr;
    }
    // Zero means that no picture has arrived. The view itself must exist.
    int ShownWidth() {
        auto& p = Handler()->icon->picture;
        return p ? p->width : 0;
    }
    FakeHttp* http = nullptr;
};

TEST_F(IconAdTest, TwoIconsCycleEveryDelayAndAPressOpensTheStorePageOnScreen) {
    Show({{kRed, "market://details?id=red.game"}, {kBlue, "market://details?id=blue.game"}});
    ASSERT_NE(Handler(), nullptr);
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
    EXPECT_EQ(ShownWidth(), 64);
    EXPECT_TRUE(log_.HasLine("Icon Ad Handler Start"));
    EXPECT_TRUE(log_.HasLine(std::string("Done Icon From URL ") + kRed));
    // One request so far: the second icon is not fetched ahead of its turn.
    ASSERT_EQ(http->limits.size(), 1u);
    EXPECT_EQ(http->limits[0].maxBytes, 512u * 1024);
    EXPECT_EQ(http->limits[0].timeoutMs, 10000);

    // 4.9 s lies inside the 5 s delay, and another 0.2 s crosses it at 5.1 s.
    StepSeconds(4.9);
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
    StepSeconds(0.2);
    EXPECT_EQ(Handler()->currentshowingiconindex, 1);
    EXPECT_EQ(ShownWidth(), 32);
    Tap(Object::Find("IconAdView/Icon/Frame/Picture"));
    EXPECT_EQ(Device::OpenedURLs(), std::vector<std::string>{"market://details?id=blue.game"});
    EXPECT_TRUE(log_.HasLine(" Opening URL  market://details?id=blue.game"));

    StepSeconds(5.1);
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
    // Red is asked for again on its second turn, so its picture is not reused from the first.
    EXPECT_EQ(http->asked, (std::vector<std::string>{kRed, kBlue, kRed}));

    // The list changes under the view: a press opens the icon on screen, not its old slot.
    AdInitializer::Shared().Icons = {{kBlue, "market://details?id=other"}};
    Tap(Object::Find("IconAdView/Icon/Frame/Picture"));
    EXPECT_EQ(Device::OpenedURLs().back(), "market://details?id=red.game");
    StepSeconds(5.1);
    EXPECT_EQ(http->asked.back(), kBlue);  // the index wrapped into the shorter list
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
}

TEST_F(IconAdTest, AFailedOrRefusedPictureKeepsTheIconOnScreen) {
    std::string big = Png(8, 8, {0, 0, 0, 255});
    // One pixel over the width limit of 1024, with a small height, so that width alone causes the
    // refusal.
    http->pages["https://icons.example/wide.png"] = Png(1025, 4, {1, 2, 3, 255});
    http->pages["https://icons.example/text.png"] = "<html>not found</html>";
    // Sixty bytes keep the PNG signature, so the data is recognised as a picture and fails later,
    // in decoding.
    http->pages["https://icons.example/cut.png"] = http->pages[kRed].substr(0, 60);
    struct Case {
        const char* url;
        const char* why;
        // Whether the address reaches the HTTP client at all; the plain http one is turned down
        // earlier.
        bool asked;
    };
    const Case cases[] = {
        {"https://icons.example/missing.png", "HTTP 404", true},
        {"http://icons.example/red.png", "only https addresses are fetched", false},
        {"https://icons.example/wide.png", "more than 1024 x 1024", true},
        {"https://icons.example/text.png", "not a PNG or JPEG picture", true},
        {"https://icons.example/cut.png", "does not decode", true},
    };
    for (const Case& c : cases) {
        // A view left by the previous case would bring its index and picture into this one.
        for (auto* o = Object::Find("IconAdView"); o; o = Object::Find("IconAdView"))
            Object::Destroy(o);
        Step();
        http->asked.clear();
        log_.Clear();
        Show({{kRed, "market://details?id=red"}, {c.url, "market://details?id=bad"}});
        ASSERT_EQ(ShownWidth(), 64) << c.url;
        // 5.5 s covers the change due at 5 s but not another at 10 s, so the bad icon gets one
        // attempt.
        StepSeconds(5.5);
        // The index stays with the picture, so a press would still lead to the red icon's page.
        EXPECT_EQ(Handler()->currentshowingiconindex, 0) << c.url;
        EXPECT_EQ(ShownWidth(), 64) << c.url;
        bool logged = false;
        for (auto& e : log_.entries())
            logged |= e.text.find(std::string("Icon picture not fetched from ") + c.url) == 0 &&
                      e.text.find(c.why) != std::string::npos;
        EXPECT_TRUE(logged) << c.url << "\n" << log_.Joined();
        // Red accounts for the first request. A second means the bad address was asked for, and a
        // single one means it was refused beforehand.
        EXPECT_EQ(http->asked.size() == 2, c.asked) << c.url;
    }
}

TEST_F(IconAdTest, AnEmptyListFetchesNothingAndAPressBeforeAnyPictureOpensNothing) {
    Show({});
    // Longer than the 5 s delay, so a turn that falls due with an empty list is covered too.
    StepSeconds(6);
    EXPECT_TRUE(http->asked.empty());
    ASSERT_NE(Handler(), nullptr);
    // Called directly, because the frame is inactive and offers nothing to tap.
    Handler()->IconAdDidPressed();
    EXPECT_TRUE(Device::OpenedURLs().empty());
    EXPECT_FALSE(Handler()->Frame->activeSelf());
    // A document that brings icons later starts the cycle.
    AdInitializer::Shared().Icons = {{kRed, "market://details?id=red"}};
    Step(3);
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
    EXPECT_TRUE(Handler()->Frame->activeSelf());
}

TEST_F(IconAdTest, TheIconIsDrawnOverTheSceneWithItsPicture) {
    Show({{kRed, "market://details?id=red"}});
    SoftwareScreen screen(1080, 1920, SdlPresenter::DefaultFonts(""));
    GetRenderer().screenWidth = 1080;
    GetRenderer().screenHeight = 1920;
    screen.Present(Render());
    // The icon's centre on a 1080 x 1920 screen: (540 + 420, 960 + 600).
    Rgba8 c = screen.Pixel(960, 1560);
    // The picture is 230, 40, 40, so these bounds leave room for scaling and blending while an
    // unpainted or blue spot fails.
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 80);
    if (const char* dir = std::getenv("JAM_SCREENSHOT_DIR"))
        screen.SavePng(std::string(dir) + "/icon-ad.png");
}

TEST(HttpClientTest, NothingButHttpsIsFetchedAndHeadlessRunsStayOffTheNetwork) {
    // The list holds other schemes and also https addresses with an empty host or a space in the
    // host, which get the same refusal.
    for (const char* url : {"http://example.org/a.png", "file:///etc/passwd", "https:///x",
                            "https://exa mple.org/", "ftp://example.org/a"}) {
        auto r = CurlHttpClient().Get(url, {});
        ASSERT_TRUE(r->Poll()) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_EQ(r->error, "only https addresses are fetched") << url;
    }
    jam::test::TempDir dir;
    EngineConfig c;
    c.dataDir = dir.path();
    c.headless = true;
    Engine engine(c);
    // The address would pass the https check, so the refusal can come only from the headless
    // setting.
    auto r = Http().Get("https://example.org/a.png", {});
    ASSERT_TRUE(r->Poll());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "headless runs stay off the network");
}

TEST(HttpClientTest, AnHttpsRequestLoadsTheDownloaderAndReportsARefusedConnection) {
    // Nothing listens on port 1 here: the request fails, but in curl's words, not as a
    // downloader that could not be loaded.
    auto r = CurlHttpClient().Get("https://127.0.0.1:1/icon.png", {});
    // Polls about once a millisecond, which bounds the wait to roughly five seconds if the request
    // never finishes.
    for (int i = 0; i < 5000 && !r->Poll(); ++i) usleep(1000);
    ASSERT_TRUE(r->finished);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->error.find("libcurl"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
}

}  // namespace
}  // namespace jam::ads::test
