/*
 * Tells the player how a race ended, with a medal and prize rows for a win or a plainer card for a
 * loss. Build makes both panels once, and each show picks one by the rank. AnimateShow stores the
 * result, runs the shared popup entrance and appends the win or the lose part. On a win the burst
 * and the flight of the icons run as sequences of their own, held in _flight and _landing, so the
 * sequence returned to the caller ends before they do.
 */
#include "features/race/RaceResultPopup.h"

#include <string>
#include <tuple>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/race/RaceViews.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/ui/PopupLook.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Indexed by rank - 1, so the entries must stay in rank order.
const std::array<std::pair<const char*, const char*>, 3> kWinTexts{{
    {"race_result.win.rank1", "You won the 1st place!"},
    {"race_result.win.rank2", "You won the 2nd place!"},
    {"race_result.win.rank3", "You won the 3rd place!"},
}};
const char* const kLoseId = "race_result.lose";
const char* const kLoseText = "So close! Try again in the next race.";
// In the order of the amounts in AnimateWin. The first two are also the icons that fly.
constexpr std::array<const char*, RaceResultPopup::kRowCount> kRowIcons{"\U0001FA99", "\U0001F528", "\U0001F4A1", "\U0001F9FD"};
// One each for ranks 4 and 5.
constexpr int kLoseMedals = 2;

// An index outside the list hides them all: rank 6 gives index 2 among the two lose medals, so
// none shows.
void ShowOnly(const std::vector<engine::Ref<engine::SceneObject>>& objects, int index) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (auto* o = objects[i].Get()) o->SetActive(static_cast<int>(i) == index);
}
}  // namespace

RaceResultPopup& RaceResultPopup::Build(engine::SceneObject& parent) {
    auto& popup = MakeActionPopup<RaceResultPopup>(parent, {"RaceResultPopup", "", "race_result.title", "Race over", "", "", "race_result.button", "OK"});
    auto& anim = popup.GetSceneObject().AddComponent<RewardAnimUtil>();
    popup._rewardAnimUtil = &anim;
    popup._showDuration = 0.3f;
    engine::RectTransform* card = popup._contentRectTransform.Get();
    card->SetSizeDelta({640, 820});
    if (engine::SceneObject* icon = card->GetSceneObject().FindChild("Icon")) icon->SetActive(false);
    // The views' own close buttons say when the player may leave.
    if (auto* close = popup._closeButton.Get()) close->GetSceneObject().SetActive(false);
    if (auto* text = popup._contentText.Get()) {
        auto* rt = text->GetSceneObject().GetRectTransform();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetAnchoredPosition({0, -370});
        rt->SetSizeDelta({560, 90});
        text->SetWrap(true);
        text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    }
    engine::ui::ViewBuilder b(card->GetSceneObject());
    // Adds one medal to the given list and names it by the list's size, so the first is Medal1.
    // All medals share one position, which is why ShowOnly must leave just one of them active.
    auto medal = [&](std::vector<engine::Ref<engine::SceneObject>>& into, const engine::Sprite& sprite, const std::string& label) {
        b.Image("Medal" + std::to_string(into.size() + 1), sprite).Anchor({0.5f, 1}).Pos({0, -225}).Size({170, 170}).RaycastTarget(false);
        if (!label.empty())
            b.Do([&](engine::SceneObject& o) {
                engine::ui::ViewBuilder(o).Text("Rank", label, 64).Stretch().Color(engine::Color::White()).Align(engine::ui::TextAnchor::MiddleCenter);
            });
        into.push_back(&b.Last());
    };
    b.Panel("Win").Stretch();
    popup._winPanel = &b.Last();
    for (const char* face : RaceMedals) medal(popup._winMedals, engine::Sprite::Emoji(face), "");
    b.Row("Rewards", 18).Anchor({0.5f, 0}).Pos({0, 250}).Size({560, 110}).Horizontal(18, {}, engine::ui::TextAnchor::MiddleCenter);
    for (size_t i = 0; i < kRowCount; ++i) {
        b.Panel("Row" + std::to_string(i), engine::Sprite::Shape("shape/rounded?r=18"), engine::Color(1, 0.93f, 0.7f, 1)).Width(120).Height(110);
        // The rows and their amount texts are kept by index. AnimateWin fills them for each result
        // and hides those with nothing to show.
        popup._rewardRows[i] = &b.Last();
        b.Image("Icon", engine::Sprite::Emoji(kRowIcons[i])).Anchor({0.5f, 1}).Pos({0, -34}).Size({52, 52}).RaycastTarget(false);
        b.Text("Amount", "", 28).Anchor({0.5f, 0}).Pos({0, 20}).Size({110, 34}).Color(PopupLook::Ink).Align(engine::ui::TextAnchor::MiddleCenter)
            .Bind(popup._rewardRowTexts[i]);
        b.End();
    }
    // The first call closes the reward row and the second the win panel, so that the lose panel
    // becomes its sibling and not its child.
    b.End();
    b.End();
    b.Panel("Lose").Stretch();
    popup._losePanel = &b.Last();
    // The medals are labelled from rank 4 on, which matches the Rank - 4 that AnimateLose picks
    // by.
    for (int i = 0; i < kLoseMedals; ++i)
        medal(popup._loseMedals, engine::Sprite::Shape("shape/circle"), IntExtension::GetRankString(i + 4));
    for (auto& m : popup._loseMedals)
        if (auto* image = m->GetComponent<engine::ui::Image>()) image->SetColor(engine::Color(0.55f, 0.6f, 0.7f, 1));
    b.End();
    // Coins and hammers burst from their rows and fly to the menu's counters.
    for (auto [field, name, emoji] : {std::tuple{&anim._hardCurrencyExploder, "Coins", kRowIcons[0]}, std::tuple{&anim._townCurrencyExploder, "Hammers", kRowIcons[1]}}) {
        b.Panel(std::string("Flying") + name).Stretch();
        // Each currency gets a full-size layer of its own as the parent of its flying icons. The
        // field pointer lets one loop set both exploders of the reward animation.
        engine::SceneObject& o = b.Last();
        b.End();
        auto& spawner = o.AddComponent<SpawnExplodeSpawner>();
        spawner._spawnEffectTemplate = SpawnEffect::IconTemplate(std::string("RaceResultFlyIcon") + name, emoji, 56);
        spawner._parentTransform = &o.GetTransform();
        *field = &spawner;
    }
    // The flying layers were added after the button and would lie over it, so the button is moved
    // to the end of its siblings.
    if (auto* button = popup._button.Get()) button->GetSceneObject().GetTransform().SetAsLastSibling();
    return popup;
}

