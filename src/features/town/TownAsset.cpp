/*
 * Turns a town's JSON text into a TownAsset, and a TownAsset into scene objects. Load reads the
 * text and hands it to Parse, which walks the object through Fields and the Read helpers; they
 * fill the structs in place and append problems, with their path in the document, to one shared
 * list of reasons. Parse returns a town only when that list has not grown. Build then creates the
 * sites, buildings, decorations and spots under a root, and relies on what Parse checked, such as
 * the building ids a decoration names.
 */
#include "features/town/TownAsset.h"

#include <nlohmann/json.hpp>

#include <set>

#include "engine/Json.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/text/HtmlColor.h"
#include "engine/ui/Image.h"
#include "features/seasonal/EventItemSpawner.h"
#include "features/town/Building.h"
#include "features/town/BuildingExtraProp.h"
#include "features/town/BuildingModel.h"
#include "features/town/Town.h"
#include "features/town/TownFireworkSpawner.h"
#include "features/town/TownLot.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "game/GameConstants.h"

namespace kinloom {

namespace {

// The spellings ReadModel accepts for "payment", compared exactly, case included. "None" has to
// stay in the table because it is also the text used when the key is missing.
constexpr std::pair<const char*, PaymentType> kPayments[] = {
    {"None", PaymentType::None},
    {"TownCurrency", PaymentType::TownCurrency},
    {"HardCurrency", PaymentType::HardCurrency},
    {"SolveCurrency", PaymentType::SolveCurrency},
    {"EraserCurrency", PaymentType::EraserCurrency},
    {"FreezeCurrency", PaymentType::FreezeCurrency},
    {"Ads", PaymentType::Ads},
    {"RealCurrency", PaymentType::RealCurrency},
    {"Custom1", PaymentType::Custom1},
    {"Custom2", PaymentType::Custom2},
};

// Reads the keys of one object of the file; a present key of the wrong type is a reason to refuse it.
class Fields {
public:
    // Keeps references to the object and to the reasons, so both must outlive the reader. `where`
    // is the path put before each reason: empty for the town itself, otherwise ending in a dot.
    Fields(const engine::Json& j, std::string where, std::vector<std::string>& reasons)
        : j_(j), where_(std::move(where)), reasons_(reasons) {}

