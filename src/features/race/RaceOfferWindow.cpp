/*
 * Runs the lobby's race offer window and builds its view. A show picks the locked or unlocked
 * group, remembers the two levels its texts name, formats those texts and ends in ShowCommon,
 * which starts the entrance and informs the race handler. Clicks are passed on: joining goes to
 * the race handler, playing to the game service, and closing stays in the window. The remembered
 * levels let Relocalize repeat the texts after a language change.
 */
#include "features/race/RaceOfferWindow.h"

#include <string>

#include "app/GameService.h"
#include "app/ProgressService.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "engine/Log.h"
#include "features/race/RaceConfigRepo.h"
#include "features/race/RaceData.h"
#include "features/race/RaceHandler.h"
#include "features/race/RaceRewardBoxNew.h"
#include "features/race/RaceViews.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/util/IntExtension.h"
#include "game/GameItemExtension.h"

namespace kinloom {

namespace tw = engine::tween;


RaceOfferWindow::RaceOfferWindow() { entrance = {.from = {0, -120}, .to = {0, 0}}; }

void RaceOfferWindow::Inject(engine::di::Resolver& resolver) {
    LobbyPopupWindow::Inject(resolver);
    // These three may be absent, in which case the pointers are null; each use checks for that,
    // and the window still opens and closes without them.
    raceHandler = resolver.TryResolve<RaceHandler>();
    gameService = resolver.TryResolve<GameService>();
    progressService = resolver.TryResolve<ProgressService>();
}

void RaceOfferWindow::Awake() {
    // The three prices share one action. The click does not say which button it came from, because
    // the handler works out the payment from the race itself.
    for (auto* b : {freeJoinButton.Get(), coinJoinButton.Get(), adsJoinButton.Get()})
        if (b) b->onClick.Add(*this, [this] {
            if (raceHandler) raceHandler->OnRaceOfferJoinClicked();
        });
    if (auto* b = closeButton.Get()) b->onClick.Add(*this, [this] { AnimateHide(); });
    if (auto* b = playMoreButton.Get()) b->onClick.Add(*this, [this] {
        if (gameService) gameService->LaunchGame();
    });
    // Binds the boxes present at this moment; one added to the row later would get no click
    // handler.
    for (const auto& box : rewardBoxes)
        if (RaceRewardBoxNew* b = box.Get())
            b->ClickedCallback.Add(*this, [this](RaceRewardBoxNew& clicked) { RaceRewardBoxNew::OnBoxClicked(rewardBoxes, clicked); });
}

void RaceOfferWindow::SetDescription(const engine::Ref<TextLocalizable>& label, int level) {
    TextLocalizable* text = label.Get();
    if (!text) return;
    // Both branches format from a pattern, never from the text on screen, where an earlier level
    // has already replaced the placeholder. That is why the same label can be written again at
    // each show or language change.
    if (localizer) text->LocalizeFormat(*localizer, level);
    else if (auto* t = text->_uiText.Get()) t->SetText(engine::Format(text->_origTextValue, level));
}

void RaceOfferWindow::Relocalize() {
    // Must come first: it handles the plain texts, and the labels with a level are then formatted
    // on top.
    Localize();
    const engine::SceneObject* locked = lockedGroup.Get();
    // Only the description of the visible group is redone, as descLevel_ belongs to that one. The
    // other is formatted when its own show comes.
    SetDescription(locked && locked->IsActiveSelf() ? lockedDesc : unlockedDesc, descLevel_);
    SetDescription(playLevelLabel, playLevel_);
}

tw::Sequence RaceOfferWindow::AnimateShowLocked(int unlockLevelNumber, std::function<void()> onHide) {
    SetShown(lockedGroup.Get(), true);
    SetShown(unlockedGroup.Get(), false);
    descLevel_ = unlockLevelNumber;
    // The locked form is given just the unlock level, so the play button's level is asked from the
    // progress service, with 1 as the stand-by when there is none.
    playLevel_ = progressService ? progressService->LevelNumber() : 1;
    SetDescription(lockedDesc, descLevel_);
    SetDescription(playLevelLabel, playLevel_);
    return ShowCommon(std::move(onHide));
}

tw::Sequence RaceOfferWindow::AnimateShowUnlocked(const RaceData& raceData, int levelNumber, std::function<void()> onHide) {
    SetShown(lockedGroup.Get(), false);
    SetShown(unlockedGroup.Get(), true);
    // Counts the level about to be played: at level 20 a race of 10 levels ends with level 29,
    // while the play button still says 20.
    descLevel_ = levelNumber + raceData._raceLevelCount - 1;
    playLevel_ = levelNumber;
    SetDescription(unlockedDesc, descLevel_);
    SetDescription(playLevelLabel, playLevel_);
    // Receives the three join buttons and the cost label together, so the button for this race's
    // price can be chosen in one place.
    FillRaceOffer(raceData, rewardBoxes, {freeJoinButton, coinJoinButton, adsJoinButton, coinCostText});
    return ShowCommon(std::move(onHide));
}

tw::Sequence RaceOfferWindow::ShowCommon(std::function<void()> onHide) {
    tw::Sequence s = Enter(std::move(onHide));
    // Called as soon as the entrance has been set up, without waiting for the returned sequence to
    // finish. The locked form comes through here too, so it is reported like the unlocked one.
    if (raceHandler) raceHandler->OnRaceOfferShow();
    return s;
}

RaceOfferWindow& RaceOfferWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<RaceOfferWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window, {620, 820});
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    // Adds to whichever panel is open, so it has to be called between a group's Panel and its End;
    // otherwise the text would not be hidden along with the group.
    auto describe = [&](const char* id, const char* english, engine::Ref<TextLocalizable>& field) {
        b.Text("Desc", english, 32).Anchor({0.5f, 1}).Pos({0, -275}).Size({540, 110}).Color(PopupLook::Ink).Align(center);
        b.Get<engine::ui::Text>()->SetWrap(true);
        field = &TextLocalizable::Attach(*b.Get<engine::ui::Text>(), id);
        field->autoInit = false;  // formatted by each show
    };
    b.Image("Flag", engine::Sprite::Emoji("\U0001F3C1")).Anchor({0.5f, 1}).Pos({0, -90}).Size({110, 110}).RaycastTarget(false);
    b.Text("Title", "Race", 54).Anchor({0.5f, 1}).Pos({0, -175}).Size({540, 70}).Color(PopupLook::Ink).Align(center);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "race_offer.title");

    b.Panel("Locked").Stretch();
    window.lockedGroup = &b.Last();
    describe(RaceLockedId, RaceLockedText, window.lockedDesc);
    b.Image("Lock", engine::Sprite::Emoji("\U0001F512")).Anchor({0.5f, 0.5f}).Pos({0, -60}).Size({160, 160}).RaycastTarget(false);
    b.End();

    b.Panel("Unlocked").Stretch();
    window.unlockedGroup = &b.Last();
    describe("", RaceOfferText, window.unlockedDesc);
    b.Panel("Rewards").Anchor({0.5f, 0.5f}).Pos({0, -90}).Size({540, 150});
    engine::SceneObject& row = b.Last();
    b.End();
    std::vector<engine::SceneObject*> boxes;
    // Boxes are added in rising rank, which keeps the order the row and the offer filling rely on.
    for (int rank = 1; rank <= static_cast<int>(RaceConfigRepo::kWinningRanks); ++rank) {
        window.rewardBoxes.push_back(&RaceRewardBoxNew::Build(row, rank, {130, 130}));
        boxes.push_back(&window.rewardBoxes.back()->GetSceneObject());
    }
    PlaceInRow(boxes, 170);
    // The free, coins and advertisement buttons lie on the same spot with the same size, so no
    // more than one should be active at a time.
    b.Button("JoinFree", "Join").Anchor({0.5f, 0}).Pos({0, 210}).Size({400, 100}).Color(PopupLook::Accent).Bind(window.freeJoinButton);
    Translate(b, window, "race_offer.button");
    RaceJoinButtons join;
    BuildCoinJoinButton(b, {0, 210}, {400, 100}, join);
    window.coinJoinButton = join.coins;
    window.coinCostText = join.cost;
    // The coin button comes from a shared builder, so its label is added to the window's list by
    // hand; without that a language change would pass it by.
    if (join.labelText) window._localizables.push_back(join.labelText);
    b.Button("JoinAds", "Join \U0001F4FA").Anchor({0.5f, 0}).Pos({0, 210}).Size({400, 100}).Color(PopupLook::Mark).Bind(window.adsJoinButton);
    Translate(b, window, "race_offer.button_ads");
    b.End();

    // The button plays the player's next level, and says which.
    b.Button("PlayMore", RacePlayLevelText).Anchor({0.5f, 0}).Pos({0, 85}).Size({400, 100}).Color(engine::Color(0.36f, 0.55f, 0.85f, 1))
        .Bind(window.playMoreButton);
    // The level goes into the button's caption, which is a child object, so the label is looked up
    // there and left unset if it is not found. SetDescription accepts such an empty reference.
    if (engine::SceneObject* label = b.Last().FindChild("Label")) {
        window.playLevelLabel = &TextLocalizable::Attach(*label->GetComponent<engine::ui::Text>(), RacePlayLevelId);
        window.playLevelLabel->autoInit = false;  // formatted by each show
    }
    b.Button("Close", "\u2715").Anchor({1, 1}).Pos({-50, -50}).Size({72, 72}).Color(engine::Color(0.8f, 0.36f, 0.36f, 1)).Bind(window.closeButton);
    b.End();
    return window;
}

}  // namespace kinloom
