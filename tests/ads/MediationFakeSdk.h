/*
 * Replaces the ad mediation SDK with one the test answers by hand, and reads back what the
 * analytics outboxes wrote. A load call parks its callback in the queue of its format; Complete,
 * Fail or Neither answers the oldest, and the test then raises events on the ad it got. Banners
 * and completed ads stay listed here, so they can be inspected after the code under test has
 * dropped them. Outboxes compares JSON lines by a subset of their fields.
 */
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Paths.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/sdk/Outbox.h"
#include "platform/sdk/OutboxAttribution.h"
#include "platform/sdk/OutboxEventAnalytics.h"
#include "platform/sdk/OutboxGameAnalytics.h"

namespace jam::test {

// A scripted mediation SDK: nothing happens until the test says so, so every callback order
// can be forced. Loads wait in a queue per format; the test completes or fails them and
// raises ad events by hand.
class FakeMediationSdk : public sdk::MediationSdk {
public:
    // These values reappear in the attribution records, where the tests expect 1234 as ad_id and
    // 1234-instance as ad_network_app_id.
    static sdk::ResponseInfo Info(const std::string& source = "Fake Source") {
        sdk::ResponseInfo r;
        r.responseId = "fake-response";
        r.loadedAdapterResponseInfo =
            sdk::AdapterResponseInfo{"1234", "1234-instance", source, "FakeAdapter", 10};
        return r;
    }

    struct Banner : sdk::BannerView {
        std::string unit;
        sdk::AdSize size;
        sdk::AdPosition pos;
        std::vector<sdk::AdRequest> loads;
        // A new banner counts as visible, so one that should start hidden has to be hidden by the
        // code under test.
        bool visible = true, destroyed = false;
        // The counters reveal a repeated call that leaves visible unchanged.
        int shows = 0, hides = 0;
        std::optional<sdk::ResponseInfo> info = Info();
        void LoadAd(const sdk::AdRequest& r) override { loads.push_back(r); }
        void Show() override {
            visible = true;
            ++shows;
        }
        void Hide() override {
            visible = false;
            ++hides;
        }
        // Only marks the banner. The object lives on while a shared pointer holds it, so a test
        // can still read it and raise late events.
        void Destroy() override { destroyed = true; }
        std::optional<sdk::ResponseInfo> GetResponseInfo() const override { return info; }
    };

    // Common body of the full-screen formats. Their Show signatures differ, so each derived type
    // overrides Show and forwards to ShowPlain or ShowRewarded.
    template <class Base>
    struct Ad : Base {
        bool ready = true, shown = false, destroyed = false;
        // Empty until ShowRewarded stores the callback; calling it before then throws
        // std::bad_function_call.
        std::function<void(const sdk::Reward&)> onReward;
        // A test sets this to nullopt to imitate an ad without response information.
        std::optional<sdk::ResponseInfo> info = Info();
        // No method clears shown, so an ad can be shown once and the next show needs a new load.
        bool CanShowAd() const override { return ready && !shown && !destroyed; }
        void Destroy() override { destroyed = true; }
        std::optional<sdk::ResponseInfo> GetResponseInfo() const override { return info; }
        void ShowPlain() { shown = true; }
        void ShowRewarded(std::function<void(const sdk::Reward&)> r) {
            shown = true;
            onReward = std::move(r);
        }
    };
    struct Interstitial : Ad<sdk::InterstitialAd> {
        void Show() override { ShowPlain(); }
    };
    struct AppOpen : Ad<sdk::AppOpenAd> {
        void Show() override { ShowPlain(); }
    };
    struct Rewarded : Ad<sdk::RewardedAd> {
        void Show(std::function<void(const sdk::Reward&)> r) override {
            ShowRewarded(std::move(r));
        }
    };
    struct RewardedInterstitial : Ad<sdk::RewardedInterstitialAd> {
        void Show(std::function<void(const sdk::Reward&)> r) override {
            ShowRewarded(std::move(r));
        }
    };

    // Api is the interface that the load callback expects, and Impl is the fake type created for
    // it.
    template <class Api, class Impl>
    struct Loads {
        struct Pending {
            std::string unit;
            sdk::AdRequest request;
            sdk::LoadCallback<Api> done;
        };
        std::deque<Pending> pending;
        // In order of completion, so loaded[0] is the first ad handed out even after it has been
        // replaced.
        std::vector<std::shared_ptr<Impl>> loaded;
        // Completes the oldest load with a fresh ad and returns it.
        std::shared_ptr<Impl> Complete() {
            // The entry leaves the queue before done runs, because the callback may start another
            // load and push onto the same queue.
            auto p = Take();
            auto ad = std::make_shared<Impl>();
            loaded.push_back(ad);
            p.done(ad, std::nullopt);
            return ad;
        }
        void Fail(sdk::AdError err = {3, "No fill"}) { Take().done(nullptr, err); }
        // Neither ad nor error, to reach the branch for an answer with both missing.
        void Neither() { Take().done(nullptr, std::nullopt); }

