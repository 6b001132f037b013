/*
 * Simulates ad loading, display and events inside the game, drawing the ads with the game's own
 * renderer. Settings, random generator, banner list and overlay handle sit in one Core, which ads
 * hold weakly, so an ad that outlives the network can no longer load or show. A load decides fill
 * at the call and delivers the result through the callback queue after loadSeconds. A full-screen
 * ad puts up an overlay object that reports clicks, completion and closing back to the ad, which
 * queues them as events. Banners share one drawer. Detach must run while renderer and input still
 * exist.
 */
#include "platform/sdk/TestNetwork.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/sdk/CallbackQueue.h"

namespace jam::sdk {

namespace {

// The values index kSourceIds and kRange in Core, so a new or moved format needs the same change
// in both tables.
enum class Format { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

const char* FormatLabel(Format f) {
    switch (f) {
        case Format::Banner:
            return "Banner";
        case Format::Interstitial:
            return "Interstitial";
        case Format::Rewarded:
            return "Rewarded";
        case Format::RewardedInterstitial:
            return "Rewarded Interstitial";
        case Format::AppOpen:
            return "App Open";
    }
    return "Ad";
}

// What the overlay tells the ad it shows.
class OverlayClient {
public:
    virtual ~OverlayClient() = default;
    virtual void OverlayClicked() = 0;
    virtual void OverlayCompleted() = 0;  // rewarded kinds: watched to the end
    virtual void OverlayClosed() = 0;
};

// Core names both types before they are defined, and TestBanner in turn needs the complete Core.
class TestAdOverlay;
class TestBanner;

}  // namespace

// State shared by the network and its ads. TestNetwork owns it; ads and the banner drawer keep
// weak pointers and lock them for each use, so they don't extend its life.
struct TestNetwork::Core {
    TestNetworkSettings settings;
    Rng rng;
    uint64_t nextResponse = 1;
    // Weak, so the caller decides how long a banner lives; the drawer prunes expired entries.
    std::vector<std::weak_ptr<TestBanner>> banners;
    // 0 while no drawer is installed.
    int bannerDrawer = 0;
    // The one full-screen ad that is up. While it is set, ShowAd refuses other ads.
    Ref<TestAdOverlay> overlay;
    std::map<int, std::function<void(AppState)>> appListeners;
    int nextListener = 1;
    // Starting in Foreground means a first Foreground notification changes nothing and is ignored.
    AppState appState = AppState::Foreground;

    // The seed is read once, here; changing it later through settings() has no effect on the
    // generator.
    explicit Core(TestNetworkSettings s) : settings(s), rng(s.seed) {}

    // Writes err only on failure. The id is checked before the random draw, so an invalid id
    // doesn't advance the generator.
    bool Fills(const std::string& unitId, AdError& err) {
        if (!IsValidAdUnitId(unitId)) {
            err = {1, "Invalid ad unit id"};
            return false;
        }
        // The draw happens only when the rate is below 1 and loads aren't forced to fail. With
        // fillRate 0.25, a draw of 0.2 fills and 0.3 does not.
        bool fill =
            !settings.failAllLoads &&
            (settings.fillRate >= 1.0 || static_cast<double>(rng.Value()) < settings.fillRate);
        if (!fill) err = {3, "No fill"};
        return fill;
    }

    // Called only for loads that fill, so response numbers run without gaps in the order of those
    // requests, starting at test-response-1.
    ResponseInfo MakeResponse(Format f) {
        static const char* kSourceIds[] = {"5450213213286189855", "1063618907739174004",
                                           "3525379893916449117", "1328079684332308356",
                                           "6060308706800320801"};
        ResponseInfo r;
        r.responseId = "test-response-" + std::to_string(nextResponse++);
        r.mediationAdapterClassName = "TestNetworkAdapter";
        AdapterResponseInfo a;
        a.adSourceId = kSourceIds[static_cast<int>(f)];
        a.adSourceInstanceId = a.adSourceId + "-test";
        a.adSourceName = "Test Network";
        a.adapterClassName = "TestNetworkAdapter";
        // The configured delay rather than a measured one: 0.5 s is reported as 500.
        a.latencyMillis = static_cast<int64_t>(settings.loadSeconds * 1000);
        r.loadedAdapterResponseInfo = a;
        return r;
    }

