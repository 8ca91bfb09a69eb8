#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class CanvasGroup;
class RectTransform;

namespace ui {
class Image;
class Text;
struct RaycastHit;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class SkinFrame;
struct SimpleFrameSkin;
struct BuildingPersonReq;

// A town person's card: border, background, portrait, name box and name, under one canvas group. It shows a
// record and hands it back; where the card may go is for the controllers to say.
class TownPerson : public engine::Component {
public:
    static constexpr const char* kTag = "Person";
    static constexpr engine::Vec2 kSize{120, 150};

    // The card as the factory makes it.
    static engine::Prefab Template();
    // The card on the object a UI raycast hit (or above it), or nullptr.
    static TownPerson* GetFromRaycastResult(const engine::ui::RaycastHit& result);

    std::string ID;
    kinloom::Gender Gender = kinloom::Gender::None;
    kinloom::Occupation Occupation = kinloom::Occupation::None;
    // The portrait's name; what the save keeps.
    std::string PortraitSpriteName;

    void SetFromData(const TownPersonData& data);
    // The requirement label stays behind: a card does not know which slot it was born for.
    TownPersonData ToData() const;
    bool IsReqValid(const BuildingPersonReq& req) const;

    void SetCanvasGroupAlpha(float alpha);
    void SetCanvasGroupClickable(bool value);
    void SetCanvasGroupInteractable(bool value);
    void SetCanvasGroupBlockRaycast(bool value);
    void SetBorderEnabled(bool value);
    void SetBorderColor(engine::Color color);
    void SetBorderSprite(const engine::Sprite& sprite);
    void SetBorderScale(float scale);
    void SetBackgroundSprite(const engine::Sprite& sprite);
    void SetBackgroundColor(engine::Color color);
    void SetPortraitSprite(const engine::Sprite& sprite);
    void SetNameBoxActive(bool value);
    void SetNameBoxSprite(const engine::Sprite& sprite);
    void SetNameBoxColor(engine::Color color);
    void SetNameTextColor(engine::Color color);
    void SetName(std::string text);
    void SetAnchorPos(float x, float y);

    void ApplySkin(const SkinFrame& skin);
    // Loads both sprites from the "frame_skins" atlas side by side; the card changes only once both are in.
    engine::Task<> ApplySkin(SimpleFrameSkin skin);
    void DestroyPerson();

    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Image> _border;
    engine::Ref<engine::ui::Image> _background;
    engine::Ref<engine::ui::Image> _portrait;
    engine::Ref<engine::ui::Image> _nameBox;
    engine::Ref<engine::ui::Text> _nameText;

private:
    engine::Color backgroundColor{1, 1, 1, 1};
};

}  // namespace kinloom
