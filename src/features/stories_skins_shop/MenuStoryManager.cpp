/*
 * Shows the classic and graph stories as entries of one scrolling list and takes a press on one
 * through to the gameplay scene. BuildTab makes a fixed set of entry slots, and Initialize then
 * binds them to the story levels and subscribes to the events that redraw them. A press goes from
 * OnItemAction to CheckToStartStory, which settles energy and price, and then to PlayStory, which
 * unlocks the story if needed and changes scene. The first opening may scroll to the story last
 * played before the star reward runs; later openings go straight to the reward.
 */
#include "features/stories_skins_shop/MenuStoryManager.h"

#include <algorithm>

#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "features/stories_skins_shop/BaseUnlockStoryIAPView.h"
#include "features/stories_skins_shop/StoryItem.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/config/DataEditor.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/PopupLook.h"
#include "game/EconomyDataService.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameStoryManager.h"
#include "game/GameplayMode.h"
#include "gameplay/GameplayScene.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "menu/ChallengeTabLayout.h"
#include "menu/MenuLevelStart.h"
#include "platform/IAPManager.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Story";
// Upper limit of stories shown per mode: the slots are made once in BuildTab, and BuildList does
// not add more.
constexpr int kSlotsPerList = 8;
constexpr float kListWidth = 672;

GameManager* Root() { return GameManager::Current(); }

// Looked up anew at each use and null without a game manager or story service, so callers test it.
GameStoryManager* Stories() {
    GameManager* gm = Root();
    return gm ? gm->StoryManager() : nullptr;
}

bool IsStoryMode(GameplayMode mode) { return mode == GameplayMode::StoryClassic || mode == GameplayMode::StoryGraph; }

// Relies on the game manager still holding the mode that PlayStory set before leaving the menu.
bool CameBackFromStory() {
    GameManager* gm = Root();
    return gm && IsStoryMode(gm->GameplayMode());
}

// World units of the menu's camera, in which a UI pixel of the 1280-high reference screen is 1/100.
float WorldY(const engine::RectTransform& rect) {
    const engine::Vec3 screen = rect.GetPosition();
    if (engine::Camera* camera = engine::Camera::Main()) return camera->ScreenToWorldPoint(screen).y;
    // Without a main camera the pixel position is scaled directly: 640 becomes 6.4 units.
    return screen.y / 100;
}

}  // namespace

// Has to run after BuildTab, since the lists are bound to the slots that exist by then. Without a
// game manager the entries still get their press handlers, but no level is found and the slots are
// switched off.
void MenuStoryManager::Initialize() {
    GameManager* gm = Root();
    GameChallengeStarManager* stars = gm ? gm->ChallengeStarManager() : nullptr;
    // After a story the bar starts from the cached star count, otherwise from the collected one.
    // The star reward itself waits until the tab is opened.
    if (stars) _starBarSequence.UpdateStarBarImmediate(CameBackFromStory() ? GameChallengeStarManager::CacheStarCount() : stars->GetCollectedStarCount());

    if (!DataEditor::Economy::General) engine::Log::Warning(kTag, "No remote economy values: story prices read as 0 and no story reward shows");
    BuildList(StoryMode::Classic, _classicStoryItems);
    BuildList(StoryMode::Graph, _graphStoryItems);

    if (gm) {
        if (auto* shop = gm->ShopManager())
            shop->IsUnlockStoriesChangedCallback.Add(*this, [this](bool unlocked) {
                // Acts on the change to unlocked alone. Every active entry is redrawn, as one
                // purchase can alter the state of them all.
                if (unlocked) ForEachActiveItem([this](StoryItem& item) { UpdateItem(item); });
            });
        if (auto* localizer = gm->Localizer()) localizer->ActiveLanguageChangedCallback.Add(*this, [this](Language) { OnLanguageChanged(); });
    }
    if (GameStoryManager* stories = Stories())
        stories->UnlockedCallback.Add(*this, [this](const std::vector<std::string>& ids) {
            ForEachActiveItem([&](StoryItem& item) {
                if (std::find(ids.begin(), ids.end(), item.StoryId()) != ids.end()) UpdateItem(item);
            });
        });

    // The flag is cleared before the callback, so listeners that read it see the new value.
    _hasNotif = false;
    HasNotifChangedCallback.Invoke();
    SetMenuNavManagerInitialized();
}

