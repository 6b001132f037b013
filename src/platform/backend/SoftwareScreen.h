#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/SdlPresenter.h"
#include "platform/core/Picture.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace jam {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// An off-screen picture drawn by SDL's software renderer; needs no video subsystem. Headless
// runs present into one, and window screenshots redraw the last frame into one.
class SoftwareScreen {
public:
    SoftwareScreen(int width, int height, SdlPresenter::Fonts fonts);
    ~SoftwareScreen();
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    bool ok() const { return presenter_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Present(const DrawList& list);
    Rgba8 Pixel(int x, int y) const;  // outside the screen: all zero
    // The whole screen as an RGBA picture (empty when the screen is unavailable).
    Picture Snapshot() const;
    bool SavePng(const std::string& path) const;  // logs why when it fails
    SdlPresenter* presenter() { return presenter_.get(); }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
};

}  // namespace jam
