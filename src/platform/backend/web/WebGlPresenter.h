#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "platform/render/DrawList.h"

namespace jam {

class GlyphRasterizer;

// Draws a DrawList into the page's canvas with WebGL 1: the same triangles as the desktop's SDL
// presenter (ShapeMesher), pictures and text runs as textures (text laid out and drawn by the
// portable GlyphRasterizer from the two font files), batched into as few draw calls as the
// textures, blending and clipping allow. Commands are in the list's own pixel size and are
// scaled to the canvas when the two differ.
class WebGlPresenter {
public:
    // Null, with the reason in *why, when the canvas gives no WebGL context.
    static std::unique_ptr<WebGlPresenter> Create(const std::string& canvasSelector,
                                                  const std::string& regularFont,
                                                  const std::string& boldFont, std::string* why);
    ~WebGlPresenter();
    WebGlPresenter(const WebGlPresenter&) = delete;
    WebGlPresenter& operator=(const WebGlPresenter&) = delete;

    // Clears the canvas (at its current pixel size) and draws every command.
    void Draw(const DrawList& list);

    size_t cachedPictures() const;
    size_t cachedTexts() const;
    // Draw calls the last frame took.
    int drawCalls() const;
    // The font text is drawn with (opened on first use); null when it cannot be read.
    GlyphRasterizer* font(bool bold);

private:
    struct Impl;
    explicit WebGlPresenter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace jam
