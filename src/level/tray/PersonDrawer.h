#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
class Transform;
struct RaycastHit2D;
}  // namespace engine

namespace kinloom {

class Person;
class SkinPanel;
struct SimplePanelSkin;

// A sublevel's tray: the strip at the bottom of the screen holding the cards still to place, in one row. The
// row scrolls sideways when it does not fit; the tray flies cards back, closes gaps and fades in and out.
// Every card of the row is a child of the content, whose local x is the scroll.
class PersonDrawer : public engine::Component {
public:
    // The PersonDrawer on the object of the hit's collider, or null.
    static PersonDrawer* GetFromRaycast(const engine::RaycastHit2D& hit);

    engine::Ref<engine::SpriteRenderer> BackgroundRenderer() const { return _backgroundRenderer; }
    engine::Ref<engine::SpriteRenderer> AccentRenderer() const { return _accentRenderer; }
    engine::Ref<engine::SpriteRenderer> Accent2Renderer() const { return _accent2Renderer; }
    engine::Ref<engine::BoxCollider2D> Collider() const { return _collider; }
    engine::Ref<engine::Transform> ContentTransform() const { return _contentTransform; }
    const std::vector<engine::Ref<Person>>& DrawerPersons() const { return _drawerPersons; }
    float Person2PersonDistance() const { return _person2PersonDistance; }
    float ScrollGap() const { return _scrollGap; }
    float MinScrollX() const { return _minScrollX; }
    float MaxScrollX() const { return _maxScrollX; }
    bool IsScrollable() const;

    // Appends to the row; no layout.
    void AddPersons(const std::vector<engine::Ref<Person>>& persons);
    void ArangePersons() { ArrangeContext(); }
    // Moves every card under the content (keeping where it is in the world), then lays the row out.
    void ArrangeContext();
    // By shown name, ascending; equal names keep their order.
    void SortPersonsAlphabetically();
    // The tray look and the background's sorting layer on every card.
    void ConfigurePersons();
    // Lays the row out at once and centres the content; the scroll bounds stay.
    void RearrangePersons();
    bool IsWidthScrollable(float rowWidth) const;
    engine::Vec3 GetPersonLocalPosition(int index, engine::Vec2 cardSize, bool scrollable) const;
    engine::Vec3 GetPersonLocalPosition(const Person& person, bool scrollable) const;
    // The first card of the row with the person's id; a card not in the row is logged and gets the last index.
    int GetPersonIndex(const Person& person) const;
    // Flies the card back to its row position, at most _maxReturnFlyDuration.
    engine::tween::Tween AnimateReturn(Person& person);
    engine::tween::Tween AnimateReturn(Person& person, bool scrollable);
    // By a world distance, clamped to the scroll bounds.
    void Scroll(float distance);
    // First occurrence of that card object; no layout.
    bool RemovePerson(const Person& person);
    // Closes the gaps of the row and recomputes the scroll bounds.
    engine::tween::Tween AnimateRearrangePerson();
    bool HasPerson(const Person& person) const;
    // The first card of the row, in row order, that is one of `persons`.
    Person* GetPerson(const std::vector<engine::Ref<Person>>& persons) const;
    // A card flying out of the tray to a slot: back to its own world size over the flight, whatever the tray's
    // scale.
    static engine::tween::Tween AnimateSlotSize(Person& person, float duration);
    // At once, for a card lifted off the row: dragged over the board it covers a slot and no more.
    static void TakeSlotSize(Person& person);
    // Scrolls the card towards the tray's centre as far as the bounds allow.
    engine::tween::Tween AnimateFocusScroll(Person& person);
    bool IsCompleted() const { return _drawerPersons.empty(); }
    bool WillComplete() const { return _drawerPersons.size() == 1; }
    // Starting one stops the other; both end with the tray.
    engine::tween::Tween AnimateShow(float duration);
    engine::tween::Tween AnimateHide(float duration);
    void SetMinScrollX(float value) { _minScrollX = value; }
    void SetMaxScrollX(float value) { _maxScrollX = value; }

    void ApplySkin(const SkinPanel& skin);
    // Loads the three sprites from the "panel_skins" atlas together; a failed load fails the task and applies
    // nothing.
    engine::Task<> ApplySkin(SimplePanelSkin skin);

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

    // Filled by the tray's template.
    engine::Ref<engine::SpriteRenderer> _backgroundRenderer;
    engine::Ref<engine::SpriteRenderer> _accentRenderer;
    engine::Ref<engine::SpriteRenderer> _accent2Renderer;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<engine::Transform> _contentTransform;
    std::vector<engine::Ref<Person>> _drawerPersons;
    float _person2PersonDistance = 1.65f;
    float _minScrollX = 0;
    float _maxScrollX = 0;
    float _minScrollWidthPct = 0.9f;
    float _scrollGap = 0.4f;
    float _returnFlySpeed = 20;
    float _maxReturnFlyDuration = 0.8f;
    float _rearrangeDuration = 0.3f;
    float _focusScrollSpeed = 5;
    float _focusScrollMaxDuration = 0.35f;

private:
    struct Row {
        int count = 0;
        engine::Vec2 cardSize;
        float width = 0;
        bool scrollable = false;
    };
    Row MeasureRow() const;
    // A world distance along the row in the content's units: the arranger may scale the tray.
    float ContentDistance(float worldDistance) const;
    // The local scale at which a child of that transform's parent stands at its own world size.
    static float UnitScale(const engine::Transform& t);
    float BackgroundWidth() const;
    engine::tween::Sequence Fade(float alpha, float duration);

    engine::tween::Tween _showHideTween;
};

}  // namespace kinloom
