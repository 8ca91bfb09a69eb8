/*
 * Turns the catalogue JSON into three typed lists and answers lookups that span the kinds.
 * FromJson runs ReadList once per kind; that reads the fields the kinds share and hands each entry
 * to a lambda for the rest. A bad entry costs that one skin, not the catalogue. The lookups by
 * kind forward to the typed getters and return pointers into the repo's own vectors, so changing a
 * list or destroying the repo ends their validity.
 */
#include "features/stories_skins_shop/SkinRepo.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/text/HtmlColor.h"
#include "features/stories_skins_shop/SkinCatalogueRead.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Skin";

// Takes both spellings of a sprite, a bare key string or an object with "key". An absent field
// becomes an empty object, has no key and so yields a default sprite.
engine::Sprite ReadSprite(const engine::Json& j, const char* key) {
    const engine::Json& v = j.contains(key) ? j[key] : engine::json::EmptyObject();
    engine::Sprite sprite;
    std::string spriteKey = v.is_string() ? v.get<std::string>() : engine::json::GetString(v, "key");
    if (spriteKey.empty()) return sprite;
    // The six characters of "emoji/" are cut off, so "emoji/star" passes "star". Any other key
    // goes to Shape whole, prefix included.
    sprite = spriteKey.starts_with("emoji/") ? engine::Sprite::Emoji(spriteKey.substr(6)) : engine::Sprite::Shape(spriteKey);
    const engine::Json& size = engine::json::GetArray(v, "size");
    // A size needs exactly two entries and a border exactly four; with another count the sprite
    // keeps the value it was built with.
    if (size.size() == 2) sprite.size = {engine::json::AsFloat(size[0], 100), engine::json::AsFloat(size[1], 100)};
    const engine::Json& border = engine::json::GetArray(v, "border");
    if (border.size() == 4)
        sprite.border = {engine::json::AsFloat(border[0]), engine::json::AsFloat(border[1]), engine::json::AsFloat(border[2]),
                         engine::json::AsFloat(border[3])};
    return sprite;
}

// `into` must already hold its default, since an absent key returns without touching it.
void ReadColor(const engine::Json& j, const char* key, engine::Color& into) {
    if (!j.contains(key)) return;
    if (!engine::ParseHtmlColor(engine::json::GetString(j, key), into))
        engine::Log::Warning(kTag, std::string(key) + " " + engine::json::Dump(j[key]) + " is no colour; the default stays");
}

// Unlike a bad colour, an unknown mode is passed over without a log line.
void ReadDrawMode(const engine::Json& j, const char* key, engine::SpriteDrawMode& into) {
    const std::string mode = engine::json::GetString(j, key);
    if (mode == "simple") into = engine::SpriteDrawMode::Simple;
    else if (mode == "sliced") into = engine::SpriteDrawMode::Sliced;
    else if (mode == "tiled") into = engine::SpriteDrawMode::Tiled;
}

// Appends in document order, which must be kept because defaults and coin ranks depend on it. Ids
// are not compared with each other, so two entries with one id both enter the list.
template <class T, class Read>
void ReadList(const engine::Json& doc, const char* key, std::vector<T>& into, std::string_view name, Read read) {
    for (const engine::Json& j : engine::json::GetArray(doc, key)) {
        // A fresh skin for each entry, so a field missing here falls back to the type's default
        // and not to the previous skin's value.
        T skin;
        skin._id = engine::json::GetString(j, "_id");
        // Checked before the payment, whose log text names the skin by its id.
        if (skin._id.empty()) {
            engine::Log::Error(kTag, std::string(name) + " has a skin without an id in " + key + "; it is left out");
            continue;
        }
        std::optional<PaymentType> payment =
            ReadSkinPayment(j, "_paymentType", PaymentType::HardCurrency, std::string(name) + "'s " + skin._id);
        if (!payment) continue;
        skin._paymentType = *payment;
        skin._shopSprite = ReadSprite(j, "_shopSprite");
        skin._shopBackground = ReadSprite(j, "_shopBackground");
        skin._bannerText = engine::json::GetString(j, "_bannerText");
        // The fields of the one kind come last, so `read` gets a skin whose shared fields are
        // already set.
        read(j, skin);
        into.push_back(std::move(skin));
    }
}

}  // namespace

