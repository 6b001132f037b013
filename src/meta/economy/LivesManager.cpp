#include "meta/economy/LivesManager.h"

#include <algorithm>
#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/WallClock.h"
#include "platform/prefs/PrefStore.h"

namespace jam::meta {

namespace {

void WriteCount(int n) {
    keys::Lives.Set(std::clamp(n, 0, LivesManager::MaxLives));
}

// The refill clock's reference time, repaired on the way: a time in the future (the device
// clock was set back) becomes now, so the wait never exceeds one interval. nullopt when the
// stored text cannot be read.
std::optional<int64_t> ReferenceTime() {
    const std::string stored = keys::LiveConsumedTime.Get();
    auto t = ParseUtcTime(stored);
    if (!t) return std::nullopt;
    const int64_t now = WallClock::Now();
    if (*t > now) {
        Log::Warning("LivesManager: the refill clock " + stored +
                     " lies in the future; it restarts now");
        LivesManager::ResetTime();
        return now;
    }
    return t;
}

}  // namespace

void LivesManager::Awake() {
    RegisterFirstInstance(Instance, this);
}

int LivesManager::ReadCount() {
    if (!keys::Lives.Has()) keys::Lives.Set(MaxLives);
    const int n = keys::Lives.Get();
    if (n < 0 || n > MaxLives) {
        Log::Warning("LivesManager: stored lives " + std::to_string(n) + " outside 0.." +
                     std::to_string(MaxLives) + "; clamped");
        WriteCount(n);
        return std::clamp(n, 0, MaxLives);
    }
    return n;
}

int LivesManager::GetLives() {
    const int n = ReadCount();
    if (n < MaxLives && TestTimedRefillLive()) return ReadCount();
    return n;
}

int64_t LivesManager::GetTimeInMinutesRemainingToRefilLive() {
    auto ref = ReferenceTime();
    if (!ref) return -1;  // an unreadable clock counts as due
    return kRefillSeconds - (WallClock::Now() - *ref);
}

bool LivesManager::TestTimedRefillLive() {
    if (!ReferenceTime()) {
        // Lost or damaged clock: the player gets the full stock rather than a wait nobody can
        // compute, and the clock starts over.
        Log::Warning("LivesManager: the refill clock '" + keys::LiveConsumedTime.Get() +
                     "' cannot be read; lives refilled to " + std::to_string(MaxLives));
        ResetTime();
        WriteCount(MaxLives);
        return true;
    }
    const int64_t remaining = GetTimeInMinutesRemainingToRefilLive();
    if (remaining >= 0) return false;  // exactly one interval: not yet
    RefillTimedLive(remaining);
    return true;
}

void LivesManager::RefillTimedLive(int64_t remainingSeconds) {
    const int64_t overdue = -remainingSeconds;
    const int64_t extra = overdue / kRefillSeconds;
    const int64_t total = extra + 1;  // the whole intervals in the time elapsed
    ResetTime();
    IncrementLive(static_cast<int>(std::min<int64_t>(total, MaxLives)));
    Log::Info(" LivesToRefill 1 extraLivesToRefill " + std::to_string(extra) +
              " totalLivesToRefull " + std::to_string(total));
}

bool LivesManager::ConsumeLive() {
    const int n = GetLives();
    if (n <= 0) {
        Log::Info("Cannot Consume Lives");
        return false;
    }
    if (n == MaxLives) ResetTime();
    WriteCount(n - 1);
    return true;
}

void LivesManager::IncrementLive(int livesToIncrement) {
    if (livesToIncrement <= 0) return;
    const int n = GetLives();
    WriteCount(static_cast<int>(std::min<int64_t>(int64_t{n} + livesToIncrement, MaxLives)));
}

void LivesManager::ResetTime() {
    keys::LiveConsumedTime.Set(FormatUtcTime(WallClock::Now()));
}

std::string LivesManager::RemainingTimeText() {
    const int64_t r = std::max<int64_t>(GetTimeInMinutesRemainingToRefilLive(), 0);
    const int64_t seconds = r % 60;
    return std::to_string(r / 60 % 60) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

}  // namespace jam::meta
