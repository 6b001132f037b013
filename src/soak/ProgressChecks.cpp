/*
 * Checks the saved preferences after each step: Counts tests the range of stored values and
 * remembers the free uses it last saw, while ByCommand compares snapshots of six progress keys
 * with the events announced since the step before. Both look at the store's change counter first,
 * so a step that wrote nothing costs little. ByCommand needs Begin before After, since Begin
 * subscribes to the events and takes the first snapshot.
 */
#include "soak/ProgressChecks.h"

#include <map>

#include "meta/economy/LivesManager.h"
#include "meta/progress/PrefKeys.h"
#include "meta/progress/Progress.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"

namespace jam::soak {

namespace {

namespace keys = jam::meta::keys;

jam::PrefStore& Store() {
    return jam::Engine::Current().Service<jam::PrefStore>();
}

// Balances, lives and the boosters' free uses never go below zero; lives never above the
// stock; a booster's free uses only go down once stored.
class Counts : public Check {
public:
    Counts() : Check("counts-in-range") {}
    // All ones matches no ordinary change count, so the first After reads the store even if
    // nothing was written since Begin.
    void Begin() override { changes_ = ~0ull; }
    std::string After(const StepInfo&) override {
        const jam::PrefStore& s = Store();
        if (s.changes() == changes_) return {};
        changes_ = s.changes();
        for (const char* k : {keys::TotalCoins.name, keys::TotalDiamonds.name})
            if (s.HasKey(k) && s.GetInt(k) < 0) return std::string(k) + " is " + Num(s, k);
        if (s.HasKey(keys::Lives.name)) {
            const int lives = s.GetInt(keys::Lives.name);
            if (lives < 0 || lives > jam::meta::LivesManager::MaxLives)
                return "Lives is " + std::to_string(lives);
        }
        for (const jam::PrefKey<int>* key : FreeUseKeys()) {
            if (!s.HasKey(key->name)) continue;
            const int n = s.GetInt(key->name);
            if (n < 0) return std::string(key->name) + " is " + std::to_string(n);
            // A first sighting has nothing to compare with and is just remembered. With 3
            // remembered, a 2 passes and becomes the new mark; a later 3 then breaks as going up
            // from 2 to 3.
            auto it = uses_.find(key->name);
            if (it != uses_.end() && n > it->second)
                return std::string(key->name) + " went up from " + std::to_string(it->second) +
                       " to " + std::to_string(n);
            uses_[key->name] = n;
        }
        return {};
    }

private:
    static std::string Num(const jam::PrefStore& s, const char* k) {
        return std::to_string(s.GetInt(k));
    }
    uint64_t changes_ = ~0ull;
    std::map<std::string, int> uses_;
};

// Saved progress (the level reached, the cap, the selected and unlocked levels, coins,
// diamonds) changes only through the progress commands, and the level reached never goes down.
class ByCommand : public Check {
public:
    ByCommand() : Check("progress-by-command") {}
    void Begin() override {
        // A later event for the same key overwrites the earlier one, so several commands in one
        // step are judged by the value they ended on.
        handle_ = jam::meta::Progress::Subscribe(
            [this](const jam::meta::ProgressEvent& e) { announced_[e.key] = e.after; });
        Read(last_);
        changes_ = Store().changes();
    }
    void End() override { handle_.Remove(); }
    std::string After(const StepInfo&) override {
        const jam::PrefStore& s = Store();
        // An announcement without a store change still goes through, so that it is cleared below
        // and cannot excuse a change in a later step.
        if (s.changes() == changes_ && announced_.empty()) return {};
        changes_ = s.changes();
        std::map<std::string, int> now;
        Read(now);
        std::string broke;
        for (const auto& [key, value] : now) {
            const int before = last_.count(key) ? last_[key] : 0;
            if (value == before) continue;
            auto it = announced_.find(key);
            // Coins going from 100 to 150 pass if the last event said 150; with no event, or with
            // one that said 140, the step breaks.
            if (it == announced_.end() || it->second != value) {
                broke = key + " changed from " + std::to_string(before) + " to " +
                        std::to_string(value) + " without a progress command";
                break;
            }
            if (key == keys::CurrentLevel.name && value < before) {
                broke = "CurrentLevel went down from " + std::to_string(before) + " to " +
                        std::to_string(value);
                break;
            }
        }
        // Done on a break too: the next step is compared with this one, not with the state before
        // the break.
        announced_.clear();
        last_ = std::move(now);
        return broke;
    }

private:
    // A key not stored yet reads as its default, so storing that default for the first time does
    // not count as a change.
    static void Read(std::map<std::string, int>& out) {
        const jam::PrefStore& s = Store();
        // The cast gives the first pointer the same type as the others; the braced list needs one
        // common element type.
        for (const jam::meta::ProgressKey<int>* k :
             {&static_cast<const jam::meta::ProgressKey<int>&>(keys::CurrentLevel),
              &keys::TotalLevels, &keys::SelectedLevel, &keys::UnlockedLevelsCount,
              &keys::TotalCoins, &keys::TotalDiamonds})
            out[k->name] = s.GetInt(k->name, k->def);
    }
    jam::CallbackHandle handle_;
    std::map<std::string, int> last_, announced_;
    uint64_t changes_ = 0;
};

}  // namespace

std::vector<const jam::PrefKey<int>*> FreeUseKeys() {
    return {&keys::FreeHammers,       &keys::FreeFreezeTime,
            &keys::FreeChangeObjects, &keys::FreeReCreateAllObjects,
            &keys::FreeWaitingSlots,  &keys::FreeHint};
}

void AddProgressChecks(std::vector<std::unique_ptr<Check>>& out) {
    out.push_back(std::make_unique<Counts>());
    out.push_back(std::make_unique<ByCommand>());
}

}  // namespace jam::soak
