#include "features/stories_skins_shop/DefUnlockStoryIAPView.h"

#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void DefUnlockStoryIAPView::SetEffectActive(bool value) { SectionViews::Show(_particleGO, value); }

DefUnlockStoryIAPView& DefUnlockStoryIAPView::Build(engine::SceneObject& parent) {
    namespace ui = engine::ui;
    using engine::Sprite;
    ui::ViewBuilder b(parent);
    b.Panel("DefUnlockStoryIAPView", Sprite::Shape("shape/rounded?r=36"), PopupLook::Card).Anchor({0.5f, 0.5f}).Size({640, 220});
    auto& view = b.Last().AddComponent<DefUnlockStoryIAPView>();
    b.Panel("Particles").Anchor({0, 0.5f}).Pos({100, 0}).Size({10, 10}).Bind(view._particleGO);
    auto& particles = b.Last().AddComponent<engine::Particles>();
    auto& settings = particles.Settings();
    settings.loop = true;
    settings.count = 6;
    settings.duration = 1.2f;
    settings.lifetime = 1.2f;
    settings.speed = 70;
    settings.startSize = 26;
    settings.endSize = 10;
    particles.SetSprite(Sprite::Emoji("✨"));
    particles.SetSeed(11);
    particles.Play();
    b.End();
    b.Image("Icon", Sprite::Emoji("📚")).Anchor({0, 0.5f}).Pos({100, 0}).Size({130, 130}).RaycastTarget(false);
    b.Text("Title", "All Stories", 40).Anchor({0, 1}).Pivot({0, 1}).Pos({190, -26}).Size({420, 60}).Color(PopupLook::Ink)
        .Align(ui::TextAnchor::MiddleLeft).RaycastTarget(false);
    b.Get<ui::Text>()->SetBold(true);
    view._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), "currency.AllStories"));
    view.BuildBuyButton(b, {80, 62});
    b.End();
    view.NameCatalogueProduct();
    return view;
}

}  // namespace kinloom
