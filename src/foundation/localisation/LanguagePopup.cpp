/*
 * Builds and runs a card that lists the languages of a repo and reports which one is tapped. Build
 * creates the view hidden; Start connects the row items and the close button; AnimateShow marks
 * the current language and plays the entrance. A tap moves the mark and invokes
 * LanguageSelectedCallback, but does not close the card. Show and hide share showHideTween_, so a
 * new one replaces the last. Font faces loaded for the names are remembered and given back in
 * OnDestroy.
 */
#include "foundation/localisation/LanguagePopup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontSet.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LanguageRepo.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// The CJK face that writes a language's own name, if it needs one.
std::optional<engine::CjkLanguage> CjkOf(Language language) {
    // Chinese and ChineseSimplified share a face, while ChineseTraditional has its own, because
    // the same characters can be drawn differently by region.
    switch (language) {
        case Language::Chinese:
        case Language::ChineseSimplified: return engine::CjkLanguage::SimplifiedChinese;
        case Language::ChineseTraditional: return engine::CjkLanguage::TraditionalChinese;
        case Language::Japanese: return engine::CjkLanguage::Japanese;
        case Language::Korean: return engine::CjkLanguage::Korean;
        default: return std::nullopt;
    }
}
}  // namespace

std::string LanguagePopup::NameFont(Language language) {
    auto cjk = CjkOf(language);
    if (!cjk) return "Body";
    // The localiser loads only the shown language's CJK face; a chooser shows every name, so it loads the faces
    // of the other names itself while it lives.
    auto& fonts = engine::FontSet::Current();
    std::string face = engine::FontSet::CjkFaceName(*cjk);
    // Only faces this popup loaded itself are recorded, so OnDestroy leaves alone those that were
    // there before.
    if (!fonts.IsLoaded(face) && fonts.LoadFace(face)) loadedFaces_.push_back(face);
    std::string font = "LanguageName-" + face;
    if (!fonts.FindFont(font)) {
        engine::FontChain chain = fonts.Font("Body");
        // The face goes in front of the other fallbacks, so a Japanese name is not drawn with a
        // Chinese face that "Body" may already list. The chain is a copy, and "Body" stays
        // unchanged.
        chain.fallbacks.insert(chain.fallbacks.begin(), face);
        fonts.Font(font) = chain;
    }
    return font;
}

void LanguagePopup::OnDestroy() {
    auto& fonts = engine::FontSet::Current();
    const engine::FontChain* body = fonts.FindFont("Body");
    for (const std::string& face : loadedFaces_) {
        // Kept when the localiser has taken it up meanwhile.
        bool inUse = body && std::find(body->fallbacks.begin(), body->fallbacks.end(), face) != body->fallbacks.end();
        if (!inUse) fonts.ReleaseFace(face);
    }
    loadedFaces_.clear();
}

void LanguagePopup::Start() {
    for (auto& item : _languageItems)
        if (item) item->ClickedCallback.Add(*this, [this](LanguageItem* i) { OnLanguageItemClicked(i); });
    if (auto* close = _closeButton.Get()) close->onClick.Add(*this, [this] { OnCloseClicked(); });
}

void LanguagePopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void LanguagePopup::SelectItem(Language language) {
    // Each item is set, not just the chosen one, so the previous mark goes off. A language without
    // a row leaves no mark at all.
    for (auto& item : _languageItems)
        if (item) item->SetSelectedImageEnabled(item->GetLanguage() == language);
}

void LanguagePopup::OnLanguageItemClicked(LanguageItem* item) {
    Language language = item->GetLanguage();
    // The mark moves first, so listeners already find the new choice shown.
    SelectItem(language);
    LanguageSelectedCallback.Invoke(language);
}

void LanguagePopup::OnCloseClicked() {
    // The hide has already begun when CloseCallback is invoked, so listeners must not take the
    // call as the end of the animation.
    AnimateHide();
    CloseCallback.Invoke();
}

tw::Sequence LanguagePopup::Replace(tw::Sequence s) {
    // The old sequence is stopped before the new one is stored, or both would go on driving the
    // same view. The new one already exists here, since callers build it as the argument.
    showHideTween_.Kill();
    showHideTween_ = s;
    return s;
}

tw::Sequence LanguagePopup::AnimateShow(Language language) {
    SelectItem(language);
    return Replace(PopupLook::Enter(*this, _canvasGroup, _popupRectTransform.Get(),
                                    EntranceTimings()));
}

