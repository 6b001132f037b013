#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"
#include "platform/render/ScreenShape.h"

namespace jam {

// Collects what is drawn each rendered frame: drawers add commands by order (the world camera
// first, then canvases by sorting order), then the backend's presenter shows the list.
class Renderer : public EngineService {
public:
    using Drawer = std::function<void(DrawList&)>;
    int AddDrawer(int order, Drawer d);  // lower order draws first; equal orders keep adding order
    // The order is asked again before every collection (a canvas whose sorting order changes).
    int AddDrawer(std::function<int()> order, Drawer d);
    void RemoveDrawer(int id);
    void SetDrawerOrder(int id, int order);
    std::function<void(const DrawList&)> presenter;

    // Screen size in pixels; the backend sets it from the window (headless: 1080 x 1920).
    int screenWidth = 1080, screenHeight = 1920;
    // The bands the system keeps at the top and bottom (notch, gesture bar), set by the backend
    // with the size; and the screen's diagonal in inches, 0 for the typical one of its shape.
    ScreenInsets insets;
    float diagonalInches = 0;
    // The screen less its insets, in pixels (x, y the top-left corner).
    Rect SafeArea() const;
    // Pixels per density-independent point (a 160th of an inch).
    float PixelsPerDp() const;

    // Builds the draw list now (also used by screenshots and tests).
    const DrawList& Collect();
    const DrawList& last() const { return list_; }

    void RunPhase(Phase p) override;

private:
    struct Entry {
        int id, order;
        Drawer fn;
        bool removed = false;
        std::function<int()> orderFn;
    };
    void Sort();

    std::vector<std::shared_ptr<Entry>> drawers_;
    // What Collect walks; rebuilt only when drawers change, so a frame copies nothing and a
    // drawer may add or remove drawers while it runs.
    std::vector<std::shared_ptr<Entry>> snapshot_;
    bool dirty_ = false;
    bool collecting_ = false;
    int nextId_ = 1;
    DrawList list_;
};

inline Renderer& GetRenderer() {
    return Engine::Current().Service<Renderer>();
}

}  // namespace jam
