/*
 * Builds and runs the race offer popup, which has a locked and an unlocked form on one card. Each
 * AnimateShow variant first stores the form and the level to name, then switches the groups and
 * buttons, writes the description and hands over to the common show. The stored pair lets Localize
 * write the same sentence again in another language without the race data. Joining is only
 * announced through JoinCallback; nothing here pays or hides the popup.
 */
#include "features/race/RaceOfferPopup.h"

#include <string>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticles.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RaceRewardBoxNew.h"
#include "features/race/RaceViews.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {
// Looks at the button's own flag and not at its parents, so a button counts as shown even while
// the popup or its group is hidden.
bool Shown(const engine::Ref<engine::ui::Button>& button) {
    const auto* b = button.Get();
    return b && b->GetSceneObject().IsActiveSelf();
}
}  // namespace

RaceOfferPopup& RaceOfferPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<RaceOfferPopup>(parent, {"RaceOfferPopup", "🏁", "race_offer.title", "Race", "", "", "race_offer.join", "Join"});
    engine::RectTransform* card = popup._contentRectTransform.Get();
    card->SetSizeDelta({640, 760});
    engine::ui::ViewBuilder b(card->GetSceneObject());
    // The description hangs on the card, outside both groups, so one label serves the locked and
    // the unlocked form.
    if (auto* content = popup._contentText.Get()) {
        content->GetSceneObject().GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        content->GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, -300});
        content->GetSceneObject().GetRectTransform()->SetSizeDelta({560, 110});
        content->SetWrap(true);
        content->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    }
    b.Panel("Locked").Stretch();
    popup._lockedGroup = &b.Last();
    b.Image("Lock", engine::Sprite::Emoji("\U0001F512")).Anchor({0.5f, 0.5f}).Pos({0, -80}).Size({160, 160}).RaycastTarget(false);
    b.End();
    b.Panel("Unlocked").Stretch();
    popup._unlockedGroup = &b.Last();
    b.Panel("Rewards").Anchor({0.5f, 0.5f}).Pos({0, -60}).Size({560, 150});
    engine::SceneObject& row = b.Last();
    b.End();
    std::vector<engine::SceneObject*> boxes;
    // Ranks start at 1 while the vector starts at 0, so the box of rank 1 sits at index 0.
    for (int rank = 1; rank <= static_cast<int>(RaceConfigRepo::kWinningRanks); ++rank) {
        popup._rewardBoxes.push_back(&RaceRewardBoxNew::Build(row, rank, {130, 130}, 1, true));
        boxes.push_back(&popup._rewardBoxes.back()->GetSceneObject());
    }
    PlaceInRow(boxes, 170);
    RaceJoinButtons join;
    // Coins and advertisement buttons take the same place and size, as an offer has one price and
    // needs one of them. Both sit in the unlocked group and vanish with it.
    BuildCoinJoinButton(b, {0, 88}, {300, 96}, join);
    popup._coinJoinButton = join.coins;
    popup._coinCostText = join.cost;
    b.Button("JoinAds", "Join \U0001F4FA").Anchor({0.5f, 0}).Pos({0, 88}).Size({300, 96}).Color(PopupLook::Mark).Bind(popup._adsJoinButton);
    b.End();
    b.Panel("Particles").Anchor({0.5f, 1}).Pos({0, -120}).Size({10, 10});
    popup._particles = &engine::ui::CanvasParticles::AddTo(b.Last());
    engine::ParticleSettings& sparkle = popup._particles->Settings();
    sparkle.loop = true;
    sparkle.duration = 1;
    sparkle.count = 12;
    sparkle.color = engine::Color(1, 0.85f, 0.3f, 1);
    // Canvas pixels.
    sparkle.speed = 90;
    sparkle.startSize = 22;
    sparkle.endSize = 6;
    b.End();
    // The join and close buttons stay over the groups.
    if (auto* button = popup._button.Get()) button->GetSceneObject().GetTransform().SetAsLastSibling();
    // Moved last, after the join button, so the close button is drawn over everything else and
    // stays within reach.
    if (auto* close = popup._closeButton.Get()) close->GetSceneObject().GetTransform().SetAsLastSibling();
    return popup;
}

