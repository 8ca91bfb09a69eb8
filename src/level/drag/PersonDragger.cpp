/*
 * Turns pointer input into one gesture at a time: a press on a tray, then either a card drag or a
 * tray scroll, until release. Update picks the step from two shared fields, _isDragging and the
 * three-state _isDragPerson, while _hitPivot holds the point that movement is measured from. A
 * drop on a slot leaves through PutCallback; other endings of a card drag go through FlyHome,
 * which remembers the flight so that a new press can stop it.
 */
#include "level/drag/PersonDragger.h"

#include <array>
#include <cmath>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace {

constexpr const char* kTrayTag = "PersonDrawer";
constexpr const char* kPersonTag = "Person";
constexpr const char* kTouchedLayer = "Foreground1";
constexpr const char* kDraggedLayer = "Foreground2";

// Drops the depth, so thresholds compare movement in the board plane only.
engine::Vec3 Flat(engine::Vec3 v) { return {v.x, v.y, 0}; }

// A card keeps its own depth when it moves over the board.
void PlaceAt(Person& person, engine::Vec3 world) {
    engine::Transform& t = person.GetTransform();
    t.SetPosition({world.x, world.y, t.GetPosition().z});
}

}  // namespace

std::pair<PersonDrawer*, Person*> PersonDragger::ProcessHit(engine::Vec3 world) const {
    const engine::Input& input = engine::Input::Current();
    const engine::ui::EventSystem& ui = engine::ui::EventSystem::Current();
    const bool touched = input.TouchCount() > 0;
    const engine::Touch first = input.GetTouch(0);
    const bool overUi = ui.IsPointerOverUI(-1) || (touched && ui.IsPointerOverUI(first.fingerId));
    const bool reallyOnUi = IsPointerReallyOnUi(-1, input.PointerPosition()) ||
                            (touched && IsPointerReallyOnUi(first.fingerId, first.position));
    // Both checks must agree before UI swallows the press; one alone lets it through to the board.
    if (overUi && reallyOnUi) return {nullptr, nullptr};

    // At most four overlaps are looked at, and among several trays or cards the last one wins.
    std::array<engine::RaycastHit2D, 4> hits;
    int count = engine::Physics2D::Current().OverlapPoint({world.x, world.y}, hits);
    PersonDrawer* tray = nullptr;
    Person* person = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = hits[i].GetSceneObject();
        if (!o) continue;
        if (o->CompareTag(kTrayTag)) {
            if (auto* t = PersonDrawer::GetFromRaycast(hits[i])) tray = t;
        } else if (o->CompareTag(kPersonTag)) {
            if (auto* p = Person::GetFromRaycast(hits[i])) person = p;
        }
    }
    // A card can be hit where its tray is not; the tray is then taken from the card's parents. If
    // there is none, IdleStep ignores the press.
    if (person && !tray) tray = person->GetSceneObject().GetComponentInParent<PersonDrawer>();
    return {tray, person};
}

bool PersonDragger::IsPointerReallyOnUi(int, engine::Vec2 screen) {
    return !engine::ui::EventSystem::Current().RaycastAll(screen).empty();
}

