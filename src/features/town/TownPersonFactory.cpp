/*
 * Makes person records and the cards that show them. A record starts as an id, a portrait name and
 * a person's name; CompleteData looks the portrait up in the catalogue and derives colour, sprite,
 * gender and occupation from it. CreatePerson turns a record into a skinned card, while
 * CreateChoices draws a round of candidates from shuffled pools so that portraits and names repeat
 * only when a pool runs short. The draws share one random generator, so changing their order
 * changes the results for a given generator state.
 */
#include "features/town/TownPersonFactory.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "features/town/RandomIdGenerator.h"
#include "features/town/TownPerson.h"
#include "foundation/util/FloatExtension.h"
#include "foundation/util/ListExtension.h"
#include "level/person/PersonCatalogues.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Town";

// Gender::None accepts either gender, but Occupation::None is no wildcard: it matches only
// portraits without a job.
bool Matches(const TaggedPortrait& p, Gender gender, Occupation occupation) {
    return p.Occupation() == occupation && (gender == Gender::None || p.Gender() == gender);
}

// The list must not be empty; the callers test that first.
template <class T>
const T& Pick(const std::vector<T>& list, engine::Random& random) {
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}
}  // namespace

TownPersonFactory::TownPersonFactory(engine::Random& random) : _personTemplate(TownPerson::Template()), random(random) {
    PersonCatalogues& catalogues = PersonCatalogues::Current();
    _taggedPortraitRepo = catalogues.TaggedPortraits();
    _maleNameRepo = catalogues.Names(Gender::Male);
    _femaleNameRepo = catalogues.Names(Gender::Female);
}

std::string TownPersonFactory::NewId() { return RandomIdGenerator::GenerateUniqueId(kIdLength, kIdChars, random); }

bool TownPersonFactory::RollMale() { return FloatExtension::Roll(0.5f, random); }

// Anything but Male gets the female list. The result is null when that list was not available.
const NameRepo* TownPersonFactory::NamesOf(Gender gender) const {
    return (gender == Gender::Male ? _maleNameRepo : _femaleNameRepo).get();
}

TaggedPortrait TownPersonFactory::RandomPortrait(Gender gender, Occupation occupation) {
    return RandomPortrait(_taggedPortraitRepo.get(), gender, occupation);
}

// Loosens the wish step by step: gender and occupation, then gender alone, then any portrait at
// all. The result can therefore differ from what was asked, and callers should read gender and
// occupation from the portrait. With no catalogue, or nothing found in it, a default portrait
// comes back.
TaggedPortrait TownPersonFactory::RandomPortrait(const TaggedPortraitRepo* catalogue, Gender gender, Occupation occupation) {
    if (!catalogue) return {};
    const TaggedPortraitRepo& repo = *catalogue;
    // The catalogue takes an absent gender as any gender, so None is translated here.
    std::optional<Gender> anyOrThis = gender == Gender::None ? std::nullopt : std::optional<Gender>(gender);
    if (std::optional<TaggedPortrait> p = repo.GetRandomTaggedPortrait(random, anyOrThis, occupation)) return *p;
    engine::Log::Warning(kTag, "No portrait of gender " + std::string(ToString(gender)) + " and occupation " +
                                   std::string(ToString(occupation)) + "; another one stands in");
    if (std::optional<TaggedPortrait> p = repo.GetRandomTaggedPortrait(random, anyOrThis)) return *p;
    if (std::optional<TaggedPortrait> p = repo.GetRandomTaggedPortrait(random)) return *p;
    return {};
}

TownPerson* TownPersonFactory::CreatePerson(const TownPersonData& data, engine::SceneObject* parent) {
    TownPerson* person = engine::Instantiate<TownPerson>(_personTemplate, parent);
    if (!person) return nullptr;
    person->SetFromData(data);
    if (oldSkin) person->ApplySkin(*oldSkin);
    // The card is returned without waiting for the load. When both skins are set, the card wears
    // the old one until the new one's sprites are in, and keeps it if either sprite is missing.
    if (newSkin) person->ApplySkin(*newSkin).Forget();
    return person;
}

TownPerson* TownPersonFactory::CreatePerson(const BuildingPersonReq& req, engine::SceneObject* parent) {
    return CreatePerson(req.IsNoReq() ? CreateRandomData() : CreateData(req), parent);
}

TownPerson* TownPersonFactory::CreateRandomPerson(engine::SceneObject* parent) { return CreatePerson(CreateRandomData(), parent); }

TownPersonData TownPersonFactory::CreateRandomData() {
    std::string id = NewId();
    TaggedPortrait portrait = RandomPortrait(RollMale() ? Gender::Male : Gender::Female, Occupation::None);
    // The name follows the portrait's gender and not the rolled one, because RandomPortrait may
    // have fallen back to the other gender.
    const NameRepo* names = NamesOf(portrait.Gender());
    return CreateData(std::move(id), portrait, names ? names->RandomName(random) : std::string());
}

