// The development screen for ads: every format of the mediation manager behind a button, and
// a status line, so a person or a script can load, show and close each one on the test network.
#include <functional>
#include <iterator>
#include <string>

#include "ads/AdInitializer.h"
#include "ads/MediationManager.h"
#include "ads/WatchVideoHandler.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AdScreens.h"
#include "shell/BackHandlers.h"
#include "shell/GameScenes.h"
#include "shell/SceneNames.h"
#include "shell/UiKit.h"
#include "ui/UIFade.h"

using namespace jam;

namespace jam::shell {

using namespace UiKit;
using jam::ads::MediationManager;

namespace GameScenes {

namespace {

// Shows what the last button did, and how many rewards were granted.
class AdsTestStatus : public Component {
public:
    // The label is tested before each write, so a status without one just keeps its counters.
    Ref<Text> label;
    std::string last = "Tap a button to load or show an ad";
    int rewards = 0;
    void Update() override {
        // The text is rebuilt every frame from the two fields, so the button handlers only change
        // those and never touch the label. After SHOW REWARDED and two rewards it reads "SHOW
        // REWARDED  (rewards: 2)"; at zero the bracket is left out.
        if (label)
            label->text =
                last + (rewards > 0 ? "  (rewards: " + std::to_string(rewards) + ")" : "");
    }
};

}  // namespace

void BuildAdsTest() {
    AddSceneServices();
    Object* canvas = &MakeCanvas("AdsTestCanvas")->object();
    Backdrop(canvas);
    // From the top of the safe area: BACK and the title side by side, the status line, then
    // the buttons two to a row.
    Object* safe = &SafeRoot(canvas)->object();
    const Vec2 top{0.5f, 1};
    Text* title = Label(safe, "Title", "ADS TEST", {0, -10}, {520, kMinTouch}, 100, Palette::Gold,
                        true, TextAlign::Center, top);
    title->bestFit = true;
    auto* status = canvas->AddComponent<AdsTestStatus>();
    status->label = Label(safe, "Status", "", {0, -150}, {1000, 80}, 40, Palette::Light, false,
                          TextAlign::Center, top);
    status->label->bestFit = true;
    int cell = 0;
    auto nextCell = [&cell] {
        const Vec2 at{cell % 2 == 0 ? -235.f : 235.f,
                      -250.f - 155.f * static_cast<float>(cell / 2)};
        ++cell;
        return at;
    };
    Ref<AdsTestStatus> st(status);

    struct Entry {
        const char* name;
        const char* caption;
        Color color;
        void (*run)(MediationManager&, Ref<AdsTestStatus>);
    };
    static const Entry entries[] = {
        {"LoadInterstitial", "LOAD INTERSTITIAL", Palette::Blue,
         [](MediationManager& m, Ref<AdsTestStatus>) { m.RequestInterstitialAd(); }},
        {"ShowInterstitial", "SHOW INTERSTITIAL", Palette::Green,
         [](MediationManager& m, Ref<AdsTestStatus>) { m.ShowinterstitialAd(); }},
        {"ShowRewarded", "SHOW REWARDED", Palette::Green,
         [](MediationManager& m, Ref<AdsTestStatus> s) {
             m.ShowRewardedAd([s] {
                 if (s) ++s->rewards;
             });
         }},
        {"ShowBanner", "SHOW BANNER", Palette::Orange,
         [](MediationManager& m, Ref<AdsTestStatus>) {
             m.RequestBannerView();
             m.ShowBannerAd();
         }},
        {"HideBanners", "HIDE BANNERS", Palette::Grey,
         [](MediationManager& m, Ref<AdsTestStatus>) {
             m.HideBannerAd();
             m.Common_HideBanners();
         }},
        {"ShowAppOpen", "SHOW APP OPEN", Palette::Blue,
         [](MediationManager& m, Ref<AdsTestStatus>) { m.ShowAd(); }},
    };
    for (const Entry& e : entries) {
        Button* b =
            TextButton(safe, e.name, e.caption, nextCell(), {440, kMinTouch}, e.color, top, 40);
        auto run = e.run;
        std::string caption = e.caption;
        b->onClick.Add([run, st, caption] {
            MediationManager* m = MediationManager::instance.get();
            if (!m) return;
            run(*m, st);
            if (st) st->last = caption;
        });
    }

    // The ad framework's own operations: the video button, the icon ad, and the packs and
    // unlocks that only this screen offers (the game sells nothing for money).
    jam::shell::AddAdInitializer();
    auto* video = canvas->AddComponent<jam::ads::WatchVideoHandler>();
    video->OnVideoAdCompleted.Add([st] {
        if (st) ++st->rewards;
    });
    Ref<jam::ads::WatchVideoHandler> videoRef(video);
    struct Op {
        const char* name;
        const char* caption;
        std::function<void()> run;
    };
    const Op ops[] = {
        {"WatchVideo", "WATCH VIDEO",
         [videoRef] {
             if (videoRef) videoRef->WatchVideo();
         }},
        {"IconAd", "ICON AD", [] { jam::ads::AdInitializer::ShowIconAd(); }},
        {"RemoveAds", "NO ADS", [] { jam::ads::AdInitializer::DisableAllAds(); }},
        {"UnlockLevels", "ALL LEVELS", [] { jam::ads::AdInitializer::UnlockAllLevels(); }},
        {"UnlockItems", "ALL ITEMS", [] { jam::ads::AdInitializer::UnlockAllItems(); }},
        {"CoinsPack", "+20000 COINS", [] { jam::ads::AdInitializer::PurchaseCoinsOne(); }},
        {"DiamondsPack", "+5 DIAMONDS", [] { jam::ads::AdInitializer::PurchaseDiamondsOne(); }},
        {"RateUs", "RATE US", [] { jam::ads::AdInitializer::RateUsButtonPress(); }},
    };
    for (size_t i = 0; i < std::size(ops); ++i) {
        Button* b = TextButton(safe, ops[i].name, ops[i].caption, nextCell(), {440, kMinTouch},
                               Palette::Blue, top, 40);
        auto run = ops[i].run;
        std::string caption = ops[i].caption;
        b->onClick.Add([run, st, caption] {
            run();
            if (st) st->last = caption;
        });
    }

    auto* change = canvas->AddComponent<CoveredSceneChange>();
    Ref<CoveredSceneChange> c(change);
    auto back = [c] {
        if (c) c->Open(SceneNames::MainMenu);
    };
    // Beside the title, not over it.
    TextButton(safe, "Back", "BACK", {-390, -10}, {220, kMinTouch}, Palette::Blue, top, 44)
        ->onClick.Add(back);
    Object::Create("BackKey")->AddComponent<jam::shell::BackHandler>()->GoBack = back;
    change->Cover = AddCover(canvas);
}

}  // namespace GameScenes

}  // namespace jam::shell
