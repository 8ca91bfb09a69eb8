#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "features/town/CostItem.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace kinloom {

class BuildingChoiceItem;
class BuildingModel;
class CostTypeButton;
class CurrencyView;
class Localizable;
class SkinFrame;
class TopRibbonCloseButton;
class TownBirthChoiceItem;
class TownLot;

// What the old town screen's two choice views share: a bar that opens, items that pop in one after the other
// with a blink, a ribbon close button and a fade out.
class TownChoiceView : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _parentCanvasGroup;
    engine::Ref<TopRibbonCloseButton> _closeButton;
    engine::Ref<engine::RectTransform> _barRectTransform;
    std::vector<engine::Ref<engine::SceneObject>> _blinkParticleGO;
    float _showDuration = 0.15f;
    float _barScaleDuration = 0.3f;
    float _itemScaleDuration = 0.3f;
    float _itemScaleInterval = 0.1f;
    float _hideDuration = 0.15f;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::tween::Sequence _showSequence;

    engine::Callback<> CloseCallback;

    engine::tween::Tween AnimateHide();
    void ImmediateHide();

protected:
    void Start() override;
    void OnDestroy() override;
    // Resets the look and builds the opening up to the items; the caller adds its own steps after them.
    engine::tween::Sequence BeginShow(const std::vector<engine::Transform*>& items);
    // Keeps the sequence as the running show, after the close button's entrance when it may close.
    engine::tween::Sequence EndShow(engine::tween::Sequence seq, bool canClose);
    void SetParticles(bool on);
    // The common frame: dimmed backdrop, the bar, a row for the items and the ribbon close button.
    static engine::SceneObject& BuildFrame(TownChoiceView& view, engine::SceneObject& root, float barHeight);
};

// The old birth choice: three candidates, a reshuffle for a price and a coin counter.
class TownBirthChoiceView : public TownChoiceView {
public:
    std::vector<engine::Ref<TownBirthChoiceItem>> _items;
    engine::Ref<CurrencyView> _dummyHardCurrencyView;
    engine::Ref<CostTypeButton> _reshuffleButton;

    engine::Callback<> ReshuffleCallback;

    const std::vector<engine::Ref<TownBirthChoiceItem>>& Items() const { return _items; }
    CurrencyView* DummyHardCurrencyView() const { return _dummyHardCurrencyView.Get(); }

    void ResetView(const std::vector<TownPersonData>& records);
    void SetReshuffleCostText(const CostItem& cost);
    void ApplySkin(const SkinFrame& frame);
    void Localize();
    engine::tween::Sequence AnimateShow(bool canReshuffle, bool canClose);

    static TownBirthChoiceView& BuildInto(engine::SceneObject& parent);

protected:
    void Start() override;
};

// The old model choice for a building site.
class BuildingChoiceView : public TownChoiceView {
public:
    std::vector<engine::Ref<BuildingChoiceItem>> _items;
    engine::Ref<TownLot> SelectedLot;

    const std::vector<engine::Ref<BuildingChoiceItem>>& Items() const { return _items; }

    void ResetView(TownLot* lot, const std::vector<BuildingModel*>& models, const CostItem& premiumCost);
    void Localize();
    engine::tween::Sequence AnimateShow(bool canClose);

    static BuildingChoiceView& BuildInto(engine::SceneObject& parent);
};

}  // namespace kinloom
