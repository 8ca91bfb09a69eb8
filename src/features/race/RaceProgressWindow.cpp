/*
 * Shows one running race, either straight as live standings or after a matchmaking sequence, and
 * keeps the standings current with a loop that ticks once a second. Both entrances stop a loop
 * left from before, store the race and its catalogue and fill the header. Later reads go through
 * that stored state, not through the arguments. The loop belongs to a cancel source whose presence
 * is what counts as refreshing. Hiding, destroying or showing again cancels it. BuildInto makes
 * the view tree and fills the references the other methods work on.
 */
#include "features/race/RaceProgressWindow.h"

#include <algorithm>
#include <string>

#include "app/RaceService.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RacePlayerBall.h"
#include "features/race/RaceProgressLineNew.h"
#include "features/race/RaceRewardBoxNew.h"
#include "features/race/RaceStandingsFill.h"
#include "features/race/RaceViews.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/TimerView.h"
#include "game/GameItemExtension.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// As many as fit the card side by side.
constexpr size_t kMostLines = 5;

}  // namespace

RaceProgressWindow::RaceProgressWindow() { entrance = {.from = {0, -120}, .to = {0, 0}}; }

void RaceProgressWindow::Inject(engine::di::Resolver& resolver) {
    LobbyPopupWindow::Inject(resolver);
    raceService = resolver.TryResolve<RaceService>();
}

void RaceProgressWindow::Awake() {
    if (auto* b = closeButton.Get()) b->onClick.Add(*this, [this] { AnimateHide(); });
    for (const auto& box : rewardBoxes)
        if (RaceRewardBoxNew* b = box.Get())
            b->ClickedCallback.Add(*this, [this](RaceRewardBoxNew& clicked) { RaceRewardBoxNew::OnBoxClicked(rewardBoxes, clicked); });
}

void RaceProgressWindow::OnEnable() {
    LobbyPopupWindow::OnEnable();
    // Without a localizer the lines keep the texts they already have.
    if (!localizer) return;
    for (const auto& line : progressLines)
        if (RaceProgressLineNew* l = line.Get()) l->Localize(*localizer);
}

void RaceProgressWindow::OnDestroy() { StopRefresh(); }

const RaceData& RaceProgressWindow::Race() const { return race_.Get(); }

// Both parts are replaced together. A null catalogue clears the copy of an earlier show, so that
// the new race is never drawn with the previous one's catalogue.
void RaceProgressWindow::Keep(const RaceData& raceData, const RaceConfigRepo* raceConfigRepo) {
    race_.Keep(raceService, raceData);
    if (raceConfigRepo) config_ = *raceConfigRepo;
    else config_.reset();
}

// The default text itself is the lookup key, and without a localizer it serves as the format
// directly.
std::string RaceProgressWindow::LevelFormat() const {
    return localizer ? localizer->GetByValue(lineLevelFormat) : lineLevelFormat;
}

// The timer, the description and the prizes, as both entrances show them.
void RaceProgressWindow::ShowHeader() {
    const RaceData& race = Race();
    if (TimerView* timer = timerView.Get()) timer->SetTimerText(race.SecondsRemaining());
    if (TextLocalizable* text = descText.Get()) {
        // Without a localizer the format comes from the original text, not from the text on
        // screen. After a show for level 30 the visible text already holds 30 in place of the
        // placeholder, so a later show for level 45 could not put its number in.
        if (localizer) text->LocalizeFormat(*localizer, race.FinishLevelNumber());
        else if (auto* t = text->_uiText.Get()) t->SetText(engine::Format(text->_origTextValue, race.FinishLevelNumber()));
    }
    FillRewardBoxes(rewardBoxes, race._rewards);
}

tw::Sequence RaceProgressWindow::AnimateShowProgress(const RaceData& raceData, const RaceConfigRepo* raceConfigRepo) {
    StopRefresh();
    Keep(raceData, raceConfigRepo);
    ShowRaceLayout();
    ShowHeader();
    // Read back from the store, so that the first fill and the later ticks draw from the same
    // source.
    const RaceData& race = Race();
    FillLines(RaceStandingsFill::Live(race, config_ ? &*config_ : nullptr, progressLines.size(), rewardBoxes.size(),
                                      race.SecondsElapsed(), true),
              LevelFormat(), false, true);
    tw::Sequence show = Enter(nullptr);
    // The loop waits a second before its first tick, so the fill above stands until then, even
    // while the card is still entering.
    StartRefresh();
    return show;
}

tw::Sequence RaceProgressWindow::AnimateShowMatchmaking(const RaceData& raceData, const RaceConfigRepo* raceConfigRepo) {
    // A loop left running from an earlier show would put live standings over the racers who are
    // still getting ready.
    StopRefresh();
    Keep(raceData, raceConfigRepo);
    ShowHeader();
    const RaceData& race = Race();
    const RaceStandingsFill fill =
        RaceStandingsFill::AtStart(race, config_ ? &*config_ : nullptr, progressLines.size(), rewardBoxes.size());
    // The refresh is handed over as a callback instead of being started here, so IsRefreshing()
    // stays false until Matchmaking runs it.
    return Matchmaking(*this, race, fill, LevelFormat(), Enter(nullptr), engine::Engine::Current().GetRandom(), [this] { StartRefresh(); });
}

// The loop stops before the exit begins, so no tick redraws or closes a card that is already
// leaving.
tw::Sequence RaceProgressWindow::AnimateHide() {
    StopRefresh();
    return Exit();
}

// Stopping first keeps at most one loop alive. The task is detached, which leaves the cancel
// source as the window's only hold on it.
void RaceProgressWindow::StartRefresh() {
    StopRefresh();
    refresh_.emplace();
    RunRefresh(refresh_->Token()).Forget();
}