void RaceOfferPopup::Start() {
    MenuPopup::Start();
    // The free button is left out because JoinCallback is the popup's ActionCallback under another
    // name. The other two are led into that same callback, so a listener needs just one
    // subscription for the three prices.
    for (auto* b : {_coinJoinButton.Get(), _adsJoinButton.Get()})
        if (b) b->onClick.Add(*this, [this] { JoinCallback.InvokeCatching(); });
    // The handler receives the whole row besides the tapped box, so the boxes must all be in place
    // before Start runs.
    for (const auto& box : _rewardBoxes)
        if (RaceRewardBoxNew* b = box.Get())
            b->ClickedCallback.Add(*this, [this](RaceRewardBoxNew& clicked) { RaceRewardBoxNew::OnBoxClicked(_rewardBoxes, clicked); });
}

engine::ui::Button* RaceOfferPopup::JoinButton() const {
    // Checks free, then coins, then advertisement, and returns the first one switched on.
    for (const auto* b : {&_button, &_coinJoinButton, &_adsJoinButton})
        if (Shown(*b)) return b->Get();
    return nullptr;
}

// Reads _isLocked and _descLevel, so both must be set before the call. Without a running localizer
// the default English text is formatted instead.
void RaceOfferPopup::ShowDescription() {
    L10NData text = _isLocked ? L10NData(RaceLockedId, RaceLockedText) : L10NData("", RaceOfferText);
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    // A translation whose placeholder is broken comes back as it stands.
    SetContentText(engine::Format(localizer ? text.GetTranslateValue(*localizer) : text.DefValue(), _descLevel));
}

void RaceOfferPopup::Localize() {
    // The base translates its own texts first; the description follows, because its level number
    // has to be put in again.
    MenuPopup::Localize();
    ShowDescription();
}

engine::tween::Sequence RaceOfferPopup::AnimateShowLocked(int unlockLevelNumber, std::function<void()> onHide) {
    _isLocked = true;
    _descLevel = unlockLevelNumber;
    SetShown(_lockedGroup.Get(), true);
    SetShown(_unlockedGroup.Get(), false);
    // The free button is not part of the unlocked group, so hiding the group would leave it on the
    // card; it has to be switched off by itself.
    for (const auto* b : {&_button, &_coinJoinButton, &_adsJoinButton})
        if (auto* button = b->Get()) button->GetSceneObject().SetActive(false);
    ShowDescription();
    return AnimateShow(std::move(onHide));
}

engine::tween::Sequence RaceOfferPopup::AnimateShowUnlocked(const RaceData& race, int levelNumber, std::function<void()> onHide) {
    _isLocked = false;
    // The current level counts as the first of the race, hence the -1: from level 12, a race of 5
    // levels covers 12 to 16 and the text names 16.
    _descLevel = levelNumber + race._raceLevelCount - 1;
    SetShown(_lockedGroup.Get(), false);
    SetShown(_unlockedGroup.Get(), true);
    FillRaceOffer(race, _rewardBoxes, {_button, _coinJoinButton, _adsJoinButton, _coinCostText});
    ShowDescription();
    return AnimateShow(std::move(onHide));
}

engine::tween::Sequence RaceOfferPopup::AnimateShow(std::function<void()> onHide) {
    // Both forms and the plain show pass through here, so the sparkles start with each of them,
    // and AnimateHide stops them again.
    if (auto* p = _particles.Get()) p->Play();
    return MenuPopup::AnimateShow(std::move(onHide));
}

engine::tween::Sequence RaceOfferPopup::AnimateHide() {
    if (auto* p = _particles.Get()) p->Stop();
    return MenuPopup::AnimateHide();
}

}  // namespace kinloom