std::optional<engine::Vec3> PersonDragger::PointerWorld() const {
    engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
    if (!camera) return std::nullopt;
    engine::Vec2 screen = engine::Input::Current().PointerPosition();
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void PersonDragger::Update() {
    if (!_isDragging) {
        IdleStep();
        return;
    }
    std::optional<engine::Vec3> world = PointerWorld();
    // Without a camera the frame is skipped and the gesture stays as it is, so a release in that
    // frame is not handled here.
    if (!world) return;
    if (!_isDragPerson) UndecidedStep(*world);
    else if (*_isDragPerson) DragStep(*world);
    else ScrollStep(*world);
}

void PersonDragger::IdleStep() {
    if (!engine::Input::Current().PointerDown()) return;
    std::optional<engine::Vec3> world = PointerWorld();
    if (!world) return;
    auto [tray, person] = ProcessHit(*world);
    if (!tray) return;
    _hitPersonDrawer = tray;
    _hitPerson = person;
    if (person) {
        // A flight still running would keep moving the card against the pointer, so it is stopped
        // before the new gesture starts.
        for (auto& [flying, flight] : _homeFlights)
            if (flying.Get() == person) flight.Kill();
        person->SetSortingLayer(kTouchedLayer);
    }
    _isDragPerson.reset();
    _hitPersonSlot = nullptr;
    _hitPivot = *world;
    _isDragging = true;
    HitCallback.Invoke();
}

void PersonDragger::UndecidedStep(engine::Vec3 world) {
    if (!engine::Input::Current().PointerHeld()) {
        _isDragging = false;  // a touched card stays on the touched layer
        return;
    }
    engine::Vec3 delta = Flat(world - _hitPivot);
    // Lifting is tested first, so with the default thresholds a move of (0.4, 0.2) lifts the card
    // although it would also scroll. The y value is signed: moving down never lifts. A press
    // without a card can only scroll.
    if (Person* person = _hitPerson.Get(); person && delta.y >= _determinePersonThreshold) {
        _isDragPerson = true;
        PersonDrawer::TakeSlotSize(*person);
        StartDragPersonCallback.Invoke(*person);
    } else if (std::fabs(delta.x) >= _determineDrawerThreshold) {
        // Scrolling is measured from here, so the distance spent on deciding does not make the
        // tray jump.
        _hitPivot = world;
        _isDragPerson = false;
    }
}

void PersonDragger::ScrollStep(engine::Vec3 world) {
    if (!engine::Input::Current().PointerHeld()) {
        _isDragging = false;
        return;
    }
    engine::Vec3 delta = Flat(world - _hitPivot);
    // With the default 0.05, sideways steps of 0.02 give 0.02 and 0.04 without effect, then one
    // scroll of 0.06.
    if (delta.Length() < _dragDrawerThreshold) return;  // small moves add up from the last step
    if (auto* tray = _hitPersonDrawer.Get()) tray->Scroll(delta.x);
    _hitPivot = world;
}

// Keeps at most one slot selected by this dragger: the old one is released before the new one is
// marked, and the same slot again changes nothing.
void PersonDragger::Select(PersonSlot* slot) {
    PersonSlot* selected = _hitPersonSlot.Get();
    if (selected == slot) return;
    if (selected) selected->SetIsSelected(false);
    _hitPersonSlot = slot;
    if (slot) slot->SetIsSelected(true);
}

void PersonDragger::DragStep(engine::Vec3 world) {
    PersonSlot* under = PersonSlot::TryHitPersonSlot(world);
    Person* person = _hitPerson.Get();
    if (person) person->SetSortingLayer(kDraggedLayer);

    if (engine::Input::Current().PointerHeld()) {
        if (person) PlaceAt(*person, under ? under->GetTransform().GetPosition() : world);
        Select(under);
        return;
    }

    // The slot selected while the pointer was held wins over the one under the release point, so
    // the drop goes where the card was last shown. It is copied first because Select(nullptr)
    // clears the field.
    engine::Ref<PersonSlot> target = _hitPersonSlot ? _hitPersonSlot : engine::Ref<PersonSlot>(under);
    Select(nullptr);
    // Cleared before PutCallback, so a handler that disables dragging finds no gesture to end and
    // the card is not sent home by EndGesture.
    _isDragging = false;
    PersonDrawer* tray = _hitPersonDrawer.Get();
    if (!person || !tray) return;
    if (PersonSlot* slot = target.Get()) {
        PlaceAt(*person, slot->GetTransform().GetPosition());
        PutCallback.Invoke(*tray, *person, *slot);
    } else {
        FlyHome(*tray, *person);  // a drop away from every slot costs nothing
    }
}

engine::tween::Tween PersonDragger::AnimateReturnPerson(PersonDrawer& tray, Person& person) {
    if (!_hitPerson || !_hitPersonDrawer) return {};
    // A scroll range of 0.01 or less counts as no scrolling.
    bool scrollable = std::fabs(tray.MaxScrollX() - tray.MinScrollX()) > 0.01f;
    engine::tween::Tween flight = tray.AnimateReturn(person, scrollable);
    // The card may be gone when the flight completes, so the callback holds a Ref and checks it
    // instead of keeping a raw pointer.
    engine::Ref<Person> landed = &person;
    flight.OnComplete(person, [landed] {
        if (auto* p = landed.Get()) p->SetSortingLayer(kTouchedLayer);
    });
    return flight;
}

engine::tween::Tween PersonDragger::AnimateReturnCurrPerson() {
    PersonDrawer* tray = _hitPersonDrawer.Get();
    Person* person = _hitPerson.Get();
    if (!tray || !person) return {};
    // Kept with the other flights home, so a card picked up again on its way stops flying.
    return FlyHome(*tray, *person);
}

void PersonDragger::Awake() {
    // A window that loses focus lets go of the pointer; the player did not drop the card, so nothing is judged.
    GetEngine().GetApplication().AddFocusListener(GetLifetime(), [this](bool focused) {
        if (!focused) EndGesture();
    });
}

void PersonDragger::SetDragEnabled(bool value) {
    SetEnabled(value);
    if (!value) EndGesture();
}

void PersonDragger::EndGesture() {
    if (!_isDragging) return;
    _isDragging = false;
    // Undecided presses and scrolls have not moved the card, so only a card drag needs a flight.
    if (_isDragPerson.value_or(false))
        if (PersonDrawer* tray = _hitPersonDrawer.Get())
            if (Person* person = _hitPerson.Get()) FlyHome(*tray, *person);
    Select(nullptr);
}

engine::tween::Tween PersonDragger::FlyHome(PersonDrawer& tray, Person& person) {
    // Ended flights and those of vanished cards are dropped before a new one is added, which keeps
    // the list from growing with every drop.
    std::erase_if(_homeFlights, [](const auto& f) { return !f.first || !f.second.IsActive(); });
    engine::tween::Tween flight = AnimateReturnPerson(tray, person);
    if (flight.IsValid()) _homeFlights.emplace_back(&person, flight);
    return flight;
}

}  // namespace kinloom