    // Revenue of one impression, in the ranges a casual game sees (a few tenths of a cent to a
    // few cents).
    AdValue MakeValue(Format f) {
        // One row per Format in enum order: Banner draws from the first pair, AppOpen from the
        // last.
        static const int kRange[][2] = {
            {300, 1500}, {4000, 15000}, {8000, 30000}, {6000, 20000}, {2000, 8000}};
        auto& r = kRange[static_cast<int>(f)];
        return {rng.Range(r[0], r[1]), "USD", AdValue::Precision::Estimated};
    }

    // Takes the owning pointer because the drawer needs a weak one, which Core can't make from
    // this.
    void EnsureBannerDrawer(const std::shared_ptr<Core>& self);
};

namespace {

using Core = TestNetwork::Core;

// The full-screen overlay of a shown ad. A modal route on the overlay layer gives it every
// pointer press while it is up, whatever UI or world routes come and go meanwhile.
class TestAdOverlay : public Component {
public:
    // Keeps the shown ad alive even if the game drops it. Null means the ad is closed, and Update,
    // clicks and Close then do nothing.
    std::shared_ptr<OverlayClient> client;
    std::string label;
    bool rewarded = false;
    // Seconds until a rewarded ad completes; other formats leave it at 0.
    float remaining = 0;
    bool closeVisible = true;

    // Call after client, label and rewarded are set, since rewarded decides here whether the close
    // button starts hidden behind the countdown.
    void Open(float rewardedSeconds) {
        if (rewarded) {
            remaining = rewardedSeconds;
            closeVisible = false;
        }
        // The route and the drawer capture Ref handles and look the target up on every use,
        // instead of keeping a raw pointer past the object's life.
        Ref<Object> target(&object());
        route_ = GetInput().PushRoute(
            InputLayer::Overlay, [target](Vec2) { return target.get(); }, true);
        Ref<TestAdOverlay> self(this);
        drawer_ = GetRenderer().AddDrawer(TestNetwork::kOverlayDrawOrder, [self](DrawList& dl) {
            if (auto* o = self.get()) o->Draw(dl);
        });
    }

    // Big enough to hit on any phone, inside the safe area's top-right corner.
    TestNetwork::Box CloseBox() const {
        // The default box has no area and lies off screen at (-1, -1), so presses during the
        // countdown count as clicks on the ad.
        if (!closeVisible) return {};
        auto& r = GetRenderer();
        // 56 points, but at least 140 pixels: at 2 pixels per point 112 is raised to 140, at 3 it
        // is 168.
        float s = std::max(140.f, 56 * r.PixelsPerDp());
        return {r.screenWidth - s - 40.f, r.SafeArea().y + 40.f, s, s};
    }

    void Update() override {
        if (!client) return;
        // The back key closes the ad once it may be closed, as a phone's ad page does; before
        // that it does nothing.
        if (closeVisible && GetInput().GetKeyDown(Key::Escape)) {
            Close();
            return;
        }
        if (!rewarded || closeVisible) return;
        // Unscaled time keeps the countdown running while the game's time scale is zero.
        remaining -= Time::unscaledDeltaTime();
        if (remaining <= 0) {
            remaining = 0;
            // Also ends the countdown: the next Update returns at the check above, so completion
            // is reported once.
            closeVisible = true;
            client->OverlayCompleted();
        }
    }

    void OnPointerClick(const PointerEvent& e) override {
        if (!client) return;
        if (CloseBox().Contains(e.position.x, e.position.y)) {
            Close();
        } else {
            client->OverlayClicked();
        }
    }