    // A missing key leaves `out` as it was, which is how the defaults in the structs survive. A
    // key of the wrong type also leaves it alone but adds a reason.
    template <class T, class Try>
    void Get(const char* key, T& out, Try tryRead, const char* type) {
        auto it = j_.find(key);
        if (it == j_.end()) return;
        if (auto v = tryRead(*it))
            out = static_cast<T>(*v);
        else
            Refuse(std::string(key) + " is not " + type);
    }
    void Text(const char* key, std::string& out) { Get(key, out, engine::json::TryString, "a text"); }
    void Flag(const char* key, bool& out) { Get(key, out, engine::json::TryBool, "true or false"); }
    void Whole(const char* key, int& out) { Get(key, out, engine::json::TryInt, "a whole number"); }
    void Number(const char* key, float& out) { Get(key, out, engine::json::TryFloat, "a number"); }
    void Point(const char* key, engine::Vec2& out) {
        auto it = j_.find(key);
        if (it == j_.end()) return;
        // Stay empty unless the value is an array of exactly two elements, so a wrong shape and a
        // wrong element type end in the same refusal below.
        std::optional<float> x, y;
        if (it->is_array() && it->size() == 2) {
            x = engine::json::TryFloat((*it)[0]);
            y = engine::json::TryFloat((*it)[1]);
        }
        if (x && y)
            out = {*x, *y};
        else
            Refuse(std::string(key) + " is not a pair of numbers");
    }
    // The elements of an array under `key` (none when missing); each must be an object when `objects`.
    std::vector<const engine::Json*> List(const char* key, bool objects = true) {
        // The pointers lead into the parsed document and hold only while it lives and is not
        // changed. Elements that are not objects are reported and left out, so callers can read
        // fields from the rest without checking again.
        std::vector<const engine::Json*> items;
        auto it = j_.find(key);
        if (it == j_.end()) return items;
        if (!it->is_array()) {
            Refuse(std::string(key) + " is not a list");
            return items;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            if (objects && !(*it)[i].is_object())
                Refuse(std::string(key) + "[" + std::to_string(i) + "] is not an object");
            else
                items.push_back(&(*it)[i]);
        }
        return items;
    }
    // Only records the reason and lets reading go on, so one pass can report several problems.
    // With the path "buildings[2]." a text cost gives "buildings[2].cost is not a whole number".
    void Refuse(const std::string& why) { reasons_.push_back(where_ + why); }
    // Builds the path for a nested object: "buildings[2]." and "models[0]" give
    // "buildings[2].models[0].".
    std::string Where(const std::string& inner) const { return where_ + inner + "."; }

private:
    const engine::Json& j_;
    std::string where_;
    std::vector<std::string>& reasons_;
};

void ReadReq(const engine::Json& j, const std::string& where, std::vector<std::string>& reasons, BuildingPersonReq& req) {
    Fields f(j, where, reasons);
    f.Text("label", req.Label);
    // A missing key is parsed as the text "None", the same as if the file had written it.
    std::string gender = "None", occupation = "None";
    f.Text("gender", gender);
    f.Text("occupation", occupation);
    if (auto g = ParseGender(gender))
        req.Gender = *g;
    else
        f.Refuse("the gender \"" + gender + "\" is unknown");
    if (auto o = ParseOccupation(occupation))
        req.Occupation = *o;
    else
        f.Refuse("the occupation \"" + occupation + "\" is unknown");
}

void ReadModel(const engine::Json& j, const std::string& where, std::vector<std::string>& reasons, TownAsset::Model& model) {
    Fields f(j, where, reasons);
    f.Text("name", model.name);
    f.Text("emoji", model.emoji);
    // Set before "icon" is read, so a model without its own icon shows its emoji there too.
    model.icon = model.emoji;
    f.Text("icon", model.icon);
    std::string payment = "None";
    f.Text("payment", payment);
    // A separate flag is needed because PaymentType::None is a valid match and cannot also stand
    // for "not found".
    bool known = false;
    for (auto [name, value] : kPayments)
        if (payment == name) model.payment = value, known = true;
    if (!known) f.Refuse("the payment \"" + payment + "\" is unknown");
    if (model.emoji.empty()) f.Refuse("the model has no emoji");
}

void ReadBuilding(const engine::Json& j, const std::string& where, std::vector<std::string>& reasons,
                  TownAsset::BuildingEntry& b) {
    Fields f(j, where, reasons);
    f.Text("id", b.id);
    f.Text("name", b.name);
    f.Whole("cost", b.cost);
    f.Point("position", b.position);
    f.Point("size", b.size);
    f.Text("site_icon", b.siteIcon);
    f.Point("balloon", b.balloon);
    // Checked after the fields are read, so a missing id, an empty id and an id of the wrong type
    // are all caught by one test.
    if (b.id.empty()) f.Refuse("a building has no id");
    if (b.cost < 0) f.Refuse("the building " + b.id + " costs less than nothing");
    const auto reqs = f.List("requirements");
    // The entry is created in the vector first and filled through the reference, which is used
    // only until ReadReq returns; the next emplace_back may move the elements.
    for (size_t i = 0; i < reqs.size(); ++i)
        ReadReq(*reqs[i], f.Where("requirements[" + std::to_string(i) + "]"), reasons, b.reqs.emplace_back());
    // Exactly five pass and a sixth refuses the town. The message spells the limit out, so it has
    // to change together with kMaxReqs.
    if (b.reqs.size() > TownAsset::kMaxReqs)
        f.Refuse("the building " + b.id + " has " + std::to_string(b.reqs.size()) + " requirements, more than 5");
    const auto models = f.List("models");
    std::set<std::string> names;
    for (size_t i = 0; i < models.size(); ++i) {
        TownAsset::Model& model = b.models.emplace_back();
        ReadModel(*models[i], f.Where("models[" + std::to_string(i) + "]"), reasons, model);
        // Insert reports false for a name already in the set. Two models without a name collide as
        // well, since both are stored as the empty text.
        if (!names.insert(model.name).second) f.Refuse("the model \"" + model.name + "\" comes twice");
    }
    // Also catches a building with no models at all, because the set is then empty.
    if (!names.count(BuildingModel::kDefaultName)) f.Refuse("the building " + b.id + " has no \"default\" model");
}

// Takes the building ids as written. Whether the town has them is checked in Parse, which knows
// the full set of ids.
void ReadProp(const engine::Json& j, const std::string& where, std::vector<std::string>& reasons, TownAsset::Prop& prop) {
    Fields f(j, where, reasons);
    f.Text("emoji", prop.emoji);
    f.Point("position", prop.position);
    f.Number("size", prop.size);
    // The elements are plain texts, so the object check of List is switched off and each one is
    // tested here.
    for (const engine::Json* id : f.List("buildings", false)) {
        if (auto text = engine::json::TryString(*id))
            prop.buildings.push_back(*text);
        else
            f.Refuse("buildings holds " + engine::json::Dump(*id) + ", not a building id");
    }
    if (prop.emoji.empty()) f.Refuse("a decoration has no emoji");
}

// Both anchors sit at the parent's centre, so the position is an offset from that centre and the
// size delta is the full size, whatever the parent measures.
engine::SceneObject& Place(const char* name, engine::SceneObject& parent, engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject& o = engine::SceneObject::CreateUI(name, &parent);
    engine::RectTransform& rect = *o.GetRectTransform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return o;
}

// Keeps the sprite's proportions by default; callers that want it stretched over the rect switch
// that off on the returned image. It is no raycast target, so the picture does not catch UI
// pointer hits.
engine::ui::Image& Picture(engine::SceneObject& o, const engine::Sprite& sprite, engine::Color tint = {1, 1, 1, 1}) {
    auto& image = o.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    image.SetColor(tint);
    image.SetRaycastTarget(false);
    return image;
}

// Tag, layer and box are set together for the town root, the sites and the buildings. Callers pass
// the size they gave the object's rect, so the box covers what is placed.
void Collide(engine::SceneObject& o, std::string_view tag, engine::Vec2 size) {
    o.SetTag(std::string(tag));
    o.SetLayer(static_cast<int>(GameConstants::TownLayer));
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
}

}  // namespace

std::optional<TownAsset> TownAsset::Parse(std::string_view text, std::vector<std::string>& reasons) {
    // The caller's list may already hold reasons from elsewhere, so success is measured by growth,
    // not by emptiness: 2 before and 2 after is a town, 2 before and 3 after is none.
    const size_t before = reasons.size();
    std::string error;
    std::optional<engine::Json> j = engine::json::Parse(text, &error);
    // The only early exit: without an object there are no fields to read. Later problems are
    // collected to the end.
    if (!j || !j->is_object()) {
        reasons.push_back(j ? "the file is not an object" : "the file is not JSON: " + error);
        return std::nullopt;
    }
    TownAsset town;
    Fields f(*j, "", reasons);
    f.Text("id", town.id);
    f.Text("name", town.name);
    f.Flag("placeholder", town.placeholder);
    for (const engine::Json* cost : f.List("birth_costs", false)) {
        std::optional<int> amount = engine::json::TryInt(*cost);
        // Zero is a valid price; a negative number or a value that is not a whole number is
        // refused with its own reason.
        if (amount && *amount >= 0)
            town.birthCosts.push_back(*amount);
        else
            f.Refuse("birth_costs holds " + engine::json::Dump(*cost) + ", not a price");
    }
    f.Text("background", town.background);
    f.Text("ray", town.ray);
    f.Text("ground", town.ground);
    std::string groundColor;
    f.Text("ground_color", groundColor);
    // An empty or missing colour skips the parsing and keeps the white default, which leaves the
    // ground untinted.
    if (!groundColor.empty() && !engine::ParseHtmlColor(groundColor, town.groundColor))
        f.Refuse("ground_color \"" + groundColor + "\" is no colour");
    f.Point("size", town.size);
    f.Point("firework", town.firework);
    if (town.id.empty()) f.Refuse("the town has no id");
    // A placeholder may go without prices; a real town needs at least one.
    if (!town.placeholder && town.birthCosts.empty()) f.Refuse("the town has no birth price");

    const auto buildings = f.List("buildings");
    // Filled while the buildings are read and used again for the decorations, so the buildings
    // must come first.
    std::set<std::string> ids;
    for (size_t i = 0; i < buildings.size(); ++i) {
        BuildingEntry& b = town.buildings.emplace_back();
        ReadBuilding(*buildings[i], "buildings[" + std::to_string(i) + "].", reasons, b);
        // An empty id was already refused in ReadBuilding; leaving it out here avoids a second,
        // misleading reason about duplicates.
        if (!b.id.empty() && !ids.insert(b.id).second) f.Refuse("the building id " + b.id + " comes twice");
    }
    const auto props = f.List("props");
    for (size_t i = 0; i < props.size(); ++i) {
        Prop& prop = town.props.emplace_back();
        ReadProp(*props[i], "props[" + std::to_string(i) + "].", reasons, prop);
        for (const std::string& id : prop.buildings)
            if (!ids.count(id)) f.Refuse("a decoration needs the building " + id + ", which the town lacks");
    }
    for (const engine::Json* spot : f.List("egg_spots", false)) {
        std::optional<float> x, y;
        if (spot->is_array() && spot->size() == 2) x = engine::json::TryFloat((*spot)[0]), y = engine::json::TryFloat((*spot)[1]);
        if (x && y)
            town.eggSpots.push_back({*x, *y});
        else
            f.Refuse("egg_spots holds " + engine::json::Dump(*spot) + ", not a pair of numbers");
    }
    // Decided last so that the caller gets the problems of the whole document in one go. A partly
    // filled town is dropped.
    if (reasons.size() != before) return std::nullopt;
    return town;
}

std::optional<TownAsset> TownAsset::Load(std::string_view key, std::vector<std::string>& reasons) {
    const std::string path = "Town/" + std::string(key) + ".json";
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        reasons.push_back(path + " cannot be read");
        return std::nullopt;
    }
    return Parse(*text, reasons);
}