    private:
        // The queue must not be empty, as front on an empty deque is undefined. The move precedes
        // pop_front, which destroys the element.
        Pending Take() {
            Pending p = std::move(pending.front());
            pending.pop_front();
            return p;
        }
    };

    // The callback is never called, so nothing under test may depend on initialization being
    // reported.
    void Initialize(std::function<void(const sdk::InitializationStatus&)>) override {}
    std::shared_ptr<sdk::BannerView> CreateBannerView(const std::string& unit, sdk::AdSize size,
                                                      sdk::AdPosition pos) override {
        auto b = std::make_shared<Banner>();
        b->unit = unit;
        b->size = size;
        b->pos = pos;
        banners.push_back(b);
        return b;
    }
    void LoadInterstitialAd(const std::string& u, const sdk::AdRequest& r,
                            sdk::LoadCallback<sdk::InterstitialAd> d) override {
        interstitials.pending.push_back({u, r, std::move(d)});
    }
    void LoadRewardedAd(const std::string& u, const sdk::AdRequest& r,
                        sdk::LoadCallback<sdk::RewardedAd> d) override {
        rewarded.pending.push_back({u, r, std::move(d)});
    }
    void LoadRewardedInterstitialAd(const std::string& u, const sdk::AdRequest& r,
                                    sdk::LoadCallback<sdk::RewardedInterstitialAd> d) override {
        rewardedInterstitials.pending.push_back({u, r, std::move(d)});
    }
    void LoadAppOpenAd(const std::string& u, const sdk::AdRequest& r,
                       sdk::LoadCallback<sdk::AppOpenAd> d) override {
        appOpens.pending.push_back({u, r, std::move(d)});
    }
    // Holds one listener: a second replaces the first, and the returned id is not looked at on
    // removal.
    int AddAppStateListener(std::function<void(sdk::AppState)> l) override {
        appListener = std::move(l);
        return 1;
    }
    void RemoveAppStateListener(int) override { appListener = nullptr; }
    void NotifyAppState(sdk::AppState s) override {
        if (appListener) appListener(s);
    }

    std::vector<std::shared_ptr<Banner>> banners;
    Loads<sdk::InterstitialAd, Interstitial> interstitials;
    Loads<sdk::RewardedAd, Rewarded> rewarded;
    Loads<sdk::RewardedInterstitialAd, RewardedInterstitial> rewardedInterstitials;
    Loads<sdk::AppOpenAd, AppOpen> appOpens;
    std::function<void(sdk::AppState)> appListener;
};

// What the three desktop analytics services have written so far.
struct Outboxes {
    // Reads everything written so far, so a test that counts what one action adds needs a count
    // from before it.
    static std::vector<nlohmann::ordered_json> Read(const char* file) {
        return sdk::Outbox::ReadAll(Paths::InPersistent(file));
    }
    static std::vector<nlohmann::ordered_json> Events() {
        return Read(sdk::OutboxEventAnalytics::kFileName);
    }
    static std::vector<nlohmann::ordered_json> Game() {
        return Read(sdk::OutboxGameAnalytics::kFileName);
    }
    static std::vector<nlohmann::ordered_json> Attribution() {
        return Read(sdk::OutboxAttribution::kFileName);
    }

    // Lines that hold every field of want; objects in want match any object holding at least
    // their fields.
    static bool Holds(const nlohmann::ordered_json& have, const nlohmann::ordered_json& want) {
        // Values other than objects must be equal as a whole, arrays included. For example
        // {"a":1,"b":{"c":2,"d":3}} holds {"b":{"c":2}} but not {"b":{"c":3}}, and an empty object
        // matches any object.
        if (!want.is_object()) return have == want;
        if (!have.is_object()) return false;
        for (auto& [k, v] : want.items())
            if (!have.contains(k) || !Holds(have[k], v)) return false;
        return true;
    }
    // Keeps the order of the lines, so results can be indexed in the order they were written.
    static std::vector<nlohmann::ordered_json> Matching(
        const std::vector<nlohmann::ordered_json>& lines, const nlohmann::ordered_json& want) {
        std::vector<nlohmann::ordered_json> out;
        for (auto& l : lines)
            if (Holds(l, want)) out.push_back(l);
        return out;
    }
    static int Count(const std::vector<nlohmann::ordered_json>& lines,
                     const nlohmann::ordered_json& want) {
        return static_cast<int>(Matching(lines, want).size());
    }
};

}  // namespace jam::test