TownPersonData TownPersonFactory::CreateData(const BuildingPersonReq& req) {
    std::string id = NewId();
    TaggedPortrait portrait = RandomPortrait(req.Gender, req.Occupation);
    const NameRepo* names = NamesOf(portrait.Gender());
    return CreateData(std::move(id), portrait, names ? names->RandomName(random) : std::string());
}

TownPersonData TownPersonFactory::CreateData(std::string id, const TaggedPortrait& portrait, std::string name) {
    return CompleteData(TownPersonData(std::move(id), portrait.Name(), std::move(name)));
}

// The portrait name is the key to everything derived: colour, sprite, gender and occupation are
// overwritten from the catalogue whatever the record held before. An empty record is returned
// untouched.
TownPersonData TownPersonFactory::CompleteData(TownPersonData data) {
    if (data.IsEmpty()) return data;
    std::optional<TaggedPortrait> portrait = GetTaggedPortrait(data);
    if (!portrait) {
        engine::Log::Warning(kTag, "The portrait '" + data.GetPortraitName() + "' of person " + data.Id() +
                                       " is not in the catalogue; a random one replaces it");
        portrait = RandomPortrait(RollMale() ? Gender::Male : Gender::Female, Occupation::None);
        // The new name goes into the record too, so that it agrees with the sprite set below.
        data.SetPortraitName(portrait->Name());
    }
    data.SetBackgroundColor(portrait->Gender() == Gender::Male ? _maleBgColor : _femaleBgColor);
    data.SetPortraitSprite(portrait->Sprite());
    data.SetGender(portrait->Gender());
    data.SetOccupation(portrait->Occupation());
    return data;
}

// Completes each person in place; empty ones pass through unchanged.
TownData TownPersonFactory::CompleteData(TownData data) {
    for (BuildingData& building : data.BuildingsData)
        for (TownPersonData& person : building.PersonsData) person = CompleteData(std::move(person));
    return data;
}

// Without a catalogue nothing is found, and CompleteData takes its replacement path.
std::optional<TaggedPortrait> TownPersonFactory::GetTaggedPortrait(const TownPersonData& data) {
    // Names from a save or the cloud are only ever looked up in the catalogue.
    return _taggedPortraitRepo ? _taggedPortraitRepo->GetTaggedPortrait(data.GetPortraitName()) : std::nullopt;
}

BuildingPersonReq TownPersonFactory::GetStandardPersonReq(const std::vector<BuildingPersonReq>& nonOccReqs,
                                                          const std::vector<BuildingPersonReq>& occReqs) {
    // The chance is rolled only when both lists have entries. With job requirements alone one of
    // them is certain, and with plain ones alone the second test picks.
    if (!occReqs.empty() && (nonOccReqs.empty() || FloatExtension::Roll(_occupationShowChance, random)))
        return Pick(occReqs, random);
    if (!nonOccReqs.empty()) return Pick(nonOccReqs, random);
    return BuildingPersonReq::CreateNoReq();
}

// Unlike the standard draw, a job requirement is taken whenever there is one, with no roll.
BuildingPersonReq TownPersonFactory::GetExclusivePersonReq(const std::vector<BuildingPersonReq>& nonOccReqs,
                                                           const std::vector<BuildingPersonReq>& occReqs) {
    if (!occReqs.empty()) return Pick(occReqs, random);
    if (!nonOccReqs.empty()) return Pick(nonOccReqs, random);
    return BuildingPersonReq::CreateNoReq();
}

// The pool is already shuffled, so its first match is a random one. Taking it moves it to the used
// list: from a pool of one woman and one man, the first wish for a man takes him, and a second
// finds him among the used and repeats him.
TaggedPortrait TownPersonFactory::GetPortraitFromPool(PortraitPool& pool, Gender gender, Occupation occupation,
                                                      const TaggedPortraitRepo* fallbackRepo) {
    auto match = [&](const TaggedPortrait& p) { return Matches(p, gender, occupation); };
    if (auto it = std::find_if(pool.pool.begin(), pool.pool.end(), match); it != pool.pool.end()) {
        // Copied before the erase, which invalidates the iterator.
        TaggedPortrait portrait = *it;
        pool.pool.erase(it);
        pool.used.push_back(portrait);
        return portrait;
    }
    // The pool is spent for this wish: a portrait repeats.
    if (auto it = std::find_if(pool.used.begin(), pool.used.end(), match); it != pool.used.end()) return *it;
    // Neither list has a match, so this catalogue may hold no such portrait; RandomPortrait can
    // loosen the wish.
    return RandomPortrait(fallbackRepo ? fallbackRepo : _taggedPortraitRepo.get(), gender, occupation);
}