// Meant to run once per list, because another call would add the press handlers a second time.
void MenuStoryManager::BuildList(StoryMode mode, std::vector<engine::Ref<StoryItem>>& slots) {
    for (auto& ref : slots)
        if (StoryItem* item = ref.Get()) {
            // The press's feedback first, then the handler.
            item->ActionCallback.Add(*this, [](StoryItem&) {
                if (GameManager* gm = Root()) gm->TriggerButtonFeedback();
            });
            item->ActionCallback.Add(*this, [this](StoryItem& i) { OnItemAction(i); });
        }
    std::vector<const StoryLevel*> levels;
    if (GameStoryManager* stories = Stories())
        for (const StoryLevel& level : stories->GetLevels(mode))
            if (!level.StoryId().empty()) levels.push_back(&level);
    if (levels.size() > slots.size())
        engine::Log::Warning(kTag, std::to_string(levels.size()) + " stories for " + std::to_string(slots.size()) + " entries: the first ones show");
    for (size_t i = 0; i < slots.size(); ++i) {
        StoryItem* item = slots[i].Get();
        if (!item) continue;
        // With 5 levels and 8 slots, slots 0 to 4 are filled and 5 to 7 are switched off, which
        // also takes them out of ForEachActiveItem.
        item->GetSceneObject().SetActive(i < levels.size());
        if (i >= levels.size()) continue;
        // The id goes first, because UpdateItem finds the level through it.
        item->SetStoryId(levels[i]->StoryId());
        UpdateItem(*item);
    }
}

// Tests the entry's own active flag, so entries in use are reached even while the tab around them
// is hidden.
void MenuStoryManager::ForEachActiveItem(const std::function<void(StoryItem&)>& fn) {
    for (auto* list : {&_classicStoryItems, &_graphStoryItems})
        for (auto& ref : *list)
            if (StoryItem* item = ref.Get(); item && item->GetSceneObject().IsActiveSelf()) fn(*item);
}

StoryItem* MenuStoryManager::FindActiveItem(const std::string& storyId) {
    StoryItem* found = nullptr;
    ForEachActiveItem([&](StoryItem& item) {
        // The walk cannot be stopped early, so `!found` keeps the first match; classic entries
        // come before graph ones.
        if (!found && item.StoryId() == storyId) found = &item;
    });
    return found;
}

// One price per mode, in hard currency. Zero or less makes CheckToStartStory offer a rewarded
// video instead, which is also what happens when the remote economy values are absent and read as
// 0.
int MenuStoryManager::GetStoryPrice(StoryMode mode) {
    return mode == StoryMode::Graph ? EconomyDataService::GetStoryGraphCost() : EconomyDataService::GetStoryCost();
}

void MenuStoryManager::UpdateItem(StoryItem& item) {
    GameManager* gm = Root();
    GameStoryManager* stories = Stories();
    const StoryLevel* level = stories ? stories->GetLevel(item.StoryId()) : nullptr;
    if (!level) {
        engine::Log::Warning(kTag, "No story \"" + item.StoryId() + "\" for its entry; it stays as it is");
        return;
    }
    // Creates the record if the story has none yet, so the star count can be read for a story not
    // played before.
    const StoryData& data = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().GetOrCreateData(level->StoryId());
    item.LoadIconSprite(level->IconSprite());
    Localizer* localizer = gm ? gm->Localizer() : nullptr;
    // The title is looked up by its text, not by an id; without a localizer that text is shown as
    // it is.
    item.SetTitleText(localizer ? localizer->GetByValue(level->Title()) : level->Title());
    item.SetCurrencyReward(stories->GetReward(level->StoryId()));
    item.SetStarCount(data.StarCount);
    item.SetButtonState(GetStoryPrice(level->GetStoryMode()));
    item.SetViewState(stories->GetStoryLevelState(*level));
}

void MenuStoryManager::OnItemAction(StoryItem& item) {
    GameStoryManager* stories = Stories();
    if (!stories) return;
    const StoryState state = stories->GetStoryLevelState(item.StoryId());
    // The state is read at press time, not taken from the entry's look. In any other state the
    // press does nothing beyond its feedback.
    if (state == StoryState::Locked || state == StoryState::Unlocked || state == StoryState::Win) CheckToStartStory(item.StoryId());
}

