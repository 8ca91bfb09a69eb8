/*
 * Builds the challenge's views on the canvas and a separate object with the components that run
 * its loop, then ties the two together by pointers. The views come first because the components
 * are given references to them, and the entrancer is filled before the manager receives it. The
 * group, the header and the intro card are all inactive when Build returns. The group and the
 * header are handed to the booter's list of challenge objects.
 */
#include "gameplay/modes/ChallengeGameplayGroup.h"

#include <string>

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/ui/ScaleTweener.h"
#include "foundation/ui/Twitcher.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/QuitLevelPopup.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/manager/LevelManager.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/RootScalableView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/ChallengeGameplayEntrancer.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/CountdownBar.h"
#include "gameplay/Countdowner.h"
#include "gameplay/modes/GameplayChallengeCheat.h"
#include "gameplay/modes/GameplayChallengeManager.h"
#include "gameplay/modes/GameplayGroupWiring.h"

namespace kinloom {

namespace {
using engine::Color;
namespace ui = engine::ui;
using GameplaySceneParts::kInk;

// Makes the builder's last object a countdown timer with a clock and a text. It has to be called
// right after the panel is opened: the components are added through Last() before the clock and
// the text are built, so they land on the panel itself. The header's timer and its flying copy
// both come from here.
CountdownTimer& TimerText(ui::ViewBuilder& b, float fontSize) {
    auto& timer = b.Last().AddComponent<CountdownTimer>();
    timer._safeTextColor = kInk;
    timer._dangerTextColor = Color::FromBytes(214, 52, 52);
    auto& pulse = b.Last().AddComponent<ScaleTweener>();
    // Off on awake, so the pulse waits until something starts it.
    pulse._tweenOnAwake = false;
    timer._scaleTweener = &pulse;
    b.Image("Clock", engine::Sprite::Emoji("⏱️")).Anchor({0, 0.5f}).Pos({22, 0}).Size({36, 36}).RaycastTarget(false);
    b.Text("Time", "0:00", fontSize).Stretch({44, 4, 0, 0}).Color(kInk).RaycastTarget(false).Bind(timer._timeText);
    return timer;
}
}  // namespace

// Expects the main scene's views on the canvas already: the main header, the win view and the
// power-up bar are looked up there. A missing header or power-up bar is passed over, while a
// missing win view leaves the manager's pointer null.
engine::SceneObject& ChallengeGameplayGroup::Build(const char* name) const {
    ui::ViewBuilder b(canvas);

    // The header: it covers the main levels' one, which stays as built under it.
    auto header = GameplayGroupWiring::BuildHeader(b, "ChallengeHeader", 150, {66, -6}, {92, 92});
    const engine::Ref<ui::Button> homeButton = header.home;
    b.Panel("BarSlot").Anchor({0.5f, 0.5f}).Pos({-40, -26}).Size({244, 30});
    auto& bar = CountdownBar::Build(b.Last());
    b.End();
    b.Panel("Timer", engine::Sprite::Shape("shape/rounded"), Color::FromBytes(246, 232, 214)).Anchor({0.5f, 0.5f}).Pos({158, -22}).Size({124, 50});
    auto& timer = TimerText(b, 30);
    b.End();
    b.Panel("Coins").Anchor({1, 0.5f}).Pos({-78, -6}).Size({140, 80});
    auto& coins = GameplaySceneParts::BuildCoinCounter(b);
    // Set before WireBoard below, which is given this header and would otherwise get it without
    // the coins.
    header.coins = &coins;
    b.End();
    // The extension, at the right of the board under the clues: an advertisement for sixty more seconds.
    b.Panel("ExtendSlot").Anchor({1, 0}).Pos({-100, -270}).Size({150, 64});
    // The twitcher sits on the slot and not on the button, so the button moves along with
    // everything else in the slot.
    auto& twitcher = b.Last().AddComponent<Twitcher>();
    twitcher._tweenOnAwake = false;
    b.Button("ExtendButton", "").Stretch();
    engine::Ref<ui::Button> extendButton;
    b.Bind(extendButton);
    b.Image("Video", engine::Sprite::Emoji("🎬")).Anchor({0, 0.5f}).Pos({28, 0}).Size({36, 36}).RaycastTarget(false);
    engine::Ref<ui::Text> extendText;
    b.Text("Seconds", "+60s", 30).Stretch({50, 6, 0, 0}).Color(Color::White()).RaycastTarget(false).Bind(extendText);
    b.End();
    b.Panel("ExtendParticles").Stretch().Active(false);
    // Taken before the sparks are added, so that it names their parent, which the manager gets as
    // one object to switch.
    auto& particles = b.Last();
    // The sparks stand at 0.2, 0.5 and 0.8 of the width. The middle one is anchored at 1.2 of the
    // height, above the top edge, and the outer two at 0.9.
    for (int i = 0; i < 3; ++i)
        b.Image("Spark" + std::to_string(i), engine::Sprite::Emoji("✨")).Anchor({0.2f + 0.3f * static_cast<float>(i), i == 1 ? 1.2f : 0.9f})
            .Size({34, 34}).RaycastTarget(false);
    b.End();
    b.End();
    // The button was made with an empty label; its label object is switched off because the
    // separate seconds text takes its place.
    if (auto* label = extendButton ? extendButton->GetSceneObject().FindChild("Label") : nullptr) label->SetActive(false);
    // Under the result views and popups, like the header it covers.
    if (auto* main = canvas.FindChild("Header")) header.root.GetTransform().SetSiblingIndex(main->GetTransform().GetSiblingIndex() + 1);

    // The copy of the intro card's timer that flies into the header.
    b.Panel("DummyTimer", engine::Sprite::Shape("shape/rounded"), Color::FromBytes(246, 232, 214)).Anchor({0.5f, 0.5f}).Size({124, 50})
        .Active(false);
    // Made with the same panel size, colours and font size as the header's timer, so the two look
    // alike when one replaces the other.
    auto& dummy = TimerText(b, 30);
    b.End();
    auto& intro = ChallengeIntroPopup::Build(canvas);

    auto& group = engine::SceneObject::Create(name);
    // Switched off before any component is added, so the group is not active while its fields are
    // still being filled.
    group.SetActive(false);
    auto& countdowner = group.AddComponent<Countdowner>();
    auto& util = group.AddComponent<GameplayUtil>();
    GameplayGroupWiring::WireUtil(util, board, utilViews, "ChallengeEventEffect");
    auto& entrancer = group.AddComponent<ChallengeGameplayEntrancer>();
    entrancer._levelManager = &board.levelManager;
    entrancer._levelArranger = &board.arranger;
    entrancer._camera = &board.camera;
    entrancer._homeButton = homeButton;
    entrancer._hardCurrencyView = &coins;
    // The entrancer and the manager share this bar, the header timer and the intro card, so a view
    // replaced for one must be replaced for the other.
    entrancer._countdownBar = &bar;
    entrancer._dummyTimer = &dummy;
    entrancer._realTimer = &timer;
    entrancer._introPopup = &intro;
    entrancer._hintView = &board.hintView;
    entrancer._drawerDockView = &board.dock;
    auto& manager = group.AddComponent<GameplayChallengeManager>();
    GameplayGroupWiring::WireBoard(manager, board, util, header);
    manager._countdowner = &countdowner;
    manager._countdownBar = &bar;
    manager._timer = &timer;
    manager._introPopup = &intro;
    // The number is read from the manager's field now and fixed in the text: a value of 5 gives
    // "-5s", and a later change of the field does not reach the effect.
    manager._wrongEffect = GameplaySceneParts::FloatingTextEffect("ChallengeWrongEffect", engine::Format("-{0}s", manager._wrongPunishmentSecond),
                                                                  Color::FromBytes(214, 64, 64));
    manager._extendParticleGO = &particles;
    manager._extendDurationTwitcher = &twitcher;
    manager._extendDurationButton = extendButton;
    manager._extendDurationText = extendText;
    manager._winResultView = canvas.GetComponentInChildren<WinChallengeResultView>(true);
    manager._entrancer = &entrancer;
    manager._reviveView = &revive;
    // The main levels' header and power-up bar have no part in a challenge.
    if (auto* mainHeader = canvas.FindChild("Header")) manager._hiddenSceneViews.push_back(mainHeader);
    // The bar's whole scene object goes on the list, not just its component.
    if (auto* powerups = canvas.GetComponentInChildren<PowerupManager>(true)) manager._hiddenSceneViews.push_back(&powerups->GetSceneObject());
    auto sound = GameplayGroupWiring::AddLoopSounds(manager, group);
    manager._extendOneShotPlayer = sound("Extend", "coin_tick");
    // A child of the group, so it is active only while the group is.
    engine::SceneObject::Create("GameplayChallengeCheat", &group).AddComponent<GameplayChallengeCheat>();

    // The header and the intro card show only with their loop.
    header.root.SetActive(false);
    intro.GetSceneObject().SetActive(false);
    booter._challengeGOs.push_back(&group);
    // The header hangs on the canvas and not under the group, so switching the group does not
    // reach it and it needs its own entry. The intro card has none; the manager and the entrancer
    // hold it.
    booter._challengeGOs.push_back(&header.root);
    return group;
}

}  // namespace kinloom
