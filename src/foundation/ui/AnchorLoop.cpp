/*
 * Builds one looping sequence in playing order: optional snap, legs, pause.
 */
#include "foundation/ui/AnchorLoop.h"

#include "engine/Ref.h"
#include "engine/tween/Tweeners.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Sequence AnchorLoop::Build(engine::Component& owner, engine::RectTransform& rect, engine::Vec2 from,
                               bool snapEachLoop, std::initializer_list<Leg> legs, float postDelay) {
    rect.SetAnchoredPosition(from);
    auto seq = tw::MakeSequence(owner);
    if (snapEachLoop) {
        // The callback runs long after this call returns, so it looks the rect up through a Ref
        // each time.
        engine::Ref<engine::RectTransform> ref = rect;
        seq.AppendCallback(owner, [ref, from] {
            if (auto* r = ref.Get()) r->SetAnchoredPosition(from);
        });
    }
    for (const Leg& leg : legs) seq.Append(tw::AnchorPos(rect, leg.to, leg.duration).SetEase(leg.ease));
    // The pause belongs to the loop and so follows every round; -1 repeats without end.
    seq.AppendInterval(postDelay).SetLoops(-1);
    return seq;
}

}  // namespace kinloom