// Does nothing when no loop runs, so callers need not check. Cancel comes before reset, because
// after the reset nothing is left to cancel the loop with.
void RaceProgressWindow::StopRefresh() {
    if (!refresh_) return;
    refresh_->Cancel();
    refresh_.reset();
}

// The token is taken by value because StopRefresh destroys its source while the loop may still be
// waiting. The race and the catalogue are read anew on each pass.
engine::Task<> RaceProgressWindow::RunRefresh(engine::CancelToken token) {
    while (!token.IsCancellationRequested() && race_.IsSet()) {
        const bool cancelled = co_await engine::Delay(1, token).SuppressCancel();
        // The cancel may come from OnDestroy, so this path leaves without touching a member.
        if (cancelled) co_return;
        // Over: the result is shown by whoever opened it, so no close is reported.
        if (!Refresh(Race(), config_ ? &*config_ : nullptr, LevelFormat())) {
            // This cancels the loop's own source from inside the loop, so the method must return
            // right after it.
            AnimateHide();
            co_return;
        }
    }
}

RaceProgressWindow& RaceProgressWindow::BuildInto(engine::SceneObject& root) {
    auto& window = root.AddComponent<RaceProgressWindow>();
    engine::ui::ViewBuilder b(root);
    BuildFrame(b, window, {680, 1080});
    const auto center = engine::ui::TextAnchor::MiddleCenter;
    b.Text("Title", "Race", 54).Anchor({0.5f, 1}).Pos({0, -70}).Size({540, 70}).Color(PopupLook::Ink).Align(center);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "race_offer.title");

    // The prizes of ranks 1 to 3, under the title.
    b.Panel("Rewards").Anchor({0.5f, 1}).Pos({0, -170}).Size({480, 110});
    // The panel is closed before its boxes are made: each box attaches itself to the row through
    // its own Build, and PlaceInRow sets the positions, not the builder.
    engine::SceneObject& row = b.Last();
    b.End();
    std::vector<engine::SceneObject*> boxes;
    for (int rank = 1; rank <= static_cast<int>(RaceConfigRepo::kWinningRanks); ++rank) {
        window.rewardBoxes.push_back(&RaceRewardBoxNew::Build(row, rank, {100, 100}));
        boxes.push_back(&window.rewardBoxes.back()->GetSceneObject());
    }
    PlaceInRow(boxes, 140);

    // What shows while the racers get ready.
    b.Panel("Prepare").Anchor({0.5f, 1}).Pos({0, -290}).Size({620, 120});
    window.prepareGroup = &b.Last();
    b.Image("Icon", engine::Sprite::Emoji("\U0001F50D")).Anchor({0, 0.5f}).Pos({60, 0}).Size({80, 80}).RaycastTarget(false)
        .Bind(window.prepareIcon);
    b.Text("Desc", "Finding racers...", 34).Anchor({0.5f, 0.5f}).Pos({30, 0}).Size({480, 60}).Color(PopupLook::Ink).Align(center)
        .Bind(window.prepareDescText);
    Translate(b, window, "race.progress.finding");
    b.Text("Start", "Race starts!", 46).Anchor({0.5f, 0.5f}).Pos({0, 0}).Size({560, 80}).Color(PopupLook::Accent).Align(center)
        .Bind(window.prepareStartText);
    b.Get<engine::ui::Text>()->SetBold(true);
    Translate(b, window, "race.progress.start");
    b.Last().SetActive(false);  // only its copy shows
    b.Text("Confetti", "\U0001F389", 70).Anchor({1, 0.5f}).Pos({-50, 0}).Size({90, 90}).Align(center);
    window.confetti = &b.Last();
    b.Last().SetActive(false);
    b.End();

    // What shows once the race is on: the goal and the time left.
    b.Panel("Description").Anchor({0.5f, 1}).Pos({0, -290}).Size({620, 120});
    // This panel has the same place and size as the prepare panel, so the two are meant to take
    // turns.
    window.descriptionGroup = &b.Last();
    b.Text("Desc", RaceOfferText, 30).Stretch().Color(PopupLook::Ink).Align(center);
    b.Get<engine::ui::Text>()->SetWrap(true);
    window.descText = &TextLocalizable::Attach(*b.Get<engine::ui::Text>(), "");
    window.descText->autoInit = false;  // formatted by each show
    b.End();
    window.timerView = &BuildRaceTimer(b, {0, -375}, {240, 56}, 30);

    // One line per racer of the catalogue.
    b.Panel("Lines").Anchor({0.5f, 0}).Pivot({0.5f, 0}).Pos({0, 80}).Size({620, 560});
    engine::SceneObject& lines = b.Last();
    b.End();
    // The number of lines is fixed here, and the fills get it as their limit. An empty catalogue
    // still gives one line, and one of eight racers gives five.
    const size_t racers = std::clamp<size_t>(RaceConfigRepo::Load()._raceIdConfigs.size(), 1, kMostLines);
    std::vector<engine::SceneObject*> placed;
    for (size_t i = 0; i < racers; ++i) {
        window.progressLines.push_back(&RaceProgressLineNew::Build(lines, {116, 560}));
        placed.push_back(&window.progressLines.back()->GetSceneObject());
    }
    // Five lines of 116 set 124 apart take 4 * 124 + 116 = 612 of the panel's 620.
    PlaceInRow(placed, 124);

    b.Button("Close", "\u2715").Anchor({1, 1}).Pos({-50, -50}).Size({72, 72}).Color(engine::Color(0.8f, 0.36f, 0.36f, 1))
        .Bind(window.closeButton);
    // Closes the frame that BuildFrame left open.
    b.End();
    return window;
}

}  // namespace kinloom
