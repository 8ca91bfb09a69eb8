/*
 * Keeps a tray's person cards in an ordered list, lays them out in a row under a content transform
 * and scrolls by shifting that transform. AddPersons and SortPersonsAlphabetically change only the
 * list; ArrangeContext, RearrangePersons and AnimateRearrangePerson turn it into positions. The
 * animated layout also sets the scroll bounds that Scroll, AnimateFocusScroll and IsScrollable
 * read, so it has to run before those reflect the present row. Positions are counted in the
 * content's own units, hence the conversions for scaled parents. Fading and skinning work on the
 * background and two accent lines.
 */
#include "level/tray/PersonDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/AtlasAddressableRef.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweeners.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "level/board/ItemFades.h"
#include "level/board/Person.h"
#include "level/tray/NameOrder.h"

namespace kinloom {

namespace tw = engine::tween;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr const char* kPanelSkinsAtlas = "panel_skins";

// Never throws when the bounds cross (before the arranger has set them both).
float ClampScroll(float x, float lo, float hi) { return std::min(std::max(x, lo), hi); }

// Native height of a sprite in world units.
float WorldHeight(const engine::Sprite& sprite) {
    return sprite.pixelsPerUnit > 0 ? sprite.size.y / sprite.pixelsPerUnit : 0;
}

// Alpha belongs to the show and hide fades, so a skin applied to a hidden tray must not make it
// visible.
void SetColorKeepAlpha(engine::SpriteRenderer& renderer, engine::Color color) {
    renderer.SetColor(color.WithAlpha(renderer.GetColor().a));
}

}  // namespace

PersonDrawer* PersonDrawer::GetFromRaycast(const engine::RaycastHit2D& hit) {
    engine::SceneObject* o = hit.GetSceneObject();
    return o ? o->GetComponent<PersonDrawer>() : nullptr;
}

// A row that fits has both bounds set to the same x, so a distance between them is the sign of a
// scrolling row. It reflects the last AnimateRearrangePerson, not the current list.
bool PersonDrawer::IsScrollable() const { return std::fabs(_maxScrollX - _minScrollX) > 0.01f; }

void PersonDrawer::AddPersons(const std::vector<engine::Ref<Person>>& persons) {
    _drawerPersons.insert(_drawerPersons.end(), persons.begin(), persons.end());
}

void PersonDrawer::ArrangeContext() {
    if (auto* content = _contentTransform.Get())
        for (auto& person : _drawerPersons)
            if (auto* p = person.Get()) p->GetTransform().SetParent(content, true);
    RearrangePersons();
}

