#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "features/stories_skins_shop/SkinItemNew.h"

namespace engine {
class MessageBus;
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

class BaseOfferBannerHolder;
class Localizable;
class LocalizerService;
class MenuTabView;
class SkinSectionHandler;

// The skins section's view (the registry's SkinWindow): the frame, background and panel tabs, the tiles of
// the chosen kind and an offer banner area. Tiles are made from the template as a refresh needs them and
// hidden, never destroyed, when a later one needs fewer.
class SkinWindow : public engine::Component, public engine::di::Injectable {
public:
    engine::Ref<MenuTabView> _frameTabView;
    engine::Ref<MenuTabView> _bgTabView;
    engine::Ref<MenuTabView> _panelTabView;
    engine::Ref<engine::Transform> itemParentTransform;
    engine::Prefab skinItemTemplate;
    engine::Ref<BaseOfferBannerHolder> offerArea;
    std::vector<engine::Ref<Localizable>> _localizables;
    std::vector<engine::Ref<SkinItemNew>> skinItems;

    void Inject(engine::di::Resolver& resolver) override;

    void SetUp(const std::vector<SkinItemNew::Data>& items);
    void SetTabActive(SkinType type);
    void Localize();

    // The window with its tabs, tile grid and offer area, over the whole of `section`.
    static SkinWindow& Build(engine::SceneObject& section);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnTabClicked(SkinType type);
    void RefreshOfferArea();

    SkinSectionHandler* skinSectionHandler = nullptr;
    LocalizerService* localizer = nullptr;
    engine::MessageBus* onLanguageChanged = nullptr;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
