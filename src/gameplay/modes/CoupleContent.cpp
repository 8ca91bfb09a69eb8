/*
 * Turns the couple mode's two JSON texts into records and decides whether a level can be dealt.
 * Recipes and Levels load their text on the first call and keep the result, while ParseRecipes,
 * ParseLevels and Validate are static and work on what they are given. Parsing is lenient: a bad
 * entry is logged or skipped and its neighbours survive. Shortfalls surface later, when Validate
 * compares the largest counts a level can draw with the entries, names, portraits and cards there
 * are. Problems ties the two halves together by running Validate on the cached recipes and the
 * current catalogues.
 */
#include "gameplay/modes/CoupleContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "level/person/NameRepo.h"
#include "level/person/PersonCatalogues.h"
#include "level/person/TaggedPortraitRepo.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Couple";
namespace json = engine::json;

// Both content files need an object at the root, so an array or a bare value is refused just like
// text that does not parse. `what` is the path named in the log.
std::optional<engine::Json> ParseObject(std::string_view text, const char* what) {
    std::string error;
    std::optional<engine::Json> root = json::Parse(text, &error);
    if (!root || !root->is_object()) {
        engine::Log::Error(kTag, engine::Format("{0} is not a JSON object {1}", what, error));
        return std::nullopt;
    }
    return root;
}

// [{"id", "text"}]; entries without a text are kept empty, so the check names them.
std::vector<L10NData> ReadTemplates(const engine::Json& list) {
    std::vector<L10NData> out;
    // A list of the wrong type counts as no templates; CheckTemplates reports the empty result if
    // the level needs it.
    if (!list.is_array()) return out;
    for (const engine::Json& t : list) {
        if (!t.is_object()) {
            engine::Log::Warning(kTag, "A clue template is not an object");
            continue;
        }
        out.emplace_back(json::GetString(t, "id"), json::GetString(t, "text"), json::GetString(t, "group", "UI"));
    }
    return out;
}

// A missing key keeps the whole default, and a partial object keeps the default's missing end:
// with a default of 3 to 4, {"max": 6} reads as 3 to 6. The step is the exception, falling back to
// 1 rather than to the default's step.
RandomRangeInt ReadRange(const engine::Json& record, std::string_view key, RandomRangeInt def) {
    if (!json::Has(record, key)) return def;
    const engine::Json& r = json::GetObject(record, key);
    return {json::GetInt(r, "min", def.MinValue()), json::GetInt(r, "max", def.MaxValue()), json::GetInt(r, "step", 1)};
}

// On an unknown word `out` is left untouched, so the caller's initial value stays in place.
template <class E>
bool ReadEnum(const engine::Json& entry, std::string_view key, std::optional<E> (*parse)(std::string_view), E& out) {
    const std::string name = json::GetString(entry, key);
    std::optional<E> value = parse(name);
    if (!value) {
        engine::Log::Warning(kTag, engine::Format("Unknown {0} \"{1}\" in the couple recipes", key, name));
        return false;
    }
    out = *value;
    return true;
}

// The filter is switched on when the key is there and its word is known. An unknown word is logged
// and leaves the filter off.
template <class E>
void ReadFilter(const engine::Json& entry, std::string_view key, std::optional<E> (*parse)(std::string_view),
                bool& on, E& value) {
    on = json::Has(entry, key) && ReadEnum(entry, key, parse, value);
}

// Presence and value are kept apart: "glasses": false is a filter with the value false, while
// leaving the key out means no filter on glasses.
void ReadFlag(const engine::Json& entry, std::string_view key, bool& on, bool& value) {
    on = json::Has(entry, key);
    value = json::GetBool(entry, key);
}

// Plain means without an occupation; beard, glasses and the like play no part.
bool Plain(const TaggedPortrait& p, Gender g) { return p.Gender() == g && p.Occupation() == Occupation::None; }

