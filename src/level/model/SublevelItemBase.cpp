/*
 * Stores an item's new state at once, then returns a tween sequence that orders the caller's fade
 * against switching the object on or off.
 */
#include "level/model/SublevelItemBase.h"

#include "engine/SceneObject.h"

namespace kinloom {

namespace tw = engine::tween;

tw::Tween SublevelItemBase::AnimateState(engine::Component& item, SublevelItemState state,
                                         const std::function<void(tw::Sequence&, SublevelItemState)>& fade) {
    _sublevelItemState = state;
    tw::Sequence seq = tw::MakeSequence(item);
    engine::SceneObject* object = &item.GetSceneObject();  // callbacks are owned by the item: they die with it
    switch (state) {
        case SublevelItemState::Inactive:
            fade(seq, state);
            // Queued behind the fade, since an object switched off earlier would vanish before its
            // fade could be seen.
            seq.AppendCallback(item, [object] { object->SetActive(false); });
            break;
        case SublevelItemState::ActiveDisabled:
        case SublevelItemState::ActiveEnabled:
            seq.AppendCallback(item, [object] { object->SetActive(true); });
            fade(seq, state);
            break;
    }
    return seq;
}

}  // namespace kinloom
