/*
 * Lays out the race popup and runs it in two modes: straight into the running race, or through
 * matchmaking first. Both end what was running, keep their own hold on the race and its catalogue,
 * and fill the board from that. A loop then refreshes the board once a second, started at once in
 * the first mode and by the matchmaking's `started` callback in the second. Hiding or destroying
 * the popup stops the loop, and a race that is over makes the loop hide the popup itself.
 */
#include "features/race/RaceProgressPopup.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceData.h"
#include "features/race/RaceProgressLine.h"
#include "features/race/RaceRecordKeeper.h"
#include "features/race/RaceRewardBoxNew.h"
#include "features/race/RaceStandingsFill.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/LocalizerBase.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/TimerView.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// As many rows as fit the card under the header.
constexpr size_t kMostLines = 5;
// Five rows fill the 500-unit lines panel; a row is built 8 units lower than this, which leaves
// the gap between rows.
constexpr float kLineHeight = 100;
}  // namespace

// Starts from the common action popup, switches off the parts a race does not need and adds the
// board's parts to its card. The board's references are filled on the way, and its methods rely on
// them.
RaceProgressPopup& RaceProgressPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<RaceProgressPopup>(parent, {"RaceProgressPopup", "\U0001F3C1", "race_offer.title", "Race", "", "", "", ""});
    engine::RectTransform* card = popup._contentRectTransform.Get();
    card->SetSizeDelta({660, 1100});
    engine::SceneObject& cardObject = card->GetSceneObject();
    for (const char* unused : {"Icon", "ContentText"})
        if (engine::SceneObject* o = cardObject.FindChild(unused)) o->SetActive(false);
    if (auto* b = popup._button.Get()) b->GetSceneObject().SetActive(false);
    // The board's methods scale their own closeButton, so it has to refer to the popup's button.
    popup.closeButton = popup._closeButton;
    engine::ui::ViewBuilder b(cardObject);
    const auto center = engine::ui::TextAnchor::MiddleCenter;

    // The prizes of ranks 1 to 3, under the title.
    b.Panel("Rewards").Anchor({0.5f, 1}).Pos({0, -180}).Size({480, 120});
    engine::SceneObject& row = b.Last();
    b.End();
    std::vector<engine::SceneObject*> boxes;
    for (int rank = 1; rank <= static_cast<int>(RaceConfigRepo::kWinningRanks); ++rank) {
        popup.rewardBoxes.push_back(&RaceRewardBoxNew::Build(row, rank, {110, 110}, 1, true));
        boxes.push_back(&popup.rewardBoxes.back()->GetSceneObject());
    }
    PlaceInRow(boxes, 150);

    // What shows while the racers get ready.
    b.Panel("Prepare").Anchor({0.5f, 1}).Pos({0, -320}).Size({600, 120});
    popup.prepareGroup = &b.Last();
    b.Image("Icon", engine::Sprite::Emoji("\U0001F50D")).Anchor({0, 0.5f}).Pos({50, 0}).Size({76, 76}).RaycastTarget(false)
        .Bind(popup.prepareIcon);
    b.Text("Desc", "Finding racers...", 34).Anchor({0.5f, 0.5f}).Pos({30, 0}).Size({460, 60}).Color(PopupLook::Ink).Align(center)
        .Bind(popup.prepareDescText);
    popup._localizables.push_back(&TextLocalizable::Attach(*b.Get<engine::ui::Text>(), "race.progress.finding"));
    b.Text("Start", "Race starts!", 46).Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({540, 80}).Color(PopupLook::Accent).Align(center)
        .Bind(popup.prepareStartText);
    b.Get<engine::ui::Text>()->SetBold(true);
    popup._localizables.push_back(&TextLocalizable::Attach(*b.Get<engine::ui::Text>(), "race.progress.start"));
    // Matchmaking reads the style, text, size and place of this text from the inactive object.
    b.Last().SetActive(false);  // only its copy shows
    b.Text("Confetti", "\U0001F389", 64).Anchor({1, 0.5f}).Pos({-46, 0}).Size({84, 84}).Align(center);
    popup.confetti = &b.Last();
    b.Last().SetActive(false);
    b.End();

    // What shows once the race is on: the goal and the time left.
    b.Panel("Description").Anchor({0.5f, 1}).Pos({0, -320}).Size({600, 110});
    // This panel sits in the same place as "Prepare"; their scales decide which of the two is
    // seen.
    popup.descriptionGroup = &b.Last();
    b.Text("Desc", RaceOfferText, 30).Stretch().Color(PopupLook::Ink).Align(center).Bind(popup._descText);
    b.Get<engine::ui::Text>()->SetWrap(true);
    b.End();
    popup.timerView = &BuildRaceTimer(b, {0, -410}, {240, 56}, 30);

    // One row per racer of the catalogue, the first on top.
    b.Panel("Lines").Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, 70}).Size({600, kLineHeight * kMostLines});
    engine::SceneObject& lines = b.Last();
    b.End();
    // The row count is fixed at build time: an empty catalogue still gives one row, and one of
    // eight racers gives five. FillLines switches off rows that a race does not use.
    const size_t racers = std::clamp<size_t>(RaceConfigRepo::Load()._raceIdConfigs.size(), 1, kMostLines);
    for (size_t i = 0; i < racers; ++i) {
        RaceProgressLine& line = RaceProgressLine::Build(lines, {600, kLineHeight - 8});
        engine::RectTransform* rect = line.GetSceneObject().GetRectTransform();
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->SetPivot({0.5f, 1});
        // Rows hang from the panel's top, so row 2 sits at -200.
        rect->SetAnchoredPosition({0, -kLineHeight * static_cast<float>(i)});
        popup.progressLines.push_back(&line);
    }
    // Moved to the end of its siblings so that the parts added above are not drawn over it.
    if (auto* close = popup._closeButton.Get()) close->GetSceneObject().GetTransform().SetAsLastSibling();
    return popup;
}

