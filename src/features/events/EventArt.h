#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Assets;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

// How an event is dressed without art files: a glyph and two colours per event key, authored in
// "Config/event_art.json". Views load them from the "event_art" atlas by the event's key ("<key>" the glyph,
// "<key>_background" the gradient); a key the table lacks, or one that is no safe catalogue key, gets the
// default.
struct EventArtEntry {
    std::string key;
    std::string glyph;
    engine::Color background;
    engine::Color accent;
};

struct EventArtTable {
    EventArtEntry fallback;
    std::vector<EventArtEntry> events;

    // Rows with an unusable key or colour are logged and left out; nothing when the text is no table.
    static std::shared_ptr<EventArtTable> Parse(const std::string& text);
    const EventArtEntry& For(const std::string& eventKey) const;
};

// The calendar's own red and gold, shared by its window, welcome, curtain and home button.
struct CalendarColours {
    static engine::Color Red() { return engine::Color::FromBytes(176, 38, 44); }
    static engine::Color Gold() { return engine::Color::FromBytes(248, 211, 0); }
};

class EventArt {
public:
    static constexpr const char* AtlasKey = "event_art";
    static constexpr const char* TableKey = "event_art_table";
    static constexpr const char* Resource = "Config/event_art.json";
    static constexpr const char* BackgroundSuffix = "_background";

    // The table and its atlas, loaded from the resources on first use.
    static void AddTo(engine::Assets& assets);
    // The entry of the event key in the loaded table (the default when there is none).
    static EventArtEntry For(const std::string& eventKey);
    // Every image shows the glyph of the event key.
    static void Dress(const std::vector<engine::Ref<engine::ui::Image>>& images, const std::string& eventKey);
};

}  // namespace kinloom