// The most plain portraits of the gender that `picks` entries of the list can take out of the pool.
template <class Data>
int WorstRemoval(const std::vector<Data>& entries, int picks, const TaggedPortraitRepo& portraits, Gender g) {
    // One count per entry: the plain portraits of this gender that it matches.
    std::vector<int> removed;
    for (const Data& e : entries) {
        int n = 0;
        for (const TaggedPortrait& p : portraits.Portraits()) n += Plain(p, g) && e.Matches(p);
        removed.push_back(n);
    }
    // Sorting the reversed range puts the largest counts first, so the sum takes the worst `picks`
    // entries. Counts of 1, 4 and 2 with two picks give 4 + 2 = 6. A portrait matched by two
    // entries is counted twice, which makes the sum an upper bound.
    std::sort(removed.rbegin(), removed.rend());
    int sum = 0;
    for (int i = 0; i < picks && i < static_cast<int>(removed.size()); ++i) sum += removed[static_cast<size_t>(i)];
    return sum;
}

// `owner` opens each reason, and the template's id tells an author which text is empty.
void CheckTemplates(const std::vector<L10NData>& templates, const std::string& owner, std::vector<std::string>& out) {
    if (templates.empty()) out.push_back(owner + " has no clue template");
    for (const L10NData& t : templates)
        if (t.DefValue().empty()) out.push_back(owner + " has an empty clue template " + t.Id());
}

}  // namespace

CoupleContent& CoupleContent::Current() { return engine::Engine::Current().Module<CoupleContent>(); }

const CoupleRecipeContent& CoupleContent::Recipes() {
    // Filled once, even when the text is missing: the empty content is cached too, so the error is
    // logged once and the load is not tried again.
    if (!recipes_) {
        std::optional<std::string> text = engine::Resources::LoadText(kRecipesPath);
        if (!text) engine::Log::Error(kTag, engine::Format("{0} is missing", kRecipesPath));
        recipes_ = text ? ParseRecipes(*text) : CoupleRecipeContent{};
    }
    return *recipes_;
}

const std::vector<CoupleLevelRecord>& CoupleContent::Levels() {
    if (!levels_) {
        std::optional<std::string> text = engine::Resources::LoadText(kLevelsPath);
        if (!text) engine::Log::Error(kTag, engine::Format("{0} is missing", kLevelsPath));
        levels_ = text ? ParseLevels(*text) : std::vector<CoupleLevelRecord>{};
    }
    return *levels_;
}

// The first record wins when two share a key. The pointer leads into the cached list, which is not
// rebuilt after the first load, so callers may hold it but do not own it.
const CoupleLevelRecord* CoupleContent::FindLevel(std::string_view key) {
    for (const CoupleLevelRecord& level : Levels())
        if (level.key == key) return &level;
    return nullptr;
}

std::vector<std::string> CoupleContent::Problems(const CoupleLevelRecord& level) {
    PersonCatalogues& catalogues = PersonCatalogues::Current();
    return Validate(level, Recipes(), *catalogues.TaggedPortraits(), *catalogues.Names(Gender::Male),
                    *catalogues.Names(Gender::Female));
}

CoupleRecipeContent CoupleContent::ParseRecipes(std::string_view text) {
    CoupleRecipeContent content;
    std::optional<engine::Json> root = ParseObject(text, kRecipesPath);
    if (!root) return content;
    content.defaults = ReadTemplates(json::GetArray(*root, "default"));
    for (const engine::Json& entry : json::GetArray(*root, "occupation")) {
        OccCoupleRecipe::Data d;
        // An entry with an unknown occupation is dropped whole, since the occupation is what
        // defines it. Validate then counts one entry fewer.
        if (!entry.is_object() || !ReadEnum(entry, "occupation", &ParseOccupation, d._occupation)) continue;
        d._dataName = json::GetString(entry, "name");
        d._hintL10Ns = ReadTemplates(json::GetArray(entry, "hints"));
        content.occupations.push_back(std::move(d));
    }
    for (const engine::Json& entry : json::GetArray(*root, "trait")) {
        if (!entry.is_object()) continue;
        FilterCoupleRecipe::Data d;
        d._dataName = json::GetString(entry, "name");
        // Unlike the occupation list, a trait entry survives an unknown word here and keeps its
        // other filters.
        ReadFilter(entry, "skin", &ParseSkinColor, d._filterSkin, d._skinColor);
        ReadFilter(entry, "hair", &ParseHairColor, d._filterHair, d._hairColor);
        ReadFilter(entry, "occupation", &ParseOccupation, d._filterOccupation, d._occupation);
        ReadFlag(entry, "beard", d._filterBeard, d._hasBeard);
        ReadFlag(entry, "mustache", d._filterMustache, d._hasMustache);
        ReadFlag(entry, "glasses", d._filterGlasses, d._isWearGlasses);
        d._hintL10Ns = ReadTemplates(json::GetArray(entry, "hints"));
        content.traits.push_back(std::move(d));
    }
    return content;
}

