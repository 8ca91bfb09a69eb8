/*
 * Describes the game's sprite atlases as constant tables, where a row pairs a sprite name with a
 * shape description or an emoji, so no image file is named here. AddTo registers one builder for
 * each atlas key: Atlas turns a table into a SpriteAtlas, while FlagAtlas takes its rows from the
 * language configuration. A row's name is the key its sprite is stored under, so renaming a row
 * also means changing the code or data that asks for it.
 */
#include "app/GameAtlases.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LanguageHelper.h"

namespace kinloom {

namespace {

// Tells Atlas which Sprite factory understands the row's key: Shape for a drawing description,
// Emoji for a character.
enum class Art { Shape, Emoji };
// The views point into string literals, which live as long as the program, so rows can be constant
// and copied freely. A row made from a temporary string would be left dangling.
struct Entry {
    std::string_view name;
    Art art;
    std::string_view key;
};
// Both helpers are constexpr because the tables are, and they return a full Entry so that
// std::array can deduce its element type and length from the rows. Adding a row therefore needs no
// count to be changed.
constexpr Entry S(std::string_view name, std::string_view shape) { return {name, Art::Shape, shape}; }
constexpr Entry E(std::string_view name, std::string_view emoji) { return {name, Art::Emoji, emoji}; }

// Borders and name boxes of the person cards; each sprite carries its own colours.
constexpr std::array kFrames{
    S("frame_default", "shape/outline?r=30&w=8&color=#F5B83D"),
    S("frame_gold", "shape/outline?r=30&w=11&color=#E2A91B"),
    S("frame_silver", "shape/outline?r=30&w=11&color=#9EA8B5"),
    S("frame_star", "shape/dashed?r=30&w=10&dash=12&gap=7&color=#F0B429"),
    S("frame_xmas23", "shape/dashed?r=30&w=11&dash=18&gap=10&color=#C62828"),
    S("frame_cny", "shape/outline?r=30&w=12&color=#D4A017"),
    S("namebox_default", "shape/rounded?r=20"),
    S("namebox_gold", "shape/gradient?from=#FFF3C4&to=#F5CF5A&r=20"),
    S("namebox_silver", "shape/gradient?from=#F5F7FA&to=#C7CFD9&r=20"),
    S("namebox_star", "shape/gradient?from=#FFF8E1&to=#FFD966&r=20"),
    S("namebox_xmas23", "shape/gradient?from=#FFEBEE&to=#EF9A9A&r=20"),
    S("namebox_cny", "shape/gradient?from=#E53935&to=#8E1111&r=20"),
};

// The gameplay panel, its sub-background, the tray and the tray's two separator lines.
constexpr std::array kPanels{
    S("panel_default_bg", "shape/gradient?from=#F7F0E4&to=#E9DCC6&r=36"),
    S("panel_default_subbg", "shape/rounded?r=28&color=#FBF7F0"),
    S("panel_default_tray", "shape/rounded?r=36&color=#F2E6D3"),
    S("panel_default_line", "shape/rounded?r=4&color=#C8B393"),
    S("panel_wood_bg", "shape/gradient?from=#C99A6B&to=#8A5A36&r=36"),
    S("panel_wood_subbg", "shape/rounded?r=28&color=#E0BF98"),
    S("panel_wood_tray", "shape/gradient?from=#B98556&to=#94643D&r=36"),
    S("panel_wood_line", "shape/rounded?r=4&color=#5E3A1F"),
    S("panel_marble_bg", "shape/gradient?from=#F7F8FA&to=#D5DAE2&r=36"),
    S("panel_marble_subbg", "shape/rounded?r=28&color=#FFFFFF"),
    S("panel_marble_tray", "shape/gradient?from=#EEF0F4&to=#CDD3DD&r=36"),
    S("panel_marble_line", "shape/rounded?r=4&color=#8C96A6"),
    S("panel_xmas23_bg", "shape/gradient?from=#B71C1C&to=#7F1010&r=36"),
    S("panel_xmas23_subbg", "shape/rounded?r=28&color=#FFF5F5"),
    S("panel_xmas23_tray", "shape/gradient?from=#2E7D32&to=#1B5E20&r=36"),
    S("panel_xmas23_line", "shape/rounded?r=4&color=#F9D976"),
    S("panel_cny_bg", "shape/gradient?from=#C62828&to=#6D0F0F&r=36"),
    S("panel_cny_subbg", "shape/rounded?r=28&color=#FFF3E0"),
    S("panel_cny_tray", "shape/gradient?from=#F9A825&to=#C17900&r=36"),
    S("panel_cny_line", "shape/rounded?r=4&color=#FFD54F"),
};

// Unlike the panel gradients, which set r=36, these rows give no r, only the two colours.
constexpr std::array kBackgrounds{
    S("bg_default", "shape/gradient?from=#FDF7EE&to=#F2E2C9"),
    S("bg_garden", "shape/gradient?from=#E6F5DA&to=#9ACD7E"),
    S("bg_beach", "shape/gradient?from=#CDEEFF&to=#F4DFAF"),
    S("bg_xmas23", "shape/gradient?from=#1D3557&to=#457B9D"),
    S("bg_cny", "shape/gradient?from=#8E1111&to=#E0A526"),
};

// Each name is "icon_" before the name of a skin in the tables above: bg_beach has icon_bg_beach,
// and panel_wood_bg with its sibling rows shares icon_panel_wood. A frame and its name box share
// one icon too. A new skin needs a row here to keep the pairing.
constexpr std::array kSkinIcons{
    E("icon_frame_default", "🖼️"),  E("icon_frame_gold", "🥇"),      E("icon_frame_silver", "🥈"),
    E("icon_frame_star", "⭐"),      E("icon_frame_xmas23", "🎅"),   E("icon_bg_default", "🏞️"),
    E("icon_bg_garden", "🌷"),       E("icon_bg_beach", "🏖️"),       E("icon_bg_xmas23", "🎄"),
    E("icon_panel_default", "📜"),   E("icon_panel_wood", "🌲"),     E("icon_panel_marble", "🏛️"),
    E("icon_panel_xmas23", "🎁"),
    E("icon_frame_cny", "🏮"),      E("icon_bg_cny", "🧧"),         E("icon_panel_cny", "🐉"),
};

// Story icons by the catalogue's icon keys.
constexpr std::array kStories{
    E("story_1", "📖"), E("story_2", "👑"), E("story_3", "🏰"), E("story_graph_1", "🌳"), E("story_graph_2", "🧬"),
    E("story_4", "🍇"), E("story_5", "🌾"), E("story_6", "🔧"), E("story_graph_3", "❄️"),
};

// N is deduced from the table, so tables of different lengths share this one function. The row for
// frame_gold, for example, is marked Shape, so its key goes to Sprite::Shape and the result is
// stored as "frame_gold". Each call builds a new atlas.
template <size_t N>
std::shared_ptr<SpriteAtlas> Atlas(const std::array<Entry, N>& entries) {
    auto atlas = std::make_shared<SpriteAtlas>();
    for (const Entry& e : entries)
        atlas->Add(std::string(e.name), e.art == Art::Shape ? engine::Sprite::Shape(std::string(e.key))
                                                            : engine::Sprite::Emoji(std::string(e.key)));
    return atlas;
}

std::shared_ptr<SpriteAtlas> FlagAtlas() {
    auto atlas = std::make_shared<SpriteAtlas>();
    // The names come from the shipped languages, so a language added to that configuration is
    // picked up here without a table row.
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        engine::Sprite flag = LanguageHelper::FlagSprite(item.Key);
        // A language without a flag gets no entry, instead of an entry with an empty sprite. The
        // flag is a local that is not used again, so it can be moved.
        if (!flag.Empty()) atlas->Add(item.Key, std::move(flag));
    }
    return atlas;
}

}  // namespace

// Each atlas is registered as a callable that builds it, not as a finished object. The lambdas
// capture nothing, since the tables have static storage, so they stay valid after this method
// returns. A new table needs both its key and a line here, or nothing can load it by key.
void GameAtlases::AddTo(engine::Assets& assets) {
    assets.Add<SpriteAtlas>(std::string(FrameSkins), [] { return Atlas(kFrames); });
    assets.Add<SpriteAtlas>(std::string(PanelSkins), [] { return Atlas(kPanels); });
    assets.Add<SpriteAtlas>(std::string(BackgroundSkins), [] { return Atlas(kBackgrounds); });
    assets.Add<SpriteAtlas>(std::string(SkinIcons), [] { return Atlas(kSkinIcons); });
    assets.Add<SpriteAtlas>(std::string(Story), [] { return Atlas(kStories); });
    // FlagAtlas already takes no arguments, so its address is enough, where Atlas needs a lambda
    // to supply the table.
    assets.Add<SpriteAtlas>(std::string(Flags), &FlagAtlas);
}

}  // namespace kinloom
