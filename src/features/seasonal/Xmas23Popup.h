#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/seasonal/Xmas23Types.h"

namespace engine {
class Registry;
class RectTransform;
class SceneObject;
}  // namespace engine

namespace kinloom {

class BaseAnalyticClient;
class CurrencyView;
class GameCurrencyManager;
class GameItem;
class GameXmas23Manager;
class Localizable;
class RecommendPlayPopup;
class SnowmanPartBuyButton;
class SnowmanPartItem;
class SnowmanPartSlot;
class SnowmanPartTab;
class TopRibbonCloseButton;
class Xmas23Bar;
class Xmas23BuyAnimator;
class Xmas23ClaimView;
class Xmas23TutorialPopup;

// The snowman builder of the old main menu: candy canes buy random parts that fly into the grid and onto the
// snowman; parts are swapped from the grid; every ten parts a gift box opens on a Christmas skin.
class Xmas23Popup : public engine::Component {
public:
    static constexpr const char* kAssetKey = "xmas23_popup";

    // What the popup works with; Initialize takes whatever is unset from the old root.
    struct Services {
        GameXmas23Manager* xmas = nullptr;
        GameCurrencyManager* currency = nullptr;
        std::function<void()> feedback;
        std::function<int()> levelNumber;
        std::function<void(const GameItem&)> grant;
        std::function<void(const std::string& skinId)> useSkin;
        std::function<void(const std::function<void(BaseAnalyticClient&)>&)> analytics;
    };

    engine::Ref<TopRibbonCloseButton> _closeButton;
    engine::Ref<engine::RectTransform> _safeAreaRect;
    engine::Ref<CurrencyView> _currencyView;
    std::vector<engine::Ref<SnowmanPartTab>> _snowmanPartTabs;
    std::vector<engine::Ref<SnowmanPartItem>> _snowmanPartItems;
    std::vector<engine::Ref<SnowmanPartSlot>> _snowmanPartSlots;
    engine::Ref<SnowmanPartBuyButton> _snowmanBuyButton;
    engine::Ref<Xmas23BuyAnimator> _buyAnimator;
    engine::Ref<Xmas23Bar> _bar;
    engine::Ref<Xmas23TutorialPopup> _tutorialPopup;
    engine::Ref<RecommendPlayPopup> _recommendPlayPopup;
    engine::Ref<Xmas23ClaimView> _claimView;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> RequestPlayCallback;
    engine::Callback<> CloseCallback;

    static void Register(engine::Registry& registry);
    // The laid-out popup into a UI root (the asset's builder).
    static void Build(engine::SceneObject& root);

    // Before Initialize; tests and the menu hook hand their own.
    void SetServices(Services services) { _services = std::move(services); }
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    engine::tween::Sequence AnimateEntrance();
    engine::RectTransform* SafeAreaRect() const;

    // The views of the grid and the snowman, as the player reaches them.
    SnowmanPartTab* SelectedTab() const;
    SnowmanPartItem* FindItem(const std::string& partId) const;
    SnowmanPartSlot* FindSlot(SnowmanPartType type) const;
    void SelectPartType(SnowmanPartType type);
    void OnItemClicked(SnowmanPartItem& item);
    void OnBuyButtonClicked();
    void RunGiftCheck();
    bool IsBuyRunning() const { return _buyTween.IsActive(); }
    bool IsHighlightRunning() const { return _useTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void Feedback();
    void FillGrid(SnowmanPartType type);
    void RefreshItem(SnowmanPartItem& item);
    void RefreshItems();
    void RefreshSlot(SnowmanPartSlot& slot);
    void RefreshSlots();
    void RefreshBuyButton();
    void AnimateBuyPart(const std::string& partId);
    void OnUsedPartChanged(SnowmanPartType type, const std::string& oldId, const std::string& newId);
    void OnPartOwned(const std::string& partId);
    void OnOpenGift(int index, const GameItem& gift);
    void OnUseGift(const GameItem& gift);
    void Localize();

    Services _services;
    bool _isInitialized = false;
    engine::tween::Sequence _buyTween;
    engine::tween::Sequence _useTween;
    engine::tween::Sequence _giftTween;
    engine::Ref<engine::SceneObject> _highlightCopy;
    engine::Ref<SnowmanPartSlot> _highlightSlot;
};

}  // namespace kinloom
