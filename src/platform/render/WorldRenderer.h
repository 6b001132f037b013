#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/render/DrawList.h"

namespace jam {

class Camera;

// Base of what the main camera draws on the board. Drawn by sortingOrder, then by world height
// (higher y later, so what stands on top covers what lies below), then by creation order.
// Subclasses that override OnEnable or OnDisable call the base.
class WorldRenderer : public Component {
public:
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Adds this renderer's commands, in screen pixels.
    virtual void Draw(DrawList& list, const Camera& camera) const = 0;
    uint64_t creationIndex() const { return creationIndex_; }

protected:
    WorldRenderer();
    // Rotation about the world y axis as a clockwise screen angle in degrees.
    float ScreenRotation() const;

private:
    uint64_t creationIndex_;
    bool registered_ = false;
};

}  // namespace jam
