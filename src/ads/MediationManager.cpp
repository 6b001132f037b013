/*
 * Loads, shows and reports the ads of one mediation SDK: standard and collapsible banners, an
 * interstitial, two rewarded formats and three app-open ads. The first instance to wake takes the
 * shared slot and requests its ads at start; a later one stays idle. SDK callbacks find the
 * manager through a Ref and pass events on to Firebase, the analytics mediator and the UI script,
 * and closing a full-screen ad loads its successor. Full-screen ads are entered in onScreen_
 * before they are shown, which holds back app-open ads and queued calls until the last one has
 * ended.
 */
#include "ads/MediationManager.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "analytics/AnalyticsMediator.h"
#include "analytics/FirebaseConnection.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/sdk/SdkRegistry.h"

namespace jam::ads {

using analytics::AnalyticsMediator;
using analytics::FirebaseConnection;
using analytics::UIManagerScript;

Ref<MediationManager> MediationManager::instance;

namespace {

sdk::MediationSdk& Sdk() {
    return sdk::Sdks().mediation();
}

// The rewarded interstitial's load callback treats a null ad as a failure even when no error came
// with it, so the error may be absent here and is then logged as "null".
std::string ErrorText(const std::optional<sdk::AdError>& e) {
    return e ? e->ToString() : "null";
}

std::string InfoText(const std::optional<sdk::ResponseInfo>& r) {
    return r ? r->ToString() : "null";
}

// A version-4 identifier in its 36-character text form.
std::string NewUniqueId() {
    // Seeded once per process; later calls continue the same sequence.
    static std::mt19937_64 gen{std::random_device{}()};
    uint64_t hi = gen(), lo = gen();
    // The first mask clears bits 12 to 15 of hi and sets the version digit 4, so low bits 0xabcd
    // become 0x4bcd. The second clears the top two bits of lo and sets them to binary 10, so a top
    // group of 0xffff becomes 0xbfff.
    hi = (hi & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    lo = (lo & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    // 32 hex digits, 4 hyphens and the terminating zero make 37 characters.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xffff), static_cast<unsigned>(hi & 0xffff),
                  static_cast<unsigned>(lo >> 48),
                  static_cast<unsigned long long>(lo & 0xffffffffffffULL));
    return buf;
}

// Drops an ad that a newer load replaces; the SDK keeps it alive while it still has work.
template <class Ad>
void Replace(std::shared_ptr<Ad>& slot, std::shared_ptr<Ad> ad) {
    // Two loads can overlap when a second request is made before the first has answered. Both
    // callbacks then arrive here, and the later ad displaces the earlier one. The comparison keeps
    // an ad that is already in the slot from being destroyed by its own replacement.
    if (slot && slot != ad) slot->Destroy();
    slot = std::move(ad);
}

}  // namespace

// Only copies the ids; nothing is requested. An id takes effect when the next ad of its format is
// requested, so the settings have to be applied before Start for the first loads to use them. The
// standard banner reads its id only when its view is created, so a new id there also needs
// DestroyBannerAd first.
void MediationManager::ApplySettings(const MediationSettings& s) {
    _AdoptiveBannerAdUnitId = s.bannerAdUnitId;
    _InterstitialAdUnitId = s.interstitialAdUnitId;
    _RewardedAdUnitId = s.rewardedAdUnitId;
    _AppOpenAdUnitId_1 = s.appOpenAdUnitId_1;
    _AppOpenAdUnitId_2 = s.appOpenAdUnitId_2;
    _AppOpenAdUnitId_3 = s.appOpenAdUnitId_3;
    CollapsibleBannerAdUnitId_1 = s.collapsibleBannerAdUnitId_1;
    CollapsibleBannerAdUnitId_2 = s.collapsibleBannerAdUnitId_2;
    CollapsibleBannerAdUnitId_3 = s.collapsibleBannerAdUnitId_3;
    _RewardedInterstitialadUnitId = s.rewardedInterstitialAdUnitId;
}

void MediationManager::Awake() {
    if (!RegisterFirstInstance(instance, this)) {
        Log::Warning("Another MediationManager is already running; this one stays idle");
        return;
    }
    Object::DontDestroyOnLoad(&object());
    // The source is a static member of the UI script and can be called after this component is
    // gone. The Ref then yields null and the answer is nullopt instead of a read through a
    // dangling pointer.
    Ref<MediationManager> self(this);
    UIManagerScript::responseInfoSource = [self](AdType t) -> std::optional<sdk::ResponseInfo> {
        if (auto* m = self.get()) return m->GetResponseInfo(t);
        return std::nullopt;
    };
}

void MediationManager::Start() {
    // An instance that lost the registration in Awake must not request ads or listen for app state
    // changes, or both would happen twice.
    if (instance.get() != this) return;
    RequestBannerView();
    RequestInterstitialAd();
    RequestRewardedAd();
    RequestAppOpenAd_1();
    RequestAppOpenAd_2();
    RequestAppOpenAd_3();
    LoadRewardedInterstitialAd();
    RequestCollapsibleBannerView_1();
    RequestCollapsibleBannerView_2();
    RequestCollapsibleBannerView_3();
    Ref<MediationManager> self(this);
    appStateListener_ = Sdk().AddAppStateListener([self](sdk::AppState s) {
        if (auto* m = self.get()) m->OnAppStateChanged(s);
    });
}

void MediationManager::OnDestroy() {
    // An idle duplicate owns no listener and no ads. Without this return, destroying it would
    // clear the response info source that the running instance installed.
    if (instance.get() != this) return;
    if (appStateListener_) Sdk().RemoveAppStateListener(appStateListener_);
    appStateListener_ = 0;
    UIManagerScript::responseInfoSource = nullptr;
    // Nothing can reach these ads any more; banners would otherwise stay on the screen.
    for (auto* b : {&_bannerView, &CollapsibleBanner_1, &CollapsibleBanner_2, &CollapsibleBanner_3})
        if (*b) (*b)->Destroy();
    // The list needs a single element type, so each pointer is cast to the common base class.
    // Empty slots give null and are skipped.
    for (sdk::FullScreenAd* a : {static_cast<sdk::FullScreenAd*>(_interstitialAd.get()),
                                 static_cast<sdk::FullScreenAd*>(_rewardedAd.get()),
                                 static_cast<sdk::FullScreenAd*>(_rewardedInterstitialAd.get()),
                                 static_cast<sdk::FullScreenAd*>(_appOpenAd_1.get()),
                                 static_cast<sdk::FullScreenAd*>(_appOpenAd_2.get()),
                                 static_cast<sdk::FullScreenAd*>(_appOpenAd_3.get())})
        if (a) a->Destroy();
}

// ---- reporting ----

int MediationManager::PaidAdId(AdType t) {
    // The switch has no default, so compilers can warn when a new ad type has no id. The return
    // after it serves values outside the enum and gives the same 0 as the app-open ads.
    switch (t) {
        case AdType::Banner:
        case AdType::CollapsibleBanner_1:
        case AdType::CollapsibleBanner_2:
        case AdType::CollapsibleBanner_3:
            return 5;
        case AdType::Interstitial:
            return 3;
        case AdType::RewardedVideo:
            return 1;
        case AdType::RewardedInterstitial:
            return 2;
        case AdType::AppOpen_1:
        case AdType::AppOpen_2:
        case AdType::AppOpen_3:
            return 0;
    }
    return 0;
}

// Equal to the paid ad id for every format but the interstitial, whose impressions count 0.
double MediationManager::ImpressionValue(AdType t) {
    return t == AdType::Interstitial ? 0 : PaidAdId(t);
}

// The three receivers are independent and each may be absent; a missing one is skipped and the
// others still hear of the event. The analytics event name is the prefix joined directly to the ad
// type's name, with no separator, so renaming a type also renames its events. The other report
// methods follow the same pattern.
void MediationManager::ReportLoaded(AdType t) {
    if (auto* f = FirebaseConnection::instance.get()) f->TrackAd_Loaded(t);
    if (auto* g = AnalyticsMediator::instance.get())
        g->LogGA_Event("TrackAd_Loaded" + UIManagerScript::AdTypeName(t), 0);
    if (auto* u = UIManagerScript::instance.get()) u->On_AdLoaded(t);
}

void MediationManager::ReportLoadFailed(AdType t) {
    if (auto* f = FirebaseConnection::instance.get()) f->TrackAd_Loaded_Failed(t);
    if (auto* g = AnalyticsMediator::instance.get())
        g->LogGA_Event("TrackAd_Loaded_Failed" + UIManagerScript::AdTypeName(t), 0);
    if (auto* u = UIManagerScript::instance.get()) u->On_AdLoad_Failed(t);
}

void MediationManager::ReportImpression(AdType t) {
    if (auto* u = UIManagerScript::instance.get()) {
        u->On_Ad_Impression(t);
        u->trackAdImpression(t);
    }
    if (auto* f = FirebaseConnection::instance.get()) f->TrackAdImpression();
    if (auto* g = AnalyticsMediator::instance.get())
        g->LogGA_Event("AdImpression", ImpressionValue(t));
}

void MediationManager::ReportClicked(AdType t) {
    if (auto* f = FirebaseConnection::instance.get()) f->TrackAd_Clicked(t);
    if (auto* g = AnalyticsMediator::instance.get())
        g->LogGA_Event("TrackAd_Clicked" + UIManagerScript::AdTypeName(t), 0);
    if (auto* u = UIManagerScript::instance.get()) {
        u->On_Ad_Clicked(t);
        u->TrackAdClick(t);
    }
}

void MediationManager::ReportPaid(AdType t, const sdk::AdValue& value) {
    // Kept in 64 bits throughout: a large payout must not wrap into a negative figure.
    int64_t e = PaidEcpm(value.valueMicros);
    // The id goes into the event name and to the receivers as a number. An interstitial with a
    // computed figure of 1200, for example, logs "AdPaid_ECPM:1200 Ad_Id3" with value 1200, then
    // "AdPaid" with the same value.
    int p = PaidAdId(t);
    if (auto* f = FirebaseConnection::instance.get()) {
        f->ReportAdPaidEvent(static_cast<double>(e), p);
        f->TrackAd_Paid_Impression();
    }
    if (auto* g = AnalyticsMediator::instance.get()) {
        g->LogGA_Event("AdPaid_ECPM:" + std::to_string(e) + " Ad_Id" + std::to_string(p),
                       static_cast<double>(e));
        g->LogGA_Event("AdPaid", static_cast<double>(e));
    }
    if (auto* u = UIManagerScript::instance.get()) {
        u->On_Ad_Paid(t);
        u->HandleAdPaidEvent(value, t, p);
    }
}

// Sets the three handlers that banners and full-screen ads share. They run long after this call
// returns, so the type and label are captured by value and the manager through a Ref that is
// tested on every event. Assigning a handler replaces the one before it, so subscribing the same
// ad again doesn't report an event twice.
void MediationManager::SubscribeCommon(sdk::AdEvents& e, AdType t, const std::string& label) {
    Ref<MediationManager> self(this);
    e.OnAdPaid = [self, t, label](const sdk::AdValue& v) {
        auto* m = self.get();
        if (!m) return;
        Log::Info(label + " paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
        m->ReportPaid(t, v);
    };
    e.OnAdImpressionRecorded = [self, t, label] {
        auto* m = self.get();
        if (!m) return;
        Log::Info(label + " recorded an impression.");
        m->ReportImpression(t);
    };
    e.OnAdClicked = [self, t, label] {
        auto* m = self.get();
        if (!m) return;
        Log::Info(label + " was clicked.");
        m->ReportClicked(t);
    };
}

// Adds the open, close and fail handlers to the common ones. The hooks in extra let a format add
// its own step, such as loading the next ad, while the bookkeeping for onScreen_ stays here. Both
// close and failure end in FullScreenAdEnded, so calls waiting for the screen also run when an ad
// could not open.
void MediationManager::SubscribeFullScreen(sdk::FullScreenAd& ad, AdType t,
                                           const std::string& label, Extra extra) {
    sdk::AdEvents& e = ad.events;
    SubscribeCommon(e, t, label);
    Ref<MediationManager> self(this);
    // Serves only as a key to find the ad in onScreen_ and is compared, not dereferenced. It
    // therefore still works after the closed hook has destroyed the ad and emptied its slot.
    const sdk::FullScreenAd* id = &ad;
    e.OnAdFullScreenContentOpened = [self, label, opened = extra.opened] {
        auto* m = self.get();
        if (!m) return;
        Log::Info(label + " full screen content opened.");
        if (opened) opened(*m);
    };
    e.OnAdFullScreenContentClosed = [self, id, label, closed = extra.closed,
                                     after = extra.closedLogAfter] {
        auto* m = self.get();
        if (!m) return;
        if (!after) Log::Info(label + " full screen content closed.");
        // For the interstitial this hook requests the next ad, which destroys the current one and
        // already takes it out of onScreen_. The FullScreenAdEnded call below then finds no entry
        // and returns, so waiting calls run once.
        if (closed) closed(*m);
        if (after) Log::Info(label + " full screen content closed.");
        m->FullScreenAdEnded(id);
    };
    e.OnAdFullScreenContentFailed = [self, id, label,
                                     failed = extra.failed](const sdk::AdError& err) {
        auto* m = self.get();
        if (!m) return;
        Log::Error(label + " failed to open full screen content with error : " + err.ToString());
        if (failed) failed(*m, err);
        m->FullScreenAdEnded(id);
    };
}

// Banners have load handlers of their own because one view can load many ads, whereas a
// full-screen ad reports its load through the callback of its request. Full-screen content opened
// from a banner is only logged and not entered in onScreen_, so it doesn't delay calls queued by
// AfterFullScreenAd.
void MediationManager::SubscribeBanner(sdk::BannerView& b, AdType t, const std::string& label) {
    SubscribeCommon(b.events, t, label);
    Ref<MediationManager> self(this);
    sdk::BannerView* raw = &b;  // not owned: the banner holds these handlers
    b.OnBannerAdLoaded = [self, t, label, raw] {
        auto* m = self.get();
        if (!m) return;
        Log::Info(label + " loaded an ad with response : " + InfoText(raw->GetResponseInfo()));
        m->ReportLoaded(t);
    };
    b.OnBannerAdLoadFailed = [self, t, label](const sdk::AdError& err) {
        auto* m = self.get();
        if (!m) return;
        Log::Error(label + " failed to load an ad with error : " + err.ToString());
        m->ReportLoadFailed(t);
    };
    b.events.OnAdFullScreenContentOpened = [self, label] {
        if (self) Log::Info(label + " full screen content opened.");
    };
    b.events.OnAdFullScreenContentClosed = [self, label] {
        if (self) Log::Info(label + " full screen content closed.");
    };
}

// ---- standard banner ----

void MediationManager::RequestBannerView() {
    // The view is created and subscribed once, and later requests load a new ad into the same
    // view. After DestroyBannerAd, or when creation gave nothing, the next request creates it
    // again.
    if (!_bannerView) {
        Log::Info("Creating banner view.");
        _bannerView = Sdk().CreateBannerView(_AdoptiveBannerAdUnitId, sdk::AdSize::Banner(),
                                             sdk::AdPosition::Bottom);
        if (_bannerView) SubscribeBanner(*_bannerView, AdType::Banner, "Banner view");
        Log::Info("Banner view created.");
    }
    Log::Info("Loading banner ad.");
    if (_bannerView) _bannerView->LoadAd(sdk::AdRequest{});
}

void MediationManager::ShowBannerAd() {
    if (!_bannerView) return;
    Log::Info("Showing banner view.");
    _bannerView->Show();
}

void MediationManager::HideBannerAd() {
    if (!_bannerView) return;
    Log::Info("Hiding banner view.");
    _bannerView->Hide();
}

void MediationManager::DestroyBannerAd() {
    if (!_bannerView) return;
    Log::Info("Destroying banner view.");
    _bannerView->Destroy();
    _bannerView.reset();
}

// ---- collapsible banners ----

MediationManager::Collapsible MediationManager::Slot(int n) {
    // Gathers the members of one collapsible banner so that the methods below can work on any of
    // the three by number. Writes through the result reach the members themselves, as with
    // Slot(n).pos = p in ChangePositionRoutine. Any number other than 1 or 2 selects the third
    // banner.
    switch (n) {
        case 1:
            return {CollapsibleBanner_1, collapsibleBannerPos_1, CollapsibleBannerAdUnitId_1,
                    isCollapsibleShow_1, AdType::CollapsibleBanner_1};
        case 2:
            return {CollapsibleBanner_2, collapsibleBannerPos_2, CollapsibleBannerAdUnitId_2,
                    isCollapsibleShow_2, AdType::CollapsibleBanner_2};
        default:
            return {CollapsibleBanner_3, collapsibleBannerPos_3, CollapsibleBannerAdUnitId_3,
                    isCollapsibleShow_3, AdType::CollapsibleBanner_3};
    }
}

// Replaces the banner in slot n with a new one and loads it. When the stored "noAd" value is 1 it
// returns before touching the slot, so callers must expect that no banner exists afterwards.
void MediationManager::RequestCollapsibleBannerView(int n) {
    if (n == 1) Log::Info("Requi_1 ");
    if (Prefs::GetInt("noAd", 0) == 1) return;
    // A banner that the new one replaces would otherwise stay on screen with nothing to reach
    // it.
    if (Slot(n).banner) DestroyCollapsibleBannerAd(n);
    Collapsible s = Slot(n);
    s.banner = Sdk().CreateBannerView(s.unitId, sdk::AdSize::Banner(), s.pos);
    if (!s.banner) return;
    sdk::AdRequest request;
    request.extras["collapsible"] = "bottom";
    // Only the third banner's requests carry an id, and each request gets a new one.
    if (n == 3) request.extras["collapsible_request_id"] = NewUniqueId();
    s.banner->LoadAd(request);
    // A banner that replaces one on screen (the third, renewed at every level end) takes its
    // place there; the others wait hidden until they are asked for.
    if (n == 1) {
        s.shown = true;
    } else if (!s.shown) {
        s.banner->Hide();
    }
}

// Prefers the collapsible banner in the slot. If there is none, for example because "noAd" stopped
// its request, the standard banner is shown instead and the slot is marked as not shown.
void MediationManager::ShowCollapibleBannerOnPeriority(int n) {
    Collapsible s = Slot(n);
    if (s.banner) {
        s.banner->Show();
        s.shown = true;
        isMaxBannerShow = false;
    } else {
        s.shown = false;
        ShowBannerAd();
    }
}

void MediationManager::Common_HideBanners() {
    static const char* kLines[] = {"Collapsible_Banner_1", "Collapsible_Banner_2",
                                   "Collapsible_Banner_3"};
    // Clearing the flag matters beyond this call: RequestCollapsibleBannerView reads it to decide
    // whether a renewed second or third banner starts visible. Once hidden here, such a banner
    // comes back hidden until it is shown again.
    for (int n = 1; n <= 3; ++n) {
        Collapsible s = Slot(n);
        if (!s.shown) continue;
        if (s.banner) s.banner->Hide();
        s.shown = false;
        Log::Info(kLines[n - 1]);
    }
    if (isMaxBannerShow) {
        HideBannerAd();
        Log::Info("Simple_Banner");
    }
}

// Unlike Common_HideBanners this leaves the shown flag set, so a second or third banner renewed
// while hidden this way appears on screen at once.
void MediationManager::HideBanners(int n) {
    Collapsible s = Slot(n);
    if (s.shown && s.banner) s.banner->Hide();
    if (isMaxBannerShow) HideBannerAd();
}

// Acts on the view alone. The shown flag, which Common_HideBanners and
// RequestCollapsibleBannerView go by, stays as it was; ShowCollapibleBannerOnPeriority is the
// method that sets it.
void MediationManager::ShowCollapsibleBannerAd(int n) {
    Log::Info("trying Showing big banner view.");
    Collapsible s = Slot(n);
    if (!s.banner) return;
    Log::Info("Showing big banner view.");
    s.banner->Show();
}

void MediationManager::HideCollapsibleBannerAd(int n) {
    Collapsible s = Slot(n);
    if (!s.banner) return;
    Log::Info("Hiding big banner view.");
    s.banner->Hide();
}

void MediationManager::DestroyCollapsibleBannerAd(int n) {
    Collapsible s = Slot(n);
    if (!s.banner) return;
    Log::Info("Destroying big banner view.");
    s.banner->Destroy();
    s.banner.reset();
}

void MediationManager::CreateCollapsibleBannerView(int n) {
    Log::Info("Creating big banner view.");
    DestroyCollapsibleBannerAd(n);
    Collapsible s = Slot(n);
    s.banner = Sdk().CreateBannerView(s.unitId, sdk::AdSize::MediumRectangle(), s.pos);
    if (s.banner) SubscribeBanner(*s.banner, s.type, "big Banner view");
    Log::Info("big Banner view created.");
}

void MediationManager::ChangeCollapsibleBannerPosition(int n, sdk::AdPosition p) {
    StartRoutine(ChangePositionRoutine(n, p));
}

// The position is passed when a view is created, so the banner is destroyed and requested again.
// The new position must be stored before the request, which reads it from the slot. During the
// half second of real time between the two steps the slot is empty, and Show and Hide calls on it
// do nothing. The new banner ends hidden even if the old one was visible, so the caller has to
// show it.
Routine MediationManager::ChangePositionRoutine(int n, sdk::AdPosition p) {
    DestroyCollapsibleBannerAd(n);
    Slot(n).pos = p;
    co_await WaitRealSeconds(0.5f);
    RequestCollapsibleBannerView(n);
    HideCollapsibleBannerAd(n);
}

// ---- interstitial ----

// ---- full-screen ads on screen ----

bool MediationManager::AnyFullScreenAdShowing() {
    // Static, so callers need no manager: without a running instance the answer is false.
    auto* m = instance.get();
    return m && m->FullScreenAdShowing();
}

// Runs fn inside this call when no full-screen ad is on screen, otherwise after the last one has
// ended. Callers must be ready for both. Waiting calls run in the order they were added, and an
// empty function is ignored.
void MediationManager::AfterFullScreenAd(std::function<void()> fn) {
    if (!fn) return;
    if (onScreen_.empty()) return fn();
    afterFullScreen_.push_back(std::move(fn));
}

void MediationManager::FullScreenAdShown(const sdk::FullScreenAd* ad) {
    // An ad is entered once at most. FullScreenAdEnded erases a single entry, so a second one for
    // the same ad would stay behind and block app-open ads and waiting calls.
    if (ad && std::find(onScreen_.begin(), onScreen_.end(), ad) == onScreen_.end())
        onScreen_.push_back(ad);
}

// Safe to call more than once for an ad, since an unknown pointer is ignored. With two ads
// entered, the end of the first leaves the queue alone and the end of the second runs it.
void MediationManager::FullScreenAdEnded(const sdk::FullScreenAd* ad) {
    auto it = std::find(onScreen_.begin(), onScreen_.end(), ad);
    if (it == onScreen_.end()) return;
    onScreen_.erase(it);
    if (!onScreen_.empty()) return;
    // The queue is moved out before its calls run. One of them may show another ad, and a later
    // one may then queue a new call; that goes into the emptied member instead of the list being
    // walked, and waits for the new ad.
    auto waiting = std::move(afterFullScreen_);
    afterFullScreen_.clear();
    for (auto& fn : waiting) fn();
}

void MediationManager::DestroyingFullScreenAd(const sdk::FullScreenAd* ad) {
    // A destroyed ad reports nothing more, not even its close.
    FullScreenAdEnded(ad);
}

void MediationManager::DestroyInterstitialAd() {
    if (!_interstitialAd) return;
    DestroyingFullScreenAd(_interstitialAd.get());
    Log::Info("Destroying interstitial ad.");
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

// Clears the slot before loading, so no interstitial can be shown until the callback has stored
// the new one. A failed load leaves the slot empty and is not repeated here; the next
// ShowinterstitialAd finds nothing ready and requests again.
void MediationManager::RequestInterstitialAd() {
    DestroyInterstitialAd();
    Log::Info("Loading interstitial ad.");
    Ref<MediationManager> self(this);
    Sdk().LoadInterstitialAd(
        _InterstitialAdUnitId, sdk::AdRequest{},
        [self](std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::AdError> err) {
            auto* m = self.get();
            if (!m) return;
            if (err) {
                Log::Error("Interstitial ad failed to load an ad with error : " + err->ToString());
                m->ReportLoadFailed(AdType::Interstitial);
                return;
            }
            if (!ad) {
                Log::Error(
                    "Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            m->ReportLoaded(AdType::Interstitial);
            Log::Info("Interstitial ad loaded with response : " + InfoText(ad->GetResponseInfo()));
            // Passes a copy of the pointer, because ad is still needed for the subscription below.
            // Closing this ad requests the next one, which keeps an interstitial in stock.
            Replace(m->_interstitialAd, ad);
            Extra x;
            x.closed = [](MediationManager& mm) { mm.RequestInterstitialAd(); };
            m->SubscribeFullScreen(*ad, AdType::Interstitial, "Interstitial ad", x);
        });
}

void MediationManager::ShowinterstitialAd() {
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        Log::Info("Showing interstitial ad.");
        // Entered before Show, so that an ad which reports its end or failure during the call is
        // found and removed. Entered afterwards, it would stay in onScreen_ with no further event
        // to remove it.
        FullScreenAdShown(_interstitialAd.get());
        _interstitialAd->Show();
        return;
    }
    // This call shows nothing even if the new load succeeds; the ad is there for a later call.
    Log::Error("Interstitial ad is not ready yet.");
    RequestInterstitialAd();
}

// ---- rewarded ad and rewarded interstitial ----

void MediationManager::DestroyRewardedAd() {
    if (!_rewardedAd) return;
    DestroyingFullScreenAd(_rewardedAd.get());
    Log::Info("Destroying rewarded ad.");
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void MediationManager::RequestRewardedAd() {
    DestroyRewardedAd();
    Log::Info("Loading rewarded ad.");
    Ref<MediationManager> self(this);
    Sdk().LoadRewardedAd(
        _RewardedAdUnitId, sdk::AdRequest{},
        [self](std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::AdError> err) {
            auto* m = self.get();
            if (!m) return;
            if (err) {
                Log::Error("Rewarded ad failed to load an ad with error : " + err->ToString());
                m->ReportLoadFailed(AdType::RewardedVideo);
                return;
            }
            if (!ad) {
                Log::Error(
                    "Unexpected error: Rewarded load event fired with null ad and null error.");
                return;
            }
            m->ReportLoaded(AdType::RewardedVideo);
            Log::Info("Rewarded ad loaded with response : " + InfoText(ad->GetResponseInfo()));
            Replace(m->_rewardedAd, ad);
            Extra x;
            x.closed = [](MediationManager& mm) { mm.RequestRewardedAd(); };
            // Puts the "closed" log line after the request for the next ad, so the log shows the
            // destroy and load lines first.
            x.closedLogAfter = true;
            m->SubscribeFullScreen(*ad, AdType::RewardedVideo, "Rewarded ad", x);
        });
}

// Both rewarded formats report their reward here. The stored Action runs only after the delay,
// through AllRewardedAds_Success.
void MediationManager::OnRewardEarned() {
    // Runs as this component's own timed call, so it is dropped when the manager is gone.
    InvokeRealtime(kRewardDelaySeconds, [this] { AllRewardedAds_Success(); });
}

// Tests the same two conditions, in the same order, as ShowRewardedAd, so true means that a call
// made now would find an ad to show.
bool MediationManager::IsRewardedAdReady() const {
    return (_rewardedAd && _rewardedAd->CanShowAd()) ||
           (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd());
}

// Tries the rewarded ad, then the rewarded interstitial, and runs the action only if a reward is
// earned. There is one Action slot for both formats, so a new call replaces an action that is
// still waiting. When neither ad is ready the action is dropped, not kept for the ad requested
// here.
void MediationManager::ShowRewardedAd(std::function<void()> action) {
    Action = std::move(action);
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        Ref<MediationManager> self(this);
        FullScreenAdShown(_rewardedAd.get());
        _rewardedAd->Show([self](const sdk::Reward&) {
            if (auto* m = self.get()) m->OnRewardEarned();
        });
        return;
    }
    if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
        // Action is passed by value, so the callee stores a copy of it in the same member without
        // losing it.
        ShowRewardedInterstitialAd(Action);
        return;
    }
    // Nothing was shown: a reward that arrives later belongs to another request, never to
    // this one.
    Action = nullptr;
    RequestRewardedAd();
}

void MediationManager::LoadRewardedInterstitialAd() {
    if (_rewardedInterstitialAd) {
        DestroyingFullScreenAd(_rewardedInterstitialAd.get());
        _rewardedInterstitialAd->Destroy();
        _rewardedInterstitialAd.reset();
    }
    Log::Info("Loading the rewarded interstitial ad.");
    sdk::AdRequest request;
    request.keywords.push_back(kRewardedInterstitialKeyword);
    Ref<MediationManager> self(this);
    Sdk().LoadRewardedInterstitialAd(
        _RewardedInterstitialadUnitId, request,
        [self](std::shared_ptr<sdk::RewardedInterstitialAd> ad, std::optional<sdk::AdError> err) {
            auto* m = self.get();
            if (!m) return;
            if (!ad || err) {
                Log::Error("rewarded interstitial ad failed to load an ad with error : " +
                           ErrorText(err));
                m->ReportLoadFailed(AdType::RewardedInterstitial);
                return;
            }
            m->ReportLoaded(AdType::RewardedInterstitial);
            Log::Info("Rewarded interstitial ad loaded with response : " +
                      InfoText(ad->GetResponseInfo()));
            Replace(m->_rewardedInterstitialAd, ad);
            m->SubscribeFullScreen(*ad, AdType::RewardedInterstitial, "Rewarded interstitial ad",
                                   Extra{});
            // It stands in for the rewarded ad, so it comes back after every use.
            m->RegisterReloadHandler(ad);
        });
}

// Takes over two handlers of an ad that is already subscribed; its paid, impression, click and
// opened handlers stay in place. As the replaced handlers no longer run, these have to call
// FullScreenAdEnded themselves, or onScreen_ would keep the ad and waiting calls would not run.
// The next ad is loaded after a failure to open as well as after a close.
void MediationManager::RegisterReloadHandler(
    const std::shared_ptr<sdk::RewardedInterstitialAd>& ad) {
    if (!ad) return;
    Ref<MediationManager> self(this);
    const sdk::FullScreenAd* id = ad.get();
    ad->events.OnAdFullScreenContentClosed = [self, id] {
        auto* m = self.get();
        if (!m) return;
        Log::Info("Rewarded interstitial ad full screen content closed.");
        m->FullScreenAdEnded(id);
        m->LoadRewardedInterstitialAd();
    };
    ad->events.OnAdFullScreenContentFailed = [self, id](const sdk::AdError& err) {
        auto* m = self.get();
        if (!m) return;
        Log::Error("Rewarded interstitial ad failed to open full screen content with error : " +
                   err.ToString());
        m->FullScreenAdEnded(id);
        m->LoadRewardedInterstitialAd();
    };
}

void MediationManager::ShowRewardedInterstitialAd(std::function<void()> action) {
    Action = std::move(action);
    if (!_rewardedInterstitialAd || !_rewardedInterstitialAd->CanShowAd()) {
        // Drops the action when no ad can be shown, so that a reward from another ad can't run it.
        Action = nullptr;
        return;
    }
    Ref<MediationManager> self(this);
    FullScreenAdShown(_rewardedInterstitialAd.get());
    _rewardedInterstitialAd->Show([self](const sdk::Reward&) {
        if (auto* m = self.get()) m->OnRewardEarned();
    });
}

void MediationManager::ShowrewardedInterstitialAdNone() {
    // Passes a function that does nothing: the ad is shown and its reward has no effect.
    ShowRewardedInterstitialAd([] {});
}

void MediationManager::AllRewardedAds_Success() {
    if (!Action) return;
    // Action is moved out and cleared before it is called. The callback may then start another
    // rewarded ad and store a new Action that nothing here overwrites, and a repeated reward finds
    // nothing left to run.
    auto a = std::move(Action);
    Action = nullptr;
    a();
}

// ---- app-open ads ----

std::shared_ptr<sdk::AppOpenAd>& MediationManager::AppOpenSlot(int n) {
    // Returns the slot itself, not a copy, so Replace and reset work on the member.
    return n == 1 ? _appOpenAd_1 : n == 2 ? _appOpenAd_2 : _appOpenAd_3;
}

void MediationManager::DestroyAppOpenAd(int n) {
    auto& slot = AppOpenSlot(n);
    if (!slot) return;
    DestroyingFullScreenAd(slot.get());
    Log::Info("Destroying app open ad.");
    slot->Destroy();
    slot.reset();
}

// n must be 1, 2 or 3. The slot and unit id choices would treat another number as 3, but the log
// line is read at index n - 1 without a check.
void MediationManager::RequestAppOpenAd(int n) {
    DestroyAppOpenAd(n);
    static const char* kLines[] = {"Loading app open ad 1.", "Loading app open ad 2.",
                                   "Loading app open ad."};
    Log::Info(kLines[n - 1]);
    const std::string& unit = n == 1   ? _AppOpenAdUnitId_1
                              : n == 2 ? _AppOpenAdUnitId_2
                                       : _AppOpenAdUnitId_3;
    Ref<MediationManager> self(this);
    Sdk().LoadAppOpenAd(
        unit, sdk::AdRequest{},
        [self, n](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AdError> err) {
            if (auto* m = self.get()) m->OnAppOpenLoaded(n, std::move(ad), std::move(err));
        });
}

void MediationManager::OnAppOpenLoaded(int n, std::shared_ptr<sdk::AppOpenAd> ad,
                                       std::optional<sdk::AdError> err) {
    AdType t = n == 1 ? AdType::AppOpen_1 : n == 2 ? AdType::AppOpen_2 : AdType::AppOpen_3;
    if (err) {
        Log::Error("App open ad failed to load an ad with error : " + err->ToString());
        ReportLoadFailed(t);
        return;
    }
    if (!ad) {
        Log::Error("Unexpected error: App open ad load event fired with  null ad and null error.");
        return;
    }
    ReportLoaded(t);
    Log::Info("App open ad loaded with response : " + InfoText(ad->GetResponseInfo()));
    Replace(AppOpenSlot(n), ad);
    // ShowAd offers app-open ads only while this moment still lies ahead.
    _expireTime = now() + TIMEOUT;
    Extra x;
    // The slots differ in when the AppOpenPanel goes away: the second ad hides it on opening, the
    // first and third on closing. Closing requests a new ad for the same slot in all three cases.
    if (n == 1) {
        x.closed = [](MediationManager& m) {
            m.HideAppOpenPanel();
            m.RequestAppOpenAd_1();
        };
    } else if (n == 2) {
        x.opened = [](MediationManager& m) { m.HideAppOpenPanel(); };
        x.closed = [](MediationManager& m) { m.RequestAppOpenAd_2(); };
    } else {
        x.closed = [](MediationManager& m) {
            m.HideAppOpenPanel();
            m.RequestAppOpenAd_3();
        };
    }
    SubscribeFullScreen(*ad, t, "App open ad", x);
}

void MediationManager::HideAppOpenPanel() {
    if (auto* p = AppOpenPanel.get()) p->SetActive(false);
}

void MediationManager::OnAppStateChanged(sdk::AppState state) {
    Log::Info(std::string("App State changed to : ") + sdk::AppStateName(state));
    if (state == sdk::AppState::Foreground) ShowAd();
}

void MediationManager::ShowAd() {
    // Coming back to a video or an interstitial still on screen: it stays the only ad shown.
    if (FullScreenAdShowing()) {
        Log::Info("App open ad not shown: a full-screen ad is on screen");
        return;
    }
    Clock::time_point t = now();
    // The slots are tried in order and the first usable ad wins, so the second appears only when
    // the first can't be shown. One ad at most is shown per return to the foreground.
    for (int n = 1; n <= 3; ++n) {
        auto& ad = AppOpenSlot(n);
        if (ad && ad->CanShowAd() && _expireTime > t) {
            Log::Info("Showing app open ad.");
            FullScreenAdShown(ad.get());
            ad->Show();
            return;
        }
    }
    Log::Error("App open ad is not ready yet.");
}

std::optional<sdk::ResponseInfo> MediationManager::GetResponseInfo(AdType t) const {
    // Generic because banners, rewarded, interstitial and app-open ads have different pointer
    // types; an empty slot gives nullopt.
    auto info = [](const auto& ad) -> std::optional<sdk::ResponseInfo> {
        if (!ad) return std::nullopt;
        return ad->GetResponseInfo();
    };
    switch (t) {
        case AdType::Banner:
            return info(_bannerView);
        case AdType::RewardedVideo:
            return info(_rewardedAd);
        case AdType::Interstitial:
            return info(_interstitialAd);
        case AdType::CollapsibleBanner_1:
            return info(CollapsibleBanner_1);
        case AdType::CollapsibleBanner_2:
            return info(CollapsibleBanner_2);
        case AdType::CollapsibleBanner_3:
            return info(CollapsibleBanner_3);
        case AdType::RewardedInterstitial:
            return info(_rewardedInterstitialAd);
        case AdType::AppOpen_1:
            return info(_appOpenAd_1);
        case AdType::AppOpen_2:
            return info(_appOpenAd_2);
        case AdType::AppOpen_3:
            return info(_appOpenAd_3);
    }
    return std::nullopt;
}

}  // namespace jam::ads
