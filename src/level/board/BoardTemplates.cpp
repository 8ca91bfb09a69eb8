#include "level/board/BoardTemplates.h"

#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Line.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "features/events/EventArt.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "features/seasonal/PersonSlotXmas23Model.h"
#include "foundation/assets/AddressableSpriteRenderer.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/board/PersonSlotDefModel.h"
#include "level/build/FamilyLine.h"
#include "level/build/RelationLine.h"

namespace kinloom {

using engine::Color;
using engine::SceneObject;
using engine::Sprite;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

namespace {

// Card and slot share one shape, so a placed card covers its slot exactly.
constexpr Vec2 kCardSize{1.3f, 1.6f};
constexpr const char* kCardRound = "shape/rounded?r=26";
constexpr const char* kCardFrame = "shape/outline?r=30&w=8";
constexpr const char* kCardBody = "shape/rounded?r=30";

constexpr Color kFrameGold = Color::FromBytes(245, 184, 61);
constexpr Color kNameInk = Color::FromBytes(58, 51, 80);
constexpr Color kWrongRed = Color::FromBytes(255, 77, 77, 110);
// An empty slot: a pale card-shaped well with a dashed terracotta rim, so it reads as a place for a card.
constexpr const char* kSlotRim = "shape/dashed?r=30&w=7&dash=22&gap=13";
constexpr const char* kSlotRimCorrect = "shape/outline?r=30&w=14";
// The slot's fill is see-through in its art, since the slot's state fades set its renderers' opacity.
constexpr const char* kSlotWell = "shape/gradient?from=#FFFCF5D2&to=#FFF3E4A8&r=26";
constexpr Color kSlotRimColor = Color::FromBytes(222, 140, 92);
constexpr Color kSlotRimWrong = Color::FromBytes(232, 72, 58);
constexpr Color kCalendarRed = Color::FromBytes(196, 30, 46);
constexpr Color kXmasRed = Color::FromBytes(198, 40, 40);
constexpr Color kLineBrown = Color::FromBytes(160, 110, 80);
constexpr Color kRelationPurple = Color::FromBytes(124, 96, 196);

SpriteRenderer& AddSprite(SceneObject& parent, const std::string& name, const std::string& key, Vec2 size,
                          Color color, int order, Vec3 at = {}) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(key.rfind("emoji/", 0) == 0 ? Sprite::Emoji(key.substr(6)) : Sprite::Shape(key));
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize(size);
    r.SetColor(color);
    r.SetSortingOrder(order);
    return r;
}

engine::WorldText& AddText(SceneObject& parent, const std::string& name, Vec2 size, float pixels, Color color,
                           int order, Vec3 at) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    auto& t = o.AddComponent<engine::WorldText>();
    t.SetSize(size);
    engine::TextStyle& style = t.Style();
    style.font = "Title";
    style.size = pixels;
    style.bold = true;
    style.color = color;
    style.align = engine::TextAlign::Center;
    style.verticalAlign = engine::TextVerticalAlign::Middle;
    style.wrap = false;
    style.autoSize = true;
    style.minSize = 12;
    style.maxSize = pixels;
    t.SetSortingOrder(order);
    return t;
}

// An arrow head as a chevron whose tip is at the object's origin, pointing along +x or -x.
engine::Line& AddArrow(SceneObject& parent, const std::string& name, float direction, Color color) {
    SceneObject& o = SceneObject::Create(name, &parent);
    auto& line = o.AddComponent<engine::Line>();
    constexpr float kBack = 0.2f, kSpread = 0.13f;
    line.SetPoints({{-direction * kBack, kSpread, 0}, {0, 0, 0}, {-direction * kBack, -kSpread, 0}});
    line.SetWidth(0.07f);
    line.SetColor(color);
    line.SetSortingOrder(-9);
    return line;
}

}  // namespace

