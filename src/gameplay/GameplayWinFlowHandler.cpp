/*
 * Picks one interruption after a won level, shows it, and reports how the player left it.
 * HandleWinFlow gathers the candidates, records the chosen one in _waiting and returns; from then
 * on the popup callbacks wired by Initialize, or the end of an ad, carry the flow on. The popup
 * handlers act only while _waiting names their own popup, so a late or repeated callback does
 * nothing. Declining leads to Done, while accepting a challenge or a story leaves through its own
 * request callback. Initialize has to run first, because it stores the game manager that the other
 * steps read.
 */
#include "gameplay/GameplayWinFlowHandler.h"

#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/UnlockPopup.h"
#include "menu/NoInternetPopup.h"
#include "platform/IntAdManager.h"

namespace kinloom {

namespace {
// Placement names handed to the ad calls; a graph story has its own, apart from the other story
// modes.
constexpr const char* kPlacementWin = "game_win";
constexpr const char* kPlacementSkin = "claim_skin";
constexpr const char* kPlacementStory = "unlock_story";
constexpr const char* kPlacementStoryGraph = "unlock_story_graph";

}  // namespace

// Every link may be absent, and then there is simply no haptic.
void GameplayWinFlowHandler::HapticLight() {
    if (GameManager* gm = GameManager::Current())
        if (auto* h = gm->HapticManager()) h->HapticLight();
}

// Without a game manager nothing is wired, and HandleWinFlow then goes straight to Done. A popup
// that is absent here is skipped by itself; the others still get their callbacks.
void GameplayWinFlowHandler::Initialize() {
    _gameManager = GameManager::Instance();
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    if (auto* p = gm->UnlockPopup()) {
        _subscriptions.Add(p->ActionCallback.Add(*this, [this] { OnUnlockPopupAction(); }));
        _subscriptions.Add(p->CloseCallback.Add(*this, [this] { OnUnlockPopupClose(); }));
    }
    if (auto* p = gm->SkinOfferPopup()) {
        _subscriptions.Add(p->ActionCallback.Add(*this, [this] { OnSkinOfferAction(); }));
        _subscriptions.Add(p->CloseCallback.Add(*this, [this] { OnSkinOfferClose(); }));
    }
    if (auto* p = gm->StoryOfferPopup()) {
        _subscriptions.Add(p->ActionCallback.Add(*this, [this] { OnStoryOfferAction(); }));
        _subscriptions.Add(p->CloseCallback.Add(*this, [this] { OnStoryOfferClose(); }));
    }
}

void GameplayWinFlowHandler::HandleDestroy() { _subscriptions.Dispose(); }

// Clears what the last win left, collects the candidates, then tries them in a fixed order. Each
// offer needs both its content and its popup: when the popup is absent the flow falls through to
// the next candidate, down to Done.
void GameplayWinFlowHandler::HandleWinFlow(int levelNumber) {
    _levelNumber = levelNumber;
    _challengeLevelNumber = -1;
    _storyLevel.reset();
    _waiting = Waiting::None;
    GameManager* gm = _gameManager.Get();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    if (!gm || !progress) return Done();

    if (progress->IsOfferChallengeLevel(levelNumber)) {
        // The count is taken for the level after the won one, and doubles as the number of the
        // challenge to offer. If it gives 3 while only 2 challenges exist, the number becomes -1
        // and no challenge is offered.
        const int count = progress->GetUnlockedChallengeCount(levelNumber + 1);
        GameChallengeManager* challenges = gm->ChallengeManager();
        _challengeLevelNumber = !challenges || challenges->ChallengeCount() < count ? -1 : count;
    }
    const bool intAdShowable = gm->IsIntAdShowable(GameplayMode::Default, levelNumber);
    const BaseSkin* skin = nullptr;
    if (progress->IsOfferExclusiveSkin(levelNumber))
        if (GameSkinManager* skins = gm->SkinManager()) skin = skins->GetExclusiveUnownedSkin();
    // Filled even when a challenge or skin is shown instead, so OfferedStory() may hold a story
    // that is not on screen; _waiting tells which offer is. The level is copied, so the offer
    // doesn't lean on the manager's pointer.
    if (progress->IsOfferStoryLevel(levelNumber))
        if (GameStoryManager* stories = gm->StoryManager())
            if (const StoryLevel* story = stories->GeOfferLevel()) _storyLevel = *story;

    if (_challengeLevelNumber >= 1) {
        if (auto* popup = gm->UnlockPopup()) {
            // Set before the popup shows, since its callbacks are ignored until _waiting matches.
            _waiting = Waiting::Unlock;
            if (GameChallengeManager* challenges = gm->ChallengeManager()) {
                popup->SetRewardQtyText(challenges->GetRewards(_challengeLevelNumber));
                // The button unlocks a locked challenge with coins: the price is on the card before it is paid.
                const bool locked = challenges->GetChallengeState(levelNumber, _challengeLevelNumber) == ChallengeState::Locked;
                popup->SetCost(locked ? challenges->GetUnlockCost(_challengeLevelNumber) : 0);
            }
            popup->AnimateShow();
            return;
        }
    }
    if (skin) {
        if (auto* popup = gm->SkinOfferPopup()) {
            _waiting = Waiting::Skin;
            popup->SetOfferSkin(skin);
            popup->AnimateShow();
            return;
        }
    }
    if (_storyLevel) {
        if (auto* popup = gm->StoryOfferPopup()) {
            _waiting = Waiting::Story;
            GameShopManager* shop = gm->ShopManager();
            Localizer* localizer = gm->Localizer();
            const std::string title = localizer ? localizer->GetByValue(_storyLevel->Title()) : _storyLevel->Title();
            // The popup gets a pointer into _storyLevel, which stays good until the next
            // HandleWinFlow resets it. The flag is true unless the shop has unlocked the stories,
            // so it is also true without a shop.
            popup->SetOfferLevel(&*_storyLevel, !(shop && shop->IsUnlockStories()), title);
            popup->AnimateShow();
            return;
        }
    }
    if (intAdShowable) {
        _waiting = Waiting::Interstitial;
        // The ad may end after this component is gone, so the callback looks the handler up again
        // and drops out if it finds none. Otherwise Done follows 0.4 seconds after the callback.
        engine::Ref<GameplayWinFlowHandler> self(this);
        gm->TryShowInterstitial(kPlacementWin, [self] {
              auto* handler = self.Get();
              if (!handler) return;
              auto pause = engine::tween::MakeSequence(*handler);
              pause.AppendInterval(kDoneDelayAfterInterstitial);
              pause.AppendCallback(*handler, [handler] { handler->Done(); });
          }).Forget();
        return;
    }
    Done();
}

// A kind that doesn't match means the popup is not the one this win is waiting on, and nothing
// happens. The hide is only started, so Done runs while the popup is still fading. Done also
// clears _waiting, which makes a second press on the close button harmless.
void GameplayWinFlowHandler::CloseOffer(Waiting kind, FadePopup* popup) {
    if (_waiting != kind) return;
    if (popup) popup->AnimateHide();
    Done();
    HapticLight();
}

void GameplayWinFlowHandler::Done() {
    // Cleared before the callback, so a listener that starts another win flow from inside it keeps
    // the state that flow sets.
    _waiting = Waiting::None;
    DoneCallback.InvokeLogged("win flow done");
}

// --- unlock popup ---------------------------------------------------------------------------------------------

void GameplayWinFlowHandler::OnUnlockPopupAction() {
    if (_waiting != Waiting::Unlock) return;
    CheckConnectionAndPlayChallenge();
    HapticLight();
}

// Also the retry of the no-internet popup: each retry comes back here, tests _waiting and the
// connection again, and either shows that popup once more or plays. The popup is hidden only once
// the connection check has passed.
void GameplayWinFlowHandler::CheckConnectionAndPlayChallenge() {
    if (_waiting != Waiting::Unlock) return;
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    auto* noInternet = gm->NoInternetPopup();
    if (gm->IsNeedShowNoInternetPopup()) {
        if (noInternet) {
            engine::Ref<GameplayWinFlowHandler> self(this);
            noInternet->AnimateShow([self] {
                if (auto* h = self.Get()) h->CheckConnectionAndPlayChallenge();
            });
        }
        return;
    }
    PlayChallenge();
    if (noInternet) noInternet->AnimateHide();
}

// Unlocks the challenge first if it is still locked, then asks for it to be played. A challenge in
// another state skips the payment and the analytics event.
void GameplayWinFlowHandler::PlayChallenge() {
    GameManager* gm = _gameManager.Get();
    GameChallengeManager* challenges = gm ? gm->ChallengeManager() : nullptr;
    if (!challenges) return;
    const int number = _challengeLevelNumber;
    if (challenges->GetChallengeState(_levelNumber, number) == ChallengeState::Locked) {
        // Read before the unlock, so the event reports the price as it stood when the player paid.
        const int cost = challenges->GetUnlockCost(number);
        // Short of coins: the challenge stays locked and is not played; the win view takes over again.
        if (!gm->UnlockChallengeLevel(number)) {
            if (auto* popup = gm->UnlockPopup()) popup->AnimateHide();
            return Done();
        }
        GameItem item;
        item.SetHardCurrency(cost);
        if (auto* analytics = gm->AnalyticManager()) analytics->Send([&](BaseAnalyticClient& c) { c.ChallengeUnlock(number, item); });
    }
    // Cleared before the popup hides and the request goes out, so a further tap on the card can't
    // start the challenge twice.
    _waiting = Waiting::None;
    if (auto* popup = gm->UnlockPopup()) popup->AnimateHide();
    RequestChallengeCallback.InvokeLogged("win flow challenge", number);
}

void GameplayWinFlowHandler::OnUnlockPopupClose() {
    GameManager* gm = _gameManager.Get();
    CloseOffer(Waiting::Unlock, gm ? gm->UnlockPopup() : nullptr);
}

// --- skin offer -----------------------------------------------------------------------------------------------

void GameplayWinFlowHandler::OnSkinOfferAction() {
    if (_waiting != Waiting::Skin) return;
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    // Accepting happens in the ad's callback, perhaps much later; AcceptSkin therefore checks
    // again that the skin offer is still open.
    engine::Ref<GameplayWinFlowHandler> self(this);
    gm->ShowRewardedOrInfo(kPlacementSkin, [self] {
        if (auto* h = self.Get()) h->AcceptSkin();
    });
    HapticLight();
}

// Buys and puts on the skin at once, and only then plays the claim animation, so the player
// already owns it if the scene goes away during the animation.
void GameplayWinFlowHandler::AcceptSkin() {
    GameManager* gm = _gameManager.Get();
    auto* popup = gm ? gm->SkinOfferPopup() : nullptr;
    if (_waiting != Waiting::Skin || !popup || !popup->OfferedSkinId()) return;
    // A copy, so buying and using work on the same id whatever the popup holds by then.
    const std::string id = *popup->OfferedSkinId();
    const SkinType type = popup->OfferedSkinType();
    gm->BuySkin(type, id, true);
    if (GameSkinManager* skins = gm->SkinManager()) skins->UseSkin(type, id);
    if (auto* ads = gm->IntAdManager()) ads->RecordPlay();
    auto sequence = engine::tween::MakeSequence(*this);
    sequence.Append(popup->AnimateClaim());
    sequence.AppendInterval(kDoneDelayAfterClaim);
    engine::Ref<SkinOfferPopup> popupRef(popup);
    // The hide gets its own sequence, built after the 0.45 second pause, and Done waits for its
    // end. If the popup has gone by then, the sequence holds only the Done step.
    sequence.AppendCallback(*this, [this, popupRef] {
        auto hide = engine::tween::MakeSequence(*this);
        if (auto* p = popupRef.Get()) hide.Append(p->AnimateHide());
        hide.AppendCallback(*this, [this] { Done(); });
    });
}

void GameplayWinFlowHandler::OnSkinOfferClose() {
    GameManager* gm = _gameManager.Get();
    CloseOffer(Waiting::Skin, gm ? gm->SkinOfferPopup() : nullptr);
}

// --- story offer ----------------------------------------------------------------------------------------------

void GameplayWinFlowHandler::OnStoryOfferAction() {
    if (_waiting != Waiting::Story || !_storyLevel) return;
    GameManager* gm = _gameManager.Get();
    if (!gm) return;
    GameShopManager* shop = gm->ShopManager();
    // With the stories already bought there is no ad to watch, so the offer is accepted directly.
    if (shop && shop->IsUnlockStories()) return AcceptStory();
    engine::Ref<GameplayWinFlowHandler> self(this);
    gm->ShowRewardedOrInfo(_storyLevel->GetStoryMode() == StoryMode::Graph ? kPlacementStoryGraph : kPlacementStory, [self] {
        if (auto* h = self.Get()) h->AcceptStory();
    });
    HapticLight();
}

void GameplayWinFlowHandler::AcceptStory() {
    GameManager* gm = _gameManager.Get();
    if (_waiting != Waiting::Story || !_storyLevel || !gm) return;
    // The copy outlives _storyLevel: a listener of the request callback gets a reference to it,
    // and may start a new win flow that resets the member.
    const StoryLevel story = *_storyLevel;
    // Only a locked story is unlocked and reported; one that is already open goes straight on to
    // the request.
    if (GameStoryManager* stories = gm->StoryManager(); stories && stories->GetStoryLevelState(story) == StoryState::Locked) {
        stories->SetStoryIsUnlocked(story.StoryId(), true, true, true);
        if (auto* analytics = gm->AnalyticManager())
            analytics->Send([&](BaseAnalyticClient& c) { c.StoryUnlock(story.GetStoryMode(), story.StoryNumber(), true); });
    }
    _waiting = Waiting::None;
    if (auto* popup = gm->StoryOfferPopup()) popup->AnimateHide();
    RequestStoryCallback.InvokeLogged("win flow story", story);
}

void GameplayWinFlowHandler::OnStoryOfferClose() {
    GameManager* gm = _gameManager.Get();
    CloseOffer(Waiting::Story, gm ? gm->StoryOfferPopup() : nullptr);
}

}  // namespace kinloom
