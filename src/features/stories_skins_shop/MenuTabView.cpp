/*
 * Builds a sub-tab button and switches its look. Build puts the click area, the highlight and the
 * translated title together and leaves the tab inactive; Start then passes the button's clicks on
 * to ClickedCallback. A click alone changes no look: the owner has to answer the callback with
 * SetTabActive on the tabs concerned, so nothing here keeps just one tab active.
 */
#include "features/stories_skins_shop/MenuTabView.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

void MenuTabView::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { OnButtonClicked(); });
}

// The highlight and the title colour change together, by default a white title with the highlight
// and a black one without it. A missing part is skipped, but IsTabActive still reports the new
// value.
void MenuTabView::SetTabActive(bool value) {
    _isTabActive = value;
    if (auto* t = _titleText.Get()) t->SetColor(value ? _titleEnabledColor : _titleDisabledColor);
    if (auto* h = _highlightImage.Get()) h->SetEnabled(value);
}

MenuTabView& MenuTabView::Build(engine::SceneObject& parent, const std::string& name, const std::string& titleId,
                                const std::string& title, engine::Vec2 size) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI(name, &parent);
    auto& view = root.AddComponent<MenuTabView>();
    engine::ui::ViewBuilder b(root);
    b.Root().GetRectTransform()->SetSizeDelta(size);
    auto stretchSprite = [](engine::ui::Image& i) { i.SetPreserveAspect(false); };
    b.Image("Back", engine::Sprite::Shape("shape/rounded?r=26"), PopupLook::Card).Stretch().With<engine::ui::Image>(stretchSprite);
    view._button = &b.Last().AddComponent<engine::ui::Button>();
    // Covers the whole tab, so it must let presses through to the button on Back.
    b.Image("Highlight", engine::Sprite::Shape("shape/rounded?r=26"), PopupLook::Accent)
        .Stretch()
        .RaycastTarget(false)
        .With<engine::ui::Image>(stretchSprite)
        .Bind(view._highlightImage);
    b.Text("Title", title, 30).Stretch({10, 10, 4, 4}).RaycastTarget(false).Bind(view._titleText);
    auto& localizable = b.Last().AddComponent<TextLocalizable>();
    localizable._uiText = view._titleText;
    localizable._overrideL10NId = titleId;
    localizable._origTextValue = title;
    view._localizables.push_back(&localizable);
    // Brings the look in line with _isTabActive, which starts false.
    view.SetTabActive(false);
    return view;
}

void MenuTabView::BuildSkinKindTabs(engine::SceneObject& row, engine::Ref<MenuTabView>& frames, engine::Ref<MenuTabView>& backgrounds,
                                    engine::Ref<MenuTabView>& panels) {
    const struct {
        engine::Ref<MenuTabView>& field;
        const char *name, *id, *title;
    } tabs[] = {{frames, "FrameTab", "skins.tab.frames", "Frames"},
                {backgrounds, "BackgroundTab", "skins.tab.backgrounds", "Backgrounds"},
                {panels, "PanelTab", "skins.tab.panels", "Panels"}};
    // A step of 230 with tabs 220 wide leaves gaps of 10: the tabs sit at -230, 0 and 230.
    float x = -230;
    for (const auto& t : tabs) {
        t.field = &Build(row, t.name, t.id, t.title);
        t.field->GetSceneObject().GetRectTransform()->SetAnchoredPosition({x, 0});
        x += 230;
    }
}

}  // namespace kinloom
