/*
 * Drives the factory that gives person cards their portraits and names, checking sets of results
 * where the draws are random. The fixture puts the factory on a child of a level object, fills
 * presets from small in-memory catalogues, and makes cards whose order component names a preset.
 * Most tests pass a list of orders to ProcessOrder and read the outcome back from the card behind
 * each order. Another lets an order find its factory through the level above it, and the later
 * ones cover tagged portraits, the shipped catalogues and the fallback for broken files.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/render/EmojiFont.h"
#include "engine/render/SpriteRenderer.h"
#include "level/BoardFixture.h"
#include "level/model/Level.h"
#include "level/person/PersonCatalogues.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Sprite;

namespace {

class PersonFactoryTest : public leveltest::BoardFixture {
protected:
    // A level object holding the factory, as the level template has it.
    PersonFactory& MakeFactory() {
        engine::SceneObject& level = Create("Level");
        level.AddComponent<Level>();
        return Create("PersonFactory", &level).AddComponent<PersonFactory>();
    }
    // Zero portraits or an empty name list gives a catalogue that exists but has nothing to draw,
    // which is a different case from a preset that is not found.
    static PersonFactory::Preset MakePreset(const std::string& name, int portraits, std::vector<std::string> names) {
        auto sprites = std::make_shared<SpriteRepo>();
        for (int i = 0; i < portraits; ++i) sprites->_sprites.push_back(Portrait(i));
        auto nameRepo = std::make_shared<NameRepo>();
        nameRepo->_names = std::move(names);
        PersonFactory::Preset preset;
        preset._presetName = name;
        preset._backgroundColor = {0.1f, 0.2f, 0.3f, 1};
        preset._portraitSpriteRepo = sprites;
        preset._nameRepo = nameRepo;
        return preset;
    }
    // The index becomes part of the sprite's key, so Portrait(3) equals another Portrait(3) and
    // differs from Portrait(4). The comparisons of sprites and keys below rest on this.
    static Sprite Portrait(int i) { return Sprite::Shape("shape/circle?portrait=" + std::to_string(i)); }
    // Nothing here calls the factory, so a test can still change the order before it is processed.
    // The preset name is taken as given, which lets a test ask for one that does not exist.
    PersonFactoryOrder& Card(const std::string& id, const std::string& preset, engine::SceneObject* parent = nullptr) {
        Person& p = MakePerson(id);
        if (parent) p.GetTransform().SetParent(&parent->GetTransform());
        PersonFactoryOrder& order = PersonFactoryOrder::Attach(p);
        order.SetPresetName(preset);
        return order;
    }
    // Dereferences the order's card unchecked, so the card must still be alive.
    static Person& Of(PersonFactoryOrder& order) { return *order.Person().Get(); }
};

// One card is pinned to portrait 3 and name N3, and two more draw from ten of each. If the pinned
// portrait were not left out of the draw, one of the two would get it in about 2 of 10 rounds, so
// 25 rounds would almost surely show it.
TEST_F(PersonFactoryTest, CardsOfAPresetGetDistinctLooksAvoidingTheFixedOnes) {
    PersonFactory& factory = MakeFactory();
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) names.push_back("N" + std::to_string(i));
    factory._presets.push_back(MakePreset("male", 10, names));
    PersonFactoryOrder& fixed = Card("M1", "male");
    fixed.SetCustomSprite(Portrait(3));
    fixed.SetCustomName("N3");
    PersonFactoryOrder& a = Card("M2", "male");
    PersonFactoryOrder& b = Card("M3", "male");

    for (int round = 0; round < 25; ++round) {  // the draws are random: every round must hold
        // The same orders run again on the same cards, so the pinned look also has to survive
        // repeated processing.
        factory.ProcessOrder(engine::Engine::Current().GetRandom(), {&fixed, &a, &b});
        EXPECT_EQ(Of(fixed).PortraitSprite(), Portrait(3));
        EXPECT_EQ(Of(fixed).PersonName(), "N3");
        std::set<std::string> portraits{Of(fixed).PortraitSprite().key, Of(a).PortraitSprite().key,
                                        Of(b).PortraitSprite().key};
        std::set<std::string> shown{Of(fixed).PersonName(), Of(a).PersonName(), Of(b).PersonName()};
        EXPECT_EQ(portraits.size(), 3u);
        EXPECT_EQ(shown.size(), 3u);
    }
    EXPECT_EQ(Of(a)._backgroundRenderer->GetColor(), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

// Five cards want more than the catalogue holds. It is shuffled once and then read round and
// round: if the names come out as C, A, B, the cards get C, A, B, C, A, and two portraits p and q
// go p, q, p, q, p.
TEST_F(PersonFactoryTest, ShortCatalogueRepeatsInItsShuffledOrder) {
    PersonFactory& factory = MakeFactory();
    factory._presets.push_back(MakePreset("female", 2, {"A", "B", "C"}));
    PersonFactory::Orders orders;
    for (int i = 1; i <= 5; ++i) orders.emplace_back(&Card("F" + std::to_string(i), "female"));
    factory.ProcessOrder(engine::Engine::Current().GetRandom(), orders);
    auto name = [&](int i) { return orders[i]->Person()->PersonName(); };
    auto portrait = [&](int i) { return orders[i]->Person()->PortraitSprite(); };
    // The shuffled order is unknown, so the first three names are compared as a set; together they
    // must use up the catalogue.
    EXPECT_EQ((std::set<std::string>{name(0), name(1), name(2)}), (std::set<std::string>{"A", "B", "C"}));
    // Index 3 wraps to 3 mod 3 = 0 and index 4 to 4 mod 3 = 1. A new shuffle for the second pass
    // would break these two lines.
    EXPECT_EQ(name(3), name(0));
    EXPECT_EQ(name(4), name(1));
    EXPECT_NE(portrait(0), portrait(1));
    for (int i : {2, 4}) EXPECT_EQ(portrait(i), portrait(0));
}

// Sam is in both catalogues, so names kept back across presets would show. The fixed Sam leaves
// Ravi as the one name for M2, while F1 can still draw Sam. The orders come interleaved, so the
// male ones must be gathered from both sides of the female one.
TEST_F(PersonFactoryTest, PresetsAreProcessedApart) {
    PersonFactory& factory = MakeFactory();
    factory._presets.push_back(MakePreset("male", 3, {"Sam", "Ravi"}));
    factory._presets.push_back(MakePreset("female", 3, {"Sam"}));
    PersonFactoryOrder& m1 = Card("M1", "male");
    m1.SetCustomName("Sam");
    PersonFactoryOrder& m2 = Card("M2", "male");
    PersonFactoryOrder& f1 = Card("F1", "female");
    factory.ProcessOrder(engine::Engine::Current().GetRandom(), {&m1, &f1, &m2});
    EXPECT_EQ(Of(m2).PersonName(), "Ravi");
    EXPECT_EQ(Of(f1).PersonName(), "Sam");  // the male card's fixed name is no loss to the other preset

    // The null entry is skipped, and inside a group the orders keep the sequence they were given
    // in: m1, then m2.
    auto groups = PersonFactory::GroupOrderByPresetName({&f1, &m1, nullptr, &m2});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].first, "female");
    EXPECT_EQ(groups[1].second, (PersonFactory::Orders{&m1, &m2}));
}

// The last two arguments override the cards' own choice for portraits and for names: true draws
// even for a fixed card, false draws for none, and nullopt leaves it to each card. Portrait 9 and
// Kofi are not in the preset, so a drawn value cannot be mistaken for a fixed one.
TEST_F(PersonFactoryTest, OverridesDecideForEveryCard) {
    PersonFactory& factory = MakeFactory();
    factory._presets.push_back(MakePreset("male", 4, {"Ravi", "Omar"}));
    PersonFactoryOrder& fixed = Card("M1", "male");
    fixed.SetCustomSprite(Portrait(9));
    fixed.SetCustomName("Kofi");
    PersonFactoryOrder& plain = Card("M2", "male");

    factory.ProcessOrder(engine::Engine::Current().GetRandom(), {&fixed, &plain}, true, false);
    EXPECT_NE(Of(fixed).PortraitSprite(), Portrait(9));  // drawn although fixed
    EXPECT_EQ(Of(fixed).PersonName(), "Kofi");
    EXPECT_EQ(Of(plain).PersonName(), "");  // until the level writes its id

    // With nullopt the fixed card returns to its own sprite, which shows that the forced draw
    // before changed the card and not the order's custom sprite.
    factory.ProcessOrder(engine::Engine::Current().GetRandom(), {&fixed, &plain}, std::nullopt, true);
    EXPECT_EQ(Of(fixed).PortraitSprite(), Portrait(9));
    EXPECT_NE(Of(fixed).PersonName(), "Kofi");
}

// A preset can fail to give a look in two ways: its name is unknown, which logs an error, or its
// catalogues are empty, which logs one warning for portraits and one for names. In both cases the
// cards keep showing their ids.
TEST_F(PersonFactoryTest, UnknownPresetAndEmptyCatalogueLeaveTheCardsAsTheyAre) {
    PersonFactory& factory = MakeFactory();
    factory._presets.push_back(MakePreset("empty", 0, {}));
    PersonFactoryOrder& lost = Card("M1", "nobody");
    PersonFactoryOrder& bare = Card("M2", "empty");
    Sprite before = Of(bare).PortraitSprite();
    engine::LogCapture log;
    factory.ProcessOrder(engine::Engine::Current().GetRandom(), {&lost, &bare});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Preset 'nobody' not found!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Preset 'empty' has no portrait"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Preset 'empty' has no name"), 1);
    EXPECT_EQ(Of(lost).PersonName(), "M1");
    EXPECT_EQ(Of(bare).PersonName(), "M2");
    EXPECT_EQ(Of(bare).PortraitSprite(), before);

    // Asked directly, an empty repository still returns a value instead of failing, and each of
    // the two calls logs a warning, hence the count of 2.
    EXPECT_EQ(NameRepo{}.RandomName(engine::Engine::Current().GetRandom()), "");
    EXPECT_TRUE(SpriteRepo{}.RandomSprite(engine::Engine::Current().GetRandom()).Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "on an empty collection"), 2);
}

TEST_F(PersonFactoryTest, ExecuteContextAppliesOneOrderThroughTheLevelAbove) {
    PersonFactory& factory = MakeFactory();
    factory._presets.push_back(MakePreset("male", 2, {"Omar"}));
    engine::SceneObject* level = factory.GetSceneObject().GetParent();
    // Tray and factory are siblings, so a card in the tray reaches the factory by way of the level
    // above both.
    engine::SceneObject& tray = Create("Tray", level);
    PersonFactoryOrder& named = Card("M1", "male", &tray);
    named.SetCustomName("Ravi");
    PersonFactoryOrder& unnamed = Card("M2", "male", &tray);
    // The preset's one name is Omar, yet the cards end up as Ravi and M2: applied singly, an order
    // without a custom name draws a portrait but no name.
    named.ExecuteCustomData();
    unnamed.ExecuteCustomData();
    EXPECT_EQ(Of(named).PersonName(), "Ravi");
    EXPECT_EQ(Of(unnamed).PersonName(), "M2");  // shows its id
    EXPECT_FALSE(Of(unnamed).PortraitSprite().Empty());

    // The opposite direction: ReadContext takes what the card shows now into the order as its
    // custom name and portrait.
    Of(unnamed).SetName("Omar");
    unnamed.ReadContext();
    EXPECT_EQ(unnamed.CustomName(), "Omar");
    EXPECT_EQ(unnamed.CustomPortrait(), Of(unnamed).PortraitSprite());

    // A copied level applies its orders with its own factory, to the cards they name.
    engine::SceneObject* copy = engine::Instantiate(*level);
    ASSERT_NE(copy, nullptr);
    auto* copiedFactory = copy->GetComponentInChildren<PersonFactory>();
    ASSERT_NE(copiedFactory, nullptr);
    EXPECT_NE(copiedFactory, &factory);
    EXPECT_EQ(copiedFactory->_presets.size(), 1u);
    EXPECT_EQ(copiedFactory->_presets[0].NameRepo().Names(), (std::vector<std::string>{"Omar"}));

    // The search can fail at two points: M3 has no level above it, and M4 has a level without a
    // factory. Each logs its own error.
    PersonFactoryOrder& outside = Card("M3", "male");
    engine::SceneObject& bare = Create("BareLevel");
    bare.AddComponent<Level>();
    PersonFactoryOrder& unfactored = Card("M4", "male", &bare);
    engine::LogCapture log;
    outside.ExecuteContext();
    unfactored.ExecuteContext();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level not found!"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no person factory"), 1);
    EXPECT_EQ(Of(outside).PersonName(), "M3");
}

// A filter of nullopt does not restrict, whereas Occupation::None is a value like the others: Male
// with None matches plainMan alone, Male with nullopt matches both men.
TEST_F(PersonFactoryTest, RandomTaggedPortraitFiltersByGenderAndOccupation) {
    TaggedPortraitRepo repo;
    auto add = [&](const char* name, Gender g, Occupation o) {
        TaggedPortrait p;
        p.SetName(name);
        p.SetGender(g);
        p.SetOccupation(o);
        repo._portraits.push_back(p);
    };
    add("plainMan", Gender::Male, Occupation::None);
    add("chefMan", Gender::Male, Occupation::Chef);
    add("chefWoman", Gender::Female, Occupation::Chef);
    struct Case {
        std::optional<Gender> gender;
        std::optional<Occupation> occupation;
        std::set<std::string> possible;
    };
    const Case cases[] = {
        {Gender::Male, Occupation::Chef, {"chefMan"}},
        {Gender::Male, Occupation::None, {"plainMan"}},
        {Gender::Male, std::nullopt, {"plainMan", "chefMan"}},
        {std::nullopt, Occupation::Chef, {"chefMan", "chefWoman"}},
        {Gender::Female, Occupation::None, {}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // With two equally likely candidates, 40 draws miss one of them with a chance of 2 in 2 to
        // the 40th, so the names seen are in practice all that are possible.
        for (int i = 0; i < 40; ++i)
            if (auto p = repo.GetRandomTaggedPortrait(engine::Engine::Current().GetRandom(), c.gender, c.occupation)) seen.insert(p->Name());
        EXPECT_EQ(seen, c.possible);
    }
    EXPECT_EQ(repo.GetTaggedPortrait("chefWoman")->Gender(), Gender::Female);
    EXPECT_FALSE(repo.GetTaggedPortrait("chefwoman"));
}

TEST_F(PersonFactoryTest, ShippedCataloguesCoverEveryOccupationAndEnoughNames) {
    PersonCatalogues& catalogues = PersonCatalogues::Current();
    auto portraits = catalogues.TaggedPortraits();
    std::set<std::string> portraitNames;
    for (const TaggedPortrait& p : portraits->Portraits()) {
        // insert returns false in second for a name already present, so a duplicate fails and is
        // printed.
        EXPECT_TRUE(portraitNames.insert(p.Name()).second) << p.Name();
        EXPECT_NE(p.Gender(), Gender::None) << p.Name();
    }
    for (Occupation o : AllOccupations())
        for (Gender g : {Gender::Male, Gender::Female})
            EXPECT_TRUE(portraits->GetRandomTaggedPortrait(engine::Engine::Current().GetRandom(), g, o)) << ToString(o) << " " << ToString(g);
    for (Gender g : {Gender::Male, Gender::Female}) {
        EXPECT_GE(catalogues.PlainPortraits(g)->Sprites().size(), 10u);
        const auto& names = catalogues.Names(g)->Names();
        EXPECT_GE(names.size(), 40u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    }

    // The level's presets: distinct names and portraits for a full tray of either gender.
    auto presets = PersonFactory::DefaultPresets();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[1].PresetName(), "female");
    // Both sets reaching eight below means that no name and no portrait was dealt twice.
    auto looks = PersonFactory::GetOrderPresets(engine::Engine::Current().GetRandom(), presets[0], 8, {}, {});
    std::set<std::string> names, faces;
    for (auto& look : looks) {
        names.insert(*look.Name());
        faces.insert(look.PortraitSprite()->key);
    }
    EXPECT_EQ(names.size(), 8u);
    EXPECT_EQ(faces.size(), 8u);
}

// A sequence the font cannot join falls apart into several glyphs side by side: a wider picture.
TEST_F(PersonFactoryTest, EveryShippedPortraitIsOneEmojiGlyph) {
    engine::EmojiFont font;
    if (!font.Available()) GTEST_SKIP() << "no emoji font";
    for (const TaggedPortrait& p : PersonCatalogues::Current().TaggedPortraits()->Portraits()) {
        const std::string& key = p.Sprite().key;
        // rfind from position 0 can match at the start alone, which makes this a prefix test. The
        // prefix has six characters, so substr(6) leaves the emoji sequence.
        ASSERT_EQ(key.rfind("emoji/", 0), 0u) << p.Name();
        engine::SurfacePtr glyph = font.Render(key.substr(6));
        ASSERT_NE(glyph, nullptr) << p.Name();
        // The limit must lie between the width of one glyph and that of two, so another rendering
        // size in the font would need another limit.
        EXPECT_LT(glyph->w, 200) << p.Name();
    }
}

TEST_F(PersonFactoryTest, MissingOrBrokenCataloguesFallBackToDefaults) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Level");
    std::ofstream(dir / "Level" / "portraits.json")
        << R"({"portraits": [{"name": "x", "emoji": "🧑", "gender": "Elf"}, {"name": "", "emoji": "🧑"}]})";
    std::ofstream(dir / "Level" / "names.json") << R"({"male": [], "female": [3, ""]})";
    // This redirects resource loading beyond this test, so it must come before the catalogues are
    // built and be set back afterwards.
    engine::Resources::SetDirForTests(dir.Path());
    engine::LogCapture log;
    // A separate object is used, so the broken files do not end up in the shared Current() that
    // other tests read.
    PersonCatalogues catalogues(GetEngine());
    EXPECT_FALSE(catalogues.TaggedPortraits()->Portraits().empty());
    EXPECT_FALSE(catalogues.PlainPortraits(Gender::Female)->Sprites().empty());
    EXPECT_FALSE(catalogues.Names(Gender::Male)->Names().empty());
    EXPECT_FALSE(catalogues.Names(Gender::Female)->Names().empty());
    engine::Resources::SetDirForTests({});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "unknown gender 'Elf'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "portrait catalogue"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names of"), 2);
}

}  // namespace
