// Feeds arbitrary bytes to the ad settings and brands readers, and lets the policy choose from
// whatever document they accept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdInitializer.h"
#include "ads/AdvertisementHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

struct Setup {
    Setup() {
        jam::Log::SetConsoleEnabled(false);
        std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz-ads-XXXXXX").string();
        jam::EngineConfig c;
        // mkdtemp replaces the X's inside tmpl itself, so on success tmpl already holds the path
        // of the new folder.
        c.dataDir = mkdtemp(tmpl.data()) ? tmpl : std::string();
        c.assetsDir = c.dataDir;
        engine = std::make_unique<jam::Engine>(c);
        jam::ads::AdvertisementHandler::GetInstance();
    }
    std::unique_ptr<jam::Engine> engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the later ones: inputs share one engine, so they do
    // not each start from a fresh one.
    static Setup setup;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto& handler = jam::ads::AdvertisementHandler::GetInstance();
    if (handler.ApplyXMLText(text, "fuzz")) {
        // The results are dropped: the policy only has to get through its choices without
        // crashing.
        for (auto& ev : handler.AdEvents)
            for (int i = 0; i < 4; ++i) ev.GetRandomAdTypeShownThisTime();
        jam::ads::AdInitializer::ShowGameCompleteScreenAdd();
        jam::ads::AdInitializer::ShowBannerView();
    }
    // Runs whether or not the settings reader accepted the text, so the brands reader gets the
    // same bytes each time.
    handler.LoadBrandSettingsFromXMLData(text, "Jamboree");
    return 0;
}
