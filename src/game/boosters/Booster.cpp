/*
 * Gates booster presses, counts free uses and keeps the buttons and their notes current. Boosters
 * register in a shared list on Awake, and one running effect found there blocks the presses of
 * all. Update recomputes button state and note each frame, while lock, count and the choice of
 * button change only through UpdateUI. A free press runs OnFreePress at once; a video press checks
 * again when the reward arrives. Spending the free use is left to the derived booster, through
 * ConsumeFree.
 */
#include "game/boosters/Booster.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/flow/ILevelAds.h"
#include "meta/progress/PrefKeys.h"
#include "platform/core/Log.h"

using jam::game::flow::ILevelAds;
namespace Managers = jam::game::flow::Managers;

namespace jam::game::boosters {

bool BoosterEffects::AnyRunning() const {
    return std::any_of(boosters.begin(), boosters.end(),
                       [](const jam::Ref<Booster>& b) { return b && b->isRunning(); });
}

void BoosterEffects::FinishAll() {
    const auto list = boosters;  // an effect's end may start nothing, but never trust a list
    for (const auto& b : list)
        if (auto* booster = b.get(); booster && booster->isRunning()) booster->FinishEffect();
}

BoosterEffects& Booster::Effects() {
    return jam::Engine::Current().Service<BoosterEffects>();
}

void Booster::Awake() {
    auto& list = Effects().boosters;
    // Entries whose booster is gone are dropped first, so the list does not grow with dead
    // references.
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const jam::Ref<Booster>& b) { return !b; }),
        list.end());
    list.emplace_back(this);
}

// A booster of another board kind never reads, so never writes, its key.
void Booster::Start() {
    if (Applies()) UpdateUI();
}

void Booster::Update() {
    const bool running = Effects().AnyRunning();
    const bool usable = isUsable() && !running;
    for (auto* b : {freeButton.get(), videoButton.get()})
        if (b) b->interactable = usable;
    if (!isUnlocked() || !Applies()) return;
    // A refusal outranks the computed reason until its two seconds pass, on unscaled time so that
    // slowed game time does not stretch it.
    if (!refused_.empty() && jam::Time::unscaledTime() < refusedUntil_)
        ShowWhy(refused_, false);
    else
        ShowWhy(usable ? std::string() : WhyNot(), !running);
}

void Booster::Refused(const std::string& why) {
    refused_ = why;
    refusedUntil_ = jam::Time::unscaledTime() + 2.0;
}

std::string Booster::WhyNot() const {
    // The first match wins: a held booster reads "BUSY", not "WAIT", while an effect runs.
    if (!isUnlocked() || !Applies()) return "LOCKED";
    if (Effects().AnyRunning()) return "BUSY";
    if (buttonsHeld_) return "WAIT";
    if (!CanApply()) return Unavailable();
    return {};
}

void Booster::ShowWhy(const std::string& why, bool ownReason) {
    auto note = [&why](jam::Text* t, std::string& built) {
        if (!t) return;
        // The text is saved before its first overwrite, so an empty why can restore it later.
        if (built.empty()) built = t->text;
        t->text = why.empty() ? built : why;
    };
    note(freeNote.get(), freeNoteText_);
    note(videoNote.get(), videoNoteText_);
    // "NO MATCH" with nothing running hides the badge; "BUSY", a hold or a recent refusal leaves
    // it shown.
    const bool badge = why.empty() || !ownReason || buttonsHeld_;
    if (auto* b = freeBadge.get()) b->SetActive(badge);
    if (auto* c = freeCount.get()) c->object().SetActive(badge);
}

namespace {
int SavedLevel() {
    if (auto* g = Managers::GameManager::Instance.get()) return g->GetSavedLevelNumber();
    return jam::meta::keys::CurrentLevel.Get();
}
void SetShown(const jam::Ref<jam::Object>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

bool Booster::isUnlocked() const {
    return SavedLevel() >= RequiredLevelToUnlock;
}

bool Booster::isUsable() const {
    return !buttonsHeld_ && isUnlocked() && Applies() && CanApply();
}

void Booster::UpdateUI() {
    auto buttonObject = [](const jam::Ref<jam::Button>& b) {
        return b ? jam::Ref<jam::Object>(&b->object()) : jam::Ref<jam::Object>();
    };
    if (!isUnlocked()) {
        // The requirement is a saved level index, shown one higher: 5 reads "LVL6".
        if (LevelDisplay) LevelDisplay->text = "LVL" + std::to_string(RequiredLevelToUnlock + 1);
        SetShown(buttonObject(freeButton), false);
        SetShown(buttonObject(videoButton), false);
        SetShown(Lock, true);
        return;
    }
    SetShown(Lock, false);
    const int n = GetFreesAllowed();
    if (freeCount && n > 0) freeCount->text = std::to_string(n);
    SetShown(buttonObject(freeButton), n > 0);
    SetShown(buttonObject(videoButton), n <= 0);
}

int Booster::GetFreesAllowed() const {
    // Testing for the key, not for zero, keeps a spent allowance from being granted again.
    if (!key_.Has()) key_.Set(freeAllowance);
    return key_.Get();
}

void Booster::ConsumeFree() {
    const int n = GetFreesAllowed();
    if (n <= 0) return;
    key_.Set(n - 1);
}

bool Booster::CanFreePress() const {
    if (!isUsable() || Effects().AnyRunning()) {
        jam::Log::Info(std::string(key_.name) + ": nothing to do now");
        return false;
    }
    if (GetFreesAllowed() <= 0) {
        jam::Log::Info(std::string(key_.name) + ": no free use left");
        return false;
    }
    return true;
}

void Booster::FreeButtonPressed() {
    if (!CanFreePress()) return;
    OnFreePress();
}

void Booster::VideoButtonPressed() {
    ShowVideo(false);
}

void Booster::ShowVideo(bool finishEffects) {
    if (!isUsable() || (!finishEffects && Effects().AnyRunning()) || !ReadyForVideo()) return;
    // The callback may outlive the booster, so it holds a Ref and tests it.
    jam::Ref<Booster> self(this);
    ILevelAds::Current().ShowRewardedVideo([self, finishEffects] {
        // The board may have changed while the video played: the reward acts only if it still can.
        auto* b = self.get();
        if (!b || !b->isUsable()) return;
        if (finishEffects) Effects().FinishAll();
        // Checked again because FinishEffect does nothing by default, so an effect may still be
        // running after FinishAll.
        if (!Effects().AnyRunning()) b->OnVideoReward();
    });
}

}  // namespace jam::game::boosters
