#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/flow/ILevelAds.h"
#include "game/flow/ILevelCoinCounter.h"
#include "game/flow/ILevelHolder.h"
#include "game/flow/ILevelReports.h"
#include "game/flow/LevelType.h"
#include "platform/core/Object.h"

namespace jam::test {

// What every "Level" + n template of the test board holds.
struct TestLevelSpec {
    game::flow::LevelType levelType = game::flow::LevelType::Standard;
    float timeInMinutes = 1;
    int maximumMoves = 30;
    int helpScreenIndex = -1;  // none by default
    float levelCoins = -1;     // < 0: the board has no in-level coin counter
};

// The level holder of the test board: a board solved on demand, so every level flow can be
// driven from a test before any real board exists.
class TestLevelHolder : public game::flow::ILevelHolder {
public:
    static inline Ref<TestLevelHolder> Instance;
    TestLevelSpec spec;
    int templateNumber = -1;
    bool solved = false;

    bool isLevelCompleted() const override { return solved; }

    // A player move: the level flow hears it, and a moves-based level counts it.
    void Move();
    // Solves the board and raises the win (once, whoever calls it again).
    void Win();

    void Awake() override;
    void Start() override;

private:
    bool winRaised_ = false;
};

class TestCoinCounter : public game::flow::ILevelCoinCounter {
public:
    float coins = 0;
    float GetLevelCoins() const override { return coins; }
    void Awake() override { RegisterCounter(); }
};

// Registers "Level0" to "Level24" with the same spec, leaving out `missing` when given.
void RegisterTestLevels(const TestLevelSpec& spec, int missing = -1);

// Records every level report and ad request, in order, as "event:start:7", "interstitial".
struct Recorder : game::flow::ILevelReports, game::flow::ILevelAds {
    std::vector<std::string> lines;
    bool grantVideo = true;
    void ReportEvent(Kind k, int n) override { Add("event", k, n); }
    void ReportProgression(Kind k, int n) override { Add("progression", k, n); }
    void ReportAttribution(Kind k, int n) override { Add("attribution", k, n); }
    void ShowInterstitial() override { lines.push_back("interstitial"); }
    void RefreshCollapsibleBanner3() override { lines.push_back("banner3"); }
    void ShowRewardedVideo(std::function<void()> onRewarded) override {
        lines.push_back("rewarded");
        if (grantVideo && onRewarded) onRewarded();
    }
    void ShowGamePausedAdd() override { lines.push_back("ad:pause"); }
    void ShowGameFaillScreenAdd() override { lines.push_back("ad:fail"); }
    void ShowBackToMainMenuScreenAdd() override { lines.push_back("ad:home"); }
    int Count(const std::string& line) const;

private:
    void Add(const char* what, Kind k, int n);
};

// Installs a Recorder as the level flow's reports and ads of this engine's run.
class RecorderScope {
public:
    RecorderScope();
    // Installs it again in a new engine (after Restart): each engine starts with the defaults.
    void Install();
    Recorder& operator*() { return *rec_; }
    Recorder* operator->() { return rec_.get(); }

private:
    std::shared_ptr<Recorder> rec_;
};

}  // namespace jam::test
