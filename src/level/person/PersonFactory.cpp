/*
 * Gives ordered persons a look: background colour, portrait and name. ProcessOrder groups the
 * orders by preset name, has GetOrderPresets draw one look for each order of a group, and writes
 * it to the order's person in ApplyOrderPreset, where a custom portrait or name can take its
 * place. Looks are matched to orders by index, so the lists built from a group have to keep its
 * length and order. The groups share one random source, so the order of draws decides the outcome.
 */
#include "level/person/PersonFactory.h"

#include "engine/Engine.h"

#include <algorithm>
#include <optional>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "foundation/util/ListExtension.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"
#include "level/person/PersonCatalogues.h"
#include "level/person/PersonFactoryOrder.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "PersonFactory";

// A shuffled copy of the catalogue without the omitted entries, cut to `count`.
template <class T>
std::vector<T> Draw(engine::Random& random, const std::vector<T>& catalogue, const std::vector<T>& omit, int count) {
    std::vector<T> drawn;
    // Omitted entries go before the cut, so they don't use up the count: c, b, a, d without b, cut
    // to 2, gives c, a.
    for (T& entry : ListExtension::Shuffle(catalogue, random.Keys()))
        if (std::find(omit.begin(), omit.end(), entry) == omit.end()) drawn.push_back(std::move(entry));
    if (int(drawn.size()) > count) drawn.resize(size_t(std::max(count, 0)));
    return drawn;
}

// `count` portraits, different while the pool lasts, then again from its start: the cards with parents pick
// first and pass over the aged faces, the others take what is left in the pool's order.
std::vector<engine::Sprite> PickPortraits(const std::vector<engine::Sprite>& pool, const std::vector<engine::Sprite>& aged, int count,
                                          const std::vector<bool>& withParents) {
    std::vector<engine::Sprite> picked(size_t(std::max(count, 0)));
    // Leaving here also keeps the modulo below from dividing by zero.
    if (pool.empty()) return {};
    std::vector<bool> taken(pool.size(), false);
    auto isAged = [&](const engine::Sprite& s) { return std::find(aged.begin(), aged.end(), s) != aged.end(); };
    auto take = [&](bool youngOnly) -> std::optional<engine::Sprite> {
        for (size_t k = 0; k < pool.size(); ++k)
            if (!taken[k] && !(youngOnly && isAged(pool[k]))) {
                taken[k] = true;
                return pool[k];
            }
        return std::nullopt;
    };
    // Cards with parents go first, or the others might use up the young faces. Take the pool A, B,
    // C with A aged, and four cards, the second with parents: it takes B, then the first and third
    // take A and C, and the fourth, with none left, gets pool[3 % 3], A again.
    for (bool childrenPass : {true, false})
        for (size_t i = 0; i < picked.size(); ++i) {
            const bool hasParents = i < withParents.size() && withParents[i];
            if (hasParents != childrenPass) continue;
            std::optional<engine::Sprite> sprite = take(hasParents);
            // With the young faces gone, an aged one not yet taken comes before a repeat.
            if (!sprite) sprite = take(false);
            picked[i] = sprite ? *sprite : pool[i % pool.size()];
        }
    return picked;
}

}  // namespace

const SpriteRepo& PersonFactory::Preset::PortraitRepo() const {
    // Static, so the reference returned for a preset without a repo stays valid.
    static const SpriteRepo empty;
    return _portraitSpriteRepo ? *_portraitSpriteRepo : empty;
}

const NameRepo& PersonFactory::Preset::NameRepo() const {
    // Qualified because the member function NameRepo hides the type of that name here.
    static const kinloom::NameRepo empty;
    return _nameRepo ? *_nameRepo : empty;
}

std::vector<PersonFactory::Preset> PersonFactory::DefaultPresets() {
    PersonCatalogues& catalogues = PersonCatalogues::Current();
    std::vector<Preset> presets;
    for (auto [name, gender, colour] : {std::tuple{kMalePreset, Gender::Male, BoardTemplates::kMaleBackground},
                                        std::tuple{kFemalePreset, Gender::Female, BoardTemplates::kFemaleBackground}}) {
        Preset preset;
        preset._presetName = name;
        preset._backgroundColor = colour;
        preset._portraitSpriteRepo = catalogues.PlainPortraits(gender);
        preset._nameRepo = catalogues.Names(gender);
        preset._idFormat = gender == Gender::Male ? "M{0}" : "F{0}";
        for (const TaggedPortrait& p : catalogues.TaggedPortraits()->Portraits())
            if (p.Gender() == gender && p.HairColor() == HairColor::White) preset._agedPortraits.push_back(p.Sprite());
        presets.push_back(std::move(preset));
    }
    return presets;
}

void PersonFactory::ProcessOrder(engine::Random& random, const Orders& orders, std::optional<bool> overrideIsRandomPortrait,
                                 std::optional<bool> overrideIsRandomName) {
    for (auto& [presetName, group] : GroupOrderByPresetName(orders)) {
        const Preset* preset = GetPreset(presetName);
        if (!preset) continue;
        std::vector<bool> withParents;
        for (const auto& order : group) withParents.push_back(order && order->HasParents());
        std::vector<OrderPreset> looks =
            GetOrderPresets(random, *preset, int(group.size()), GetOmitPortraitSprites(group), GetOmitNames(group), withParents);
        // Groups hold no null orders and GetOrderPresets returns one look for each order, so the
        // index fits both lists.
        for (size_t i = 0; i < group.size(); ++i)
            ApplyOrderPreset(*group[i], looks[i], overrideIsRandomPortrait, overrideIsRandomName);
    }
}

