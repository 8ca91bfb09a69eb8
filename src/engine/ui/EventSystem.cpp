/*
 * Turns the state of the pointers into UI events once per UIEvents phase. Process runs
 * ProcessPointer for each present pointer, which raycasts, updates hover and then handles wheel,
 * press, drag and release. What must last between frames, such as the pressed object and the
 * hovered chain, is kept in one Track per pointer id in tracks_. Only the topmost hit matters for
 * events, and each goes to the nearest object from there upwards with an enabled handler for it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine::ui {

namespace {

template <class I>
bool HasHandler(const SceneObject& o) {
    // Disabled handlers do not count, so FindHandler goes on to the parent instead of stopping at
    // an object that would ignore the event.
    for (auto& c : o.Components())
        if (dynamic_cast<I*>(c.get()) && c->IsAlive() && c->IsActiveAndEnabled()) return true;
    return false;
}

// The nearest object from `o` up that handles I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
    for (; o; o = o->GetParent())
        if (HasHandler<I>(*o)) return o;
    return nullptr;
}

// Calls every enabled I on `o`; a throwing handler is logged and the others still run.
template <class I, class F>
void Send(SceneObject* o, F&& call) {
    // Accepts null, so callers can pass the result of FindHandler or of an emptied Ref unchecked.
    if (!o || !o->IsAlive()) return;
    for (I* h : o->GetComponents<I>()) {
        auto* c = dynamic_cast<Component*>(h);
        // Checked just before each call, since an earlier handler in this loop may have disabled
        // or destroyed this one.
        if (!c || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        try {
            call(*h);
        } catch (...) {
            Log::Exception("[UI] event handler on " + o->GetName(), std::current_exception());
        }
    }
}

bool Contains(const std::vector<Ref<SceneObject>>& chain, const SceneObject* o) {
    for (auto& r : chain)
        if (r.Get() == o) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::UIEvents, engine.GetLifetime(), [this] { Process(); });
}

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screen) const {
    // Root canvases, topmost first: overlays above the rest by their order; camera and world canvases by
    // sorting layer and order; later in the tree above earlier.
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine_.GetWorld().FindObjectsOfType<Canvas>())
        if (c->IsEnabled() && c->IsRootCanvas()) canvases.push_back(c);
    // Reversing before a stable sort settles ties: canvases found as A, B with equal order become
    // B, A and stay so, which puts the later one on top.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        bool ao = a->EffectiveMode() == Canvas::RenderMode::Overlay, bo = b->EffectiveMode() == Canvas::RenderMode::Overlay;
        if (ao != bo) return ao;
        // Both canvases are of the same kind by now, so testing one is enough; overlays skip the
        // layer and compare by order alone.
        if (!ao && a->GetSortingLayerIndex() != b->GetSortingLayerIndex())
            return a->GetSortingLayerIndex() > b->GetSortingLayerIndex();
        return a->GetSortingOrder() > b->GetSortingOrder();
    });

    std::vector<RaycastHit> hits;
    std::vector<Graphic*> graphics;
    for (Canvas* canvas : canvases) {
        graphics.clear();
        // Nested canvases were left out of the list above, so their graphics are gathered here
        // with the root's tree.
        canvas->GetSceneObject().VisitTree(false, [&](SceneObject& o) {
            for (Graphic* g : o.GetComponents<Graphic>())
                if (g->IsEnabled() && g->GetRaycastTarget()) graphics.push_back(g);
            return true;
        });
        auto toWorld = canvas->ScreenToWorldFunction();
        // Backwards, because a graphic later in the tree lies above an earlier one.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            const RectTransform* rt = g->GetRectTransform();
            SceneObject& o = g->GetSceneObject();
            if (!rt || !rt->ContainsScreenPoint(screen, toWorld)) continue;
            if (!CanvasGroup::StateOf(o).blocksRaycasts || !InsideMasks(o, screen, toWorld)) continue;
            hits.push_back({Ref<SceneObject>(o), Ref<Graphic>(g), Ref<Canvas>(canvas), toWorld});
        }
    }
    return hits;
}

EventSystem& EventSystem::Current() { return Engine::Current().Module<EventSystem>(); }

bool EventSystem::IsPointerOverUI(int pointerId) const {
    // Looks up with find so that asking about an unknown pointer gives false without creating a
    // track.
    auto it = tracks_.find(pointerId);
    return it != tracks_.end() && it->second.overUI;
}

void EventSystem::Process() {
    const Input& input = engine_.Module<Input>();
    std::vector<int> seen;
    for (const PointerState& p : input.Pointers()) {
        if (!p.present) continue;
        seen.push_back(p.id);
        Vec2 wheel = p.id == kMousePointer ? input.ScrollDelta() : Vec2{};
        ProcessPointer(p.id, p.position, p.delta, p.down, p.held, p.up, wheel, tracks_[p.id]);
    }
    // The primary pointer is also asked for as -1 when it is a finger.
    const PointerState& primary = input.Pointer();
    if (primary.present && primary.id != kMousePointer && std::find(seen.begin(), seen.end(), kMousePointer) == seen.end())
        tracks_[kMousePointer].overUI = tracks_[primary.id].overUI;
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        // The mouse entry written above for a finger is not in `seen`, so it needs its own
        // exception or it would be erased in the same frame.
        bool gone = std::find(seen.begin(), seen.end(), it->first) == seen.end() &&
                    !(it->first == kMousePointer && primary.present);
        if (gone) {
            PointerEvent e;
            e.pointerId = it->first;
            ExitAll(it->second, e);
            // erase returns the next iterator, so only the other branch advances.
            it = tracks_.erase(it);
        } else {
            ++it;
        }
    }
}

// Handles one pointer for one frame. The order matters: hover is brought up to date first, so an
// object has been entered before it hears of a press.
void EventSystem::ProcessPointer(int id, Vec2 position, Vec2 delta, bool down, bool held, bool up, Vec2 wheel,
                                 Track& t) {
    auto hits = RaycastAll(position);
    // Set before the enabled check, so IsPointerOverUI keeps answering while events are switched
    // off.
    t.overUI = !hits.empty();
    if (!enabled_) return;
    SceneObject* top = hits.empty() ? nullptr : hits.front().object.Get();

    PointerEvent e;
    e.pointerId = id;
    e.position = position;
    e.delta = delta;
    e.hit = top;
    // Off the UI, the mapping from the last press is used.
    e.toWorld = hits.empty() ? t.toWorld : hits.front().toWorld;
    UpdateHover(t, top, e);
    if (wheel != Vec2{}) {
        e.scrollDelta = wheel;
        Send<IScroll>(FindHandler<IScroll>(top), [&](IScroll& h) { h.OnScroll(e); });
        // The same event object serves the calls below, which must not carry the wheel movement.
        e.scrollDelta = {};
    }

    if (down) {
        t.pressPosition = position;
        t.toWorld = e.toWorld;
        e.pressPosition = position;
        // Each kind of handler is looked up separately and may be a different ancestor. For a
        // button inside a draggable list, the click target is the button and the drag target is
        // the list.
        SceneObject* downHandler = FindHandler<IPointerDown>(top);
        t.clickTarget = FindHandler<IPointerClick>(top);
        // Without a down handler the click target counts as pressed, so it can still receive the
        // pointer up.
        t.pressed = downHandler ? downHandler : t.clickTarget.Get();
        t.dragTarget = FindHandler<IDrag>(top);
        t.eligibleForClick = true;
        t.dragging = false;
        e.pressed = t.pressed;
        Send<IPointerDown>(downHandler, [&](IPointerDown& h) { h.OnPointerDown(e); });
        return;
    }

    // While held, and on the up frame, events map through the canvas the pointer went down on.
    e.pressPosition = t.pressPosition;
    e.toWorld = t.toWorld ? t.toWorld : e.toWorld;
    e.pressed = t.pressed;
    if ((held || up) && t.dragTarget) {
        // Measured from the press point, not per frame: with a threshold of 10, two moves of 6 in
        // one direction start the drag on the second, at 12.
        if (!t.dragging && Vec2::Distance(position, t.pressPosition) >= dragThreshold_) {
            t.dragging = true;
            e.dragging = true;
            SceneObject* drag = t.dragTarget.Get();
            Send<IBeginDrag>(drag, [&](IBeginDrag& h) { h.OnBeginDrag(e); });
            // A drag that someone else takes cancels the press: no click for it.
            if (t.pressed && t.pressed != drag) {
                Send<IPointerUp>(t.pressed.Get(), [&](IPointerUp& h) { h.OnPointerUp(e); });
                t.pressed.Reset();
                t.eligibleForClick = false;
            }
        }
        e.dragging = t.dragging;
        // Also sent on the up frame without movement, so the handler sees the final position
        // before the drag ends.
        if (t.dragging && (delta != Vec2{} || up)) Send<IDrag>(t.dragTarget.Get(), [&](IDrag& h) { h.OnDrag(e); });
    }
    if (!up) return;

    Send<IPointerUp>(t.pressed.Get(), [&](IPointerUp& h) { h.OnPointerUp(e); });
    // Compares handlers rather than hit objects: pressing a button's label and releasing on its
    // icon still clicks, while releasing on another button does not.
    if (t.eligibleForClick && t.clickTarget && FindHandler<IPointerClick>(top) == t.clickTarget.Get())
        Send<IPointerClick>(t.clickTarget.Get(), [&](IPointerClick& h) { h.OnPointerClick(e); });
    if (t.dragging) Send<IEndDrag>(t.dragTarget.Get(), [&](IEndDrag& h) { h.OnEndDrag(e); });
    // Cleared only after the up, click and end-drag events, which all read these fields.
    t.pressed.Reset();
    t.clickTarget.Reset();
    t.dragTarget.Reset();
    t.dragging = false;
    t.eligibleForClick = false;
    // A finger that lifts leaves whatever it was over; the mouse stays where it is.
    if (id != kMousePointer) ExitAll(t, e);
}

// The hovered set is the top object and all its ancestors. Moving between two children of one
// panel exits the first and enters the second, while the panel hears nothing.
void EventSystem::UpdateHover(Track& t, SceneObject* top, PointerEvent& e) {
    std::vector<Ref<SceneObject>> chain;
    for (SceneObject* o = top; o; o = o->GetParent()) chain.emplace_back(o);
    for (auto& old : t.hovered)
        if (SceneObject* o = old.Get(); o && !Contains(chain, o))
            Send<IPointerExit>(o, [&](IPointerExit& h) { h.OnPointerExit(e); });
    // Outermost first, so a container knows of the pointer before its child does.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (SceneObject* o = it->Get(); o && !Contains(t.hovered, o))
            Send<IPointerEnter>(o, [&](IPointerEnter& h) { h.OnPointerEnter(e); });
    // Replaced last, because the enter loop compares against the previous chain.
    t.hovered = std::move(chain);
}

void EventSystem::ExitAll(Track& t, PointerEvent& e) {
    for (auto& old : t.hovered)
        if (SceneObject* o = old.Get()) Send<IPointerExit>(o, [&](IPointerExit& h) { h.OnPointerExit(e); });
    t.hovered.clear();
}

}  // namespace engine::ui
