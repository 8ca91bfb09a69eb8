/*
 * Builds the daily challenge tab: a crown bar with three chests, a month calendar, and the play
 * and pass buttons, wiring their components into the tab manager as it goes. Build passes one
 * builder through these parts, then adds the flying crown last so that it draws on top. Shared
 * colours, Stretchy and the flying icons come from ChallengeTabLayout, while the bar and its
 * height are this tab's own. Dates, month, weekday names and price are built as empty texts, and
 * the day markers and the pass button start hidden, to be filled and shown later.
 */
#include "menu/DailyChallengeTabLayout.h"

#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/DailyChallengeBar.h"
#include "features/challenges/DailyChallengeBarMilestone.h"
#include "features/challenges/DailyChallengeCalItem.h"
#include "features/challenges/DailyChallengeCalendar.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "menu/ChallengeTabLayout.h"
#include "menu/MenuDailyChallengeManager.h"

namespace kinloom {

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Sprite;
using engine::Vec2;
using Look = ChallengeTabLayout;

constexpr Color kLocked = Color::FromBytes(222, 212, 200);
constexpr Color kOpen = Color::FromBytes(250, 236, 214);
constexpr Color kPass = Color::FromBytes(120, 96, 200);

// Separate from ChallengeTabLayout::kBarHeight, which is 150; on this tab the calendar starts 170
// below the top.
constexpr float kBarHeight = 170;
constexpr float kTrackWidth = 480;
constexpr float kTrackX = 150;
constexpr Vec2 kCell{90, 78};
constexpr Vec2 kCellSpacing{6, 6};
// Seven cells and six gaps, 630 + 36 = 666. It is written in plain numbers, so it must be changed
// by hand along with kCell.x or kCellSpacing.x.
constexpr float kGridWidth = 7 * 90 + 6 * 6;

constexpr auto Stretchy = &ChallengeTabLayout::Stretchy;

void BuildBar(ui::ViewBuilder& b, MenuDailyChallengeManager& tab) {
    b.Panel("CrownBar", Sprite::Shape("shape/rounded?r=40"), Look::kCard).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos({0, -12}).Size({-40, kBarHeight - 20});
    auto& bar = b.Last().AddComponent<DailyChallengeBar>();
    b.Image("Crown", Sprite::Emoji("👑")).Anchor({0, 0.5f}).Pos({64, 12}).Size({84, 84}).RaycastTarget(false).Bind(bar._crownRectTransform);
    tab._crownFlyToTransform = &b.Last().GetTransform();
    b.Text("Count", "0", 34).Anchor({0, 0.5f}).Pos({64, -46}).Size({100, 40}).Color(Look::kInk).RaycastTarget(false).Bind(bar._countText);
    b.Image("Track", Sprite::Shape("shape/rounded?r=18"), Look::kTrack).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({kTrackX, -10}).Size({kTrackWidth, 36}).RaycastTarget(false).With<ui::Image>(Stretchy);
    b.Image("Fill", Sprite::Shape("shape/rounded?r=18"), Look::kGold).Anchor({0, 0.5f}).Pivot({0, 0.5f}).Pos({kTrackX, -10}).Size({0, 36}).RaycastTarget(false).With<ui::Image>(Stretchy).Bind(bar._barRectTransform);
    // Three chests at the ends of equal thirds of the track; the wins they stand for come from the chests'
    // counts (3, 10 and 27 unless the remote configuration says otherwise).
    const int ends[DailyChallengeTabLayout::kChests] = {3, 10, 27};
    for (int i = 0; i < DailyChallengeTabLayout::kChests; ++i) {
        // Thirds of the 480 track: the goals are 160, 320 and 480, whatever the win counts are.
        const float goal = kTrackWidth * static_cast<float>(i + 1) / DailyChallengeTabLayout::kChests;
        // The x positions are 310, 470 and 606; the last would be 630, the track's end, but is
        // pulled in by 24 units.
        b.Panel("Milestone" + std::to_string(i + 1)).Anchor({0, 0.5f}).Pos({kTrackX + goal - (i + 1 == DailyChallengeTabLayout::kChests ? 24 : 0), 0}).Size({96, 130});
        auto& node = b.Last().AddComponent<DailyChallengeBarMilestone>();
        // A range starts one past the end of the one before, so the chests cover wins 1 to 3, 4 to
        // 10 and 11 to 27 without overlap.
        node._startValue = i == 0 ? 1 : ends[i - 1] + 1;
        node._endValue = ends[i];
        node._startWidth = kTrackWidth * static_cast<float>(i) / DailyChallengeTabLayout::kChests;
        node.goalWidth = goal;
        node._nodeActiveSprite = Sprite::Shape("shape/circle");
        node._nodeInactiveSprite = Sprite::Shape("shape/ring?w=6");
        b.Image("Chest", Sprite::Emoji("🧰")).Anchor({0.5f, 1}).Pos({0, -28}).Size({64, 64}).RaycastTarget(false).Bind(node._chestImage);
        b.Image("Node", node._nodeInactiveSprite, Look::kGold).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({44, 44}).RaycastTarget(false).Bind(node._nodeImage);
        b.Text("Value", "", 24).Anchor({0.5f, 0.5f}).Pos({0, -10}).Size({44, 44}).Color(Look::kInk).RaycastTarget(false).Bind(node._nodeText);
        b.End();
        // Called once the values and widths above are in place, and before the bar gets the node.
        node.CalculateWidth();
        bar._milestones.push_back(&node);
    }
    b.End();
    tab._bar = &bar;
}

void BuildCell(ui::ViewBuilder& b, int index, DailyChallengeCalendar& calendar) {
    // The clear panel gives the button an image that can be hit while staying unseen; the markers
    // and the date ignore raycasts, so taps reach it.
    b.Panel("Day" + std::to_string(index + 1), Color::Clear());
    auto& item = b.Last().AddComponent<DailyChallengeCalItem>();
    b.Do([&item](engine::SceneObject& o) {
        auto& button = o.AddComponent<ui::Button>();
        button.SetTargetGraphic(o.GetComponent<ui::Image>());
        item._dateButton = &button;
    });
    // The markers share one inset rect and start inactive; their objects are stored so that the
    // item can switch them one by one.
    auto marker = [&](const char* name, Color color, engine::Ref<engine::SceneObject>& field) {
        b.Image(name, Sprite::Shape("shape/rounded?r=18"), color).Stretch({3, 3, 3, 3}).RaycastTarget(false).With<ui::Image>(Stretchy).Active(false);
        field = &b.Last();
    };
    // Order matters, since later siblings draw on top: Selected covers Locked and Unlocked, and
    // Won covers Selected.
    marker("Locked", kLocked, item._dateLockedGO);
    marker("Unlocked", kOpen, item._dateUnlockedGO);
    marker("Selected", Look::kAccent, item._dateSelectedGO);
    b.Panel("Won").Stretch({3, 3, 3, 3}).Active(false);
    item._dateWonGO = &b.Last();
    b.Image("Gold", Sprite::Shape("shape/rounded?r=18"), Look::kGold).Stretch().RaycastTarget(false).With<ui::Image>(Stretchy);
    b.Image("Crown", Sprite::Emoji("👑")).Anchor({1, 1}).Pos({-18, -16}).Size({30, 30}).RaycastTarget(false);
    b.End();
    // Added last so that the day's number stays readable over whichever marker is on.
    b.Text("Date", "", 32).Stretch().Color(Look::kInk).RaycastTarget(false).Bind(item._dateTexts);
    b.End();
    calendar._dateItems.push_back(&item);
}

void BuildCalendar(ui::ViewBuilder& b, MenuDailyChallengeManager& tab) {
    b.Panel("Calendar", Sprite::Shape("shape/rounded?r=36"), Look::kCard).Anchor({0, 1}, {1, 1}).Pivot({0.5f, 1}).Pos({0, -kBarHeight}).Size({-40, 640}).With<ui::Image>(Stretchy);
    auto& calendar = b.Last().AddComponent<DailyChallengeCalendar>();
    b.Button("PrevButton", "◀").Anchor({0, 1}).Pos({60, -40}).Size({64, 56}).Color(Look::kAccent).Bind(calendar._prevButton);
    b.Text("Month", "", 40).Anchor({0.5f, 1}).Pos({0, -40}).Size({420, 56}).Color(Look::kInk).Bind(calendar._monthText);
    b.Button("NextButton", "▶").Anchor({1, 1}).Pos({-60, -40}).Size({64, 56}).Color(Look::kAccent).Bind(calendar._nextButton);
    b.Panel("Weekdays").Anchor({0.5f, 1}).Pos({0, -100}).Size({kGridWidth, 36}).Horizontal(kCellSpacing.x, {}, ui::TextAnchor::MiddleCenter);
    // Same width and spacing as the day cells, so the names stand over their columns: both rows
    // are 7 * 90 + 6 * 6 = 666 wide.
    for (int d = 0; d < 7; ++d) b.Text("Weekday" + std::to_string(d), "", 24).Width(kCell.x).Height(34).Color(Look::kInk.WithAlpha(0.65f)).RaycastTarget(false).Bind(calendar._dayNameTexts);
    b.End();
    // Six rows, because a month can touch six weeks, as when 31 days begin on the sixth day of a
    // week: 2 + 4 * 7 + 1. The grid is 6 * 78 + 5 * 6 = 498 high and starts at 124, so it ends at
    // 622, within the 640 of the card.
    b.Panel("Grid").Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -124}).Size({kGridWidth, 6 * kCell.y + 5 * kCellSpacing.y}).Grid(kCell, kCellSpacing, 7);
    calendar._resetRebuildTransforms.push_back(b.Last().GetRectTransform());
    for (int i = 0; i < DailyChallengeTabLayout::kCells; ++i) BuildCell(b, i, calendar);
    b.End();
    b.End();
    tab._calendar = &calendar;
}

