#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "features/seasonal/Xmas23Types.h"

namespace engine {
class RectTransform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The art of a part's sprite address ("emoji/…", "shape/…"); anything else is logged and shows the
// default art.
engine::Sprite SnowmanPartSprite(const std::string& address);

// A kind tab over the part grid.
class SnowmanPartTab : public engine::Component {
public:
    SnowmanPartType _partType = SnowmanPartType::None;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Color _iconActiveColor = engine::Color::White();
    engine::Color _iconInactiveColor = engine::Color::White();
    engine::Ref<engine::ui::Button> _button;

    engine::Callback<SnowmanPartTab*> ClickedCallback;

    // The active tab drops its background.
    void SetTabActive(bool value);
    bool IsTabActive() const { return _isTabActive; }
    SnowmanPartType PartType() const { return _partType; }

protected:
    void Awake() override;

private:
    bool _isTabActive = false;
};

// One box of the part grid.
class SnowmanPartItem : public engine::Component {
public:
    std::string _partId;
    engine::Ref<engine::ui::Image> _boxImage;
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Image> _usedImage;
    engine::Ref<engine::ui::Text> _questionMark;
    engine::Ref<engine::ui::Button> _button;
    engine::Sprite _boxLockedSprite;
    engine::Sprite _boxUnlockedSprite;
    engine::Sprite _boxUsedSprite;

    engine::Callback<SnowmanPartItem*> ClickedCallback;

    void SetViewState(SnowmanPartState state);
    SnowmanPartState ViewState() const { return _state; }
    void SetIconSprite(const engine::Sprite& sprite);
    const std::string& PartId() const { return _partId; }
    void SetPartId(std::string id) { _partId = std::move(id); }
    engine::RectTransform* IconRectTransform() const;
    void SetIconImageEnabled(bool value);
    bool IsIconImageEnabled() const;

protected:
    void Awake() override;

private:
    SnowmanPartState _state = SnowmanPartState::None;
};

// The place of one kind on the snowman.
class SnowmanPartSlot : public engine::Component {
public:
    SnowmanPartType _partType = SnowmanPartType::None;
    engine::Ref<engine::ui::Image> _partImage;
    float _highlightScale = 1.7f;
    float _highlightDuration = 0.45f;

    // No sprite hides the picture.
    void SetPartSprite(const engine::Sprite* sprite);
    bool IsPartImageEnabled() const;
    SnowmanPartType PartType() const { return _partType; }
    // Up to the highlight scale in the first half, back to 1 in the second.
    engine::tween::Sequence AnimateHighlight();

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;
};

class SnowmanPartBuyButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _costText;
    std::vector<engine::Ref<engine::RectTransform>> _recalRectTransforms;

    engine::Callback<> ClickedCallback;

    void SetCost(int cost);

protected:
    void Awake() override;
};

}  // namespace kinloom