    // Moving client into a local makes a second Close a no-op and keeps the ad alive until
    // OverlayClosed returns. Uninstall runs here so that input and drawing stop at once, whenever
    // the object itself goes away.
    void Close() {
        if (!client) return;
        auto c = std::move(client);
        client.reset();
        Uninstall();
        Object::Destroy(&object());
        c->OverlayClosed();
    }

    // Also covers an object destroyed without Close, as Detach does; the ad then gets no
    // OverlayClosed.
    void OnDestroy() override {
        Uninstall();
        client.reset();
    }

private:
    // route_ doubles as the installed mark. Close followed by OnDestroy calls this twice, and the
    // second call finds 0 and returns.
    void Uninstall() {
        if (!route_) return;
        GetInput().RemoveRoute(route_);
        route_ = 0;
        GetRenderer().RemoveDrawer(drawer_);
        drawer_ = 0;
    }

    // Sizes follow the draw list's width and height, while the close button uses CloseBox, the
    // same box the click test uses.
    void Draw(DrawList& dl) const {
        float w = static_cast<float>(dl.width), h = static_cast<float>(dl.height);
        DrawCmd bg;
        bg.kind = DrawCmd::Kind::Rect;
        bg.center = {w / 2, h / 2};
        bg.size = {w, h};
        bg.color = Color::Rgb(0x101418, 0.94f);
        dl.Add(bg);

        DrawCmd panel;
        panel.kind = DrawCmd::Kind::Rect;
        panel.center = {w / 2, h * 0.45f};
        panel.size = {w * 0.8f, h * 0.35f};
        panel.cornerRadius = 36;
        panel.color = Color::Rgb(0x245cb0);
        dl.Add(panel);

        DrawCmd title;
        title.kind = DrawCmd::Kind::Text;
        title.center = {w / 2, h * 0.42f};
        title.size = {w * 0.75f, 120};
        title.text = label;
        title.fontSize = 72;
        title.fit = true;  // "Test Ad: Rewarded Interstitial" is long
        title.minFontSize = 24;
        title.bold = true;
        dl.Add(title);

        // Copying the title keeps its width, fit and minimum font size; only what differs is set
        // below.
        DrawCmd hint = title;
        hint.center = {w / 2, h * 0.52f};
        hint.text = "Tap to visit the advertiser";
        hint.fontSize = 40;
        hint.bold = false;
        hint.color = Color::Rgb(0xdde6f5);
        dl.Add(hint);

        if (closeVisible) {
            TestNetwork::Box b = CloseBox();
            DrawCmd btn;
            // Only the picture is round: a press in a corner of the box closes the ad too.
            btn.kind = DrawCmd::Kind::Ellipse;
            btn.center = {b.cx(), b.cy()};
            btn.size = {b.w, b.h};
            btn.color = Color::Rgb(0xf2f2f2);
            dl.Add(btn);
            DrawCmd x;
            x.kind = DrawCmd::Kind::Text;
            x.center = btn.center;
            x.size = btn.size;
            x.text = "X";
            x.fontSize = 72;
            x.bold = true;
            x.color = Color::Rgb(0x202020);
            dl.Add(x);
        } else {
            DrawCmd t;
            t.kind = DrawCmd::Kind::Text;
            // Centred 220 pixels from the right edge and 400 wide, the text box ends 20 pixels
            // short of the edge.
            t.center = {w - 220, GetRenderer().SafeArea().y + 110};
            t.size = {400, 80};
            t.fit = true;
            // Adding 0.999 before truncating rounds up: 4.2 s left shows 5, 0.3 s shows 1.
            t.text = "Reward in " + std::to_string(static_cast<int>(remaining + 0.999f)) + " s";
            t.fontSize = 44;
            dl.Add(t);
        }
    }