RaceProgressPopup::RaceProgressPopup() {
    _entrance = PopupLook::Entrance{.from = {0, -120}, .to = {0, 0}};
    _hideDuration = 0.45f;
}

void RaceProgressPopup::Start() {
    MenuPopup::Start();
    // The handler is given the whole row of boxes along with the clicked one.
    for (const auto& box : rewardBoxes)
        if (RaceRewardBoxNew* b = box.Get())
            b->ClickedCallback.Add(*this, [this](RaceRewardBoxNew& clicked) { RaceRewardBoxNew::OnBoxClicked(rewardBoxes, clicked); });
}

void RaceProgressPopup::OnDestroy() {
    // The loop uses the popup's members, so it is cancelled before the base class tears down.
    StopRefresh();
    MenuPopup::OnDestroy();
}

void RaceProgressPopup::Keep(const RaceData& raceData) {
    race_.Keep(_raceKeeper, raceData);
    // A copy: the catalogue is the boot scene's.
    const RaceConfigRepo* config = _raceKeeper ? _raceKeeper->RaceConfig() : nullptr;
    // Without a keeper or a catalogue the old copy is dropped, so that one race is never shown
    // with the catalogue of another.
    if (config) config_ = *config;
    else config_.reset();
}

std::string RaceProgressPopup::LevelFormat() const {
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    return localizer ? localizer->GetByValue(lineLevelFormat) : lineLevelFormat;
}

void RaceProgressPopup::ShowHeader() {
    // Localize can come before a race has been kept; the header then stays as built.
    if (!race_.IsSet()) return;
    const RaceData& race = race_.Get();
    if (TimerView* timer = timerView.Get()) timer->SetTimerText(race.SecondsRemaining());
    if (auto* t = _descText.Get()) {
        L10NData text("", RaceOfferText);
        LocalizerBase* localizer = Localizable::GetRunningLocalizer();
        t->SetText(engine::Format(localizer ? text.GetTranslateValue(*localizer) : text.DefValue(), race.FinishLevelNumber()));
    }
    FillRewardBoxes(rewardBoxes, race._rewards);
}

