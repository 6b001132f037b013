/*
 * Tests the icon ad view and the HTTP client that fetches its pictures. The view's tests run on a
 * fixture that installs FakeHttp, steps the engine frame by frame or by seconds, and then looks at
 * the handler's index, the picture width, the log, the addresses asked for and the URLs opened.
 * The client's tests use CurlHttpClient itself, against refused addresses, a small server on the
 * loopback and a closed port. There a request is polled until it finishes, and only then are its
 * result fields read.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <thread>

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
        // The raw pointer is taken before ownership moves to SetHttpClient. It lets tests change
        // pages and read the recorded requests, and is valid only while that client stays
        // installed.
        http = h.get();
        SetHttpClient(std::move(h));
        // The two pictures differ in width, 64 against 32, so ShownWidth tells which one is on
        // screen.
        http->pages[kRed] = Png(64, 64, {230, 40, 40, 255});
        http->pages[kBlue] = Png(32, 48, {40, 60, 230, 255});
        Object::Create("Ads")->AddComponent<AdInitializer>()->IconAdGO = shell::BuildIconAdView;
        Step();
    }
    void Show(std::vector<IconAd> icons, float delay = 5) {
        AdInitializer::Shared().Icons = std::move(icons);
        AdInitializer::Shared().DelayPerIconAd = delay;
        AdInitializer::ShowIconAd();
        // A FakeHttp request reports done only on its second Poll, so one frame would not be
        // enough to bring the picture up.
        Step(3);
    }
    IconAdHandler* Handler() {
        Object* o = Object::Find("IconAdView/Icon");
        return o ? o->GetComponent<IconAdHandler>() : nullptr;
    }
    // Gives 0 while no picture is set. The view must exist, since Handler() is dereferenced
    // without a check.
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
    ASSERT_EQ(http->limits.size(), 1u);
    EXPECT_EQ(http->limits[0].maxBytes, 512u * 1024);
    EXPECT_EQ(http->limits[0].timeoutMs, 10000);

    // The two steps bracket the 5 s delay: at 4.9 s the first icon must still be there, at 5.1 s
    // the second.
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
    // Red is asked for twice, so a picture is fetched anew each time its turn comes.
    EXPECT_EQ(http->asked, (std::vector<std::string>{kRed, kBlue, kRed}));

    // The list changes under the view: a press opens the icon on screen, not its old slot.
    AdInitializer::Shared().Icons = {{kBlue, "market://details?id=other"}};
    Tap(Object::Find("IconAdView/Icon/Frame/Picture"));
    EXPECT_EQ(Device::OpenedURLs().back(), "market://details?id=red.game");
    StepSeconds(5.1);
    EXPECT_EQ(http->asked.back(), kBlue);  // the index wrapped into the shorter list
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
}

// A document without DelayPerAd leaves the delay at 0: the next icon is fetched as soon as a
// picture has come, while a failed fetch waits a second before the next try.
TEST_F(IconAdTest, WithoutADelayFromTheDocumentTheNextIconComesRightAfterThePicture) {
    EXPECT_EQ(AdInitializer::Shared().DelayPerIconAd, 0.f);
    AdInitializer::Shared().Icons = {{kRed, "market://details?id=red"},
                                     {kBlue, "market://details?id=blue"}};
    AdInitializer::ShowIconAd();
    Step(6);
    ASSERT_GE(http->asked.size(), 3u);
    EXPECT_EQ(http->asked[0], kRed);
    EXPECT_EQ(http->asked[1], kBlue);
    EXPECT_EQ(http->asked[2], kRed);

    AdInitializer::Shared().Icons = {{"https://icons.example/missing.png", ""}};
    // Lets any fetch begun under the old list run out before the count is taken.
    StepSeconds(0.2);
    const size_t before = http->asked.size();
    // At one try a second, 2.05 s holds two or three tries depending on where the last one fell. A
    // try every frame would go far beyond the upper bound.
    StepSeconds(2.05);
    EXPECT_LE(http->asked.size(), before + 3);  // one try a second, not one a frame
    EXPECT_GE(http->asked.size(), before + 1);
}

TEST_F(IconAdTest, AFailedOrRefusedPictureKeepsTheIconOnScreen) {
    std::string big = Png(8, 8, {0, 0, 0, 255});
    // One pixel over the limit in width alone, so the height cannot be what refuses it.
    http->pages["https://icons.example/wide.png"] = Png(1025, 4, {1, 2, 3, 255});
    http->pages["https://icons.example/text.png"] = "<html>not found</html>";
    // Sixty bytes keep the PNG signature and the header chunk, 33 bytes together, so the data
    // still looks like a PNG with an allowed size and fails only when decoded.
    http->pages["https://icons.example/cut.png"] = http->pages[kRed].substr(0, 60);
    struct Case {
        const char* url;
        const char* why;
        // Whether the address should reach the HTTP client at all. The plain http one must be
        // turned down before that.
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
        // Clears away the view left by the previous case. The loop ends only because a destroyed
        // object is no longer returned by Find.
        for (auto* o = Object::Find("IconAdView"); o; o = Object::Find("IconAdView"))
            Object::Destroy(o);
        Step();
        http->asked.clear();
        log_.Clear();
        Show({{kRed, "market://details?id=red"}, {c.url, "market://details?id=bad"}});
        ASSERT_EQ(ShownWidth(), 64) << c.url;
        // Passes the 5 s delay and leaves time for the bad fetch, but stops before the retry a
        // second later. A third request would break the count checked below.
        StepSeconds(5.5);
        EXPECT_EQ(Handler()->currentshowingiconindex, 0) << c.url;
        EXPECT_EQ(ShownWidth(), 64) << c.url;
        bool logged = false;
        // The entry must begin with the message and this address, and may carry the reason
        // anywhere after that.
        for (auto& e : log_.entries())
            logged |= e.text.find(std::string("Icon picture not fetched from ") + c.url) == 0 &&
                      e.text.find(c.why) != std::string::npos;
        EXPECT_TRUE(logged) << c.url << "\n" << log_.Joined();
        // The good picture accounts for one request. The list holds two exactly when the bad
        // address was asked for as well.
        EXPECT_EQ(http->asked.size() == 2, c.asked) << c.url;
    }
}

TEST_F(IconAdTest, AnEmptyListFetchesNothingAndAPressBeforeAnyPictureOpensNothing) {
    Show({});
    StepSeconds(6);
    EXPECT_TRUE(http->asked.empty());
    ASSERT_NE(Handler(), nullptr);
    Handler()->IconAdDidPressed();
    EXPECT_TRUE(Device::OpenedURLs().empty());
    EXPECT_FALSE(Handler()->Frame->activeSelf());
    // A document that brings icons later starts the cycle.
    AdInitializer::Shared().Icons = {{kRed, "market://details?id=red"}};
    // ShowIconAd is not called again: the handler already running has to notice the new list by
    // itself.
    Step(3);
    EXPECT_EQ(Handler()->currentshowingiconindex, 0);
    EXPECT_TRUE(Handler()->Frame->activeSelf());
}

TEST_F(IconAdTest, TheIconIsDrawnOverTheSceneWithItsPicture) {
    Show({{kRed, "market://details?id=red"}});
    SoftwareScreen screen(1080, 1920, SdlPresenter::DefaultFonts(""));
    // The renderer's size has to match the screen's before Render(), or the pixel read below would
    // not lie at the icon's centre.
    GetRenderer().screenWidth = 1080;
    GetRenderer().screenHeight = 1920;
    screen.Present(Render());
    // The icon's centre on a 1080 x 1920 screen: (540 + 420, 960 + 600).
    Rgba8 c = screen.Pixel(960, 1560);
    // The picture's colour is 230, 40, 40. The bounds leave room for small changes from scaling
    // and blending while still ruling out a missing or blue picture.
    EXPECT_GT(c.r, 200);
    EXPECT_LT(c.b, 80);
    if (const char* dir = std::getenv("JAM_SCREENSHOT_DIR"))
        screen.SavePng(std::string(dir) + "/icon-ad.png");
}

TEST(HttpClientTest, NothingButHttpsIsFetchedAndHeadlessRunsStayOffTheNetwork) {
    // Besides the other schemes, the list has an https address with no host and one with a space
    // in its host.
    for (const char* url : {"http://example.org/a.png", "file:///etc/passwd", "https:///x",
                            "https://exa mple.org/", "ftp://example.org/a"}) {
        auto r = CurlHttpClient().Get(url, {});
        // The first Poll must already report the end: a refusal needs no transfer to wait for.
        ASSERT_TRUE(r->Poll()) << url;
        EXPECT_FALSE(r->ok) << url;
        EXPECT_EQ(r->error, "only https addresses are fetched") << url;
    }
    jam::test::TempDir dir;
    EngineConfig c;
    c.dataDir = dir.path();
    c.headless = true;
    // Once an engine is built with headless set, Http() hands out requests that fail at once, even
    // for a valid https address.
    Engine engine(c);
    auto r = Http().Get("https://example.org/a.png", {});
    ASSERT_TRUE(r->Poll());
    EXPECT_FALSE(r->ok);
    EXPECT_EQ(r->error, "headless runs stay off the network");
}

// A plain-http server on the loopback for the download's limits: "/small" answers a few
// bytes, "/big" more than the size cap, "/redirect" sends on to /small by plain http.
class LocalServer {
public:
    LocalServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        // The port was left at 0, so the system picked a free one, and it has to be read back for
        // Url. This happens before the thread starts, as Serve uses port_ for the redirect.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalServer() {
        stop_ = true;
        // Wakes an accept that is blocked in Serve. Without it the thread might never return and
        // the join below would wait forever.
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Serve() {
        while (!stop_) {
            int c = accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[2048];
            // A single read is enough, as only the start of the request line is looked at. A
            // failed or empty read leaves req empty and gets the "hello" reply.
            ssize_t n = read(c, buf, sizeof buf - 1);
            std::string req(buf, n > 0 ? static_cast<size_t>(n) : 0);
            std::string reply;
            if (req.rfind("GET /big", 0) == 0) {
                std::string body(600 * 1024, 'x');
                reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                        "\r\nConnection: close\r\n\r\n" + body;
            } else if (req.rfind("GET /redirect", 0) == 0) {
                reply = "HTTP/1.1 302 Found\r\nLocation: " + Url("/small") +
                        "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            } else {
                reply = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";
            }
            for (size_t sent = 0; sent < reply.size();) {
                // send may take only part of a large reply, hence the loop. A client that stops at
                // its size cap closes early, and without MSG_NOSIGNAL the resulting SIGPIPE would
                // end the whole test program.
                ssize_t w = send(c, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (w <= 0) break;
                sent += static_cast<size_t>(w);
            }
            close(c);
        }
    }
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor writes it on the test's thread while Serve reads it on the
    // server's.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::unique_ptr<HttpRequest> Fetch(CurlHttpClient& client, const std::string& url) {
    auto r = client.Get(url, {});
    // Polls up to 5000 times with a millisecond between, about five seconds. The request may come
    // back unfinished, so callers assert finished before anything else.
    for (int i = 0; i < 5000 && !r->Poll(); ++i) usleep(1000);
    return r;
}

// The limits hold in the download itself, not only in what is asked of it.
TEST(HttpClientTest, TheSizeCapHoldsRedirectsStayOnHttpsAndAnOptionLibcurlRefusesFailsIt) {
    LocalServer server;
    // Plain http is let through for the first address only, which is what makes the loopback
    // server reachable.
    CurlHttpClient local({.plainHttpFirstHop = true, .refuseOption = ""});
    auto small = Fetch(local, server.Url("/small"));
    ASSERT_TRUE(small->finished);
    EXPECT_TRUE(small->ok) << small->error;
    EXPECT_EQ(small->body, "hello");

    auto big = Fetch(local, server.Url("/big"));
    ASSERT_TRUE(big->finished);
    EXPECT_FALSE(big->ok);
    // The part received before the cap was hit must not be handed out as a body.
    EXPECT_TRUE(big->body.empty());

    // The first hop is allowed but its target is plain http again. Had the redirect been followed,
    // the body would be "hello".
    auto redirected = Fetch(local, server.Url("/redirect"));
    ASSERT_TRUE(redirected->finished);
    EXPECT_FALSE(redirected->ok);
    EXPECT_TRUE(redirected->body.empty()) << redirected->body;

    // A libcurl that does not know the redirect rule: the download fails before it connects.
    CurlHttpClient old({.plainHttpFirstHop = true, .refuseOption = "REDIR_PROTOCOLS_STR"});
    // The same address succeeded with the first client, so the failure here comes from the refused
    // option. The comparison checks only how the message begins.
    auto refused = Fetch(old, server.Url("/small"));
    ASSERT_TRUE(refused->finished);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->error.rfind("the download could not be set up: libcurl refused "
                                   "CURLOPT_REDIR_PROTOCOLS_STR",
                                   0),
              0u)
        << refused->error;
}

TEST(HttpClientTest, AnHttpsRequestLoadsTheDownloaderAndReportsARefusedConnection) {
    // Nothing listens on port 1 here: the request fails, but in curl's words, not as a
    // downloader that could not be loaded.
    auto r = CurlHttpClient().Get("https://127.0.0.1:1/icon.png", {});
    // The client was a temporary and is already gone, so the request has to run to its end without
    // it.
    for (int i = 0; i < 5000 && !r->Poll(); ++i) usleep(1000);
    ASSERT_TRUE(r->finished);
    EXPECT_FALSE(r->ok);
    EXPECT_FALSE(r->error.empty());
    EXPECT_EQ(r->error.find("libcurl"), std::string::npos) << r->error;
    EXPECT_TRUE(r->body.empty());
}

}  // namespace
}  // namespace jam::ads::test