// Hands the names out in order and starts over at the end: two names A and B come out as A, B, A.
// An empty pool gives an empty name.
std::string TownPersonFactory::GetNameFromPool(NamePool& pool) {
    if (pool.names.empty()) return {};
    if (pool.next >= pool.names.size()) {
        // A catalogue shorter than one generation's needs: names repeat, said once.
        if (!pool.reuseLogged) engine::Log::Warning(kTag, "The name pool ran out; names are used again");
        pool.reuseLogged = true;
        pool.next = 0;
    }
    return pool.names[pool.next++];
}

// The pools are passed by reference and used up as candidates are made, which is what keeps the
// candidates of one round apart.
TownPersonData TownPersonFactory::MakeCandidate(const BuildingPersonReq& req, PortraitPool& plain, PortraitPool& withJob,
                                                NamePool& male, NamePool& female, const TaggedPortraitRepo* fallbackRepo) {
    Gender gender = req.Gender;
    // Only a request without any requirement has its gender rolled; one that names a job but no
    // gender goes on with None and accepts either.
    if (req.IsNoReq()) gender = RollMale() ? Gender::Male : Gender::Female;
    PortraitPool& pool = req.Occupation == Occupation::None ? plain : withJob;
    TaggedPortrait portrait = GetPortraitFromPool(pool, gender, req.Occupation, fallbackRepo);
    std::string name = GetNameFromPool(portrait.Gender() == Gender::Male ? male : female);
    std::string id = NewId();
    TownPersonData data = CreateData(std::move(id), portrait, std::move(name));
    // The record keeps the label of the requirement that produced it; CreateData does not set it.
    data.SetReqLabel(req.Label);
    return data;
}

// Jobs are split off before shuffling so that each kind can be drawn by itself. A null catalogue
// gives two empty pools.
std::pair<TownPersonFactory::PortraitPool, TownPersonFactory::PortraitPool> TownPersonFactory::ShuffledPools(
    const TaggedPortraitRepo* repo) {
    PortraitPool plain;
    PortraitPool withJob;
    if (!repo) return {plain, withJob};
    std::vector<TaggedPortrait> plainList;
    std::vector<TaggedPortrait> jobList;
    for (const TaggedPortrait& p : repo->Portraits()) (p.Occupation() == Occupation::None ? plainList : jobList).push_back(p);
    plain.pool = ListExtension::Shuffle(plainList, random.Keys());
    withJob.pool = ListExtension::Shuffle(jobList, random.Keys());
    return {plain, withJob};
}

std::vector<TownPersonData> TownPersonFactory::CreateChoicesData(const std::vector<BuildingPersonReq>& requirements) {
    return CreateChoices(requirements, nullptr);
}

// Draws the standard candidates first and the exclusive one last, then puts the exclusive one at
// the front. With a kChoiceCount of 3 that makes two standard draws, returned second and third.
std::vector<TownPersonData> TownPersonFactory::CreateChoices(const std::vector<BuildingPersonReq>& requirements,
                                                             const TaggedPortraitRepo* exclusiveRepo) {
    std::vector<BuildingPersonReq> nonOccReqs;
    std::vector<BuildingPersonReq> occReqs;
    for (const BuildingPersonReq& req : requirements) (req.Occupation == Occupation::None ? nonOccReqs : occReqs).push_back(req);

    auto shuffledNames = [&](const std::shared_ptr<const NameRepo>& repo) {
        if (!repo) return NamePool{};
        // All candidates may turn out to be of one gender, so each list has to cover the full
        // count by itself.
        if (repo->Names().size() < static_cast<size_t>(kChoiceCount))
            engine::Log::Warning(kTag, "A name list holds fewer than three names; names repeat among the candidates");
        return NamePool{ListExtension::Shuffle(repo->Names(), random.Keys())};
    };
    NamePool male = shuffledNames(_maleNameRepo);
    NamePool female = shuffledNames(_femaleNameRepo);

    auto [plain, withJob] = ShuffledPools(_taggedPortraitRepo.get());
    std::vector<TownPersonData> choices;
    for (int i = 1; i < kChoiceCount; ++i)
        choices.push_back(MakeCandidate(GetStandardPersonReq(nonOccReqs, occReqs), plain, withJob, male, female));
    if (exclusiveRepo) {
        // The event's pools are shuffled before its requirement is drawn.
        auto [eventPlain, eventJob] = ShuffledPools(exclusiveRepo);
        const BuildingPersonReq exclusiveReq = GetExclusivePersonReq(nonOccReqs, occReqs);
        // The event brings its own portraits but shares the name pools, so its candidate does not
        // repeat a name while unused ones remain.
        choices.insert(choices.begin(), MakeCandidate(exclusiveReq, eventPlain, eventJob, male, female, exclusiveRepo));
    } else {
        // Draws from what the standard candidates left in the pools, so a portrait repeats only
        // when no unused one matches.
        choices.insert(choices.begin(), MakeCandidate(GetExclusivePersonReq(nonOccReqs, occReqs), plain, withJob, male, female));
    }
    return choices;
}

}  // namespace kinloom