void TownAsset::Build(engine::SceneObject& root) const {
    // A root without a RectTransform keeps its own layout; its collider below still gets the
    // town's size.
    if (engine::RectTransform* rect = root.GetRectTransform()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    Collide(root, GameConstants::TagTown, size);
    auto& town = root.AddComponent<Town>();
    town.TownId = id;
    town.TownName = name;
    town.IsPlaceholder = placeholder;
    town._birthCost = birthCosts;
    town.BackgroundTexture = engine::Sprite::Shape(background);
    town.RayTexture = engine::Sprite::Shape(ray);
    // Left out when the document names no ground. Otherwise the shape is stretched over the whole
    // town, with its aspect not kept.
    if (!ground.empty()) Picture(Place("Ground", root, {0, 0}, size), engine::Sprite::Shape(ground), groundColor).SetPreserveAspect(false);

    // Each entry makes two siblings under the root, a site and a building, with the same position
    // and size. Both are appended once per turn, so TownLots[i] and Buildings[i] belong together.
    for (const BuildingEntry& entry : buildings) {
        engine::SceneObject& lotObject = Place("Lot", root, entry.position, entry.size);
        lotObject.SetName("Lot_" + entry.id);
        Picture(lotObject, engine::Sprite::Shape("shape/dashed?r=24&w=5&dash=16&gap=10"), {0.45f, 0.36f, 0.25f, 0.8f})
            .SetPreserveAspect(false);
        Collide(lotObject, GameConstants::TagTownLot, entry.size);
        auto& lot = lotObject.AddComponent<TownLot>();
        engine::SceneObject& icon = Place("BuildIcon", lotObject, {0, 0}, entry.size * 0.5f);
        lot._buildIcon = &Picture(icon, engine::Sprite::Emoji(entry.siteIcon.empty() ? "🔨" : entry.siteIcon));
        // A small marker object; only its transform is used here, placed relative to the site's
        // centre.
        lot.DescRefTransform = &Place("Balloon", lotObject, entry.balloon, {10, 10}).GetTransform();
        // An offset of 0.4 of the size lands near the upper right corner: on a 120 x 120 site the
        // badge's centre is at (48, 48), while the corner is at (60, 60). It starts hidden.
        engine::SceneObject& badge = Place("Notif", lotObject, entry.size * 0.4f, {44, 44});
        Picture(badge, engine::Sprite::Emoji("❗"));
        badge.SetActive(false);
        lot._notifImage = &badge;

        engine::SceneObject& buildingObject = Place("Building", root, entry.position, entry.size);
        buildingObject.SetName("Building_" + entry.id);
        Collide(buildingObject, GameConstants::TagBuilding, entry.size);
        auto& building = buildingObject.AddComponent<Building>();
        building.BuildingId = entry.id;
        building.BuildingName = entry.name;
        building.BuildCost = entry.cost;
        building.PersonReqs = entry.reqs;
        // One child object per model, centred on the building and as large as it, kept in document
        // order in Models.
        for (const Model& m : entry.models) {
            engine::SceneObject& visual = Place("Model", buildingObject, {0, 0}, entry.size);
            visual.SetName("Model_" + m.name);
            Picture(visual, engine::Sprite::Emoji(m.emoji));
            auto& model = visual.AddComponent<BuildingModel>();
            model.ModelName = m.name;
            model.ModelTransform = &visual.GetTransform();
            model.IconSprite = engine::Sprite::Emoji(m.icon);
            model.PaymentType = m.payment;
            building.Models.push_back(&model);
        }
        engine::SceneObject& upgrade = Place("Upgrade", buildingObject, entry.size * 0.4f, {40, 40});
        Picture(upgrade, engine::Sprite::Emoji("⬆️"));
        building.upgradeIcon = &upgrade;
        // Ties the site to its building; Building lives beside the site in the tree, not under it,
        // so this reference is the link.
        lot.Building = &building;
        town.TownLots.push_back(&lot);
        town.Buildings.push_back(&building);
    }
    // Must follow the building loop: GetBuilding searches town.Buildings, which is complete only
    // now. Parse has already refused ids the town lacks.
    for (const Prop& p : props) {
        engine::SceneObject& propObject = Place("Prop", root, p.position, {p.size, p.size});
        Picture(propObject, engine::Sprite::Emoji(p.emoji));
        auto& prop = propObject.AddComponent<BuildingExtraProp>();
        for (const std::string& buildingId : p.buildings) prop._buildingReqs.push_back(town.GetBuilding(buildingId));
        town._buildingExtraProps.push_back(&prop);
    }
    // The container is centred on the root, so the spots keep their town coordinates unchanged as
    // children of it.
    engine::SceneObject& spots = Place("EggSpots", root, {0, 0}, size);
    auto& spawner = spots.AddComponent<EventItemSpawner>();
    // Spawn points keep the document's order, so the first egg spot has index 0.
    for (engine::Vec2 spot : eggSpots) spawner._spawnPoints.push_back(&Place("Spot", spots, spot, {1, 1}).GetTransform());
    town._itemSpawner = &spawner;
    // The spawner sits on the firework spot but is given the root as parent transform. For the
    // default 480 x 640 town the spread set below comes to 168 by 96.
    engine::SceneObject& fireworkSpot = Place("Firework", root, firework, {1, 1});
    town.FireworkSpawner = &fireworkSpot.GetTransform();
    auto& fireworks = fireworkSpot.AddComponent<TownFireworkSpawner>();
    fireworks._fireworkTemplate = TownFireworkSpawner::DefaultFirework();
    fireworks._parentTransform = &root.GetTransform();
    // Spread over the town's width and a little of its height.
    fireworks.distance = engine::Vec3{size.x * 0.35f, 0, size.y * 0.15f};
    fireworks._shootOneShotPlayer = &OneShotAudioPlayer::Create(fireworkSpot, "ShootSound", "whoosh");
    fireworks._explodeOneShotPlayer = &OneShotAudioPlayer::Create(fireworkSpot, "ExplodeSound", "pop");
}

}  // namespace kinloom
