/*
 * Builds the plain unlock-all card, with an icon, twinkling sparkles, a title and the inherited
 * buy button, and lets the sparkles be switched on or off.
 */
#include "features/stories_skins_shop/DefUnlockStoryIAPView.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

// Toggles the holder, so the sparkles appear and vanish together.
void DefUnlockStoryIAPView::SetEffectActive(bool value) { SectionViews::Show(_particleGO, value); }

// Adds the card under the parent and returns its view; subscribing to BuyCallback is left to the
// caller.
DefUnlockStoryIAPView& DefUnlockStoryIAPView::Build(engine::SceneObject& parent) {
    namespace ui = engine::ui;
    using engine::Sprite;
    ui::ViewBuilder b(parent);
    b.Panel("DefUnlockStoryIAPView", Sprite::Shape("shape/rounded?r=36"), PopupLook::Card).Anchor({0.5f, 0.5f}).Size({640, 220});
    auto& view = b.Last().AddComponent<DefUnlockStoryIAPView>();
    b.Image("Icon", Sprite::Emoji("📚")).Anchor({0, 0.5f}).Pos({100, 0}).Size({130, 130}).RaycastTarget(false);
    // UI images that twinkle: the menu's canvas draws over the world, where engine particles would sit unseen.
    b.Panel("Particles").Anchor({0, 0.5f}).Pos({100, 0}).Size({10, 10}).Bind(view._particleGO);
    struct Sparkle {
        engine::Vec2 at;
        float size, delay;
    };
    // Positions are offsets from the holder, which sits at the icon's centre, so the sparkles ring
    // the book. Different delays keep them from pulsing in unison.
    for (const Sparkle& s : {Sparkle{{-72, 52}, 30, 0}, Sparkle{{66, 62}, 26, 0.35f}, Sparkle{{-64, -58}, 24, 0.7f}, Sparkle{{74, -44}, 32, 0.2f},
                             Sparkle{{4, 80}, 22, 0.55f}}) {
        b.Image("Sparkle", Sprite::Emoji("✨")).Anchor({0.5f, 0.5f}).Pos(s.at).Size({s.size, s.size}).RaycastTarget(false);
        engine::Transform& t = b.Last().GetTransform();
        // The starting size of the pulse: a 30-unit sparkle grows from 10.5 to 30 in 0.6 seconds,
        // then shrinks back, without end.
        t.SetLocalScale({0.35f, 0.35f, 1});
        engine::tween::Scale(t, 1, 0.6f).SetDelay(s.delay).SetEase(engine::tween::Ease::InOutSine).SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    b.End();
    b.Text("Title", "All Stories", 40).Anchor({0, 1}).Pivot({0, 1}).Pos({190, -26}).Size({420, 60}).Color(PopupLook::Ink)
        .Align(ui::TextAnchor::MiddleLeft).RaycastTarget(false);
    b.Get<ui::Text>()->SetBold(true);
    view._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), "currency.AllStories"));
    view.BuildBuyButton(b, {80, 62});
    b.End();
    // Comes after BuildBuyButton, since a price set before the text is bound would be dropped.
    view.NameCatalogueProduct();
    return view;
}

}  // namespace kinloom