void RaceProgressPopup::Localize() {
    MenuPopup::Localize();
    for (const auto& line : progressLines)
        if (RaceProgressLineNew* l = line.Get()) LocalizableExtension::LocalizeAll(l->_localizables);
    ShowHeader();
    // During matchmaking the lines are left alone, since live standings would overwrite the start
    // state the sequence is working from. Otherwise the balls are placed without a tween, as a
    // change of language moves nobody.
    if (race_.IsSet() && !_isMatchmaking) {
        const RaceData& race = race_.Get();
        FillLines(RaceStandingsFill::Live(race, Config(), progressLines.size(), rewardBoxes.size(), race.SecondsElapsed(), false),
                  LevelFormat(), false, false);
    }
}

// The order matters: if killing the sequence runs its `started` callback, that starts a refresh
// loop, so StopRefresh has to follow. The flag is cleared last and holds for either mode.
void RaceProgressPopup::EndRunning() {
    _matchmaking.Kill(true);
    StopRefresh();
    _isMatchmaking = false;
}

tw::Sequence RaceProgressPopup::AnimateShowProgress(const RaceData& raceData) {
    EndRunning();
    Keep(raceData);
    ShowRaceLayout();
    ShowHeader();
    // Read from the kept race and not from the argument, so Keep must have run; the refresh loop
    // uses the same one.
    const RaceData& race = race_.Get();
    // The waiting notes are switched off here because an interrupted matchmaking, or a freshly
    // built row, may still show them.
    FillLines(RaceStandingsFill::Live(race, Config(), progressLines.size(), rewardBoxes.size(), race.SecondsElapsed(), true),
              LevelFormat(), false, true);
    tw::Sequence show = MenuPopup::AnimateShow(nullptr);
    StartRefresh();
    return show;
}

tw::Sequence RaceProgressPopup::AnimateShowMatchmaking(const RaceData& raceData) {
    EndRunning();
    // Set after EndRunning, which clears it, and held until the race view is complete, so that
    // Localize does not refill the lines.
    _isMatchmaking = true;
    Keep(raceData);
    ShowHeader();
    const RaceData& race = race_.Get();
    engine::Random& random = engine::Engine::Current().GetRandom();
    // Matchmaking draws its pauses from these fields while it builds the sequence, so they must be
    // set before the call.
    readyPauseMin = _matchPlayerReadyDurationRange.MinValue();
    readyPauseMax = _matchPlayerReadyDurationRange.MaxValue();
    // The frame on its own, so that a hide ends only the frame's show of it.
    tw::Sequence s = tw::MakeSequence(*this);
    s.Append(MenuPopup::AnimateShow(nullptr));
    _matchmaking = Matchmaking(*this, race, RaceStandingsFill::AtStart(race, Config(), progressLines.size(), rewardBoxes.size()),
                               LevelFormat(), s, random, [this] {
                                   // Cleared before the loop starts, from which point Localize may
                                   // fill the lines again.
                                   _isMatchmaking = false;
                                   StartRefresh();
                               });
    return _matchmaking;
}

tw::Sequence RaceProgressPopup::AnimateHide() {
    EndRunning();
    return MenuPopup::AnimateHide();
}

void RaceProgressPopup::StartRefresh() {
    // Ending the former loop first keeps a second one from running beside the new one.
    StopRefresh();
    refresh_.emplace();
    RunRefresh(refresh_->Token()).Forget();
}

void RaceProgressPopup::StopRefresh() {
    if (!refresh_) return;
    // Cancelling comes before the reset, as the running loop holds a token of this source and
    // learns from it that it must stop.
    refresh_->Cancel();
    refresh_.reset();
}

// The wait comes before the refresh because the board has just been filled when the loop starts;
// the first tick is a second later.
engine::Task<> RaceProgressPopup::RunRefresh(engine::CancelToken token) {
    while (!token.IsCancellationRequested() && race_.IsSet()) {
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        // Leaves without touching the popup's members, as the cancel may come from OnDestroy.
        if (cancelled) co_return;
        // Over: the menu's own tick shows the result, so no close is reported.
        if (!Refresh(race_.Get(), Config(), LevelFormat())) {
            // AnimateHide goes through EndRunning and StopRefresh and so cancels this very loop;
            // returning straight after keeps it from reading the race again.
            AnimateHide();
            co_return;
        }
    }
}

}  // namespace kinloom
