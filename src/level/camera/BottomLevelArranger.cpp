/*
 * Docks the tray along the bottom of the camera's view and lays out its cards. ArrangePersonDrawer
 * remembers the tray and setting, has RepositionPersonDrawer scale and place the tray, then sizes
 * the remaining parts, spaces the row and sets the scroll limits. A banner change comes in through
 * the handler added in Awake and repeats the full arrangement one frame later with the remembered
 * values.
 */
#include "level/camera/BottomLevelArranger.h"

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/task/Awaitables.h"
#include "level/board/Person.h"
#include "level/tray/PersonDrawer.h"
#include "platform/BannerSafeArea.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

namespace {
void SetWidth(const engine::Ref<engine::SpriteRenderer>& renderer, float width) {
    if (auto* r = renderer.Get()) r->SetSize({width, r->GetSize().y});
}
}  // namespace

void BottomLevelArranger::Awake() {
    isBannerVisible = SafeAreaService::Banner();
    if (auto* update = SafeAreaService::UpdateSafeArea()) update->Add(*this, [this](bool banner) { RefreshBottomOffset(banner); });
}

// The visible width in world units, 2 * o * aspect, less a fixed allowance.
float BottomLevelArranger::DrawerWidth(const LevelCamSetting& c) const {
    return 2 * c.OrthoSize * GetAspectRatio() - _minusWidth;
}

// Never below 1: past the readable size the tray grows in step with the zoom, so its cards keep
// their size on screen. A readable size of 10 at o = 15 gives 1.5; zero or less turns scaling off.
float BottomLevelArranger::DrawerScale(float orthoSize) const {
    return _readableOrthoSize > 0 && orthoSize > _readableOrthoSize ? orthoSize / _readableOrthoSize : 1.f;
}

void BottomLevelArranger::ArrangePersonDrawer(PersonDrawer& tray, const LevelCamSetting& c) {
    drawer = &tray;
    camSetting = c;
    arranged_ = true;
    RepositionPersonDrawer(tray, c);

    // The tray's own units: its sizes and the row are laid out inside its scale.
    float width = DrawerWidth(c) / DrawerScale(c.OrthoSize);
    SetWidth(tray.AccentRenderer(), width);
    SetWidth(tray.Accent2Renderer(), width);
    if (auto* collider = tray.Collider().Get()) collider->SetSize({width, _drawerHeight});

    const auto& persons = tray.DrawerPersons();
    // The first card's size stands for the whole row.
    engine::Vec2 cardSize = !persons.empty() && persons.front() ? persons.front()->Size() : engine::Vec2{};
    engine::Transform* content = tray.ContentTransform().Get();
    if (!content) {
        engine::Log::Error("[Arranger] Tray " + tray.GetName() + " has no content");
        return;
    }
    // Resetting x to 0 first keeps the shifts below from adding up over repeated calls.
    content->SetLocalPosition({0, _drawerContentTranslateY, 0});
    int n = static_cast<int>(persons.size());
    // The distance runs from card centre to card centre: four cards 2 wide at distance 2.5 make a
    // row of 9.5.
    float rowWidth = cardSize.x + tray.Person2PersonDistance() * static_cast<float>(n - 1);
    bool scrollable = tray.IsWidthScrollable(rowWidth);
    for (int i = 0; i < n; ++i)
        if (Person* p = persons[i].Get()) {
            engine::Vec3 at = tray.GetPersonLocalPosition(i, cardSize, scrollable);
            p->GetTransform().SetLocalPosition({at.x, at.y, 0});
        }

    engine::Vec3 local = content->GetLocalPosition();
    // A scrollable row starts at the tray's left edge. With width 10, row 14 and gap 0.5, x is -5
    // and the minimum -10, a travel of 5: the row with both gaps, 15, less the width.
    if (scrollable) {
        local.x -= width / 2;
        content->SetLocalPosition(local);
        tray.SetMinScrollX(width + (local.x - (rowWidth + 2 * tray.ScrollGap())));
    } else {
        // A row that fits is centred, and equal minimum and maximum leave it no room to scroll.
        local.x -= rowWidth / 2;
        content->SetLocalPosition(local);
        tray.SetMinScrollX(local.x);
    }
    tray.SetMaxScrollX(local.x);
}

void BottomLevelArranger::RepositionPersonDrawer(PersonDrawer& tray, const LevelCamSetting& c) {
    float o = c.OrthoSize;
    engine::SpriteRenderer* background = tray.BackgroundRenderer().Get();
    if (!background) {
        engine::Log::Error("[Arranger] Tray " + tray.GetName() + " has no background");
        return;
    }
    const float scale = DrawerScale(o);
    // Divided by the scale because the tray's own scale multiplies it back to the full width.
    background->SetSize({DrawerWidth(c) / scale, _drawerHeight});
    // The whole tray scales, its cards and row with it.
    tray.GetTransform().SetLocalScale(scale);
    engine::Transform& at = background->GetTransform();
    // With a BannerSafeArea in the world its anchor alone sets the height; the bottom gap and
    // `isBannerVisible` below are not used.
    if (auto* fitter = GetSceneObject().GetWorld().FindFirstObjectOfType<BannerSafeArea>()) {
        float anchor = fitter->LowerAnchor();
        float inset = 2 * o * anchor;
        float offsetY = o * _personDrawerOffset - inset;
        engine::Log::Info(engine::Format("[offsetY] offsetY {0} safearea {1} ortho {2} bannerOffset {3}", offsetY, anchor, o, inset));
        at.SetPosition({c.Position.x, c.Position.y - offsetY, 0});
        return;
    }
    // The lower edge on the screen's lower edge, raised by the bottom gap, and by the banner while it shows.
    float gap = _sublevelRectGapUIPct.Bottom() + (isBannerVisible ? levelBannerOffset : 0);
    // With o = 10, scale 1, height 4 and gap 0.08 the centre lies 6.4 below the camera, so the
    // lower edge is 1.6 above the screen's.
    at.SetPosition({c.Position.x, c.Position.y - (o - scale * _drawerHeight / 2) + 2 * o * gap, 0});
}

void BottomLevelArranger::RefreshBottomOffset(bool banner) { RedockNextFrame(banner).Forget(); }

engine::Task<> BottomLevelArranger::RedockNextFrame(bool banner) {
    co_await engine::NextFrame();
    // Stored before the check, so a tray arranged later still gets the current banner state.
    isBannerVisible = banner;
    // An arranger or tray destroyed this frame is still there until the frame ends: leave both alone.
    if (!arranged_ || !drawer.IsUsable() || engine::Ref<BottomLevelArranger>(this).IsDestroying()) co_return;
    ArrangePersonDrawer(*drawer, camSetting);
}

}  // namespace kinloom
