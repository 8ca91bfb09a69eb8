#include "engine/render/RenderBackend.h"

namespace engine {

void RenderBackend::SetTarget(TextureId target) {
    target_ = target;
    clip_.reset();
    DoSetTarget(target);
}

void RenderBackend::SetClip(std::optional<Rect> clip) {
    if (clip && (clip->width < 0 || clip->height < 0)) clip = Rect{clip->x, clip->y, 0, 0};
    clip_ = clip;
    DoSetClip(clip_);
}

void RenderBackend::Clear(Color color) { DoClear(color); }

void RenderBackend::Draw(const Quad& quad) {
    ++drawCount_;
    if (recording_) recorded_.push_back({quad, clip_, target_, label_});
    DoDraw(quad);
}

void RenderBackend::FillRect(const Rect& dst, Color color, BlendMode blend) {
    Quad q;
    q.dst = dst;
    q.tint = color;
    q.blend = color.a >= 1 && blend == BlendMode::Alpha ? BlendMode::None : blend;
    Draw(q);
}

}  // namespace engine
