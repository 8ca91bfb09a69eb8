#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "level/person/NameRepo.h"
#include "level/person/SpriteRepo.h"

namespace engine {
class Transform;
}

namespace engine {
class Random;
}

namespace kinloom {

class PersonFactoryOrder;

// The level's card looks: named presets, each with a background colour and portrait and name catalogues.
// Cards of one preset get different portraits and names, never the fixed ones another card of the preset has.
class PersonFactory : public engine::Component {
public:
    static constexpr const char* kMalePreset = "male";
    static constexpr const char* kFemalePreset = "female";

    class Preset {
    public:
        const std::string& PresetName() const { return _presetName; }
        engine::Color BackgroundColor() const { return _backgroundColor; }
        // Never null once made by DefaultPresets; an empty catalogue when missing.
        const SpriteRepo& PortraitRepo() const;
        const kinloom::NameRepo& NameRepo() const;
        const std::string& IDFormat() const { return _idFormat; }

        std::string _presetName;
        engine::Color _backgroundColor = engine::Color::White();
        std::shared_ptr<const SpriteRepo> _portraitSpriteRepo;
        std::shared_ptr<const kinloom::NameRepo> _nameRepo;
        std::string _idFormat;
        // Portraits of the catalogue with an old look, given only to cards with no parents on the board.
        std::vector<engine::Sprite> _agedPortraits;
    };

    // The looks one order gets from its preset.
    class OrderPreset {
    public:
        OrderPreset() = default;
        explicit OrderPreset(const Preset& preset)
            : _presetName(preset.PresetName()), _backgroundColor(preset.BackgroundColor()) {}
        const std::string& PresetName() const { return _presetName; }
        engine::Color BackgroundColor() const { return _backgroundColor; }
        const std::optional<engine::Sprite>& PortraitSprite() const { return _portraitSprite; }
        const std::optional<std::string>& Name() const { return _name; }
        void SetPortraitSprite(engine::Sprite sprite) { _portraitSprite = std::move(sprite); }
        void SetName(std::string name) { _name = std::move(name); }

        std::string _presetName;
        engine::Color _backgroundColor = engine::Color::White();
        std::optional<engine::Sprite> _portraitSprite;  // none when the catalogue had nothing to give
        std::optional<std::string> _name;
    };

    using Orders = std::vector<engine::Ref<PersonFactoryOrder>>;

    // "male" and "female" with the shipped catalogues (plain portraits of the gender, first names).
    static std::vector<Preset> DefaultPresets();

    // Gives the orders' cards their background colour, portrait and name, preset by preset. An override
    // with a value decides for every card whether its portrait (name) is drawn; without one, cards with a
    // fixed portrait (name) keep it. Portraits and names are shuffled with `random`'s Keys() stream.
    void ProcessOrder(engine::Random& random, const Orders& orders,
                      std::optional<bool> overrideIsRandomPortrait = std::nullopt,
                      std::optional<bool> overrideIsRandomName = std::nullopt);
    // In order of first appearance; missing orders are left out.
    static std::vector<std::pair<std::string, Orders>> GroupOrderByPresetName(const Orders& orders);
    // The first preset of that name; a missing one is logged.
    const Preset* GetPreset(const std::string& presetName) const;
    static std::vector<engine::Sprite> GetOmitPortraitSprites(const Orders& orders);
    static std::vector<std::string> GetOmitNames(const Orders& orders);
    // Look i goes to a card that has parents when withParents[i] is set (missing entries: none has).
    static std::vector<OrderPreset> GetOrderPresets(engine::Random& random, const Preset& preset, int count,
                                                    const std::vector<engine::Sprite>& omitPortraits,
                                                    const std::vector<std::string>& omitNames,
                                                    const std::vector<bool>& withParents = {});
    static void ApplyOrderPreset(PersonFactoryOrder& order, const OrderPreset& orderPreset,
                                 std::optional<bool> overrideIsRandomPortrait = std::nullopt,
                                 std::optional<bool> overrideIsRandomName = std::nullopt);

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

    std::vector<Preset> _presets;
    // Settings of the card-creation tool; the game reads none of them.
    engine::Prefab _personTemplate;
    engine::Ref<engine::Transform> _createParentTransform;
    std::string _createOrderPresetName = kMalePreset;
    int32_t _createCount = 1;
    int32_t _createNumberStartFrom = 1;
};

}  // namespace kinloom