std::vector<std::pair<std::string, PersonFactory::Orders>> PersonFactory::GroupOrderByPresetName(const Orders& orders) {
    // A list rather than a map keeps the groups in order of first appearance, so the draws don't
    // depend on how preset names sort.
    std::vector<std::pair<std::string, Orders>> groups;
    for (const auto& order : orders) {
        PersonFactoryOrder* o = order.Get();
        if (!o) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == o->PresetName(); });
        // Inserting can move the storage, so the iterator is taken from the result.
        if (it == groups.end()) it = groups.insert(groups.end(), {o->PresetName(), {}});
        it->second.push_back(order);
    }
    return groups;
}

bool PersonFactory::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    // Only the fields named here are handed to CloneFields, so a new field needs its own entry.
    engine::CloneFields(*this, copy, remap, &PersonFactory::_presets, &PersonFactory::_personTemplate,
            &PersonFactory::_createParentTransform, &PersonFactory::_createOrderPresetName,
            &PersonFactory::_createCount, &PersonFactory::_createNumberStartFrom);
    return true;
}

// The pointer leads into _presets and holds only while that list is unchanged. If two presets
// share a name, the first wins.
const PersonFactory::Preset* PersonFactory::GetPreset(const std::string& presetName) const {
    for (const Preset& preset : _presets)
        if (preset.PresetName() == presetName) return &preset;
    engine::Log::Error(engine::Format("[PersonFactory] Preset '{0}' not found!", presetName));
    return nullptr;
}

// Portraits set by hand in the group, kept out of the random pool so that no other card of the
// group draws the same one.
std::vector<engine::Sprite> PersonFactory::GetOmitPortraitSprites(const Orders& orders) {
    std::vector<engine::Sprite> sprites;
    for (const auto& order : orders)
        if (auto* o = order.Get(); o && !o->CustomPortrait().Empty()) sprites.push_back(o->CustomPortrait());
    return sprites;
}

std::vector<std::string> PersonFactory::GetOmitNames(const Orders& orders) {
    std::vector<std::string> names;
    for (const auto& order : orders)
        if (auto* o = order.Get(); o && !o->CustomName().empty()) names.push_back(o->CustomName());
    return names;
}

std::vector<PersonFactory::OrderPreset> PersonFactory::GetOrderPresets(engine::Random& random, const Preset& preset, int count,
                                                                       const std::vector<engine::Sprite>& omitPortraits,
                                                                       const std::vector<std::string>& omitNames,
                                                                       const std::vector<bool>& withParents) {
    // The whole shuffled catalogue, so sons and daughters can pass over the old faces drawn first.
    const std::vector<engine::Sprite> pool = Draw(random, preset.PortraitRepo().Sprites(), omitPortraits, int(preset.PortraitRepo().Sprites().size()));
    // Drawn after the portraits from the same random source, so swapping the two draws changes
    // their results.
    std::vector<std::string> names = Draw(random, preset.NameRepo().Names(), omitNames, count);
    std::vector<engine::Sprite> portraits = PickPortraits(pool, preset._agedPortraits, count, withParents);
    // Cards then keep what they show: better an old face than none.
    if (count > 0 && portraits.empty())
        engine::Log::Warning(kTag, engine::Format("Preset '{0}' has no portrait to give", preset.PresetName()));
    if (count > 0 && names.empty())
        engine::Log::Warning(kTag, engine::Format("Preset '{0}' has no name to give", preset.PresetName()));

    std::vector<OrderPreset> looks;
    looks.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        OrderPreset look(preset);
        if (!portraits.empty()) look.SetPortraitSprite(portraits[size_t(i) % portraits.size()]);
        // Names repeat when they run short: with 3 names, the fourth card gets names[3 % 3], the
        // first. With none, the setter is skipped and the person keeps its name.
        if (!names.empty()) look.SetName(names[size_t(i) % names.size()]);
        looks.push_back(std::move(look));
    }
    return looks;
}

void PersonFactory::ApplyOrderPreset(PersonFactoryOrder& order, const OrderPreset& orderPreset,
                                     std::optional<bool> overrideIsRandomPortrait,
                                     std::optional<bool> overrideIsRandomName) {
    Person* person = order.Person().Get();
    if (!person) return;
    person->SetBackgroundColor(orderPreset.BackgroundColor());
    // Without an override, the portrait is random exactly when the order has no custom one. An
    // override of true ignores the custom portrait, and false applies it. The name below follows
    // the same rule.
    if (overrideIsRandomPortrait.value_or(order.CustomPortrait().Empty())) {
        if (orderPreset.PortraitSprite()) person->SetPortraitSprite(*orderPreset.PortraitSprite());
    } else {
        person->SetPortraitSprite(order.CustomPortrait());
    }
    if (overrideIsRandomName.value_or(order.CustomName().empty())) {
        if (orderPreset.Name()) person->SetName(*orderPreset.Name());
    } else {
        person->SetName(order.CustomName());
    }
}

}  // namespace kinloom