void BoardTemplates::BuildPerson(SceneObject& root) {
    root.SetTag("Person");
    auto& person = root.AddComponent<Person>();
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(kCardSize);
    person._collider = &collider;

    // As large as the frame: a dimmed card, which shows no frame, keeps the card's edge where its lines end.
    person._backgroundRenderer = &AddSprite(root, "Background", kCardBody, kCardSize, kMaleBackground, 0);
    auto& maskObject = SceneObject::Create("PortraitMask", &root);
    maskObject.GetTransform().SetLocalPosition({0, 0.17f, 0});
    auto& mask = maskObject.AddComponent<engine::SpriteMask>();
    mask.SetSprite(Sprite::Shape(kCardRound));
    mask.SetSize({1.1f, 1.1f});
    person._portraitMask = &mask;
    person._portraitMaskBackOrder = 0;
    person._portraitMaskFrontOrder = 1;
    // The portraits are emoji on a clear ground, so they sit inside the card without clipping.
    person._portraitRenderer = &AddSprite(root, "Portrait", "emoji/\xF0\x9F\xA7\x91", {0.98f, 0.98f}, Color::White(), 1,
                                          {0, 0.17f, 0});
    person._wrongOverlayRenderers.emplace_back(&AddSprite(root, "WrongOverlay", kCardBody, kCardSize, kWrongRed, 2));
    person._nameBoxRenderer =
        &AddSprite(root, "NameBox", "shape/rounded?r=20", {1.14f, 0.36f}, Color::FromBytes(255, 255, 255, 240), 3,
                   {0, -0.52f, 0});
    person._nameBoxLook = person._nameBoxRenderer->GetColor();
    // The style draws white and the colour tints it, so a frame skin's name colour is the colour drawn.
    person._nameText = &AddText(root, "Name", {1.08f, 0.32f}, 26, Color::White(), 4, {0, -0.52f, 0});
    person._nameText->SetColor(kNameInk);
    person._borderRenderer = &AddSprite(root, "Frame", kCardFrame, kCardSize, kFrameGold, 5);
    auto& top = SceneObject::Create("TopRef", &root);
    top.GetTransform().SetLocalPosition({0, kCardSize.y / 2, 0});
    person._topRef = &top.GetTransform();

    person.SetWrongOverlayEnabled(false);
    person.SetSortingLayer("Default");
}

namespace {

// The normal look on its own object; event looks add a badge in the top corner.
template <class Model>
Model& AddSlotLook(SceneObject& root, const std::string& name, const std::string& modelName) {
    SceneObject& o = SceneObject::Create(name, &root);
    auto& model = o.AddComponent<Model>();
    model._modelName = modelName;
    model._backgroundRenderer = &AddSprite(o, "Background", kSlotWell, kCardSize, Color::White(), -2);
    model._borderRenderer = &AddSprite(o, "Border", kSlotRim, kCardSize, kSlotRimColor, -1);
    model._normalBorderColor = kSlotRimColor;
    model._wrongBorderColor = kSlotRimWrong;
    model._correctBorderColor = kFrameGold;
    model._correctBorderSprite = Sprite::Shape(kSlotRimCorrect);
    model._solveIconRenderer = &AddSprite(o, "SolveIcon", "emoji/\xF0\x9F\x92\xA1", {0.62f, 0.62f}, Color::White(), 6);
    model.SetSolveIconEnabled(false);
    return model;
}

// A festive slot: the normal look on its own well, in a rim of the event's colour, its currency's icon in the
// top corner and a decoration in the bottom one. Made hidden, like every look but the normal one.
struct FestiveArt {
    const char* objectName;
    const char* well;
    Color rim;
    const char* currencyName;
    const char* currency;
    const char* decor;
    float decorSize;
};

template <class Model>
Model& AddFestiveLook(SceneObject& root, const FestiveArt& art) {
    auto& model = AddSlotLook<Model>(root, art.objectName, Model::kModelName);
    model._backgroundRenderer->SetSprite(Sprite::Shape(art.well));
    model._borderRenderer->SetColor(art.rim);
    model._normalBorderColor = art.rim;
    SceneObject& o = model.GetSceneObject();
    model._currencyRenderer = &AddSprite(o, art.currencyName, art.currency, {0.5f, 0.5f}, Color::White(), 6,
                                         {kCardSize.x / 2 - 0.12f, kCardSize.y / 2 - 0.12f, 0});
    model._decorRenderer = &AddSprite(o, "Decor", art.decor, {art.decorSize, art.decorSize}, Color::White(), 6,
                                      {-kCardSize.x / 2 + 0.12f, -kCardSize.y / 2 + 0.12f, 0});
    model.SetSolveIconEnabled(false);
    o.SetActive(false);
    return model;
}

// The calendar's slot: a warm well in a solid red rim, the event currency's envelope and the event's glyph,
// which follows the running event's key.
PersonSlotBaseModel& AddCalendarLook(SceneObject& root) {
    auto& model = AddFestiveLook<PersonSlotCalendarModel>(
        root, {"CalendarModel", "shape/gradient?from=#FFF4DCD8&to=#FFE0A8C8&r=26", kCalendarRed, "Currency",
               "emoji/\xF0\x9F\xA7\xA7", "emoji/\xF0\x9F\x8F\xAE", 0.42f});
    model._borderRenderer->SetSprite(Sprite::Shape("shape/outline?r=30&w=9"));
    auto& decor = model._decorRenderer->GetSceneObject().AddComponent<AddressableSpriteRenderer>();
    decor.image = model._decorRenderer;
    decor.address = EventArt::AtlasKey;
    model.eventVisuals.emplace_back(&decor);
    return model;
}

// The Christmas slot: a snowy well in a red rim, a candy and a fir.
PersonSlotBaseModel& AddXmas23Look(SceneObject& root) {
    return AddFestiveLook<PersonSlotXmas23Model>(
        root, {"Xmas23Model", "shape/gradient?from=#FFFFFFFF&to=#DCEBF7FF&r=26", kXmasRed, "Candy",
               "emoji/\xF0\x9F\x8D\xAC", "emoji/\xF0\x9F\x8E\x84", 0.4f});
}

}  // namespace

