/*
 * Checks how person records are made, completed and turned into cards, and how frame skins change
 * those cards. Records come from the factory, which draws ids, names and portraits with the
 * fixture's random generator; a record becomes a card through CreatePerson and is read back with
 * ToData. Tests that need known content swap the factory's portrait or name repository, and tests
 * of random choices reseed the generator and repeat over many seeds. The skin tests compare a
 * snapshot of a card's look before and after a skin is applied, which happens at once for the
 * older kind and over some frames for the newer one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/SpriteAtlas.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/RandomIdGenerator.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonFactory.h"
#include "game/GameFixture.h"
#include "level/person/PersonCatalogues.h"
#include "support/FrameSkinAtlas.h"
#include "support/ScreenShot.h"

using namespace kinloom;
using engine::Color;
using G = Gender;
using O = Occupation;

namespace {

class TownPersonTest : public GameTest {
protected:
    // Must stay declared before the factory, which is constructed with it: members are initialised
    // in the order of their declaration.
    engine::Random random{7};
    TownPersonFactory factory{random};
    // The two colours differ, so a background tells which gender the factory took it from.
    const Color male{0.6f, 0.8f, 1, 1};
    const Color female{1, 0.8f, 0.9f, 1};

    TownPersonTest() {
        factory._maleBgColor = male;
        factory._femaleBgColor = female;
    }

    // The reference points into the factory's current repository and must not be kept once a test
    // replaces that. If nothing matches, the failure is recorded and the first portrait returned,
    // because a fatal assertion cannot be used in a function that returns a value.
    const TaggedPortrait& CataloguePortrait(G gender, O occupation) {
        for (const TaggedPortrait& p : factory._taggedPortraitRepo->Portraits())
            if (p.Gender() == gender && p.Occupation() == occupation) return p;
        ADD_FAILURE() << "no such portrait in the catalogue";
        return factory._taggedPortraitRepo->Portraits().front();
    }

    // The names are filled in while the repository is still mutable; the caller gets it as const.
    static std::shared_ptr<const NameRepo> Names(std::vector<std::string> names) {
        auto repo = std::make_shared<NameRepo>();
        repo->_names = std::move(names);
        return repo;
    }
};

TEST_F(TownPersonTest, IdsAreEightCharactersOfTheAlphabetAndFollowTheSeed) {
    const std::string alphabet = TownPersonFactory::kIdChars;
    ASSERT_EQ(alphabet.size(), 62u);
    // Builds a new generator on each call, so equal seeds must give equal lists of twenty ids,
    // whatever was drawn before.
    auto draw = [](uint64_t seed) {
        engine::Random r(seed);
        std::vector<std::string> ids;
        for (int i = 0; i < 20; ++i) ids.push_back(RandomIdGenerator::GenerateUniqueId(8, TownPersonFactory::kIdChars, r));
        return ids;
    };
    const std::vector<std::string> ids = draw(3);
    for (const std::string& id : ids) {
        EXPECT_EQ(id.size(), 8u);
        EXPECT_EQ(id.find_first_not_of(alphabet), std::string::npos) << id;
    }
    EXPECT_EQ(draw(3), ids);
    EXPECT_NE(draw(4), ids);
    // A set drops duplicates, so equal sizes mean that no id came up twice.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_EQ(factory.CreateRandomData().Id().size(), 8u);
}

TEST_F(TownPersonTest, CompletionFillsFromThePortraitKeepsEmptySlotsAndReplacesUnknownPortraits) {
    // An empty slot stays empty.
    TownPersonData empty = factory.CompleteData(TownPersonData::NewEmpty());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_TRUE(empty.PortraitSprite.Empty());
    EXPECT_EQ(empty.Gender, G::None);

    // A known portrait gives gender, occupation, sprite and the colour of its gender.
    const TaggedPortrait& doctor = CataloguePortrait(G::Female, O::Doctor);
    // The record carries just an id, a portrait name and a person name; the rest has to be looked
    // up from the portrait.
    TownPersonData known = factory.CompleteData(TownPersonData("abc", doctor.Name(), "Ada"));
    EXPECT_EQ(known.Gender, G::Female);
    EXPECT_EQ(known.Occupation, O::Doctor);
    EXPECT_EQ(known.PortraitSprite, doctor.Sprite());
    EXPECT_EQ(known.BackgroundColor, female);

    // A name gone from the catalogue, or one that reads like a path, is never used as it stands.
    engine::LogCapture log;
    for (const char* gone : {"retired_portrait", "../Level/portraits.json"}) {
        TownPersonData saved = factory.CompleteData(TownPersonData("id12345", gone, "Omar"));
        EXPECT_EQ(saved.Id(), "id12345");
        EXPECT_EQ(saved.GetPersonName(), "Omar");
        EXPECT_NE(saved.GetPortraitName(), gone);
        std::optional<TaggedPortrait> now = factory._taggedPortraitRepo->GetTaggedPortrait(saved.GetPortraitName());
        // The replacement must be a name the catalogue knows. Stopping here also keeps the next
        // line from reading an empty optional.
        ASSERT_TRUE(now) << saved.GetPortraitName();
        EXPECT_EQ(now->Occupation(), O::None);
        EXPECT_NE(saved.Gender, G::None);
        EXPECT_EQ(saved.BackgroundColor, saved.Gender == G::Male ? male : female);
    }
    EXPECT_TRUE(log.Contains("retired_portrait"));
}

TEST_F(TownPersonTest, ACardShowsItsRecordAndHandsBackTheShownPortraitAndNameWithoutTheLabel) {
    TownPersonData data = factory.CreateData(BuildingPersonReq{"Doctor", G::Male, O::Doctor});
    // Set on purpose, so that its absence from the record handed back below means something.
    data.SetReqLabel("Doctor");
    TownPerson* card = factory.CreatePerson(data);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetSceneObject().CompareTag("Person"));
    EXPECT_EQ(card->_nameText->GetText(), data.GetPersonName());
    EXPECT_EQ(card->_portrait->GetSprite(), data.PortraitSprite);
    EXPECT_EQ(card->_background->GetColor(), male);
    // A requirement with gender None accepts a man here, while one that names the other gender
    // fails even though it asks for no job.
    EXPECT_TRUE(card->IsReqValid(BuildingPersonReq{"", G::None, O::Doctor}));
    EXPECT_FALSE(card->IsReqValid(BuildingPersonReq{"", G::Female, O::None}));

    // Changes the card and not the record, so the name handed back must come from what the card
    // shows.
    card->SetName("Renamed");
    TownPersonData back = card->ToData();
    EXPECT_EQ(back.Id(), data.Id());
    EXPECT_EQ(back.GetPortraitName(), data.GetPortraitName());
    EXPECT_EQ(back.GetPersonName(), "Renamed");
    EXPECT_EQ(back.Gender, G::Male);
    EXPECT_EQ(back.Occupation, O::Doctor);
    EXPECT_EQ(back.BackgroundColor, male);
    EXPECT_TRUE(back.ReqLabel.empty());

    card->SetCanvasGroupClickable(false);
    // Both switches matter: a card that is merely not interactable would still catch the pointer
    // and cover what lies under it.
    EXPECT_FALSE(card->_canvasGroup->GetInteractable());
    EXPECT_FALSE(card->_canvasGroup->GetBlocksRaycasts());
    engine::ui::RaycastHit hit;
    // The hit names the text's object, and the card it belongs to is still found; an object
    // outside any card gives null.
    hit.object = &card->_nameText->GetSceneObject();
    EXPECT_EQ(TownPerson::GetFromRaycastResult(hit), card);
    hit.object = &Create("Elsewhere");
    EXPECT_EQ(TownPerson::GetFromRaycastResult(hit), nullptr);
}

TEST_F(TownPersonTest, CandidatesFitTheOpenRequirements) {
    const BuildingPersonReq woman{"Mother", G::Female, O::None}, man{"Helper", G::Male, O::None}, anyone{"Neighbour"},
        doctor{"Doctor", G::None, O::Doctor}, femaleNurse{"Nurse", G::Female, O::Nurse}, guard{"Guard", G::Male, O::Police};
    struct Case {
        const char* name;
        std::vector<BuildingPersonReq> reqs;
        float occupationChance;
        // Which requirements each candidate may carry; the special one is checked separately when given.
        std::vector<BuildingPersonReq> allowed;
        // What candidate 0 may carry when a job is open beside plain requirements. Left empty,
        // candidate 0 is held to the allowed list like the others.
        std::vector<BuildingPersonReq> special;
    };
    // The chances are set against the expected result: 1 where no job may appear and 0 where jobs
    // must, so the requirements and not the roll have to decide.
    const Case cases[] = {
        {"no requirement with a job", {woman, anyone, man}, 1, {woman, anyone, man}, {}},
        {"no requirements at all", {}, 1, {BuildingPersonReq::CreateNoReq()}, {}},
        // The roll is not asked: with a chance of 0 every candidate still carries a job.
        {"only requirements with jobs", {doctor, femaleNurse, guard}, 0, {doctor, femaleNurse, guard}, {}},
        {"a woman and a man", {woman, man}, 1, {woman, man}, {}},
        // With both kinds open and no chance, only the special candidate is made for a job.
        {"the special candidate first", {woman, doctor, man}, 0, {woman, man}, {doctor}},
    };
    for (const Case& c : cases) {
        factory._occupationShowChance = c.occupationChance;
        std::set<G> genders;
        // The choice is random, so each rule is held against forty draws; the failure text names
        // the seed that broke it.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            random = engine::Random(seed);
            const std::vector<TownPersonData> choices = factory.CreateChoicesData(c.reqs);
            ASSERT_EQ(choices.size(), 3u) << c.name;
            std::set<std::string> names;
            for (size_t i = 0; i < choices.size(); ++i) {
                const TownPersonData& p = choices[i];
                // For "the special candidate first", candidate 0 must be the doctor while
                // candidates 1 and 2 must be the woman or the man.
                const auto& allowed = i == 0 && !c.special.empty() ? c.special : c.allowed;
                // One and the same requirement has to match label, job and gender. The job is
                // compared for equality because a plain requirement would not object to a job, yet
                // a "Mother" who turns out to be a nurse is wrong here.
                bool fits = false;
                for (const BuildingPersonReq& req : allowed)
                    fits = fits || (p.ReqLabel == req.Label && p.Occupation == req.Occupation && req.IsMetBy(p.Gender, p.Occupation));
                EXPECT_TRUE(fits) << c.name << " seed " << seed << " candidate " << i << ": " << p.ReqLabel << " "
                                  << ToString(p.Gender) << " " << ToString(p.Occupation);
                EXPECT_EQ(p.Id().size(), 8u);
                // The gender is settled even where the requirement leaves it open, as "Neighbour"
                // does.
                EXPECT_NE(p.Gender, G::None);
                genders.insert(p.Gender);
                names.insert(p.GetPersonName());
            }
            EXPECT_EQ(names.size(), 3u) << c.name << " seed " << seed << ": a name repeats";
        }
        // Forty seeds give 120 candidates without a requirement, and both genders have to turn up
        // among them.
        if (c.reqs.empty()) {
            EXPECT_EQ(genders.size(), 2u) << "a person without requirement is a man or a woman at random";
        }
    }
}

TEST_F(TownPersonTest, CandidatesForOneRequirementDifferUntilThePoolIsSpent) {
    const BuildingPersonReq maleDoctor{"Doctor", G::Male, O::Doctor};
    const std::vector<BuildingPersonReq> reqs{maleDoctor};
    // Two fitting portraits: the first two candidates differ and the third repeats one of them.
    auto repo = std::make_shared<TaggedPortraitRepo>(PersonCatalogues::ParsePortraits(R"({"portraits":[
        {"name":"doc_a","emoji":"👨‍⚕️","gender":"Male","occupation":"Doctor"},
        {"name":"doc_b","emoji":"🧑‍⚕️","gender":"Male","occupation":"Doctor"},
        {"name":"man","emoji":"👨","gender":"Male"},{"name":"woman","emoji":"👩","gender":"Female"}]})"));
    // Makes sure the parser kept all four entries; with one doctor missing, the checks below would
    // fail for another reason.
    ASSERT_EQ(repo->Portraits().size(), 4u);
    factory._taggedPortraitRepo = repo;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        random = engine::Random(seed);
        const std::vector<TownPersonData> c = factory.CreateChoicesData(reqs);
        ASSERT_EQ(c.size(), 3u);
        // The special candidate is made last of the three, from what the two standard ones left.
        EXPECT_NE(c[1].GetPortraitName(), c[2].GetPortraitName()) << seed;
        // If candidates 1 and 2 hold doc_a and doc_b, nothing unused is left for candidate 0,
        // which repeats one of the two.
        EXPECT_TRUE(c[0].GetPortraitName() == c[1].GetPortraitName() || c[0].GetPortraitName() == c[2].GetPortraitName()) << seed;
        // The plain man in the catalogue must not be used to avoid the repeat: the job counts for
        // more than variety.
        for (const TownPersonData& p : c) EXPECT_EQ(p.Occupation, O::Doctor);
    }
}

TEST_F(TownPersonTest, ShortContentStillGivesThreeCandidates) {
    // Two women's names serve three women; a wanted job without a portrait takes one of the wanted gender.
    factory._femaleNameRepo = Names({"Ada", "Mira"});
    factory._taggedPortraitRepo = std::make_shared<TaggedPortraitRepo>(PersonCatalogues::ParsePortraits(R"({"portraits":[
        {"name":"woman","emoji":"👩","gender":"Female"},{"name":"man","emoji":"👨","gender":"Male"},
        {"name":"man_doc","emoji":"👨‍⚕️","gender":"Male","occupation":"Doctor"}]})"));
    engine::LogCapture log;
    const std::vector<TownPersonData> women = factory.CreateChoicesData({BuildingPersonReq{"Mother", G::Female, O::None}});
    ASSERT_EQ(women.size(), 3u);
    // The special candidate is drawn after the two standard ones, so it takes the first name again.
    EXPECT_EQ(women[0].GetPersonName(), women[1].GetPersonName()) << "the list starts over";
    // Candidates 1 and 2 are named first and use up both names, in either order.
    EXPECT_NE(women[1].GetPersonName(), women[2].GetPersonName());
    EXPECT_TRUE(log.Contains("fewer than three names"));

    // The only doctor in this catalogue is a man, so gender and job cannot both be met, and gender
    // is the one that is kept.
    const std::vector<TownPersonData> doctors = factory.CreateChoicesData({BuildingPersonReq{"Nurse", G::Female, O::Doctor}});
    ASSERT_EQ(doctors.size(), 3u);
    for (const TownPersonData& p : doctors) {
        EXPECT_EQ(p.Gender, G::Female);
        EXPECT_FALSE(p.GetPersonName().empty());
    }
    EXPECT_TRUE(log.Contains("No portrait of gender Female and occupation Doctor"));
    // Asking for a single record takes the same way out, and "woman" is the only female portrait
    // there is.
    EXPECT_EQ(factory.CreateData(BuildingPersonReq{"Nurse", G::Female, O::Doctor}).GetPortraitName(), "woman");
}

class TownPersonSkinTest : public TownPersonTest {
protected:
    static void AddAtlas() { testsupport::AddFrameSkinAtlas(); }
    TownPerson& Card() {
        TownPerson* card = factory.CreateRandomPerson();
        EXPECT_NE(card, nullptr);
        // A green that no skin in these tests sets, so a name that is still green was not
        // recoloured.
        card->SetNameTextColor(Color{0, 1, 0, 1});
        return *card;
    }
    // The parts of a card that a skin may change, held as one value so that a single comparison
    // covers them all.
    struct Look {
        engine::Sprite border;
        float borderScale;
        engine::Sprite nameBox;
        Color nameBoxColor, nameColor;
        // Compares member by member and the floats exactly, which works because the expected
        // scales are the very values given to the skin.
        bool operator==(const Look&) const = default;
    };
    // Copies the values, so a look taken earlier does not change along with the card.
    static Look LookOf(TownPerson& p) {
        return {p._border->GetSprite(), p._border->GetTransform().GetLocalScale().x, p._nameBox->GetSprite(),
                p._nameBox->GetColor(), p._nameText->GetColor()};
    }
};

TEST_F(TownPersonSkinTest, TheOldFrameAppliesAtOnceToNewCards) {
    SkinFrame frame;
    frame._frameSprite = engine::Sprite::Shape("shape/outline?r=24&w=8");
    frame._frameScale = 1.1f;
    frame._nameBoxSprite = engine::Sprite::Shape("shape/rounded?r=6");
    frame._nameBoxColor = Color{0.2f, 0.3f, 0.4f, 1};
    frame._nameTextColor = Color{1, 1, 0, 1};
    // The skin is set on the factory before the card exists, and no frame is stepped before the
    // comparison: the card has to be born with it.
    factory.SetSkinPerson(frame);
    TownPerson* card = factory.CreateRandomPerson();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(LookOf(*card), (Look{frame._frameSprite, 1.1f, frame._nameBoxSprite, frame._nameBoxColor, frame._nameTextColor}));
}

TEST_F(TownPersonSkinTest, ANewerFrameChangesTheCardOnlyWhenBothSpritesArrive) {
    AddAtlas();
    struct Case {
        const char* name;
        SimpleFrameSkin skin;
        bool applies;
        // Read only where the skin applies; the refused cases leave it empty.
        Color nameColor;
    };
    // Either sprite missing refuses the whole skin, scale and name colour included. A colour that
    // cannot be parsed is milder: the sprites and the scale still change, and the name keeps its
    // green.
    const Case cases[] = {
        {"both sprites", {"gold", 1.2f, "plate", "#336699"}, true, Color::FromBytes(0x33, 0x66, 0x99)},
        {"no HTML colour", {"gold", 1.2f, "plate", "not a colour"}, true, Color{0, 1, 0, 1}},
        {"a frame the atlas lacks", {"nothing", 1.2f, "plate", "#336699"}, false, {}},
        {"a name box the atlas lacks", {"gold", 1.2f, "nothing", "#336699"}, false, {}},
    };
    for (const Case& c : cases) {
        TownPerson& card = Card();
        const Look before = LookOf(card);
        // The skin arrives through a task that takes frames to finish. It has to finish for the
        // refused skins too, or the wait below fails.
        auto task = card.ApplySkin(c.skin);
        ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10)) << c.name;
        if (c.applies) {
            EXPECT_EQ(LookOf(card), (Look{engine::Sprite::Shape("shape/outline?r=30&w=10"), 1.2f,
                                          engine::Sprite::Shape("shape/rounded?r=8"), Color::White(), c.nameColor}))
                << c.name;
        } else {
            EXPECT_EQ(LookOf(card), before) << c.name;
        }
    }
}

TEST_F(TownPersonSkinTest, AFrameAtlasThatCannotLoadLeavesTheFactorysCardsAsTheyWere) {
    // The loader is found but delivers a null atlas, which is a different failure from an atlas
    // that merely lacks a sprite.
    engine::Assets::Current().Add<SpriteAtlas>("frame_skins", [] { return std::shared_ptr<SpriteAtlas>(); });
    factory.SetSkinPerson(SimpleFrameSkin{"gold", 2, "plate", "#FFFFFF"});
    TownPerson* card = factory.CreateRandomPerson();
    ASSERT_NE(card, nullptr);
    // Taken before any frame is stepped, so a late change by the skin would show as a difference.
    const Look before = LookOf(*card);
    engine::LogCapture log;
    // Gives the failed load ten frames to come back and touch the card.
    Step(10);
    EXPECT_EQ(LookOf(*card), before);
}

// Off-screen, every text drawn: men and women with and without a job, in an old frame skin (top) and a newer one
// from the frame atlas (bottom).
TEST_F(TownPersonSkinTest, ARowOfCardsInTwoFrameSkinsOffScreen) {
    // The backend is exchanged before the canvas and the cards are made, so everything in the
    // picture is drawn by it.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::ui::ViewBuilder(canvas).Panel("Backdrop", Color::FromBytes(0xF4, 0xEE, 0xE2)).Stretch();
    SkinFrame gold;
    gold._frameSprite = engine::Sprite::Shape("shape/outline?r=30&w=11&color=#E2A91B");
    gold._frameScale = 1.02f;
    gold._nameBoxSprite = engine::Sprite::Shape("shape/gradient?from=#FFF3C4&to=#F5CF5A&r=20");
    gold._nameBoxColor = Color::White();
    gold._nameTextColor = Color::FromBytes(0x6B, 0x4E, 0x00);
    const BuildingPersonReq reqs[] = {{"", G::Male, O::None}, {"", G::Female, O::None}, {"", G::Male, O::Doctor},
                                      {"", G::Female, O::Firefighter}};
    factory.SetSkinPerson(gold);
    // A factory holds one skin for its cards, so the second row needs its own. It is built on the
    // same generator, so changing the order or number of draws changes who appears in the picture.
    TownPersonFactory second(random);
    // The fixture's constructor coloured the first factory only.
    second._maleBgColor = male;
    second._femaleBgColor = female;
    second.SetSkinPerson(SimpleFrameSkin{"frame_silver", 1.02f, "namebox_silver", "#3D4654"});
    std::vector<TownPerson*> newer;
    for (TownPersonFactory* rowFactory : {&factory, &second}) {
        const bool top = rowFactory == &factory;
        for (int i = 0; i < 4; ++i) {
            TownPerson* card = rowFactory->CreatePerson(rowFactory->CreateData(reqs[i]), &canvas);
            ASSERT_NE(card, nullptr);
            // The four cards stand at -240, -80, 80 and 240, centred on the canvas, with the rows
            // 140 above and below the middle.
            card->SetAnchorPos(-240.f + 160.f * static_cast<float>(i), top ? 140.f : -140.f);
            if (!top) newer.push_back(card);
        }
    }
    // Still the border from before the skin, because no frame has passed since the cards were
    // made.
    const engine::Sprite plainBorder = newer.front()->_border->GetSprite();
    Step(30);
    // Guards the picture: without it, a skin that never arrived would show up merely as a
    // differing image.
    for (TownPerson* card : newer) EXPECT_NE(card->_border->GetSprite(), plainBorder) << "the newer frame arrived";
    testsupport::ExpectShot(GetEngine(), dir, "town_person_cards.png");
}

}  // namespace
