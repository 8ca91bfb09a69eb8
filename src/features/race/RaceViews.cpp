/*
 * Fills and builds the parts that race windows share: reward boxes, join buttons, the coin
 * button's inside, rows and the timer pill. The build functions create objects through a
 * ViewBuilder and store references to them, and the fill functions later write race data through
 * those references. FillRaceOffer relies on that split, because the cost label it writes is the
 * one BuildCoinJoinButton looked up. RaceShown stands apart and decides which race record a view
 * reads. The functions here keep no state between calls.
 */
#include "features/race/RaceViews.h"

#include "features/race/RaceRecordKeeper.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/render/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/TextLocalizable.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceRewardBoxNew.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/TimerView.h"
#include "foundation/util/IntExtension.h"
#include "game/GameItemExtension.h"

namespace kinloom {

// Whether to follow the keeper is decided by address, not by content: only a reference to the
// keeper's own record counts, and an equal copy of it stays a copy. The copy is taken in both
// cases, so Get has a record to return without a keeper.
void RaceShown::Keep(RaceRecordKeeper* service, const RaceData& race) {
    service_ = service;
    followsService_ = service && &service->GetCurrentRace() == &race;
    copy_ = race;
    set_ = true;
}

const RaceData& RaceShown::Get() const { return followsService_ && service_ ? service_->GetCurrentRace() : copy_; }

// Boxes and rewards pair by index. With 2 rewards and 3 boxes the third box is switched off; with
// 4 rewards the fourth has no box and is not shown.
void FillRewardBoxes(const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, const std::vector<GameItem>& rewards) {
    for (size_t i = 0; i < boxes.size(); ++i) {
        RaceRewardBoxNew* box = boxes[i].Get();
        if (!box) continue;
        box->GetSceneObject().SetActive(i < rewards.size());
        if (i < rewards.size()) box->Fill(rewards[i]);
    }
}

void SetShown(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

void BuildCoinJoinButton(engine::ui::ViewBuilder& b, engine::Vec2 pos, engine::Vec2 size, RaceJoinButtons& join) {
    // Bind has to come first, since the next line reaches the new button through join.coins.
    b.Button("JoinCoins", "").Anchor({0.5f, 0}).Pos(pos).Size(size).Color(PopupLook::Accent).Bind(join.coins);
    engine::SceneObject& button = join.coins->GetSceneObject();
    join.cost = engine::ui::FindChildChecked<engine::ui::Text>(button, "Label");
    // "Join" on the left half, the coin and the cost on the right: a price alone does not say what it buys.
    constexpr float kSplit = 0.55f;
    if (auto* cost = join.cost.Get()) {
        engine::RectTransform* rect = cost->GetSceneObject().GetRectTransform();
        rect->SetAnchors({kSplit, 0}, {1, 1});
        // The inset of 56 keeps the cost clear of the coin, which is 52 wide and placed 30 from
        // the same split.
        rect->SetOffsetMin({56, 0});
        rect->SetOffsetMax({-10, 0});
    }
    engine::ui::ViewBuilder inside(button);
    inside.Image("Coin", engine::Sprite::Emoji("\U0001FA99")).Anchor({kSplit, 0.5f}).Pos({30, 0}).Size({52, 52}).RaycastTarget(false);
    inside.Text("Join", "Join", 34).Stretch({12, 0, 0, 0}).Anchor({0, 0}, {kSplit, 1}).Color(engine::Color::White())
        .Align(engine::ui::TextAnchor::MiddleCenter).RaycastTarget(false).Bind(join.label);
    if (auto* label = join.label.Get()) {
        label->SetBold(true);
        label->SetAutoSize(true, 18, 34);
        join.labelText = &TextLocalizable::Attach(*label, "race_offer.button");
    }
}

void FillRaceOffer(const RaceData& race, const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, const RaceJoinButtons& join) {
    if (race._rewards.size() < boxes.size())
        engine::Log::Warning("Race", "The race has " + std::to_string(race._rewards.size()) + " rewards for " +
                                         std::to_string(boxes.size()) + " boxes: the others stay hidden");
    FillRewardBoxes(boxes, race._rewards);
    // The list holds pointers to the references, and a button that was not built is skipped.
    for (auto [button, type] : {std::pair{&join.free, PaymentType::None}, std::pair{&join.coins, PaymentType::HardCurrency},
                                std::pair{&join.ads, PaymentType::Ads}})
        if (auto* b = button->Get()) b->GetSceneObject().SetActive(race._paymentType == type);
    if (auto* t = join.cost.Get()) t->SetText(IntExtension::FormatNumber(race._paymentCost));
}

void PlaceInRow(const std::vector<engine::SceneObject*>& items, float step) {
    // Three items with a step of 100 start at -100 and go on to 0 and 100. Each keeps its own
    // height.
    const float first = -step * static_cast<float>(items.size() - 1) / 2;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::RectTransform* rect = items[i]->GetRectTransform();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({first + step * static_cast<float>(i), rect->GetAnchoredPosition().y});
    }
}

TimerView& BuildRaceTimer(engine::ui::ViewBuilder& b, engine::Vec2 pos, engine::Vec2 size, float fontSize) {
    b.Panel("Timer", engine::Sprite::Shape("shape/rounded?r=24"), engine::Color(0.36f, 0.55f, 0.85f, 1)).Anchor({0.5f, 1})
        .Pos(pos).Size(size);
    // Last() is still the pill here, so the timer has to be added before the text is built.
    auto& timer = b.Last().AddComponent<TimerView>();
    b.Text("Time", "", fontSize).Stretch().Color(engine::Color::White()).Align(engine::ui::TextAnchor::MiddleCenter)
        .Bind(timer._timerText);
    b.End();
    return timer;
}

void SetGraphicAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
}

}  // namespace kinloom