// Each sort key is built once per card instead of in every comparison. The stable sort keeps equal
// names in their present order, and nothing moves on screen until the row is laid out again.
void PersonDrawer::SortPersonsAlphabetically() {
    std::vector<std::pair<std::string, engine::Ref<Person>>> keyed;
    keyed.reserve(_drawerPersons.size());
    for (auto& person : _drawerPersons) {
        auto* p = person.Get();
        keyed.emplace_back(NameOrder::Key(p ? p->PersonName() : std::string{}), person);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _drawerPersons.clear();
    for (auto& entry : keyed) _drawerPersons.push_back(std::move(entry.second));
}

void PersonDrawer::ConfigurePersons() {
    auto* background = _backgroundRenderer.Get();
    const std::string layer = background ? background->GetSortingLayerName() : std::string("Default");
    for (auto& person : _drawerPersons) {
        if (auto* p = person.Get()) {
            p->SetAsDrawable(true);
            p->SetSortingLayer(layer);
        }
    }
}

float PersonDrawer::BackgroundWidth() const {
    auto* background = _backgroundRenderer.Get();
    return background ? background->GetSize().x : 0;
}

PersonDrawer::Row PersonDrawer::MeasureRow() const {
    Row row;
    row.count = int(_drawerPersons.size());
    if (row.count == 0) return row;  // no cards, no width: an empty row is centred on the tray
    // The first card's size stands for all. Five cards 1.5 wide at a distance of 2 make 1.5 + 2 *
    // 4 = 9.5.
    if (auto* first = _drawerPersons.front().Get()) row.cardSize = first->Size();
    row.width = row.cardSize.x + _person2PersonDistance * float(row.count - 1);
    row.scrollable = IsWidthScrollable(row.width);
    return row;
}

void PersonDrawer::RearrangePersons() {
    ConfigurePersons();
    Row row = MeasureRow();
    for (int i = 0; i < row.count; ++i)
        if (auto* p = _drawerPersons[i].Get())
            p->GetTransform().SetLocalPosition(GetPersonLocalPosition(i, row.cardSize, row.scrollable));
    // Centres the row at once: for a width of 9.5 the content goes to -4.75, and without a gap the
    // first and last card centres land at -4 and 4. The scroll bounds are left as they were.
    if (auto* content = _contentTransform.Get()) {
        Vec3 at = content->GetLocalPosition();
        content->SetLocalPosition({-row.width / 2, at.y, at.z});
    }
}

bool PersonDrawer::IsWidthScrollable(float rowWidth) const {
    // Without a background the width is 0, and the first test below then keeps the division from
    // running. The setting is a fraction: at 0.9, a row of 9.5 on a background of 10 already
    // scrolls.
    float background = BackgroundWidth();
    return background > 0 && rowWidth / background >= _minScrollWidthPct;
}

Vec3 PersonDrawer::GetPersonLocalPosition(int index, Vec2 cardSize, bool scrollable) const {
    // Positions mark card centres, so half a card is added to start the row at the content's
    // origin. With width 1.5, distance 2 and gap 0.5, index 2 sits at 5.25.
    return {_person2PersonDistance * float(index) + cardSize.x / 2 + (scrollable ? _scrollGap : 0), 0, 0};
}

Vec3 PersonDrawer::GetPersonLocalPosition(const Person& person, bool scrollable) const {
    return GetPersonLocalPosition(GetPersonIndex(person), person.Size(), scrollable);
}

int PersonDrawer::GetPersonIndex(const Person& person) const {
    for (size_t i = 0; i < _drawerPersons.size(); ++i)
        if (auto* p = _drawerPersons[i].Get(); p && p->IsSame(person)) return int(i);
    // The caller still gets an index, that of the last card, so a return flight ends at the end of
    // the row; an empty list gives -1.
    engine::Log::Error(engine::Format("[PersonDrawer] Person index with id {0} not found!", person.ID()));
    return int(_drawerPersons.size()) - 1;
}

tw::Tween PersonDrawer::AnimateReturn(Person& person) { return AnimateReturn(person, IsScrollable()); }

tw::Tween PersonDrawer::AnimateReturn(Person& person, bool scrollable) {
    engine::Transform& t = person.GetTransform();
    Vec3 target = GetPersonLocalPosition(person, scrollable);
    // At speed 20 and a cap of 0.5, a flight of 6 units takes 0.3 and one of 30 takes 0.5. Both
    // points are local, so the card must already be a child of the content.
    float duration = std::min(Vec3::Distance(t.GetLocalPosition(), target) / _returnFlySpeed, _maxReturnFlyDuration);
    // Back to the row's size too: a card lifted off a scaled tray was given a slot's.
    tw::Sequence flight = tw::MakeSequence(person);
    flight.Append(tw::LocalMove(t, target, duration));
    flight.Join(tw::Scale(t, 1.f, duration));
    return flight;
}

float PersonDrawer::ContentDistance(float worldDistance) const {
    auto* content = _contentTransform.Get();
    return worldDistance * (content ? UnitScale(*content) : 1.f);
}

// The local scale that cancels the parent's: under a parent at 0.5 it is 2. Only x is read, so
// scaling is taken as uniform, and a parent flattened to nearly 0 gives 1 instead of a huge
// factor.
float PersonDrawer::UnitScale(const engine::Transform& t) {
    const float parent = t.GetParent() ? t.GetParent()->GetLossyScale().x : 1.f;
    return std::fabs(parent) > 1e-6f ? 1.f / parent : 1.f;
}

void PersonDrawer::TakeSlotSize(Person& person) { person.GetTransform().SetLocalScale(UnitScale(person.GetTransform())); }

void PersonDrawer::Scroll(float distance) {
    auto* content = _contentTransform.Get();
    if (!content) return;
    Vec3 at = content->GetLocalPosition();
    content->SetLocalPosition({ClampScroll(at.x + ContentDistance(distance), _minScrollX, _maxScrollX), at.y, at.z});
}

bool PersonDrawer::RemovePerson(const Person& person) {
    // Compares addresses, unlike GetPersonIndex, which asks IsSame. The gap in the row stays until
    // it is rearranged.
    auto it = std::find_if(_drawerPersons.begin(), _drawerPersons.end(),
                           [&](const engine::Ref<Person>& p) { return p.Get() == &person; });
    if (it == _drawerPersons.end()) return false;
    _drawerPersons.erase(it);
    return true;
}

tw::Tween PersonDrawer::AnimateRearrangePerson() {
    const float background = BackgroundWidth();
    Row row = MeasureRow();
    tw::Sequence seq = tw::MakeSequence(*this);
    for (int i = 0; i < row.count; ++i)
        if (auto* p = _drawerPersons[i].Get())
            seq.Join(tw::LocalMove(p->GetTransform(), GetPersonLocalPosition(i, row.cardSize, row.scrollable),
                                   _rearrangeDuration));
    auto* content = _contentTransform.Get();
    if (!content) return seq;
    float target;
    if (row.scrollable) {
        // For a background of 10, a row of 14 and a gap of 0.5 the bounds are -5 and -10. At -5
        // the first card starts 0.5 inside the left edge; at -10 the last one ends 0.5 inside the
        // right edge.
        _maxScrollX = -background / 2;
        _minScrollX = background / 2 - row.width - 2 * _scrollGap;
        target = ClampScroll(content->GetLocalPosition().x, _minScrollX, _maxScrollX);
    } else {
        target = -row.width / 2;
        // Equal bounds hold a fitting row centred, as Scroll then clamps to this one x.
        _minScrollX = _maxScrollX = target;
    }
    seq.Join(tw::LocalMoveX(*content, target, _rearrangeDuration));
    return seq;
}

bool PersonDrawer::HasPerson(const Person& person) const {
    return std::any_of(_drawerPersons.begin(), _drawerPersons.end(),
                       [&](const engine::Ref<Person>& p) { return p.Get() == &person; });
}

Person* PersonDrawer::GetPerson(const std::vector<engine::Ref<Person>>& persons) const {
    for (auto& candidate : _drawerPersons) {
        Person* p = candidate.Get();
        if (p && std::any_of(persons.begin(), persons.end(), [&](const engine::Ref<Person>& q) { return q.Get() == p; }))
            return p;
    }
    return nullptr;
}

tw::Tween PersonDrawer::AnimateSlotSize(Person& person, float duration) {
    engine::Transform& t = person.GetTransform();
    return tw::Scale(t, UnitScale(t), duration);
}

tw::Tween PersonDrawer::AnimateFocusScroll(Person& person) {
    auto* content = _contentTransform.Get();
    if (!content) return tw::MakeSequence(*this);
    float x = content->GetLocalPosition().x;
    // Shifts the content by the distance from the card to the tray's own position: a card 3 to the
    // right asks for -3. Clamping comes before the duration, so a row already at its bound costs
    // no time.
    float target = ClampScroll(x + ContentDistance(GetTransform().GetPosition().x - person.GetTransform().GetPosition().x),
                               _minScrollX, _maxScrollX);
    float duration = std::min(std::fabs(target - x) / _focusScrollSpeed, _focusScrollMaxDuration);
    return tw::LocalMoveX(*content, target, duration);
}

tw::Sequence PersonDrawer::Fade(float alpha, float duration) {
    _showHideTween.Kill();
    tw::Sequence seq = tw::MakeSequence(*this);
    ItemFades::JoinFade(seq, _backgroundRenderer, alpha, duration);
    ItemFades::JoinFade(seq, _accentRenderer, alpha, duration);
    ItemFades::JoinFade(seq, _accent2Renderer, alpha, duration);
    _showHideTween = seq;
    return seq;
}

tw::Tween PersonDrawer::AnimateShow(float duration) {
    tw::Sequence seq = Fade(1, duration);
    seq.AppendCallback(*this, [this] {
        if (auto* c = _collider.Get()) c->SetEnabled(true);
    });
    return seq;
}

tw::Tween PersonDrawer::AnimateHide(float duration) {
    // Raycasts stop hitting the tray at once here, while AnimateShow turns the collider on only
    // after its fade.
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    return Fade(0, duration);
}

void PersonDrawer::ApplySkin(const SkinPanel& skin) {
    auto* background = _backgroundRenderer.Get();
    if (background) {
        background->SetSprite(skin._bgSprite);
        background->SetDrawMode(skin._bgDrawMode);
        SetColorKeepAlpha(*background, skin._bgColor);
    }
    const float h = background ? background->GetSize().y : 0;
    auto* top = _accentRenderer.Get();
    if (top) {
        top->SetDrawMode(skin._lineTopDrawMode);
        top->SetSprite(skin._lineTopSprite);
        SetColorKeepAlpha(*top, skin._lineTopColor);
        top->SetSize({top->GetSize().x, WorldHeight(skin._lineTopSprite)});
        // Offsets are pixels at 100 per unit, counted from the background's edge, and positive is
        // up for both lines: with h = 3, an offset of 20 gives 1.7 here and -1.3 for the lower
        // line.
        top->GetTransform().SetLocalPosition({0, h / 2 + skin._lineTopOffsetYPx / 100, 0});
    }
    if (auto* bottom = _accent2Renderer.Get()) {
        bottom->SetDrawMode(skin._lineBotDrawMode);
        bottom->SetSprite(skin._lineBotSprite);
        SetColorKeepAlpha(*bottom, skin._lineBotColor);
        float width = top ? top->GetSize().x : bottom->GetSize().x;
        bottom->SetSize({width, WorldHeight(skin._lineBotSprite)});
        bottom->GetTransform().SetLocalPosition({0, skin._lineBotOffsetYPx / 100 - h / 2, 0});
    }
}

bool PersonDrawer::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // A new field that copies should share must be added to this list. _showHideTween is left out,
    // as a running fade belongs to this tray.
    engine::CloneFields(*this, copy, remap, &PersonDrawer::_backgroundRenderer, &PersonDrawer::_accentRenderer,
            &PersonDrawer::_accent2Renderer, &PersonDrawer::_collider, &PersonDrawer::_contentTransform,
            &PersonDrawer::_drawerPersons, &PersonDrawer::_person2PersonDistance, &PersonDrawer::_minScrollX,
            &PersonDrawer::_maxScrollX, &PersonDrawer::_minScrollWidthPct, &PersonDrawer::_scrollGap,
            &PersonDrawer::_returnFlySpeed, &PersonDrawer::_maxReturnFlyDuration, &PersonDrawer::_rearrangeDuration,
            &PersonDrawer::_focusScrollSpeed, &PersonDrawer::_focusScrollMaxDuration);
    return true;
}