std::vector<CoupleLevelRecord> CoupleContent::ParseLevels(std::string_view text) {
    std::vector<CoupleLevelRecord> levels;
    std::optional<engine::Json> root = ParseObject(text, kLevelsPath);
    if (!root) return levels;
    // A refused record costs the list just that one level.
    for (const engine::Json& record : json::GetArray(*root, "levels"))
        if (std::optional<CoupleLevelRecord> level = ParseLevel(record)) levels.push_back(std::move(*level));
    return levels;
}

std::optional<CoupleLevelRecord> CoupleContent::ParseLevel(const engine::Json& record) {
    // The object test comes first because the key lookup needs an object. A key is required since
    // FindLevel has nothing else to find a level by.
    if (!record.is_object() || json::GetString(record, "key").empty()) {
        engine::Log::Error(kTag, "A couple level record without a key is refused");
        return std::nullopt;
    }
    CoupleLevelRecord level;
    level.key = json::GetString(record, "key");
    level.tutorial = json::GetBool(record, "tutorial");
    // The record's own initial values serve as defaults, so a level that leaves out "couples"
    // draws 3 or 4.
    level.couples = ReadRange(record, "couples", level.couples);
    level.occupations = ReadRange(record, "occupations", level.occupations);
    level.traits = ReadRange(record, "traits", level.traits);
    level.lives = json::GetInt(record, "lives", level.lives);
    level.maleCards = json::GetInt(record, "maleCards");
    level.femaleCards = json::GetInt(record, "femaleCards");
    for (const engine::Json& c : json::GetArray(record, "fixedCouples")) {
        if (!c.is_object()) continue;
        FixedCoupleRecord f;
        f.husbandPortrait = json::GetString(c, "husband");
        f.husbandName = json::GetString(c, "husbandName");
        f.wifePortrait = json::GetString(c, "wife");
        f.wifeName = json::GetString(c, "wifeName");
        // Anything but "wife" makes the husband the first person, a misspelt word included.
        f.firstMale = json::GetString(c, "first", "husband") != "wife";
        f.hint = L10NData(json::GetString(json::GetObject(c, "hint"), "id"),
                          json::GetString(json::GetObject(c, "hint"), "text"));
        level.fixedCouples.push_back(std::move(f));
    }
    for (const engine::Json& p : json::GetArray(record, "fixedPositions")) {
        // A position needs at least x and y; further elements are ignored and z is set to 0.
        if (!p.is_array() || p.size() < 2) continue;
        level.fixedPositions.push_back({json::AsFloat(p[0], 0, "x"), json::AsFloat(p[1], 0, "y"), 0});
    }
    level.tutorialTexts = ReadTemplates(json::GetArray(record, "tutorialTexts"));
    return level;
}

// The largest value on the step grid, which may lie below the maximum: 3 to 8 by 2 has (8 - 3) / 2
// = 2 whole steps and gives 7. A step of 0 or less would break the division and yields the
// minimum, as does a maximum below the minimum. The difference is taken in 64 bits so that far
// apart ends do not overflow.
int CoupleContent::MaxDraw(const RandomRangeInt& range) {
    if (range.Step() <= 0) return range.MinValue();
    const int64_t n = (static_cast<int64_t>(range.MaxValue()) - range.MinValue()) / range.Step();
    return n <= 0 ? range.MinValue() : static_cast<int>(range.MinValue() + range.Step() * n);
}

