/*
 * Builds a person's card as a prefab and carries a person record into and out of it. Template lays
 * out the widgets and binds them to the card's refs, SetFromData fills them, and ToData reads the
 * record back, partly from plain fields and partly from the widgets themselves. The widget setters
 * look their ref up first and do nothing when the widget is absent, so a partly bound card can
 * still be called. Two ApplySkin overloads restyle the frame, one at once and one after loading
 * its sprites.
 */
#include "features/town/TownPerson.h"

#include <optional>

#include "app/AtlasAddressableRef.h"
#include "app/GameAtlases.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/town/BuildingPersonReq.h"

namespace kinloom {

namespace {
// How far up from a hit object the card is looked for.
constexpr int kRaycastSearchDepth = 4;
}  // namespace

engine::Prefab TownPerson::Template() {
    engine::Prefab prefab{"TownPerson", [](engine::SceneObject& root) {
                              root.SetTag(kTag);
                              // The component has to exist before the builder runs, because the
                              // Bind calls below write straight into its fields.
                              auto& person = root.AddComponent<TownPerson>();
                              person._rect = root.GetRectTransform();
                              if (engine::RectTransform* rect = root.GetRectTransform()) rect->SetSizeDelta(kSize);
                              // Portrait, name text and border opt out of raycasts, so they never
                              // stand between the pointer and the card's other parts. The portrait
                              // hangs from the top edge: 12 units down and 92 high, it ends 104
                              // units below the top of the 150 unit card and leaves 46 for the
                              // name box.
                              engine::ui::ViewBuilder(root)
                                  .Group()
                                  .Bind(person._canvasGroup)
                                  .Image("Background", engine::Sprite::Shape("shape/rounded?r=18"))
                                  .Stretch({6, 6, 6, 6})
                                  .Bind(person._background)
                                  .Image("Portrait", engine::Sprite{})
                                  .Anchor({0.5f, 1})
                                  .Pivot({0.5f, 1})
                                  .Size({92, 92})
                                  .Pos({0, -12})
                                  .RaycastTarget(false)
                                  .Bind(person._portrait)
                                  .Panel("NameBox", engine::Sprite::Shape("shape/rounded?r=12"), engine::Color{0.1f, 0.1f, 0.1f, 1})
                                  .Bottom(34, 10)
                                  .Bind(person._nameBox)
                                  // Light on the dark box; a skin sets both.
                                  .Text("Name", "", 22)
                                  .Color(engine::Color::White())
                                  .Stretch({4, 4, 0, 0})
                                  .Align(engine::ui::TextAnchor::MiddleCenter)
                                  .RaycastTarget(false)
                                  .Bind(person._nameText)
                                  .End()
                                  .Image("Border", engine::Sprite::Shape("shape/outline?r=20&w=6&color=#5A5270"))
                                  .Stretch()
                                  .RaycastTarget(false)
                                  .Bind(person._border);
                              // The frame parts take the card's shape; only the portrait keeps its own.
                              for (engine::ui::Image* part : {person._border.Get(), person._background.Get(), person._nameBox.Get()})
                                  if (part) part->SetPreserveAspect(false);
                          }};
    prefab.uiRoot = true;
    return prefab;
}

// The hit is usually a child such as the background, so the search climbs from it to the component
// on the card's root. A hit whose object is gone gives nullptr, as does one with no card within
// the search depth.
TownPerson* TownPerson::GetFromRaycastResult(const engine::ui::RaycastHit& result) {
    const engine::SceneObject* hit = result.object.Get();
    return hit ? hit->GetComponentInParent<TownPerson>(kRaycastSearchDepth) : nullptr;
}

// Replaces the whole record but leaves the frame's look alone, so a skin may be applied before or
// after it.
void TownPerson::SetFromData(const TownPersonData& data) {
    ID = data.Id();
    PortraitSpriteName = data.GetPortraitName();
    SetBackgroundColor(data.BackgroundColor);
    SetPortraitSprite(data.PortraitSprite);
    SetName(data.GetPersonName());
    Gender = data.Gender;
    Occupation = data.Occupation;
}

// The name has no field of its own and is read back from the text widget; without that widget the
// record gets an empty name.
TownPersonData TownPerson::ToData() const {
    const engine::ui::Text* name = _nameText.Get();
    const engine::ui::Image* portrait = _portrait.Get();
    TownPersonData data(ID, PortraitSpriteName, name ? name->GetText() : std::string());
    // Taken from the field rather than the image, so the colour survives even when no background
    // is bound.
    data.SetBackgroundColor(backgroundColor);
    if (portrait) data.SetPortraitSprite(portrait->GetSprite());
    data.SetGender(Gender);
    data.SetOccupation(Occupation);
    return data;
}

// Judges the card by the gender and occupation of the last SetFromData; before that both are None.
bool TownPerson::IsReqValid(const BuildingPersonReq& req) const { return req.IsMetBy(Gender, Occupation); }

void TownPerson::SetCanvasGroupAlpha(float alpha) {
    if (auto* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

// Both flags go together: a card that is not interactable but still blocks raycasts would go on
// covering what lies behind it. For a card held under the pointer this matters to
// TownPersonDragger, which looks only at the topmost hit when it searches for a slot.
void TownPerson::SetCanvasGroupClickable(bool value) {
    SetCanvasGroupInteractable(value);
    SetCanvasGroupBlockRaycast(value);
}

void TownPerson::SetCanvasGroupInteractable(bool value) {
    if (auto* group = _canvasGroup.Get()) group->SetInteractable(value);
}

void TownPerson::SetCanvasGroupBlockRaycast(bool value) {
    if (auto* group = _canvasGroup.Get()) group->SetBlocksRaycasts(value);
}

void TownPerson::SetBorderEnabled(bool value) {
    if (auto* border = _border.Get()) border->SetEnabled(value);
}

void TownPerson::SetBorderColor(engine::Color color) {
    if (auto* border = _border.Get()) border->SetColor(color);
}

void TownPerson::SetBorderSprite(const engine::Sprite& sprite) {
    if (auto* border = _border.Get()) border->SetSprite(sprite);
}

// Scales the border's transform and not its size, so the rest of the card keeps its layout.
void TownPerson::SetBorderScale(float scale) {
    if (auto* border = _border.Get()) border->GetTransform().SetLocalScale(scale);
}

void TownPerson::SetBackgroundSprite(const engine::Sprite& sprite) {
    if (auto* background = _background.Get()) background->SetSprite(sprite);
}

// The colour is remembered first, whether or not there is an image to show it, because ToData
// returns the remembered value.
void TownPerson::SetBackgroundColor(engine::Color color) {
    backgroundColor = color;
    if (auto* background = _background.Get()) background->SetColor(color);
}

void TownPerson::SetPortraitSprite(const engine::Sprite& sprite) {
    if (auto* portrait = _portrait.Get()) portrait->SetSprite(sprite);
}

// Switches the whole object, so the name text inside the box disappears with it.
void TownPerson::SetNameBoxActive(bool value) {
    if (auto* box = _nameBox.Get()) box->GetSceneObject().SetActive(value);
}

void TownPerson::SetNameBoxSprite(const engine::Sprite& sprite) {
    if (auto* box = _nameBox.Get()) box->SetSprite(sprite);
}

void TownPerson::SetNameBoxColor(engine::Color color) {
    if (auto* box = _nameBox.Get()) box->SetColor(color);
}

void TownPerson::SetNameTextColor(engine::Color color) {
    if (auto* name = _nameText.Get()) name->SetColor(color);
}

void TownPerson::SetName(std::string text) {
    if (auto* name = _nameText.Get()) name->SetText(std::move(text));
}

void TownPerson::SetAnchorPos(float x, float y) {
    if (auto* rect = _rect.Get()) rect->SetAnchoredPosition({x, y});
}

// Works at once from sprites the skin already holds. The background and the border's tint and
// visibility stay as they were.
void TownPerson::ApplySkin(const SkinFrame& skin) {
    SetBorderSprite(skin._frameSprite);
    SetBorderScale(skin._frameScale);
    SetNameBoxSprite(skin._nameBoxSprite);
    SetNameBoxColor(skin._nameBoxColor);
    SetNameTextColor(skin._nameTextColor);
}

// The skin is taken by value because the coroutine outlives the call: a reference to the caller's
// skin could dangle by the time the code after the awaits reads it.
engine::Task<> TownPerson::ApplySkin(SimpleFrameSkin skin) {
    // Both loads start before either is awaited, so they run side by side.
    engine::Task<std::optional<engine::Sprite>> frameLoad =
        AtlasAddressableRef::LoadSprite(*this, std::string(GameAtlases::FrameSkins), skin.FrameKey);
    engine::Task<std::optional<engine::Sprite>> nameBoxLoad =
        AtlasAddressableRef::LoadSprite(*this, std::string(GameAtlases::FrameSkins), skin.NameBoxKey);
    // Waiting for one load after the other costs no extra time, since both are already running;
    // the card changes when the slower one is done.
    std::optional<engine::Sprite> frame = co_await frameLoad;
    std::optional<engine::Sprite> nameBox = co_await nameBoxLoad;
    // A frame half there would look broken: the card keeps its old one.
    if (!frame || !nameBox) co_return;
    SetBorderSprite(*frame);
    SetBorderScale(skin.FrameScale);
    SetNameBoxSprite(*nameBox);
    // White leaves the loaded sprite's own colours untinted and clears a tint that an earlier skin
    // may have set.
    SetNameBoxColor(engine::Color::White());
    engine::Color nameColor;
    // A colour string that cannot be parsed leaves the name in its present colour; the sprites set
    // above stay.
    if (engine::ParseHtmlColor(skin.NameHexColor, nameColor)) SetNameTextColor(nameColor);
}

// Destroys the card's whole scene object with its widgets, not just this component.
void TownPerson::DestroyPerson() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
