#include "platform/ui/Image.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/math/Mathf.h"

namespace jam {

std::shared_ptr<Picture> Image::ResolvedPicture() const {
    if (picture) return picture;
    if (pictureName.empty()) return nullptr;
    // Looked up once per name, so a missing picture logs once and the shape stands in.
    if (pictureName != resolvedName_) {
        resolvedName_ = pictureName;
        resolved_ = GetResources().GetPicture(pictureName);
        if (!resolved_) Log::Warning("Image: no picture named '" + pictureName + "'");
    }
    return resolved_;
}

void Image::Emit(DrawList& list, const UiNode& node) const {
    Color c = DrawColor(node);
    float fill = type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    if (c.a <= 0 || fill <= 0) return;
    Rect r = node.rect;
    auto pic = ResolvedPicture();
    if (pic && preserveAspect && pic->width > 0 && pic->height > 0 && r.w > 0 && r.h > 0) {
        float aspect = static_cast<float>(pic->width) / static_cast<float>(pic->height);
        float w = r.w, h = r.h;
        if (w / h > aspect)
            w = h * aspect;
        else
            h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    if (!pic && fill < 1) r.w *= fill;  // a shape is cut; a picture is cut by the backend
    DrawCmd cmd = node.Box(r);
    cmd.color = c;
    if (pic) {
        cmd.kind = DrawCmd::Kind::Image;
        cmd.picture = std::move(pic);
        cmd.fillAmount = fill;
    } else {
        cmd.kind = shape == Shape::Ellipse ? DrawCmd::Kind::Ellipse : DrawCmd::Kind::Rect;
        if (shape == Shape::RoundedRect)
            cmd.cornerRadius = cornerRadius * node.m.Scale().y * node.scale;
    }
    list.Add(std::move(cmd));
}

}  // namespace jam
