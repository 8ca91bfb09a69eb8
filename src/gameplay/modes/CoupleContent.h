#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/util/RandomRangeInt.h"
#include "gameplay/modes/FilterCoupleRecipe.h"
#include "gameplay/modes/OccCoupleRecipe.h"

namespace engine {
class Engine;
}

namespace kinloom {

class NameRepo;
class TaggedPortraitRepo;

// The recipes' data: plain clue templates, occupation entries and trait filters.
struct CoupleRecipeContent {
    std::vector<L10NData> defaults;
    std::vector<OccCoupleRecipe::Data> occupations;
    std::vector<FilterCoupleRecipe::Data> traits;
};

// A couple every play of a level has, by portrait names of the catalogue.
struct FixedCoupleRecord {
    std::string husbandPortrait;
    std::string husbandName;
    std::string wifePortrait;
    std::string wifeName;
    bool firstMale = true;
    L10NData hint;
};

// One couple level as authored.
struct CoupleLevelRecord {
    std::string key;
    bool tutorial = false;
    RandomRangeInt couples{3, 4, 1};
    RandomRangeInt occupations{0, 0, 1};
    RandomRangeInt traits{0, 0, 1};
    int lives = 3;
    int maleCards = 0;
    int femaleCards = 0;
    std::vector<FixedCoupleRecord> fixedCouples;
    std::vector<engine::Vec3> fixedPositions;
    // The tutorial's texts, top to bottom.
    std::vector<L10NData> tutorialTexts;
};

// The couple content that ships in resources/Couple, read once per run and checked at load: a level that
// could draw more than the catalogues, names, recipes or cards hold is refused, with the reasons logged.
class CoupleContent {
public:
    static constexpr const char* kRecipesPath = "Couple/couple_recipes.json";
    static constexpr const char* kLevelsPath = "Couple/couple_levels.json";
    // A board holds fewer than this many persons (the arranger's size table).
    static constexpr int kMaxPersons = 20;

    explicit CoupleContent(engine::Engine&) {}
    static CoupleContent& Current();

    const CoupleRecipeContent& Recipes();
    // Every record that parsed, refused ones included.
    const std::vector<CoupleLevelRecord>& Levels();
    const CoupleLevelRecord* FindLevel(std::string_view key);
    // The reasons a level cannot be played; empty for a playable one.
    std::vector<std::string> Problems(const CoupleLevelRecord& level);

    // Malformed parts are logged and left out; never throws.
    static CoupleRecipeContent ParseRecipes(std::string_view json);
    static std::vector<CoupleLevelRecord> ParseLevels(std::string_view json);
    static std::optional<CoupleLevelRecord> ParseLevel(const engine::Json& record);
    // The largest value the range can draw.
    static int MaxDraw(const RandomRangeInt& range);
    static std::vector<std::string> Validate(const CoupleLevelRecord& level, const CoupleRecipeContent& recipes,
                                             const TaggedPortraitRepo& portraits, const NameRepo& maleNames,
                                             const NameRepo& femaleNames);

private:
    std::optional<CoupleRecipeContent> recipes_;
    std::optional<std::vector<CoupleLevelRecord>> levels_;
};

}  // namespace kinloom