void BoardTemplates::BuildPersonSlot(SceneObject& root) {
    root.SetTag("PersonSlot");
    auto& slot = root.AddComponent<PersonSlot>();
    auto& collider = root.AddComponent<engine::BoxCollider2D>();
    collider.SetSize(slot._innerSize);
    slot._collider = &collider;

    auto& normal = AddSlotLook<PersonSlotDefModel>(root, "DefaultModel", kDefaultSlotModel);
    slot._models.emplace_back(&normal);
    slot._lateLooks = {{PersonSlotCalendarModel::kModelName, AddCalendarLook}, {PersonSlotXmas23Model::kModelName, AddXmas23Look}};
    slot._activeModel = &normal;
}

void BoardTemplates::BuildFamilyLine(SceneObject& root) {
    auto& line = root.AddComponent<FamilyLine>();
    auto& sprite = root.AddComponent<SpriteRenderer>();
    // Square ends, so that segments meeting at a joint close it without a notch.
    sprite.SetSprite(Sprite::Shape("shape/rect"));
    sprite.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sprite.SetSize({1, 0.075f});
    sprite.SetColor(kLineBrown);
    sprite.SetSortingOrder(-10);
    line._spriteRenderer = &sprite;
}

void BoardTemplates::BuildRelationLine(SceneObject& root) {
    auto& line = root.AddComponent<RelationLine>();
    line._spriteRenderer = &AddSprite(root, "Sprite", "shape/rounded?r=3", {1, 0.06f}, kRelationPurple, -10);
    line._arrow1 = &AddArrow(root, "Arrow1", -1, kRelationPurple);
    line._arrow2 = &AddArrow(root, "Arrow2", 1, kRelationPurple);
    line._labelText = &AddText(root, "Label", {1.6f, 0.3f}, 24, kRelationPurple, -8, {0, 0.2f, 0});
    line._slot1ExtraPersonDistance = 0.04f;
    line._slot2ExtraPersonDistance = 0.04f;
}

void BoardTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({kPersonKey, BuildPerson});
    registry.AddPrefab({kPersonSlotKey, BuildPersonSlot});
    registry.AddPrefab({kFamilyLineKey, BuildFamilyLine});
    registry.AddPrefab({kRelationLineKey, BuildRelationLine});
}

}  // namespace kinloom