    uint64_t route_ = 0;
    int drawer_ = 0;
};

// Events go through the callback queue; the queued work holds the ad, so a handler may
// destroy or drop the ad that raised it. A destroyed ad raises nothing more.
template <class Base>
class TestFullScreenAd : public Base,
                         public OverlayClient,
                         public std::enable_shared_from_this<TestFullScreenAd<Base>> {
public:
    TestFullScreenAd(std::weak_ptr<Core> core, Format f, ResponseInfo r)
        : core_(std::move(core)), format_(f), response_(std::move(r)) {}

    // An ad shows once: shown_ is never reset, so the game must load a new one for the next
    // showing.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !core_.expired(); }
    // Only sets the mark. An overlay already up stays until it is closed, and events still in the
    // queue are dropped at their turn.
    void Destroy() override { destroyed_ = true; }
    std::optional<ResponseInfo> GetResponseInfo() const override { return response_; }

    // Returns without an event if the network is gone. Otherwise it puts up the overlay and queues
    // opened, impression and paid, in that order.
    void ShowAd(std::function<void(const Reward&)> onReward) {
        auto core = core_.lock();
        if (!core) return;
        if (!CanShowAd()) {
            PostFailed(destroyed_ ? AdError{5, "The ad has been destroyed"}
                                  : AdError{4, "The ad has already been shown"});
            return;
        }
        // Refusing before shown_ is set leaves this ad usable once the other one has closed.
        if (core->overlay) {
            PostFailed({6, "Another ad is already showing"});
            return;
        }
        shown_ = true;
        onReward_ = std::move(onReward);
        Object* o = Object::Create("TestAdOverlay");
        Object::DontDestroyOnLoad(o);
        auto* ov = o->AddComponent<TestAdOverlay>();
        // shared_from_this needs a shared_ptr owner, which LoadFullScreen provides through
        // make_shared.
        ov->client = this->shared_from_this();
        ov->label = std::string("Test Ad: ") + FormatLabel(format_);
        ov->rewarded = format_ == Format::Rewarded || format_ == Format::RewardedInterstitial;
        // The duration is read at show time, so a changed setting also applies to ads loaded
        // earlier.
        ov->Open(core->settings.rewardedSeconds);
        core->overlay = ov;
        AdValue value = core->MakeValue(format_);
        Post([](AdEvents& e) {
            if (e.OnAdFullScreenContentOpened) e.OnAdFullScreenContentOpened();
        });
        Post([](AdEvents& e) {
            if (e.OnAdImpressionRecorded) e.OnAdImpressionRecorded();
        });
        Post([value](AdEvents& e) {
            if (e.OnAdPaid) e.OnAdPaid(value);
        });
    }

    // A click leaves the overlay up, so each further press raises another event.
    void OverlayClicked() override {
        Post([](AdEvents& e) {
            if (e.OnAdClicked) e.OnAdClicked();
        });
    }
    void OverlayCompleted() override {
        auto self = this->shared_from_this();
        Callbacks().Post([self] {
            if (self->destroyed_ || !self->onReward_) return;
            // The handler leaves the member before it is called, so one showing grants the reward
            // at most once.
            auto fn = std::move(self->onReward_);
            self->onReward_ = nullptr;
            fn(Reward{"reward", 1});
        });
    }
    void OverlayClosed() override {
        // Cleared at once rather than in the queued event, so a handler of the closed event can
        // already show the next ad.
        if (auto core = core_.lock()) core->overlay.reset();
        onReward_ = nullptr;  // closed without finishing: no reward
        Post([](AdEvents& e) {
            if (e.OnAdFullScreenContentClosed) e.OnAdFullScreenContentClosed();
        });
    }

private:
    // destroyed_ and the handlers are read at delivery, not when posting: destroying the ad in
    // between silences the event, and a handler set in between still gets it.
    void Post(std::function<void(AdEvents&)> fire) {
        auto self = this->shared_from_this();
        Callbacks().Post([self, fire = std::move(fire)] {
            if (!self->destroyed_) fire(self->events);
        });
    }
    void PostFailed(AdError err) {
        Post([err](AdEvents& e) {
            if (e.OnAdFullScreenContentFailed) e.OnAdFullScreenContentFailed(err);
        });
    }

    std::weak_ptr<Core> core_;
    Format format_;
    ResponseInfo response_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::function<void(const Reward&)> onReward_;
};

// This class and the three below only map their interface's Show to ShowAd; the format comes in
// through the inherited constructor.
class TestInterstitial : public TestFullScreenAd<InterstitialAd> {
public:
    using TestFullScreenAd::TestFullScreenAd;
    // There is no reward to give, and the overlay of this format can be closed from the start.
    void Show() override { ShowAd(nullptr); }
};
class TestAppOpen : public TestFullScreenAd<AppOpenAd> {
public:
    using TestFullScreenAd::TestFullScreenAd;
    void Show() override { ShowAd(nullptr); }
};
class TestRewarded : public TestFullScreenAd<RewardedAd> {
public:
    using TestFullScreenAd::TestFullScreenAd;
    // A null handler is accepted; completion then grants nothing.
    void Show(std::function<void(const Reward&)> onReward) override { ShowAd(std::move(onReward)); }
};
class TestRewardedInterstitial : public TestFullScreenAd<RewardedInterstitialAd> {
public:
    using TestFullScreenAd::TestFullScreenAd;
    void Show(std::function<void(const Reward&)> onReward) override { ShowAd(std::move(onReward)); }
};

// A banner appears by itself once loaded, because visible_ starts true. It must be owned by a
// shared_ptr, since queued work holds it through shared_from_this.
class TestBanner : public BannerView, public std::enable_shared_from_this<TestBanner> {
public:
    TestBanner(std::weak_ptr<Core> core, std::string unit, AdSize size, AdPosition pos)
        : core_(std::move(core)), unit_(std::move(unit)), size_(size), pos_(pos) {}

