#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace jam {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The handset around the game: vibrator, browser and store links, network, graphics quality
// and frame pacing. One per engine; the static helpers reach the current engine's instance,
// so game code calls Device::Vibrate(50) like any platform call.
class Device : public EngineService {
public:
    static constexpr int kDefaultVibrationMs = 400;  // the platform's own pulse length
    static constexpr int kDefaultQualityLevel = 3;   // "High"

    // Desktop has no vibrator: each pulse is logged ("Vibrate 40 ms") and recorded.
    static void Vibrate(int ms);
    static void Vibrate() { Vibrate(kDefaultVibrationMs); }
    static const std::vector<int>& Vibrations();

    // Opens https URLs and the store's "market://" links through the URL opener the backend
    // installed (the window: the system's handler, through an argument vector, no shell).
    // Everything else is refused and logged. Accepted URLs are always logged and recorded;
    // without an opener (headless runs, tests) nothing is launched. True when accepted.
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static bool IsOpenableURL(std::string_view url);
    static const std::vector<std::string>& OpenedURLs();

    // Desktop: reachable unless JAM_OFFLINE=1 is set or a test forces a value.
    static NetworkReachability Reachability();
    static void SetReachability(std::optional<NetworkReachability> forced);

    static int QualityLevelCount();
    static const std::vector<std::string>& QualityNames();  // "Very Low" .. "Ultra"
    static int GetQualityLevel();
    // Out-of-range levels are clamped (with a warning). Desktop renders the same at every
    // level, so expensive changes have nothing to defer; the flag is kept for the seam.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);

    // Read by the app loop. Frame rate -1 is the platform default; vSyncCount is 0 (off),
    // 1 (every refresh) or 2 (every second refresh).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int count);

private:
    static Device& Self();

    std::vector<int> vibrations_;
    std::vector<std::string> openedUrls_;
    std::function<void(const std::string&)> urlOpener_;
    std::optional<NetworkReachability> forcedReachability_;
    int qualityLevel_ = kDefaultQualityLevel;
    int targetFrameRate_ = 60;
    int vSyncCount_ = 0;
};

}  // namespace jam