tw::Sequence LanguagePopup::AnimateHide() { return Replace(PopupLook::Exit(*this, _canvasGroup, _hideDuration)); }

void LanguagePopup::ImmediateHide() {
    // A tween still running would otherwise go on changing the group after it was hidden.
    showHideTween_.Kill();
    PopupLook::HideNow(_canvasGroup);
}

LanguagePopup& LanguagePopup::Build(engine::SceneObject& parent, const LanguageRepo& repo) {
    engine::BuildHold hold;
    auto& root = engine::SceneObject::CreateUI("LanguagePopup", &parent);
    auto& popup = root.AddComponent<LanguagePopup>();
    BuildView(root, popup, repo);
    return popup;
}

void LanguagePopup::BuildView(engine::SceneObject& root, LanguagePopup& popup, const LanguageRepo& repo) {
    // Two columns of languages, so the shipped fifteen fit a phone's screen without scrolling.
    const engine::Vec2 cell{290, 80}, spacing{14, 12};
    // The cast avoids integer division, which would lose an odd last row: 15 languages give
    // ceil(7.5) = 8 rows.
    const float rows = std::ceil(static_cast<float>(repo.LanguagesData().size()) / 2);
    // Eight rows give 170 + 8 * 92 + 36 = 942. The cap of 1180 takes effect from 11 rows, which
    // would need 1218.
    const float cardHeight = std::min(1180.f, 170 + rows * (cell.y + spacing.y) + 36);

    engine::Ref<engine::ui::Text> title;
    engine::ui::ViewBuilder b(root);
    popup._popupRectTransform = PopupLook::OpenCard(b, {660, cardHeight});
    b.Text("Title", "Language", 48).Top(100, 34).Color(PopupLook::Ink).With<engine::ui::Text>([](engine::ui::Text& t) {
        t.SetFont("Title").SetBold(true);
    }).Bind(title);
    b.Button("Close", "✕").Anchor({1, 1}).Pivot({1, 1}).Pos({-26, -30}).Size({76, 76}).Color(PopupLook::Accent)
        .Bind(popup._closeButton);
    b.Panel("Languages").Stretch({30, 30, 160, 36}).Grid(cell, spacing, 2);
    for (const LanguageData& data : repo.LanguagesData()) {
        engine::Ref<engine::ui::Image> selected;
        b.Panel(LanguageHelper::GetCultureName(data.GetLanguage()), engine::Sprite::Shape("shape/rounded?r=22"),
                engine::Color::FromBytes(255, 255, 255))
            .Horizontal(12, {16, 16, 8, 8})
            .Do([](engine::SceneObject& row) {
                // The whole row is the button, with its background as the target graphic. Flag and
                // mark take no raycasts, so they do not catch taps meant for it.
                row.AddComponent<engine::ui::Button>().SetTargetGraphic(row.GetComponent<engine::ui::Image>());
            })
            .Image("Flag", LanguageHelper::FlagSprite(data.FlagSprite())).Width(52).RaycastTarget(false)
            .Text("Name", data.Name(), 28).With<engine::ui::Text>([&](engine::ui::Text& t) {
                // May load a CJK face into the popup's own list, which is why the popup component
                // must exist before its view is built.
                t.SetFont(popup.NameFont(data.GetLanguage()));
            }).Flexible(1).Align(engine::ui::TextAnchor::MiddleLeft).Color(PopupLook::Ink)
            .Image("Selected", engine::Sprite::Emoji("✅")).Width(36).RaycastTarget(false).Bind(selected)
            .End();
        engine::SceneObject& row = b.Last();
        auto& item = row.AddComponent<LanguageItem>();
        item._language = data.GetLanguage();
        // Found on the row because the Do step above added it; the item's Start connects to this
        // reference.
        item._button = row.GetComponent<engine::ui::Button>();
        item._selectedImage = selected;
        popup._languageItems.emplace_back(&item);
    }
    b.End();
    b.End();

    // Must be set before ImmediateHide below, which hides the popup through this group.
    popup._canvasGroup = &root.GetOrAddComponent<engine::CanvasGroup>();
    auto& label = title->GetSceneObject().AddComponent<TextLocalizable>();
    label._uiText = title;
    // The title reads "Language" as built; Localize covers it through _localizables, where the
    // label is added next.
    label._overrideL10NId = "settings.language";
    popup._localizables.emplace_back(&label);
    popup.ImmediateHide();
}

}  // namespace kinloom
