#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;

namespace jam {

// Draws a DrawList with an SDL renderer: the window's, or a software renderer on a surface for
// headless screenshots, so both show the same pixels. Commands are in the list's own pixel
// size and are scaled to the renderer's output when the two differ.
class SdlPresenter {
public:
    // The two font files text is drawn with: given, or looked up the first time they are asked
    // for (from any thread; copies share the one lookup), so a start that draws no text spends
    // nothing on the system's font lookup.
    class Fonts {
    public:
        Fonts() : Fonts(std::string(), std::string()) {}
        Fonts(std::string regular, std::string bold);
        static Fonts Later(std::function<Fonts()> find);
        const std::string& regular() const;
        const std::string& bold() const;

    private:
        struct Lookup;
        std::shared_ptr<Lookup> lookup_;
    };
    // The fonts shipped under assetsDir/fonts, else DejaVu Sans as the system's font lookup
    // (fontconfig) finds it, else its usual Debian path; looked up on first use.
    static Fonts DefaultFonts(const std::string& assetsDir);

    SdlPresenter(SDL_Renderer* renderer, Fonts fonts);  // the renderer stays the caller's
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Clears and draws every command; the caller presents or reads the result.
    void Draw(const DrawList& list);

    // Where a text command's glyphs show, in output pixels (x, y the top-left corner), as the
    // last Draw placed them (for a list of the same size), and the letter size they were drawn
    // at after fitting; `drawn` false when nothing shows (empty text, no font).
    struct TextPlacement {
        bool drawn = false;
        Rect ink;
        float pixels = 0;
    };
    TextPlacement PlaceText(const DrawCmd& c);

    // Textures kept for pictures and text runs; unused ones are dropped after a few frames.
    size_t cachedPictures() const;
    size_t cachedTexts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace jam
