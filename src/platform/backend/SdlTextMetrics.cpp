/*
 * Measures text with the same SDL_ttf fonts the presenter draws with. Two callbacks, for width and
 * line height, share one store of fonts opened by whole pixel size, and scale results back to the
 * exact size asked for. Where a font or measurement fails, they return the engine's estimates.
 */
#include "platform/backend/SdlTextMetrics.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/TextMetrics.h"

namespace jam {

namespace {

// The fonts by letter size, opened once each; closed with the last measure that holds them.
class FontSizes {
public:
    explicit FontSizes(SdlPresenter::Fonts fonts) : fonts_(std::move(fonts)) {}
    // Fonts close before the engine that made them quits, and the quit is skipped if this object
    // never started it.
    ~FontSizes() {
        for (auto& [key, font] : open_)
            if (font) TTF_CloseFont(font);
        if (ttf_) TTF_Quit();
    }
    FontSizes(const FontSizes&) = delete;
    FontSizes& operator=(const FontSizes&) = delete;

    TTF_Font* Get(float fontSize, bool bold) {
        // Sizes round to whole pixels, at least 1.
        const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
        auto key = std::make_pair(px, bold);
        if (auto it = open_.find(key); it != open_.end()) return it->second;
        if (!ttf_ && !tried_) {
            // A failed start is not repeated for each new size.
            tried_ = true;
            ttf_ = TTF_Init() == 0;
        }
        TTF_Font* f =
            ttf_ ? TTF_OpenFont((bold ? fonts_.bold() : fonts_.regular()).c_str(), px) : nullptr;
        // Null is stored too, so a missing file is tried once per size and weight.
        open_[key] = f;
        return f;
    }

private:
    SdlPresenter::Fonts fonts_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
    bool ttf_ = false, tried_ = false;
};

}  // namespace

void InstallSdlTextMetrics(Engine& engine, SdlPresenter::Fonts fonts) {
    // Both callbacks hold this pointer, keeping the fonts open.
    auto sizes = std::make_shared<FontSizes>(std::move(fonts));
    // A font that cannot be opened measures by the estimate.
    engine.Service<TextMetrics>().Use(
        [sizes](std::string_view text, float fontSize, bool bold) {
            TTF_Font* f = sizes->Get(fontSize, bold);
            int w = 0, h = 0;
            if (!f || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0)
                return TextMetrics::EstimatedWidth(text, fontSize);
            // Undoes the rounding: at size 20.4 the font is 20, so 100 pixels become 102.
            return static_cast<float>(w) * fontSize / std::max(1.f, std::round(fontSize));
        },
        [sizes](float fontSize) {
            TTF_Font* f = sizes->Get(fontSize, false);
            if (!f) return TextMetrics::EstimatedLineHeight(fontSize);
            return static_cast<float>(TTF_FontLineSkip(f)) * fontSize /
                   std::max(1.f, std::round(fontSize));
        });
}

}  // namespace jam
