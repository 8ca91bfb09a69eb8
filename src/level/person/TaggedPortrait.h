/*
 * Plain data for one portrait: its name, its sprite and the traits it can be chosen by.
 * TaggedPortraitRepo holds these by value and hands out copies, so changing a returned portrait
 * leaves the catalogue as it was. The setters check nothing and keep no trait consistent with
 * another.
 */
#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "level/person/PersonAttributes.h"

namespace kinloom {

// A portrait with the tags the level build, the town and the couple mode choose by.
class TaggedPortrait {
public:
    const std::string& Name() const { return _name; }
    const engine::Sprite& Sprite() const { return _sprite; }
    // The enum types need their kinloom:: prefix in this class, because the methods of the same
    // names hide them here.
    kinloom::Gender Gender() const { return _gender; }
    kinloom::SkinColor SkinColor() const { return _skinColor; }
    kinloom::HairColor HairColor() const { return _hairColor; }
    bool IsWearGlasses() const { return _isWearGlasses; }
    bool HasMustache() const { return _hasMustache; }
    bool HasBeard() const { return _hasBeard; }
    kinloom::Occupation Occupation() const { return _occupation; }

    void SetName(std::string value) { _name = std::move(value); }
    void SetSprite(engine::Sprite value) { _sprite = std::move(value); }
    void SetGender(kinloom::Gender value) { _gender = value; }
    void SetSkinColor(kinloom::SkinColor value) { _skinColor = value; }
    void SetHairColor(kinloom::HairColor value) { _hairColor = value; }
    void SetIsWearGlasses(bool value) { _isWearGlasses = value; }
    void SetHasMustache(bool value) { _hasMustache = value; }
    void SetHasBeard(bool value) { _hasBeard = value; }
    void SetOccupation(kinloom::Occupation value) { _occupation = value; }

    std::string _name;
    engine::Sprite _sprite;
    kinloom::Gender _gender = kinloom::Gender::None;
    kinloom::SkinColor _skinColor = kinloom::SkinColor::None;
    kinloom::HairColor _hairColor = kinloom::HairColor::None;
    bool _isWearGlasses = false;
    bool _hasMustache = false;
    bool _hasBeard = false;
    // None is a real value to the repo's filter: a portrait left at this default matches a search
    // for Occupation::None, but not one for a given job.
    kinloom::Occupation _occupation = kinloom::Occupation::None;
};

}  // namespace kinloom