void RaceResultPopup::ShowRankText() {
    // IsWin() must hold only for ranks 1 to 3, since Rank - 1 indexes the three win texts: rank 2
    // reads entry 1.
    L10NData text = IsWin() ? L10NData(kWinTexts[static_cast<size_t>(Rank - 1)].first, kWinTexts[static_cast<size_t>(Rank - 1)].second)
                            : L10NData(kLoseId, kLoseText);
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    SetContentText(engine::Format(localizer ? text.GetTranslateValue(*localizer) : text.DefValue(), IntExtension::GetRankString(Rank)));
}

void RaceResultPopup::Localize() {
    MenuPopup::Localize();
    // The rank's text is set after the base has localized, so it is the one that stays. A rank of
    // zero means there is no result to put into words.
    if (Rank > 0) ShowRankText();
}

tw::Sequence RaceResultPopup::AnimateShow(std::optional<GameItem> reward, int rank, int toHardCurrency, int toTownCurrency,
                                          std::function<void()> onHide) {
    // A flight still on its way lands at once, so no icon is left behind.
    _flight.Kill(true);
    // Ended second, because ending _flight can run its last callback, which is what makes
    // _landing.
    _landing.Kill(true);
    Reward = std::move(reward);
    Rank = rank;
    ToHardCurrency = toHardCurrency;
    ToTownCurrency = toTownCurrency;
    ShowRankText();
    // The button starts at no size and grows only at the end of the win or lose part, so the
    // player cannot leave early.
    if (auto* b = _button.Get()) b->GetSceneObject().GetTransform().SetLocalScale(0.f);
    // The lose card does not move or grow: it only fades in.
    _entranceMovesCard = IsWin();
    if (!IsWin())
        if (auto* card = _contentRectTransform.Get()) {
            // Since the entrance leaves the card alone on a loss, its final place and size are set
            // by hand. Otherwise it would keep what an earlier win left behind, such as the zero
            // scale AnimateWin starts from.
            card->SetAnchoredPosition(_entrance->to);
            card->GetTransform().SetLocalScale(1.f);
        }
    tw::Sequence s = MenuPopup::AnimateShow(std::move(onHide));
    // AnimateWin and AnimateLose are called right here, so their panels, medals and texts are in
    // place before the entrance plays. Only the tweens they return wait for its end.
    if (IsWin()) s.Append(AnimateWin());
    else s.Append(AnimateLose());
    return s;
}

