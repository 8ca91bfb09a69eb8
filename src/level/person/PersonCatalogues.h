#pragma once
#include <map>
#include <memory>
#include <string_view>

#include "level/person/NameRepo.h"
#include "level/person/PersonAttributes.h"
#include "level/person/SpriteRepo.h"
#include "level/person/TaggedPortraitRepo.h"

namespace engine {
class Engine;
}

namespace kinloom {

// The shipped name and portrait catalogues, read once per run from resources/Level (a module of the engine).
// A catalogue that is missing, unreadable or empty is replaced by a small default, with a warning.
class PersonCatalogues {
public:
    static constexpr const char* kNamesPath = "Level/names.json";
    static constexpr const char* kPortraitsPath = "Level/portraits.json";

    explicit PersonCatalogues(engine::Engine&) {}
    static PersonCatalogues& Current();

    std::shared_ptr<const TaggedPortraitRepo> TaggedPortraits();
    // First names of a gender ("male" and "female" lists).
    std::shared_ptr<const NameRepo> Names(Gender gender);
    // The tagged portraits of a gender without a job: the portraits of the two presets.
    std::shared_ptr<const SpriteRepo> PlainPortraits(Gender gender);

    // {"portraits": [{"name", "emoji", "gender", "skin", "hair", "glasses", "mustache", "beard", "occupation"}]};
    // entries without a name or emoji, or with a tag that is not a member name, are logged and left out.
    static TaggedPortraitRepo ParsePortraits(std::string_view json);
    // {"male": [...], "female": [...]}.
    static NameRepo ParseNames(std::string_view json, Gender gender);

private:
    std::shared_ptr<const TaggedPortraitRepo> portraits_;
    std::map<Gender, std::shared_ptr<const NameRepo>> names_;
    std::map<Gender, std::shared_ptr<const SpriteRepo>> plain_;
};

}  // namespace kinloom