// The first match wins: an id used by both a frame and a panel gives the frame. Null when no kind
// has it.
const BaseSkin* SkinRepo::GetBaseSkin(const std::string& id) const {
    if (const BaseSkin* s = GetSkinFrame(id)) return s;
    if (const BaseSkin* s = GetSkinBackground(id)) return s;
    return GetSkinPanel(id);
}

std::vector<std::string> SkinRepo::GetOwnableExistingSkinIds() const {
    std::vector<std::string> ids;
    for (kinloom::SkinType type : {SkinType::Background, SkinType::Frame, SkinType::Panel})
        ForEach(type, [&](const BaseSkin& s) {
            if (!s.IsSecret()) ids.push_back(s._id);
        });
    return ids;
}

// Ranks count coin skins alone. In a list of free, coin A, advertisement, coin B, A has rank 0, B
// has rank 1 and the other two give -1.
int SkinRepo::GetSkinHCIndex(kinloom::SkinType type, const std::string& id) const {
    switch (type) {
    case SkinType::Frame: return GetSkinFrameHCIndex(id);
    case SkinType::Background: return GetSkinBackgroundHCIndex(id);
    case SkinType::Panel: return GetSkinPanelHCIndex(id);
    default: return -1;
    }
}

const BaseSkin* SkinRepo::Find(kinloom::SkinType type, const std::string& id) const {
    switch (type) {
    case SkinType::Frame: return GetSkinFrame(id);
    case SkinType::Background: return GetSkinBackground(id);
    case SkinType::Panel: return GetSkinPanel(id);
    default: return nullptr;
    }
}

// Null also when the kind has no free skin; callers such as RepairSelection have to check.
const BaseSkin* SkinRepo::Default(kinloom::SkinType type) const {
    switch (type) {
    case SkinType::Frame: return GetDefaultSkinFrame();
    case SkinType::Background: return GetDefaultSkinBackground();
    case SkinType::Panel: return GetDefaultSkinPanel();
    default: return nullptr;
    }
}

SkinRepo SkinRepo::FromJson(const engine::Json& j, std::string_view name) {
    SkinRepo repo;
    ReadList(j, "_skinBackgrounds", repo._skinBackgrounds, name,
             [](const engine::Json& s, SkinBackground& skin) { skin._sprite = ReadSprite(s, "_sprite"); });
    ReadList(j, "_skinFrames", repo._skinFrames, name, [](const engine::Json& s, SkinFrame& skin) {
        skin._frameSprite = ReadSprite(s, "_frameSprite");
        skin._frameScale = engine::json::GetFloat(s, "_frameScale", 1);
        skin._nameBoxSprite = ReadSprite(s, "_nameBoxSprite");
        ReadColor(s, "_nameBoxColor", skin._nameBoxColor);
        ReadColor(s, "_nameTextColor", skin._nameTextColor);
    });
    ReadList(j, "_skinPanels", repo._skinPanels, name, [](const engine::Json& s, SkinPanel& skin) {
        skin._bgSprite = ReadSprite(s, "_bgSprite");
        ReadDrawMode(s, "_bgDrawMode", skin._bgDrawMode);
        ReadColor(s, "_bgColor", skin._bgColor);
        skin._lineTopSprite = ReadSprite(s, "_lineTopSprite");
        ReadDrawMode(s, "_lineTopDrawMode", skin._lineTopDrawMode);
        ReadColor(s, "_lineTopColor", skin._lineTopColor);
        skin._lineTopOffsetYPx = engine::json::GetFloat(s, "_lineTopOffsetYPx");
        skin._lineBotSprite = ReadSprite(s, "_lineBotSprite");
        ReadDrawMode(s, "_lineBotDrawMode", skin._lineBotDrawMode);
        ReadColor(s, "_lineBotColor", skin._lineBotColor);
        skin._lineBotOffsetYPx = engine::json::GetFloat(s, "_lineBotOffsetYPx");
    });
    // Runs after the three lists are read, because an entry left out above may have been a kind's
    // one free skin. The repo is returned either way.
    ReportKindsWithoutDefault(repo, name, "_skinBackgrounds", "_skinFrames", "_skinPanels");
    return repo;
}

}  // namespace kinloom