    void LoadAd(const AdRequest&) override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        // Only the latest request counts. After two quick calls the first result carries 1, finds
        // loadGen_ at 2 and is dropped without an event.
        uint64_t gen = ++loadGen_;
        AdError err;
        bool ok = core->Fills(unit_, err);
        ResponseInfo info = ok ? core->MakeResponse(Format::Banner) : ResponseInfo{};
        auto self = shared_from_this();
        Callbacks().Post(
            [self, gen, ok, err, info] {
                if (self->destroyed_ || gen != self->loadGen_) return;
                // A failed reload leaves loaded_ and response_ alone, so an earlier ad stays on
                // screen.
                if (!ok) {
                    if (self->OnBannerAdLoadFailed) self->OnBannerAdLoadFailed(err);
                    return;
                }
                self->loaded_ = true;
                self->response_ = info;
                // The new ad is owed an impression of its own.
                self->impressionDone_ = false;
                if (self->OnBannerAdLoaded) self->OnBannerAdLoaded();
                // Read after the loaded handler: if that hides the banner, the impression waits
                // for Show; if it destroys it, none follows.
                if (self->visible_) self->PostImpression();
            },
            core->settings.loadSeconds);
    }
    // Queues the impression of an ad that loaded while hidden. Showing the same ad again after
    // Hide adds none.
    void Show() override {
        if (destroyed_) return;
        visible_ = true;
        if (loaded_ && !impressionDone_) PostImpression();
    }
    void Hide() override { visible_ = false; }
    void Destroy() override {
        destroyed_ = true;
        visible_ = false;
    }
    // Empty until a first load succeeds; after a failed reload it is still the previous ad's
    // response.
    std::optional<ResponseInfo> GetResponseInfo() const override {
        if (!loaded_) return std::nullopt;
        return response_;
    }

    bool onScreen() const { return loaded_ && visible_ && !destroyed_; }