void BuildButtons(ui::ViewBuilder& b, MenuDailyChallengeManager& tab) {
    // The group scales from its centre; the button inside keeps its own show and hide.
    b.Panel("PlayGroup").Anchor({0.5f, 0}).Pos({-105, 95}).Size({420, 120});
    tab._buttonParentTransform = &b.Last().GetTransform();
    b.Panel("PlayButton").Stretch();
    auto& play = b.Last().AddComponent<DailyChallengePlayButton>();
    // One widget fills two fields: the button itself and, through its child named Label, the text.
    b.Button("Button", "").Stretch().Color(Look::kGreen).Bind(play._button).Bind(play._buttonText, "Label");
    b.Do([](engine::SceneObject& o) {
        if (auto* label = ui::FindChildChecked<ui::Text>(o, "Label")) label->SetFontSize(40);
    });
    b.Image("Ads", Sprite::Emoji("📺")).Anchor({1, 1}).Pos({-14, -10}).Size({52, 52}).RaycastTarget(false).Active(false);
    play._adsGO = &b.Last();
    b.End();
    b.End();
    tab._playButton = &play;

    // The pass button is the whole panel, so showing and hiding it takes its ticket and price along.
    b.Panel("PassButton", Sprite::Shape("shape/rounded?r=36"), kPass).Anchor({1, 0}).Pos({-125, 95}).Size({210, 120}).With<ui::Image>(Stretchy).Active(false);
    b.Do([&tab](engine::SceneObject& o) {
        auto& button = o.AddComponent<ui::Button>();
        button.SetTargetGraphic(o.GetComponent<ui::Image>());
        tab._iapPassButton = &button;
    });
    // The ticket and the price below ignore raycasts so that taps on them press the panel's
    // button.
    b.Image("Ticket", Sprite::Emoji("🎟️")).Anchor({0.5f, 1}).Pos({0, -36}).Size({56, 56}).RaycastTarget(false);
    b.Text("Price", "", 30).Anchor({0.5f, 0}).Pos({0, 28}).Size({190, 40}).Color(Color::White()).RaycastTarget(false).Bind(tab._iapPassPriceText);
    b.End();
}

}  // namespace

void DailyChallengeTabLayout::Build(engine::SceneObject& content, MenuDailyChallengeManager& tab) {
    ui::ViewBuilder b(content);
    BuildBar(b, tab);
    BuildCalendar(b, tab);
    BuildButtons(b, tab);
    tab._layoutRectTransforms.push_back(content.GetRectTransform());

    // The flying crown draws above the calendar and the bar.
    const ChallengeTabLayout::FlyingIcons crowns =
        ChallengeTabLayout::BuildFlyingIcons(content, "FlyingCrowns", "DailyFlyingCrown", "👑", 72, "Crown");
    // The shared helper knows nothing of this tab, so the spawner and sounds it returns are handed
    // over here.
    tab._crownExploder = crowns.exploder;
    tab._crownSpawnOneShotPlayer = crowns.spawnSound;
    tab._crownCollectOneShotPlayer = crowns.collectSound;
}

}  // namespace kinloom