// `skin` is taken by value because the coroutine reads it after suspending, when a caller's object
// might be gone.
engine::Task<> PersonDrawer::ApplySkin(SimplePanelSkin skin) {
    // All three loads start before any is awaited, so they run side by side.
    engine::Task<std::optional<engine::Sprite>> bgLoad =
        AtlasAddressableRef::LoadSprite(*this, kPanelSkinsAtlas, skin.PeoplePanelBgKey);
    engine::Task<std::optional<engine::Sprite>> topLoad =
        AtlasAddressableRef::LoadSprite(*this, kPanelSkinsAtlas, skin.LineTopKey);
    engine::Task<std::optional<engine::Sprite>> bottomLoad =
        AtlasAddressableRef::LoadSprite(*this, kPanelSkinsAtlas, skin.LineBotKey);
    std::optional<engine::Sprite> bg = co_await bgLoad;
    std::optional<engine::Sprite> top = co_await topLoad;
    std::optional<engine::Sprite> bottom = co_await bottomLoad;

    float h = 0;
    // The renderers are looked up after the awaits, as they may have gone while the sprites were
    // loading.
    if (auto* background = _backgroundRenderer.Get()) {
        background->SetSprite(bg.value_or(engine::Sprite{}));
        background->SetDrawMode(engine::SpriteDrawMode::Sliced);
        // Sets the whole colour, alpha included, unlike the SkinPanel overload.
        background->SetColor(engine::Color::White());
        h = background->GetSize().y;
    }
    auto line = [](engine::SpriteRenderer* renderer, const std::optional<engine::Sprite>& sprite, float y) {
        if (!renderer) return;
        if (!sprite || sprite->Empty()) {
            renderer->GetSceneObject().SetActive(false);
            return;
        }
        renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
        renderer->SetSprite(*sprite);
        renderer->SetColor(engine::Color::White());
        renderer->GetTransform().SetLocalPosition({0, y, 0});
    };
    line(_accentRenderer.Get(), top, skin.LineTopOffsetYPx / 100 + h / 2);
    line(_accent2Renderer.Get(), bottom, skin.LineBotOffsetYPx / 100 - h / 2);
}

}  // namespace kinloom