    // Worked out on each call, so the bar follows changes of screen size and safe area.
    TestNetwork::Box Box() const { return TestNetwork::BannerBox(size_, pos_); }
    AdSize size() const { return size_; }

private:
    void PostImpression() {
        auto core = core_.lock();
        if (!core) return;
        // Set when posting, not at delivery, so a Show before the queue runs doesn't count the
        // same ad twice.
        impressionDone_ = true;
        AdValue value = core->MakeValue(Format::Banner);
        auto self = shared_from_this();
        Callbacks().Post([self] {
            if (!self->destroyed_ && self->events.OnAdImpressionRecorded)
                self->events.OnAdImpressionRecorded();
        });
        Callbacks().Post([self, value] {
            if (!self->destroyed_ && self->events.OnAdPaid) self->events.OnAdPaid(value);
        });
    }

    std::weak_ptr<Core> core_;
    std::string unit_;
    AdSize size_;
    AdPosition pos_;
    bool loaded_ = false, visible_ = true, destroyed_ = false, impressionDone_ = false;
    uint64_t loadGen_ = 0;
    ResponseInfo response_;
};

// Fill and response are settled now, and only the answer waits. The queued work holds the ad but
// not Core, so an ad delivered after the network is gone reports CanShowAd false.
template <class Impl, class Ad>
void LoadFullScreen(const std::shared_ptr<Core>& core, Format f, const std::string& unitId,
                    LoadCallback<Ad> done) {
    AdError err;
    std::shared_ptr<Ad> ad;
    if (core->Fills(unitId, err)) ad = std::make_shared<Impl>(core, f, core->MakeResponse(f));
    Callbacks().Post(
        [ad, err, done = std::move(done)] {
            if (!done) return;
            // The caller gets either an ad and no error, or a null ad and the error from Fills.
            if (ad)
                done(ad, std::nullopt);
            else
                done(nullptr, err);
        },
        core->settings.loadSeconds);
}

}  // namespace

// Defined down here because the drawer needs the complete TestBanner. The first banner installs
// it, it serves all later ones, and after Detach has zeroed the id a new banner installs it again.
void TestNetwork::Core::EnsureBannerDrawer(const std::shared_ptr<Core>& self) {
    if (bannerDrawer) return;
    std::weak_ptr<Core> weak = self;
    bannerDrawer = GetRenderer().AddDrawer(kBannerDrawOrder, [weak](DrawList& dl) {
        auto core = weak.lock();
        if (!core) return;
        auto& list = core->banners;
        // Pruning while drawing means dropped banners need no unregistering.
        list.erase(std::remove_if(list.begin(), list.end(), [](auto& w) { return w.expired(); }),
                   list.end());
        for (auto& w : list) {
            auto b = w.lock();
            // Hidden, unloaded or destroyed banners that the game still holds stay in the list and
            // are skipped.
            if (!b || !b->onScreen()) continue;
            Box box = b->Box();
            DrawCmd bar;
            bar.kind = DrawCmd::Kind::Rect;
            bar.center = {box.cx(), box.cy()};
            bar.size = {box.w, box.h};
            bar.color = Color::Rgb(0xf4f4f4);
            dl.Add(bar);
            DrawCmd edge = bar;
            edge.thickness = 4;
            edge.color = Color::Rgb(0x2f6fd0);
            dl.Add(edge);
            DrawCmd text;
            text.kind = DrawCmd::Kind::Text;
            text.center = bar.center;
            text.size = {box.w * 0.9f, std::min(box.h, 80.f)};
            // The label gives the requested size in points, even when the bar was narrowed to the
            // screen.
            text.text = "Test Ad: Banner " + std::to_string(b->size().width) + "x" +
                        std::to_string(b->size().height);
            // 40% of the bar's height up to 48: a 100 pixel bar gets 40, a 150 pixel bar 48.
            text.fontSize = std::min(box.h * 0.4f, 48.f);
            text.color = Color::Rgb(0x202020);
            dl.Add(text);
        }
    });
}

TestNetwork::Box TestNetwork::BannerBox(AdSize size, AdPosition position) {
    const Renderer& r = GetRenderer();
    const float screenW = static_cast<float>(r.screenWidth);
    const Rect safe = r.SafeArea();
    float scale = r.PixelsPerDp();
    float w = size.width * scale, h = size.height * scale;
    // Both sides shrink by one factor to keep the shape, and h must be scaled before w is
    // overwritten. A 728x90 banner at 2 pixels per point is 1456x180; on a 1080 pixel screen it
    // becomes 1080 by about 133.5.
    if (w > screenW && w > 0) {
        h *= screenW / w;
        w = screenW;
    }
    // Sideways the anchors use the full screen width, vertically the safe area: with safe.y 50,
    // safe.h 2000 and a banner 100 high, bottom is 1950.
    const float left = 0, right = screenW - w, top = safe.y, bottom = safe.y + safe.h - h;
    // Starts centred both ways; Top and Bottom replace only y, the corners both.
    float x = (screenW - w) / 2, y = safe.y + (safe.h - h) / 2;
    switch (position) {
        case AdPosition::Top:
            y = top;
            break;
        case AdPosition::Bottom:
            y = bottom;
            break;
        case AdPosition::TopLeft:
            x = left, y = top;
            break;
        case AdPosition::TopRight:
            x = right, y = top;
            break;
        case AdPosition::BottomLeft:
            x = left, y = bottom;
            break;
        case AdPosition::BottomRight:
            x = right, y = bottom;
            break;
        case AdPosition::Center:
            break;
    }
    return {x, y, w, h};
}

// Boxes come in the order the banners were created.
std::vector<TestNetwork::Box> TestNetwork::bannersShown() const {
    std::vector<Box> out;
    for (auto& w : core_->banners)
        if (auto b = w.lock(); b && b->onScreen()) out.push_back(b->Box());
    return out;
}

bool TestNetwork::IsValidAdUnitId(const std::string& id) {
    std::string prefix = kPublisherPrefix;
    // The 12-character prefix makes a valid id exactly 39 long, with the slash at index 28; the
    // loop relies on this length check.
    if (id.size() != prefix.size() + 16 + 1 + 10 || id.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < id.size(); ++i) {
        bool slot = i == prefix.size() + 16;
        // The cast matters because isdigit is undefined for negative char values.
        if (slot ? id[i] != '/' : !std::isdigit(static_cast<unsigned char>(id[i]))) return false;
    }
    return true;
}

// Each field is judged alone, so one bad value doesn't discard the others. The seed is not read
// and keeps its default.
TestNetworkSettings TestNetworkSettings::FromJson(const nlohmann::json& j) {
    TestNetworkSettings s;
    if (!j.is_object()) {
        Log::Warning("Test network settings are not an object; using defaults");
        return s;
    }
    // Bounds are inclusive, and a value outside them is rejected, not clamped: a fillRate of 1.5
    // leaves 1.0. A missing key is skipped silently, and must be, since operator[] on a const
    // object requires the key to exist.
    auto number = [&](const char* key, auto& field, double lo, double hi) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
            Log::Warning(std::string("Test network setting '") + key +
                         "' is out of range; using the default");
            return;
        }
        field = static_cast<std::remove_reference_t<decltype(field)>>(v.get<double>());
    };
    number("fillRate", s.fillRate, 0, 1);
    number("loadSeconds", s.loadSeconds, 0, 60);
    number("rewardedSeconds", s.rewardedSeconds, 0, 120);
    if (j.contains("failAllLoads")) {
        // Checked first because get<bool> throws on other types; the number 1 is not taken as
        // true.
        if (j["failAllLoads"].is_boolean())
            s.failAllLoads = j["failAllLoads"].get<bool>();
        else
            Log::Warning(
                "Test network setting 'failAllLoads' is not true or false; using the default");
    }
    return s;
}

