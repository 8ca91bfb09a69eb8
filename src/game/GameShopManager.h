#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "engine/Callback.h"
#include "features/stories_skins_shop/ShopItemRepo.h"
#include "game/ShopFlags.h"

namespace kinloom {

class GameCurrencyManager;
class GameSkinManager;
class GameStoryManager;
class GameDailyChallengeManager;
class IAPManager;

// The old generation's shop: the shared purchase flags with the "shopItems" catalogue of the game manager
// settings, granting reward bags to every manager concerned. A cloud copy can grant a flag, never take one back.
class GameShopManager : public ShopFlags {
public:
    // The managers that call this one hold it through a WeakHandle.
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void SetItemRepo(ShopItemRepo repo) { _itemRepo = std::move(repo); }
    // The "shopItems" catalogue of the game manager settings.
    void LoadSettings(const engine::Json& settings);
    void SetCurrencyManager(GameCurrencyManager* currency);
    void SetSkinManager(GameSkinManager* skins);
    void SetStoryManager(GameStoryManager* stories);
    void SetDailyChallengeManager(GameDailyChallengeManager* daily);
    void SetIAPManager(IAPManager* iap);

    // A bought offer stays bought across starts.
    void Initialize() { LoadFlags(true); }

    bool IsTempNoAds() const;
    std::vector<ShopItemData*> GetNoAdsItems();
    std::vector<ShopItemData*> GetUnlockStoriesItems();
    std::vector<ShopItemData*> GetMothersDayItems();

    // Flags, stories, currencies, skins, the pass and the event premium, in that order; one flush at the end
    // when autoSave.
    void ProcessReward(const GameItem& reward, bool autoSave) override;
    void OwnExistingSkins() override;

protected:
    ShopItemRepo& Repo() override { return _itemRepo; }
    const IAPManager* Store() const override { return _iapManager.Get(); }
    void OnNoAdsSet(bool value) override;
    bool CloudClearsFlags() const override { return false; }

private:
    std::vector<ShopItemData*> ItemsWhere(bool (GameItem::*flag)() const);

    ShopItemRepo _itemRepo;
    engine::WeakHandle<GameCurrencyManager> _currencyManager;
    engine::WeakHandle<GameSkinManager> _skinManager;
    engine::WeakHandle<GameStoryManager> _storyManager;
    engine::WeakHandle<GameDailyChallengeManager> _dailyChallengeManager;
    engine::WeakHandle<IAPManager> _iapManager;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
