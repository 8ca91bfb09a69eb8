#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace kinloom {

class Person;

// What a card should look like: the preset it takes its looks from, and an optional fixed name and portrait.
class PersonFactoryOrder : public engine::Component {
public:
    // Adds an order to the card's object and links the two.
    static PersonFactoryOrder& Attach(kinloom::Person& person);

    engine::Ref<kinloom::Person> Person() const { return _person; }
    const std::string& PresetName() const { return _presetName; }
    const std::string& CustomName() const { return _customName; }
    // Empty: a portrait is drawn.
    const engine::Sprite& CustomPortrait() const { return _customPortrait; }
    void SetPresetName(std::string value) { _presetName = std::move(value); }
    void SetCustomName(std::string value) { _customName = std::move(value); }
    void SetCustomSprite(engine::Sprite value) { _customPortrait = std::move(value); }
    // A son or daughter of persons on the board: the card is given no portrait that looks older than theirs.
    bool HasParents() const { return _hasParents; }
    void SetHasParents(bool value) { _hasParents = value; }

    void ExecuteCustomData() { ExecuteContext(); }
    // Applies this order alone through the factory of the card's level; the card shows its id when no name
    // is fixed.
    void ExecuteContext();
    // Takes the card's current portrait, and its name when that is not just its id, as the fixed ones.
    void ReadContext();

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;

    engine::Ref<kinloom::Person> _person;
    std::string _presetName;
    std::string _customName;
    engine::Sprite _customPortrait;
    bool _hasParents = false;
};

}  // namespace kinloom
