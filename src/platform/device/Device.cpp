/*
 * Keeps the handset's state for the game and checks what goes into it. The static functions that
 * need state reach it through Self(), which picks the current engine's instance or one shared
 * fallback. Pulses and accepted URLs are appended to lists that can be read back, while quality,
 * frame rate and vsync values are corrected to a valid one, with a warning, before they are
 * stored. OpenURL depends on IsOpenableURL to decide what may reach the installed opener.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace jam {

namespace {

constexpr size_t kMaxUrlLength = 8192;

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A refused URL is outside input: keep it on one line and short.
std::string Printable(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < s.size() && out.size() < 200; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The backslash is escaped too, so that literal "\x0a" in the input can be told from an
        // escaped newline in the log.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (out.size() >= 200) out += "...";
    return out;
}

}  // namespace

Device& Device::Self() {
    // Looked up on each call, so what was recorded on the fallback does not show once an engine is
    // current.
    if (Engine* e = Engine::CurrentOrNull()) return e->Service<Device>();
    static Device outsideAnyEngine;  // tools that run no engine still get sane answers
    return outsideAnyEngine;
}

void Device::Vibrate(int ms) {
    if (ms <= 0) {
        Log::Warning("Vibrate ignored: " + std::to_string(ms) + " ms");
        return;
    }
    Self().vibrations_.push_back(ms);
    Log::Info("Vibrate " + std::to_string(ms) + " ms");
}

const std::vector<int>& Device::Vibrations() {
    return Self().vibrations_;
}

bool Device::IsOpenableURL(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    // Spaces, controls and raw non-ASCII have no place in a well-formed link; refusing them also
    // keeps anything odd away from the handler's command line.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;
    if (StartsWithNoCase(url, "https://")) {
        std::string_view rest = url.substr(8);
        return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#' &&
               rest[0] != '@';
    }
    if (StartsWithNoCase(url, "market://")) return url.size() > 9;
    return false;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) {
        Log::Warning("OpenURL refused: " + Printable(url));
        return false;
    }
    Device& d = Self();
    // Recorded before the opener runs, so the list shows the URL whether or not an opener is
    // installed.
    d.openedUrls_.push_back(url);
    Log::Info("OpenURL " + url);
    if (d.urlOpener_) d.urlOpener_(url);
    return true;
}

void Device::SetUrlOpener(std::function<void(const std::string&)> opener) {
    Self().urlOpener_ = std::move(opener);
}

const std::vector<std::string>& Device::OpenedURLs() {
    return Self().openedUrls_;
}

NetworkReachability Device::Reachability() {
    Device& d = Self();
    // A forced value wins over the environment. JAM_OFFLINE is read again on each call, and only
    // the exact text "1" counts; passing nullopt to SetReachability brings this check back.
    if (d.forcedReachability_) return *d.forcedReachability_;
    const char* offline = std::getenv("JAM_OFFLINE");
    if (offline && std::strcmp(offline, "1") == 0) return NetworkReachability::NotReachable;
    return NetworkReachability::ViaLocalAreaNetwork;
}

void Device::SetReachability(std::optional<NetworkReachability> forced) {
    Self().forcedReachability_ = forced;
}

const std::vector<std::string>& Device::QualityNames() {
    static const std::vector<std::string> names = {"Very Low", "Low",       "Medium",
                                                   "High",     "Very High", "Ultra"};
    return names;
}

int Device::QualityLevelCount() {
    // Counted from the names, so the upper bound in SetQualityLevel follows the list when a name
    // is added.
    return static_cast<int>(QualityNames().size());
}

int Device::GetQualityLevel() {
    return Self().qualityLevel_;
}

void Device::SetQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges;
    // With six names the range is 0 to 5: level 9 becomes 5 and -2 becomes 0.
    int clamped = std::clamp(level, 0, QualityLevelCount() - 1);
    if (clamped != level)
        Log::Warning("Quality level " + std::to_string(level) + " is out of range; using " +
                     std::to_string(clamped));
    Self().qualityLevel_ = clamped;
}

int Device::TargetFrameRate() {
    return Self().targetFrameRate_;
}

void Device::SetTargetFrameRate(int fps) {
    // -1 is the one value below 1 that is accepted without a warning, since it already means the
    // platform default; 0 and -5 are both stored as -1.
    if (fps <= 0 && fps != -1) {
        Log::Warning("Target frame rate " + std::to_string(fps) +
                     " is invalid; using the platform default");
        fps = -1;
    }
    Self().targetFrameRate_ = fps;
}

int Device::VSyncCount() {
    return Self().vSyncCount_;
}

void Device::SetVSyncCount(int count) {
    int clamped = std::clamp(count, 0, 2);
    if (clamped != count)
        Log::Warning("vSyncCount " + std::to_string(count) + " is out of range; using " +
                     std::to_string(clamped));
    Self().vSyncCount_ = clamped;
}

}  // namespace jam