TestNetwork::TestNetwork(TestNetworkSettings settings) : core_(std::make_shared<Core>(settings)) {}

TestNetwork::~TestNetwork() = default;

// A live reference: changes apply to later loads and showings.
TestNetworkSettings& TestNetwork::settings() {
    return core_->settings;
}

// Reports one ready adapter through the queue. No other method here checks that it has run.
void TestNetwork::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    Callbacks().Post([onComplete = std::move(onComplete)] {
        InitializationStatus status;
        status["TestNetworkAdapter"] = {AdapterStatus::State::Ready, "Ready", 0};
        if (onComplete) onComplete(status);
    });
}

// The caller must keep the returned pointer, as the network holds only a weak one. The unit id is
// not checked until LoadAd, where a bad one fails with code 1.
std::shared_ptr<BannerView> TestNetwork::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) {
    auto b = std::make_shared<TestBanner>(core_, adUnitId, size, position);
    core_->banners.push_back(b);
    core_->EnsureBannerDrawer(core_);
    return b;
}

// The request is ignored here and in the three loads below; only the id and the settings decide
// the result.
void TestNetwork::LoadInterstitialAd(const std::string& id, const AdRequest&,
                                     LoadCallback<InterstitialAd> done) {
    LoadFullScreen<TestInterstitial>(core_, Format::Interstitial, id, std::move(done));
}
void TestNetwork::LoadRewardedAd(const std::string& id, const AdRequest&,
                                 LoadCallback<RewardedAd> done) {
    LoadFullScreen<TestRewarded>(core_, Format::Rewarded, id, std::move(done));
}
void TestNetwork::LoadRewardedInterstitialAd(const std::string& id, const AdRequest&,
                                             LoadCallback<RewardedInterstitialAd> done) {
    LoadFullScreen<TestRewardedInterstitial>(core_, Format::RewardedInterstitial, id,
                                             std::move(done));
}
void TestNetwork::LoadAppOpenAd(const std::string& id, const AdRequest&,
                                LoadCallback<AppOpenAd> done) {
    LoadFullScreen<TestAppOpen>(core_, Format::AppOpen, id, std::move(done));
}

