/*
 * Loads the name and portrait catalogues from JSON resources and caches what it builds. Each
 * getter returns its cached object if there is one; otherwise it builds the content, falls back to
 * built-in defaults when nothing usable came out, and stores the result. The Parse functions touch
 * no cache and return an empty repo for unreadable JSON, which is what triggers the fallback.
 * PlainPortraits filters the result of TaggedPortraits, so a fallback made there reaches it too.
 */
#include "level/person/PersonCatalogues.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "PersonFactory";

// Anything but Female counts as male, Gender::None included.
const char* GenderKey(Gender gender) { return gender == Gender::Female ? "female" : "male"; }

// Stand-ins for a catalogue that shipped empty, so cards still get a face and a name.
NameRepo DefaultNames(Gender gender) {
    NameRepo repo;
    repo._names = gender == Gender::Female ? std::vector<std::string>{"Ada", "Mira", "Lena"}
                                           : std::vector<std::string>{"Leo", "Omar", "Ivan"};
    return repo;
}

TaggedPortraitRepo DefaultPortraits() {
    TaggedPortraitRepo repo;
    for (auto [name, emoji, gender] : {std::tuple{"Man", "\xF0\x9F\x91\xA8", Gender::Male},
                                       std::tuple{"Woman", "\xF0\x9F\x91\xA9", Gender::Female}}) {
        TaggedPortrait p;
        p._name = name;
        p._sprite = engine::Sprite::Emoji(emoji);
        p._gender = gender;
        repo._portraits.push_back(std::move(p));
    }
    return repo;
}

// Reads one tag with the parser given for its enum. A missing tag counts as "None", which is a
// member of each attribute enum and so passes; an unknown name is logged, leaves `out` untouched
// and returns false.
template <class E>
bool ReadTag(const engine::Json& entry, std::string_view key, std::optional<E> (*parse)(std::string_view), E& out) {
    std::string text = engine::json::GetString(entry, key, "None");
    std::optional<E> value = parse(text);
    if (!value) {
        engine::Log::Warning(kTag, engine::Format("Portrait {0}: unknown {1} '{2}'",
                                                  engine::json::GetString(entry, "name"), key, text));
        return false;
    }
    out = *value;
    return true;
}

}  // namespace

PersonCatalogues& PersonCatalogues::Current() { return engine::Engine::Current().Module<PersonCatalogues>(); }

TaggedPortraitRepo PersonCatalogues::ParsePortraits(std::string_view json) {
    TaggedPortraitRepo repo;
    std::optional<engine::Json> root = engine::json::Parse(json);
    if (!root) return repo;
    for (const engine::Json& entry : engine::json::GetArray(*root, "portraits")) {
        TaggedPortrait p;
        p._name = engine::json::GetString(entry, "name");
        std::string emoji = engine::json::GetString(entry, "emoji");
        if (p._name.empty() || emoji.empty()) {
            engine::Log::Warning(kTag, "A portrait without a name or emoji is left out");
            continue;
        }
        p._sprite = engine::Sprite::Emoji(emoji);
        // The chain stops at the first bad tag, so an entry with several gives one warning. The
        // portrait joins the repo only at the end, so skipping here drops the whole entry.
        if (!ReadTag(entry, "gender", &ParseGender, p._gender) || !ReadTag(entry, "skin", &ParseSkinColor, p._skinColor) ||
            !ReadTag(entry, "hair", &ParseHairColor, p._hairColor) ||
            !ReadTag(entry, "occupation", &ParseOccupation, p._occupation))
            continue;
        p._isWearGlasses = engine::json::GetBool(entry, "glasses");
        p._hasMustache = engine::json::GetBool(entry, "mustache");
        p._hasBeard = engine::json::GetBool(entry, "beard");
        repo._portraits.push_back(std::move(p));
    }
    return repo;
}

NameRepo PersonCatalogues::ParseNames(std::string_view json, Gender gender) {
    NameRepo repo;
    std::optional<engine::Json> root = engine::json::Parse(json);
    if (!root) return repo;
    // Entries that give no text, or an empty one, are passed over without a warning here.
    for (const engine::Json& name : engine::json::GetArray(*root, GenderKey(gender)))
        if (std::optional<std::string> text = engine::json::TryString(name); text && !text->empty())
            repo._names.push_back(*text);
    return repo;
}

std::shared_ptr<const TaggedPortraitRepo> PersonCatalogues::TaggedPortraits() {
    if (portraits_) return portraits_;
    std::optional<std::string> text = engine::Resources::LoadText(kPortraitsPath);
    TaggedPortraitRepo repo = text ? ParsePortraits(*text) : TaggedPortraitRepo{};
    if (repo._portraits.empty()) {
        engine::Log::Warning(kTag, engine::Format("The portrait catalogue {0} is empty; using plain faces", kPortraitsPath));
        repo = DefaultPortraits();
    }
    // Defaults are cached like loaded portraits, so a failed load isn't tried again and warns
    // once.
    portraits_ = std::make_shared<const TaggedPortraitRepo>(std::move(repo));
    return portraits_;
}

std::shared_ptr<const NameRepo> PersonCatalogues::Names(Gender gender) {
    // Operator [] creates a null slot on first use, and references into a map stay valid, so the
    // result is stored through it below. Each gender has its own slot, so asking for a second
    // gender loads the file again.
    auto& slot = names_[gender];
    if (slot) return slot;
    std::optional<std::string> text = engine::Resources::LoadText(kNamesPath);
    NameRepo repo = text ? ParseNames(*text, gender) : NameRepo{};
    if (repo._names.empty()) {
        engine::Log::Warning(kTag, engine::Format("The {0} names of {1} are empty; using a few defaults",
                                                  GenderKey(gender), kNamesPath));
        repo = DefaultNames(gender);
    }
    slot = std::make_shared<const NameRepo>(std::move(repo));
    return slot;
}

std::shared_ptr<const SpriteRepo> PersonCatalogues::PlainPortraits(Gender gender) {
    auto& slot = plain_[gender];
    if (slot) return slot;
    SpriteRepo repo;
    // Portraits with a job are left out: a woman tagged Nurse is in TaggedPortraits but not in
    // this list.
    for (const TaggedPortrait& p : TaggedPortraits()->Portraits())
        if (p._gender == gender && p._occupation == Occupation::None) repo._sprites.push_back(p._sprite);
    if (repo._sprites.empty()) {
        engine::Log::Warning(kTag, engine::Format("No plain {0} portrait; using the default face", GenderKey(gender)));
        for (const TaggedPortrait& p : DefaultPortraits().Portraits())
            if (p._gender == gender) repo._sprites.push_back(p._sprite);
    }
    slot = std::make_shared<const SpriteRepo>(std::move(repo));
    return slot;
}

}  // namespace kinloom
