#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/DrawList.h"

struct SDL_Renderer;

namespace jam {

// Draws a DrawList with an SDL renderer: the window's, or a software renderer on a surface for
// headless screenshots, so both show the same pixels. Commands are in the list's own pixel
// size and are scaled to the renderer's output when the two differ.
class SdlPresenter {
public:
    struct Fonts {
        std::string regular, bold;
    };
    // The fonts shipped under assetsDir/fonts, else DejaVu Sans as the system's font lookup
    // (fontconfig) finds it, else its usual Debian path.
    static Fonts DefaultFonts(const std::string& assetsDir);

    SdlPresenter(SDL_Renderer* renderer, Fonts fonts);  // the renderer stays the caller's
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Clears and draws every command; the caller presents or reads the result.
    void Draw(const DrawList& list);

    // Textures kept for pictures and text runs; unused ones are dropped after a few frames.
    size_t cachedPictures() const;
    size_t cachedTexts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace jam
