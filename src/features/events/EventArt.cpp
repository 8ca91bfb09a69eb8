/*
 * Turns the art table's JSON text into entries and the entries into sprites. AddTo registers two
 * loaders, and the atlas loader asks the asset store for the table, so both views of the art come
 * from the same parsed data. For and Dress bypass the atlas and read the table directly, falling
 * back to a built-in entry when it can't be loaded.
 */
#include "features/events/EventArt.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "features/events/EventWindowManager.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Events";

// The caller passes the key, so the default row needs no key field of its own. A missing or
// malformed colour or an empty glyph rejects the whole row; no half-filled entry gets out.
std::optional<EventArtEntry> ReadEntry(const engine::Json& row, std::string key) {
    if (!row.is_object()) return std::nullopt;
    auto background = engine::ParseHexColor(engine::json::GetString(row, "background"));
    auto accent = engine::ParseHexColor(engine::json::GetString(row, "accent"));
    std::string glyph = engine::json::GetString(row, "glyph");
    if (!background || !accent || glyph.empty()) return std::nullopt;
    return EventArtEntry{std::move(key), std::move(glyph), *background, *accent};
}

// Clamping comes before scaling so each channel stays two digits wide. Halves round away from
// zero: a channel of 0.5 gives 127.5, then 128, written 80. Alpha is dropped.
std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

void AddSprites(SpriteAtlas& atlas, const std::string& name, const EventArtEntry& entry) {
    atlas.Add(name, engine::Sprite::Emoji(entry.glyph));
    atlas.Add(name + EventArt::BackgroundSuffix,
              engine::Sprite::Shape("shape/gradient?from=" + Hex(entry.background) + "&to=" + Hex(entry.accent) + "&dir=v&r=24"));
}

}  // namespace

std::shared_ptr<EventArtTable> EventArtTable::Parse(const std::string& text) {
    // With exceptions turned off, a syntax error yields a discarded value, tested on the next
    // line.
    engine::Json doc = engine::Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return nullptr;
    auto table = std::make_shared<EventArtTable>();
    // A missing default becomes a null value, which ReadEntry refuses. The whole table then fails,
    // because For relies on having a fallback to return.
    auto fallback = ReadEntry(doc.value("default", engine::Json()), "default");
    if (!fallback) return nullptr;
    table->fallback = *fallback;
    for (const auto& row : engine::json::GetArray(doc, "events")) {
        const std::string key = row.is_object() ? engine::json::GetString(row, "key") : std::string();
        auto entry = ReadEntry(row, key);
        if (!entry || !EventWindowManager::IsSafeAddressKey(key)) {
            engine::Log::Error(kTag, "Event art for '" + key + "' left out: it needs a catalogue key, a glyph and two #RRGGBB colours");
            continue;
        }
        table->events.push_back(std::move(*entry));
    }
    return table;
}

// The first entry wins when a key appears twice. The reference points into the table, so it must
// not outlive it.
const EventArtEntry& EventArtTable::For(const std::string& eventKey) const {
    for (const auto& e : events)
        if (e.key == eventKey) return e;
    return fallback;
}

void EventArt::AddTo(engine::Assets& assets) {
    assets.Add<EventArtTable>(TableKey, []() -> std::shared_ptr<EventArtTable> {
        auto text = engine::Resources::LoadText(Resource);
        // A resource that can't be read gives null with no message here; only text that was read
        // but not accepted is logged.
        auto table = text ? EventArtTable::Parse(*text) : nullptr;
        if (text && !table) engine::Log::Error(kTag, std::string(Resource) + " is not an event art table");
        return table;
    });
    assets.Add<SpriteAtlas>(AtlasKey, []() -> std::shared_ptr<SpriteAtlas> {
        auto table = engine::Assets::Current().Load<EventArtTable>(TableKey);
        if (!table) return nullptr;
        auto atlas = std::make_shared<SpriteAtlas>();
        // The fallback goes in under its own key, default, so that name and its background variant
        // are in the atlas even when the event list is empty.
        AddSprites(*atlas, table->fallback.key, table->fallback);
        for (const auto& e : table->events) AddSprites(*atlas, e.key, e);
        return atlas;
    });
}

// Returns a copy, since the local table pointer may be the last thing keeping the entry alive.
EventArtEntry EventArt::For(const std::string& eventKey) {
    auto table = engine::Assets::Current().Load<EventArtTable>(TableKey);
    if (!table) return EventArtEntry{"default", "🎉", engine::Color::FromBytes(91, 107, 191), engine::Color::FromBytes(245, 241, 230)};
    return table->For(eventKey);
}

void EventArt::Dress(const std::vector<engine::Ref<engine::ui::Image>>& images, const std::string& eventKey) {
    // Looked up once, so all the images get the same glyph; references that no longer resolve are
    // skipped.
    const EventArtEntry art = For(eventKey);
    for (const auto& image : images)
        if (auto* i = image.Get()) i->SetSprite(engine::Sprite::Emoji(art.glyph)).SetColor(engine::Color::White());
}

}  // namespace kinloom
