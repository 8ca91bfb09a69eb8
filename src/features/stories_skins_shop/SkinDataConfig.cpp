/*
 * Reads the newer skin catalogue from JSON and answers lookups by id, by kind and by default.
 * Parse fills the three lists: ReadList walks one array, ReadBase fills the fields the kinds
 * share, and a lambda adds the kind's own. The lookups return pointers into those lists, so a
 * pointer holds only while the catalogue lives and its lists do not change.
 */
#include "features/stories_skins_shop/SkinDataConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "features/stories_skins_shop/SkinCatalogueRead.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Skin";

// False for a skin left out.
bool ReadBase(const engine::Json& j, SimpleBaseSkin& skin, std::string_view name) {
    skin.ID = engine::json::GetString(j, "ID");
    // The id is read first because the log text names it. An entry without the key counts as free,
    // but one with an unknown value is dropped.
    std::optional<PaymentType> payment = ReadSkinPayment(j, "PaymentType", PaymentType::None, std::string(name) + "'s " + skin.ID);
    if (!payment) return false;
    skin.PaymentType = *payment;
    skin.ShopIconKey = engine::json::GetString(j, "ShopIconKey");
    skin.Cost = SimpleGameItem::FromJson(engine::json::GetObject(j, "Cost"), "Cost of " + skin.ID);
    return true;
}

// `read` fills the kind's own fields and runs only for entries whose shared part was accepted.
template <class T, class Read>
void ReadList(const engine::Json& doc, const char* key, std::vector<T>& into, std::string_view name, Read read) {
    for (const engine::Json& j : engine::json::GetArray(doc, key)) {
        if (!j.is_object()) continue;
        T skin;
        if (!ReadBase(j, skin, name)) continue;
        read(j, skin);
        // Entries keep the file's order, which also decides the default: with payments ads, free,
        // free, the second entry is the default. A repeated id is kept, but a lookup stops at the
        // first.
        into.push_back(std::move(skin));
    }
}

}  // namespace

const SimpleBaseSkin* SkinDataConfig::GetBaseSkin(std::string_view id) const {
    // An id found in two lists gives the frame before the background, and the background before
    // the panel.
    if (const SimpleBaseSkin* s = GetSkinFrame(id)) return s;
    if (const SimpleBaseSkin* s = GetSkinBackground(id)) return s;
    return GetSkinPanel(id);
}

// The ids are copied, so the result does not depend on the catalogue staying alive.
std::vector<std::string> SkinDataConfig::GetOwnableExistingSkinIds() const {
    std::vector<std::string> ids;
    for (SkinType type : {SkinType::Background, SkinType::Frame, SkinType::Panel})
        ForEach(type, [&](const SimpleBaseSkin& s) {
            if (!s.IsSecret()) ids.push_back(s.ID);
        });
    return ids;
}

const SimpleBaseSkin* SkinDataConfig::Find(SkinType type, std::string_view id) const {
    switch (type) {
    case SkinType::Frame: return GetSkinFrame(id);
    case SkinType::Background: return GetSkinBackground(id);
    case SkinType::Panel: return GetSkinPanel(id);
    default: return nullptr;
    }
}

const SimpleBaseSkin* SkinDataConfig::Default(SkinType type) const {
    switch (type) {
    case SkinType::Frame: return GetDefaultSkinFrame();
    case SkinType::Background: return GetDefaultSkinBackground();
    case SkinType::Panel: return GetDefaultSkinPanel();
    default: return nullptr;
    }
}

SkinDataConfig SkinDataConfig::Parse(std::string_view text, std::string_view name) {
    SkinDataConfig config;
    std::optional<engine::Json> doc = builtin_config::ParseObject(text, name, kTag, "skin catalogue");
    // Returns before the check for free skins, so a text that does not parse is not also reported
    // as three kinds without a default.
    if (!doc) return config;
    ReadList(*doc, "Backgrounds", config.Backgrounds, name, [](const engine::Json& j, SimpleBackgroundSkin& s) {
        s.BackgroundSkinKey = engine::json::GetString(j, "BackgroundSkinKey");
    });
    ReadList(*doc, "Frames", config.Frames, name, [](const engine::Json& j, SimpleFrameSkin& s) {
        s.FrameKey = engine::json::GetString(j, "FrameKey");
        // A missing scale reads as 1, which leaves the frame at its own size.
        s.FrameScale = engine::json::GetFloat(j, "FrameScale", 1);
        s.NameBoxKey = engine::json::GetString(j, "NameBoxKey");
        s.NameHexColor = engine::json::GetString(j, "NameHexColor");
    });
    ReadList(*doc, "Panels", config.Panels, name, [](const engine::Json& j, SimplePanelSkin& s) {
        s.BgSpriteKey = engine::json::GetString(j, "BgSpriteKey");
        s.SubBgSpriteKey = engine::json::GetString(j, "SubBgSpriteKey");
        s.PeoplePanelBgKey = engine::json::GetString(j, "PeoplePanelBgKey");
        s.LineTopKey = engine::json::GetString(j, "LineTopKey");
        s.LineTopOffsetYPx = engine::json::GetFloat(j, "LineTopOffsetYPx");
        s.LineBotKey = engine::json::GetString(j, "LineBotKey");
        s.LineBotOffsetYPx = engine::json::GetFloat(j, "LineBotOffsetYPx");
    });
    // Has to follow the three reads, since it looks for a free skin in each filled list. It only
    // logs; the catalogue is returned either way.
    ReportKindsWithoutDefault(config, name, "Backgrounds", "Frames", "Panels");
    return config;
}

SkinDataConfig SkinDataConfig::Load(std::string_view resource) {
    return builtin_config::Load<SkinDataConfig>(resource, kTag, "the skins in use stay as they are");
}

}  // namespace kinloom