// Ids start at 1 and aren't reused. A new listener is not told the current state, only later
// changes.
int TestNetwork::AddAppStateListener(std::function<void(AppState)> listener) {
    int id = core_->nextListener++;
    core_->appListeners[id] = std::move(listener);
    return id;
}

void TestNetwork::RemoveAppStateListener(int id) {
    core_->appListeners.erase(id);
}

void TestNetwork::NotifyAppState(AppState state) {
    if (state == core_->appState) return;
    core_->appState = state;
    std::weak_ptr<Core> weak = core_;
    for (auto& [id, fn] : core_->appListeners) {
        // The id is queued instead of the function, so a listener removed before delivery is no
        // longer called.
        int lid = id;
        Callbacks().Post([weak, lid, state] {
            auto core = weak.lock();
            if (!core) return;
            auto it = core->appListeners.find(lid);
            if (it != core->appListeners.end() && it->second) it->second(state);
        });
    }
}

// Close clears client at once, so this turns false even if the overlay object still exists.
bool TestNetwork::overlayShown() const {
    return static_cast<bool>(core_->overlay) && core_->overlay->client;
}

TestNetwork::Box TestNetwork::closeButton() const {
    if (!overlayShown()) return {};
    return core_->overlay->CloseBox();
}

void TestNetwork::Detach() {
    if (auto* o = core_->overlay.get()) {
        // Without its client the overlay ignores further updates and clicks, and the ad gets no
        // closed event.
        o->client.reset();
        Object::Destroy(&o->object());
    }
    core_->overlay.reset();
    if (core_->bannerDrawer) GetRenderer().RemoveDrawer(core_->bannerDrawer);
    // Zero makes a second Detach skip the removal.
    core_->bannerDrawer = 0;
}

}  // namespace jam::sdk
