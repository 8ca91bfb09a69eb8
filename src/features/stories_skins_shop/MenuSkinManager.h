#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "features/stories_skins_shop/SkinType.h"
#include "foundation/localisation/Language.h"
#include "menu/IMenuNavManager.h"

namespace engine {
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseOfferBannerHolder;
class GameManager;
class Localizable;
class MenuTabView;
class SkinItem;

// The skins tab of the old main menu: frames, backgrounds and panels, one tile per skin of the catalogue,
// where the player buys a skin with coins, claims one with a video and picks the one in use. The tiles are
// built at the first opening and only refreshed after; every opening shows the frames.
class MenuSkinManager : public engine::Component, public IMenuNavManager {
public:
    engine::Ref<MenuTabView> _frameTabView;
    engine::Ref<MenuTabView> _bgTabView;
    engine::Ref<MenuTabView> _panelTabView;
    engine::Ref<engine::RectTransform> _frameContainerRectTransform;
    engine::Ref<engine::RectTransform> _bgContainerRectTransform;
    engine::Ref<engine::RectTransform> _panelContainerRectTransform;
    engine::Ref<engine::Transform> _frameItemParentTransform;
    engine::Ref<engine::Transform> _bgItemParentTransform;
    engine::Ref<engine::Transform> _panelItemParentTransform;
    std::vector<engine::Ref<SkinItem>> _frameSkinItems;
    std::vector<engine::Ref<SkinItem>> _bgSkinItems;
    std::vector<engine::Ref<SkinItem>> _panelSkinItems;
    engine::Prefab _skinItemTemplate;
    engine::Ref<BaseOfferBannerHolder> offerArea;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> CloseCallback;

    // Called once by the main menu at its start-up; builds no tile.
    void Initialize();
    void HandleMenuActiveChanged(bool activeStatus) override;
    // The offer area shows only when asked and its holder has offers.
    void SetOfferArea(bool offer);
    // The kind's tab and list; every tile of the three lists is refreshed.
    void ActivateMenu(SkinType type);
    void OnSkinItemBuy(SkinItem& item);
    void OnSkinItemUse(SkinItem& item);
    void OnSkinPersonalFrameChanged(const std::string& oldId, const std::string& newId);
    void OnSkinPersonalBackgroundChanged(const std::string& oldId, const std::string& newId);
    void OnSkinPersonalPanelChanged(const std::string& oldId, const std::string& newId);
    // Only the tiles shown: a secret skin just granted waits for the next refresh of its list.
    void OnSkinManagerOwn(const std::vector<std::string>& ids);
    void OnLocalizerActiveLanguageChanged(Language language);
    void OnCloseButtonClicked() { CloseCallback.Invoke(); }

    bool IsItemsInitialized() const { return _isItemsInitialized; }
    std::vector<engine::Ref<SkinItem>>& SkinItems(SkinType type);
    engine::RectTransform* Container(SkinType type) const;
    // The tile of that skin in its kind's list, or none.
    SkinItem* FindItem(SkinType type, const std::string& id);

    // The tab's view inside `content`: its title, the three sub-tabs, the three lists and the offer area.
    static void BuildTab(engine::SceneObject& content, MenuSkinManager& manager);

private:
    void InitializeItems();
    void RefreshItems(SkinType type);
    void RefreshItem(SkinItem& item);
    void OnUsedSkinChanged(SkinType type, const std::string& oldId, const std::string& newId);
    void DoBuySkin(SkinType type, const std::string& id);
    void UseAndShow(SkinType type, const std::string& id);
    void HapticLight();

    engine::Ref<GameManager> _gameManager;
    bool _isItemsInitialized = false;
};

}  // namespace kinloom