// Decides how a story may start. A locked one is paid for with currency or a video, while one
// already unlocked goes through PlayOnline without a price. Nothing is charged until the starting
// flag and the energy have been checked.
void MenuStoryManager::CheckToStartStory(const std::string& storyId) {
    GameManager* gm = Root();
    GameStoryManager* stories = Stories();
    const StoryLevel* level = stories ? stories->GetLevel(storyId) : nullptr;
    if (!gm || !level) return;
    if (_isStoryStarting) {
        engine::Log::Info(kTag, "A story is already starting; \"" + storyId + "\" waits for the next visit");
        return;
    }
    if (MenuLevelStart::OutOfEnergy()) return;
    // The popups outlive the menu: their callbacks reach the tab only while it lives.
    engine::Ref<MenuStoryManager> self(this);
    if (stories->GetStoryLevelState(storyId) != StoryState::Locked) {
        // The first callback repeats this whole check, energy and state included; the second
        // starts the story.
        MenuLevelStart::PlayOnline(
            [self, storyId] {
                if (auto* tab = self.Get()) tab->CheckToStartStory(storyId);
            },
            [this, storyId] { PlayStory(storyId); });
        return;
    }
    const StoryMode mode = level->GetStoryMode();
    const int price = GetStoryPrice(mode);
    if (price > 0) {
        GameCurrencyManager* currency = gm->CurrencyManager();
        // With a price of 100 and a balance of 80 the shop opens and nothing is deducted. A
        // balance equal to the price is enough.
        if (!currency || currency->HardCurrency() < price) {
            gm->ShowShopPopup(true, kShopPlacement);
            return;
        }
        // The conditions PlayStory tests before starting were already met above, so the payment is
        // followed by the unlock and not by an early return.
        currency->AddHardCurrency(-price, true);
        StoryLibrary::RecordStoryBought();
        PlayStory(storyId);
        return;
    }
    // The placement depends on the mode. The story is unlocked inside the callback, so it stays
    // locked if the video does not pay out.
    MenuLevelStart::PlayRewarded(mode == StoryMode::Graph ? kUnlockGraphPlacement : kUnlockPlacement, [self, storyId] {
        auto* tab = self.Get();
        if (!tab) {
            engine::Log::Warning(kTag, "The menu ended before the advertisement paid out; \"" + storyId + "\" stays locked");
            return;
        }
        StoryLibrary::RecordStoryBought();
        tab->PlayStory(storyId);
    });
}

// Does no price check of its own: a locked story is simply unlocked here, so callers must have
// settled the payment first.
void MenuStoryManager::PlayStory(const std::string& storyId) {
    GameManager* gm = Root();
    GameStoryManager* stories = Stories();
    const StoryLevel* level = stories ? stories->GetLevel(storyId) : nullptr;
    if (!gm || !level || _isStoryStarting) return;
    // Set before the unlock and the scene change, so another press in the meantime does not start
    // a second story.
    _isStoryStarting = true;
    gm->FetchRemoteConfigs();
    // Replaying an unlocked or won story skips this block, so the unlock event is sent just for
    // the start that unlocks it.
    if (stories->GetStoryLevelState(storyId) == StoryState::Locked) {
        // Copies: the unlocked event may rebuild entries and the lists behind `level`.
        const StoryMode mode = level->GetStoryMode();
        const int number = level->StoryNumber();
        stories->SetStoryIsUnlocked(storyId, true, true, true);
        if (auto* analytics = gm->AnalyticManager()) analytics->Send([&](BaseAnalyticClient& c) { c.StoryUnlock(mode, number, false); });
    }
    // The mode and story are set before the scene change begins. CameBackFromStory reads the same
    // mode when the menu is next built.
    gm->SetGameplayModeStory(storyId);
    gm->AnimateGoToScene(std::string(GameplayScene::kSceneName), true);
}

void MenuStoryManager::HandleMenuActiveChanged(bool activeStatus) {
    if (auto* area = offerArea.Get()) area->SetShown(activeStatus);
    if (activeStatus) {
        if (!_isScrolled) {
            // Marked before the scroll starts, so reopening the tab during it does not begin a
            // second one.
            _isScrolled = true;
            // Not awaited: the base handler below runs while the scroll is still waiting. The
            // scroll calls HandleStarReward itself, which is why this branch does not.
            ScrollToPlayedStory().Forget();
        } else {
            HandleStarReward();
        }
    }
    IMenuNavManager::HandleMenuActiveChanged(activeStatus);
}

void MenuStoryManager::HandleStarReward() { _starBarSequence.HandleStarReward(*this); }

float MenuStoryManager::GetScrollTarget(const StoryItem& item) const {
    const auto* content = _contentRectTransform.Get();
    const auto* entry = item.GetSceneObject().GetRectTransform();
    if (!content || !entry) return 0;
    // The distance from the content's position down to the entry, turned from world units back
    // into UI pixels. Content at 3.0 and an entry at -2.0 give 500, less kScrollOffset.
    const float target = (WorldY(*content) - WorldY(*entry)) * 100 - kScrollOffset;
    // std::clamp needs its upper bound to be no lower than its lower one, so a negative content
    // height is raised to 0.
    return std::clamp(target, 0.f, std::max(content->GetSize().y, 0.f));
}

