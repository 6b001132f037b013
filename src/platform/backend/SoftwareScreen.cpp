/*
 * Draws lists into a 32-bit surface in memory and reads the pixels back one at a time, as a whole
 * picture or as a PNG. The constructor builds a chain: the surface, a renderer on it, then a
 * presenter on the renderer. When a link cannot be made the later ones stay null, and each drawing
 * or reading method first tests the link it depends on.
 */
#include "platform/backend/SoftwareScreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"

namespace jam {

// A width or height of zero or less becomes 1, so the surface always has at least one pixel.
SoftwareScreen::SoftwareScreen(int width, int height, SdlPresenter::Fonts fonts)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("software screen unavailable: ") + SDL_GetError());
        return;
    }
    presenter_ = std::make_unique<SdlPresenter>(renderer_, std::move(fonts));
}

SoftwareScreen::~SoftwareScreen() {
    // Torn down in the reverse order of creation: left to its own destructor, the presenter would
    // outlive the renderer it was given.
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareScreen::Present(const DrawList& list) {
    if (!presenter_) return;
    presenter_->Draw(list);
    // Batched commands reach the surface only when flushed.
    SDL_RenderFlush(renderer_);
}

Rgba8 SoftwareScreen::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // The pitch is a row's length in bytes and may exceed width * 4, so rows are stepped in bytes.
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    Rgba8 p;
    SDL_GetRGBA(v, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

Picture SoftwareScreen::Snapshot() const {
    Picture pic;
    if (!surface_) return pic;
    pic.width = width_;
    pic.height = height_;
    pic.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(surface_->pixels) +
                                            static_cast<size_t>(y) * surface_->pitch);
        for (int x = 0; x < width_; ++x) {  // the surface is ARGB8888
            uint8_t* p = pic.At(x, y);
            const Uint32 v = row[x];
            // For example 0x80FF2010 gives r 255, g 32, b 16 and a 128.
            p[0] = static_cast<uint8_t>(v >> 16), p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v), p[3] = static_cast<uint8_t>(v >> 24);
        }
    }
    return pic;
}

bool SoftwareScreen::SavePng(const std::string& path) const {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("screenshot not written to '" + path + "': " + IMG_GetError());
        return false;
    }
    Log::Info("screenshot written to " + path);
    return true;
}

}  // namespace jam