tw::Sequence RaceResultPopup::AnimateWin() {
    if (auto* o = _winPanel.Get()) o->SetActive(true);
    if (auto* o = _losePanel.Get()) o->SetActive(false);
    // Set after the base show was set up, so that the card grows from nothing during the entrance.
    if (auto* card = _contentRectTransform.Get()) card->GetTransform().SetLocalScale(0.f);
    ShowOnly(_winMedals, Rank - 1);
    if (!Reward) engine::Log::Warning("Race", "Rank " + std::to_string(Rank) + " wins no reward: nothing to fly");
    // A win without a reward goes on with an empty item, and a row whose amount is not above zero
    // is hidden.
    const GameItem reward = Reward.value_or(GameItem());
    const std::array<int, kRowCount> amounts{reward.HardCurrency(), reward.TownCurrency(), reward.SolveCurrency(), reward.EraserCurrency()};
    for (size_t i = 0; i < kRowCount; ++i) {
        if (auto* row = _rewardRows[i].Get()) row->SetActive(amounts[i] > 0);
        if (auto* t = _rewardRowTexts[i].Get()) t->SetText(IntExtension::FormatNumber(amounts[i]));
    }
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendInterval(0.5f);
    RewardAnimUtil* anim = _rewardAnimUtil.Get();
    engine::SceneObject* coinRow = _rewardRows[0].Get();
    engine::SceneObject* hammerRow = _rewardRows[1].Get();
    // The flight needs a reward, the animation helper and both source rows. Without one of them
    // the button simply grows after the pause.
    if (Reward && anim && coinRow && hammerRow) {
        // Each part is made when it starts: the icons burst from the rows where they are by then, and the
        // flight aims where the icons went.
        s.AppendCallback(*this, [this, reward] {
            // The callback runs later, so it looks the objects up again instead of trusting the
            // pointers checked above. The reward is captured by value because the local one is
            // gone by then.
            RewardAnimUtil* a = _rewardAnimUtil.Get();
            engine::SceneObject* from = _rewardRows[0].Get();
            engine::SceneObject* fromHammers = _rewardRows[1].Get();
            if (!a || !from || !fromHammers) return;
            RewardAnimUtil::SpawnResult spawns = a->AnimateAndProcessSpawns(reward, from->GetTransform(), fromHammers->GetTransform());
            // Held in a member so that the next show can end it.
            _flight = tw::MakeSequence(*this);
            _flight.Append(spawns.tween);
            _flight.AppendInterval(0.3f);
            // The spawned icons are captured by value, as this step runs after the outer callback
            // has returned.
            _flight.AppendCallback(*this, [this, spawns, reward] {
                _landing = tw::MakeSequence(*this);
                if (RewardAnimUtil* util = _rewardAnimUtil.Get())
                    _landing.Append(util->AnimateSpawnsFly(reward, spawns.hardCurrencySpawns, ToHardCurrency, spawns.townCurrencySpawns, ToTownCurrency));
                _landing.AppendInterval(0.5f);
                // The button belongs to the landing, so it appears only once the icons have flown
                // and half a second has passed.
                if (auto* b = _button.Get()) _landing.Append(tw::Scale(b->GetSceneObject().GetTransform(), 1, 0.4f).SetEase(tw::Ease::OutBack));
            });
        });
        // This sequence is over once the callback has started the burst. It does not wait for the
        // flight or the button.
        return s;
    }
    if (auto* b = _button.Get()) s.Append(tw::Scale(b->GetSceneObject().GetTransform(), 1, 0.4f).SetEase(tw::Ease::OutBack));
    return s;
}

tw::Sequence RaceResultPopup::AnimateLose() {
    if (auto* o = _winPanel.Get()) o->SetActive(false);
    if (auto* o = _losePanel.Get()) o->SetActive(true);
    // The lose card only fades in.
    if (auto* card = _contentRectTransform.Get()) card->GetTransform().SetLocalScale(1.f);
    // Rank 4 shows the first lose medal and rank 5 the second.
    ShowOnly(_loseMedals, Rank - 4);
    tw::Sequence s = tw::MakeSequence(*this);
    s.AppendInterval(0.5f);
    if (auto* b = _button.Get()) s.Append(tw::Scale(b->GetSceneObject().GetTransform(), 1, 0.4f).SetEase(tw::Ease::OutBack));
    return s;
}

tw::Sequence RaceResultPopup::AnimateHide() {
    tw::Sequence s = MenuPopup::AnimateHide();
    // The win panel is switched off only after the base hide has played, so it stays visible while
    // the popup leaves.
    s.AppendCallback(*this, [this] {
        if (auto* o = _winPanel.Get()) o->SetActive(false);
    });
    return s;
}

}  // namespace kinloom