// Collects all the reasons instead of stopping at the first, so an author can mend a level in one
// go. An empty result means playable.
std::vector<std::string> CoupleContent::Validate(const CoupleLevelRecord& level, const CoupleRecipeContent& recipes,
                                                 const TaggedPortraitRepo& portraits, const NameRepo& maleNames,
                                                 const NameRepo& femaleNames) {
    std::vector<std::string> out;
    // From here on the worst draw counts: a level that would fit on a lucky draw but not on the
    // largest one is refused.
    const int generated = std::max(0, MaxDraw(level.couples));
    // Occupation and trait couples are part of the generated ones, not extra: 6 occupation couples
    // in a level of at most 4 couples count as 4.
    const int occupations = std::clamp(MaxDraw(level.occupations), 0, generated);
    const int traits = std::clamp(MaxDraw(level.traits), 0, generated);
    // Fixed couples take up board places and cards too, but bring their own names, so the name
    // check below uses `generated` alone.
    const int couples = generated + static_cast<int>(level.fixedCouples.size());
    if (level.couples.MinValue() < 0) out.push_back("the couple count can be negative");
    if (couples == 0) out.push_back("the level has no couple");
    // The limit itself is refused: 10 couples make 20 persons and fail, 9 couples make 18 and
    // pass.
    if (couples * 2 >= kMaxPersons)
        out.push_back(engine::Format("{0} persons, a board holds fewer than {1}", couples * 2, kMaxPersons));
    if (level.maleCards < couples || level.femaleCards < couples)
        out.push_back(engine::Format("{0} male and {1} female cards for {2} couples", level.maleCards,
                                     level.femaleCards, couples));
    if (level.lives < 0) out.push_back("negative lives");
    if (static_cast<int>(maleNames.Names().size()) < generated || static_cast<int>(femaleNames.Names().size()) < generated)
        out.push_back(engine::Format("{0} male and {1} female names for {2} couples", maleNames.Names().size(),
                                     femaleNames.Names().size(), generated));
    // Checked even if each couple is meant to be a trait or occupation one, because the generator
    // fills a shortfall with plain couples.
    if (generated > 0) CheckTemplates(recipes.defaults, "the plain recipe", out);
    if (static_cast<int>(recipes.occupations.size()) < occupations)
        out.push_back(engine::Format("{0} occupation entries for {1} occupation couples", recipes.occupations.size(), occupations));
    if (static_cast<int>(recipes.traits.size()) < traits)
        out.push_back(engine::Format("{0} trait entries for {1} trait couples", recipes.traits.size(), traits));
    // Which entries get drawn is not known here, so each one needs usable templates, but a level
    // without occupation couples is not refused over them.
    if (occupations > 0)
        for (const auto& e : recipes.occupations) CheckTemplates(e.HintL10Ns(), "occupation entry " + e.DataName(), out);
    if (traits > 0)
        for (const auto& e : recipes.traits) CheckTemplates(e.HintL10Ns(), "trait entry " + e.DataName(), out);
    for (Gender g : {Gender::Male, Gender::Female}) {
        int plain = 0;
        for (const TaggedPortrait& p : portraits.Portraits()) plain += Plain(p, g);
        // What is left after the greediest trait and occupation entries have been drawn. With 10
        // plain men, one trait entry matching 4 and no occupation couples, 6 remain for the
        // generated couples.
        const int left = plain - WorstRemoval(recipes.traits, traits, portraits, g) -
                         WorstRemoval(recipes.occupations, occupations, portraits, g);
        // CompleteCoupleData looks for partners among plain portraits, so each generated couple
        // may need one of this gender. `left` can be negative through double counting, hence the
        // floor of 0 in the message.
        if (left < generated)
            out.push_back(engine::Format("{0} plain {1} portraits left for {2} couples", std::max(0, left),
                                         ToString(g), generated));
    }
    for (const FixedCoupleRecord& f : level.fixedCouples) {
        if (!portraits.GetTaggedPortrait(f.husbandPortrait) || !portraits.GetTaggedPortrait(f.wifePortrait))
            out.push_back("a fixed couple's portrait " + f.husbandPortrait + " or " + f.wifePortrait + " is not in the catalogue");
        if (f.husbandName.empty() || f.wifeName.empty()) out.push_back("a fixed couple has no name");
        if (f.hint.DefValue().empty()) out.push_back("a fixed couple has an empty clue template");
    }
    if (level.tutorial && level.tutorialTexts.empty()) out.push_back("the tutorial has no text");
    return out;
}

}  // namespace kinloom
