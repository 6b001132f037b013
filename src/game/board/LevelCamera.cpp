/*
 * Sets the main camera's position and orthographic size for a level, and changes nothing when
 * there is no main camera.
 */
#include "game/board/LevelCamera.h"

#include "game/board/LevelFlowLink.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace jam::game::board {

void PlaceLevelCamera(jam::Vec3 localPosition, float orthographicSize, bool scaleWithScreenWidth) {
    jam::Camera* cam = jam::Camera::main.get();
    if (!cam) {
        jam::Log::Warning("No main camera to place for the level");
        return;
    }
    cam->transform().localPosition = localPosition;
    auto& flow = GetLevelFlow();
    bool scale = scaleWithScreenWidth || flow.ScaleCameraWithScreenWidth();
    // Computed from the size passed in, so repeated calls don't compound: 5 at a ratio of 1.2
    // gives 6 each time.
    cam->orthographicSize =
        scale ? orthographicSize * flow.GetScreenToReferenceAspectRatio() : orthographicSize;
}

}  // namespace jam::game::board
