#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/math/Vec.h"

namespace jam {

class Canvas;
class Graphic;
class Input;
class Object;

// Keeps the enabled canvases and answers the input's UI picker from the moment it exists.
class UiService : public EngineService {
public:
    UiService();
    ~UiService() override;

    void Add(Canvas* c);
    void Remove(Canvas* c);

    // The topmost raycast-target graphic under the point, over all root canvases, highest
    // sorting order first (equal orders: the later enabled on top).
    Graphic* RaycastGraphic(Vec2 screen);
    // The object that takes a press at the point: the nearest one at or above the graphic hit
    // with an enabled UiPointerHandler, else the hit graphic's own object, which then only
    // keeps the press from the world. Null when no graphic is hit.
    Object* Pick(Vec2 screen);
    static Object* ReceiverFor(const Graphic& hit);

private:
    struct Entry {
        Canvas* canvas;
        uint64_t serial;
    };
    Input* input_;
    uint64_t route_ = 0;
    std::vector<Entry> canvases_;
    std::vector<Entry> order_;  // reused by every pick
    uint64_t nextSerial_ = 0;
};

}  // namespace jam