// Every branch leads to HandleStarReward: at once when there is nothing to scroll to, otherwise
// when the scroll completes.
engine::Task<> MenuStoryManager::ScrollToPlayedStory() {
    GameStoryManager* stories = Stories();
    const std::string id = stories ? stories->PlayStoryId() : std::string();
    StoryItem* found = id.empty() ? nullptr : FindActiveItem(id);
    // Without a story service the id is empty, so the test on `id` also keeps `stories` from being
    // used while null. A story beyond the available slots has no entry and is not scrolled to.
    if (!CameBackFromStory() || id.empty() || stories->GetLevelNumber(id) < 1 || !found) {
        HandleStarReward();
        co_return;
    }
    // The entry may end during the waits below, so it is held by a reference and tested again
    // afterwards.
    engine::Ref<StoryItem> entry(found);
    // Entry positions are measured from the laid-out list. The rebuild and the two waits let the
    // layout settle first; measuring earlier could give a wrong target.
    if (auto* scroll = _starBarSequence._scrollRectTransform.Get()) engine::ui::LayoutRebuilder::ForceRebuild(*scroll);
    co_await engine::EndOfFrame();
    co_await engine::NextFrameEnd();
    auto* content = _contentRectTransform.Get();
    StoryItem* item = entry.Get();
    if (!content || !item) {
        HandleStarReward();
        co_return;
    }
    engine::tween::AnchorPosY(*content, GetScrollTarget(*item), kScrollDuration).OnComplete(*this, [this] { HandleStarReward(); });
}

void MenuStoryManager::OnLanguageChanged() {
    LocalizableExtension::LocalizeAll(_localizables);
    ForEachActiveItem([this](StoryItem& item) {
        item.Localize();
        // Needed besides Localize, because UpdateItem is what looks up the story's title in the
        // localizer.
        UpdateItem(item);
    });
}

BaseUnlockStoryIAPView* MenuStoryManager::GetAndSetupShowableUnlockIAPView() {
    GameManager* gm = Root();
    GameShopManager* shop = gm ? gm->ShopManager() : nullptr;
    if (shop && !shop->IsUnlockStories()) {
        IAPManager* iap = gm->IAPManager();
        // Asked, as the views would need a ready store; no flow shows one either way.
        if (!iap || !iap->IsInitialized()) engine::Log::Info(kTag, "The store is not ready for an unlock-all view");
    }
    return nullptr;
}

void MenuStoryManager::OnUnlockIAPButtonClicked(BaseUnlockStoryIAPView& view) {
    // No entry is touched here. They are redrawn when the shop reports the stories as unlocked,
    // through the handler added in Initialize.
    if (GameManager* gm = Root()) gm->InitiateIAPBuy(view.IAPItemId(), kPurchaseLocation, nullptr);
}

void MenuStoryManager::BuildTab(engine::SceneObject& content, MenuStoryManager& manager) {
    namespace ui = engine::ui;
    ChallengeTabLayout::BuildStarBar(content, manager._starBarSequence);
    ui::ViewBuilder b(content);
    // The inset keeps the star bar's height plus 8 free, so the list does not lie under the bar.
    b.ScrollList("Scroll", 18).Stretch({0, 0, ChallengeTabLayout::kBarHeight + 8, 0});
    // Shared with the star bar sequence; ScrollToPlayedStory takes it from there to force the
    // layout.
    manager._starBarSequence._scrollRectTransform = b.Last().GetRectTransform();
    b.With<ui::Image>([](ui::Image& i) { i.SetColor(engine::Color::Clear()); });
    auto& list = b.Container();
    manager._contentRectTransform = list.GetRectTransform();
    if (auto* layout = list.GetComponent<ui::VerticalLayoutGroup>()) layout->SetPadding({24, 24, 12, 40});

    // Built inactive inside the list, ahead of the stories, so it scrolls with them.
    // HandleMenuActiveChanged asks for it to be shown when the tab opens.
    b.Panel("OfferArea").Height(150).Active(false);
    manager.offerArea = &BaseOfferBannerHolder::AddTo(b.Last(), "story_tab");
    b.End();
    struct ListLook {
        const char* name;
        const char* title;
        const char* l10nId;
        std::vector<engine::Ref<StoryItem>>* slots;
    };
    for (const ListLook& look : {ListLook{"Classic", "Classic Stories", "stories.classic", &manager._classicStoryItems},
                                 ListLook{"Graph", "Family Graphs", "stories.graph", &manager._graphStoryItems}}) {
        b.Text(std::string(look.name) + "Header", look.title, 40).Height(64).Color(PopupLook::Ink).Align(ui::TextAnchor::MiddleLeft).RaycastTarget(false);
        b.Get<ui::Text>()->SetBold(true);
        manager._localizables.push_back(TextLocalizable::Attach(b.Get<ui::Text>(), look.l10nId));
        // Makes the slots, named for example "ClassicStoryItem1" to "ClassicStoryItem8". They
        // carry no story until BuildList gives them one or switches them off.
        for (int i = 0; i < kSlotsPerList; ++i) look.slots->push_back(&StoryItem::Build(b, std::string(look.name) + "StoryItem" + std::to_string(i + 1), kListWidth));
    }
    b.End();

    // The flying stars draw above the lists and the bar.
    ChallengeTabLayout::BuildFlyingStars(content, manager._starBarSequence, "StoryFlyingStar");
}

}  // namespace kinloom
