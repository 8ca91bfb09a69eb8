/*
 * Builds the monthly pass offer on the shared action popup, putting three lines that name one
 * month in place of that popup's single content text. Showing stores the date first and localises
 * afterwards, because Localize takes the month from the DateTime member; a further Localize call
 * then rewrites the same texts for the same month. Both ways of hiding end in RunOnHide, which
 * gives the stored callback up before running it.
 */
#include "features/challenges/DailyChallengePassPopup.h"

#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

DailyChallengePassPopup& DailyChallengePassPopup::Build(engine::SceneObject& parent) {
    // The title and the price are written by the popup itself, so they carry no id of their own.
    auto& popup = MakeActionPopup<DailyChallengePassPopup>(parent, {"DailyChallengePassPopup", "🎟️", "", "PASS", "", "", "", ""});
    // The three lines built below take the place of the base popup's content text.
    if (auto* content = popup._contentText.Get()) content->GetSceneObject().SetActive(false);
    // Taller than the plain popup: three lines, two of them wrapped in a long month, each need a row of two.
    if (auto* card = popup._contentRectTransform.Get()) card->SetSizeDelta({600, 740});
    engine::SceneObject* card = popup._contentRectTransform ? &popup._contentRectTransform->GetSceneObject() : &popup.GetSceneObject();
    engine::ui::ViewBuilder b(*card);
    b.Panel("Lines").Stretch({40, 40, 260, 190}).Vertical(12, {}, engine::ui::TextAnchor::MiddleCenter);
    // The pairs carry pointers to the members, so Bind fills the popup's own fields and not copies
    // of them.
    for (auto [field, name] : {std::pair{&popup._desc1Text, "Desc1"}, std::pair{&popup._desc2Text, "Desc2"}, std::pair{&popup._desc3Text, "Desc3"}})
        b.Text(name, "", 28).Width(520).Height(76).Color(PopupLook::Ink).RaycastTarget(false).Bind(*field);
    b.End();
    popup._desc3GO = &popup._desc3Text->GetSceneObject();
    // Fills the texts from the default date for now; AnimateShow writes them again for the month
    // it is given.
    popup.Localize();
    return popup;
}

void DailyChallengePassPopup::Localize() {
    ActionPopup::Localize();
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    const CultureInfo culture = localizer ? localizer->GetCultureInfo() : CultureInfo{};
    // With no localizer running, each text falls back to the default kept in its L10NData.
    auto text = [&](const L10NData& data) { return localizer ? data.GetTranslateValue(*localizer) : data.DefValue(); };
    // With English names a date in March gives "MAR PASS" as the title and "Unlocks all March
    // daily challenges" as the first line.
    const std::string shortMonth = culture.ToUpper(DateTime.ToString("MMM", culture.DateNames()));
    const std::string month = DateTime.ToString("MMMM", culture.DateNames());
    SetTitleText(engine::Format(text(_titleL10N), shortMonth));
    for (auto [label, data] : {std::pair{&_desc1Text, &_desc1L10N}, std::pair{&_desc2Text, &_desc2L10N}, std::pair{&_desc3Text, &_desc3L10N}})
        if (auto* t = label->Get()) t->SetText(engine::Format(text(*data), month));
}

engine::tween::Sequence DailyChallengePassPopup::AnimateShow(const engine::DateTime& date, bool isDesc3Active, std::function<void()> onHide) {
    // Must precede Localize, which would otherwise name the month of the previous showing.
    DateTime = date;
    _hasLevelIntAd = isDesc3Active;
    _onHide = std::move(onHide);
    if (auto* go = _desc3GO.Get()) go->SetActive(isDesc3Active);
    Localize();
    return ActionPopup::AnimateShow();
}

engine::tween::Sequence DailyChallengePassPopup::AnimateHide() {
    auto s = ActionPopup::AnimateHide();
    // Appended behind the base animation, so the callback waits until the popup has finished
    // hiding.
    s.AppendCallback(*this, [this] { RunOnHide(); });
    return s;
}

void DailyChallengePassPopup::HideImmediate() {
    ImmediateHide();
    RunOnHide();
}

// The member is emptied before the call: a callback that opens the popup again can store a new one
// without losing it, and a second hide finds nothing to run. The explicit null is needed because a
// moved-from std::function has no specified content.
void DailyChallengePassPopup::RunOnHide() {
    auto onHide = std::move(_onHide);
    _onHide = nullptr;
    if (onHide) onHide();
}

std::string DailyChallengePassPopup::PriceText() const { return _buttonText ? _buttonText->GetText() : std::string(); }

}  // namespace kinloom
