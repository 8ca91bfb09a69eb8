#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/TownPersonalData.h"
#include "level/person/NameRepo.h"
#include "level/person/TaggedPortrait.h"
#include "level/person/TaggedPortraitRepo.h"

namespace engine {
class Random;
class SceneObject;
}  // namespace engine

namespace kinloom {

class TownPerson;

// Makes the town's person records and cards: random persons, persons for a requirement, the completion of
// saved records from the portrait catalogue and the three birth candidates. The calendar event's town
// replaces the virtual steps.
class TownPersonFactory {
public:
    static constexpr const char* kIdChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int kIdLength = 8;
    static constexpr int kChoiceCount = 3;

    // Draws from `random`, which must outlive the factory; starts on the shipped portrait and name catalogues.
    explicit TownPersonFactory(engine::Random& random);
    virtual ~TownPersonFactory() = default;

    engine::Prefab _personTemplate;
    std::shared_ptr<const TaggedPortraitRepo> _taggedPortraitRepo;
    std::shared_ptr<const NameRepo> _maleNameRepo;
    engine::Color _maleBgColor{1, 1, 1, 1};
    std::shared_ptr<const NameRepo> _femaleNameRepo;
    engine::Color _femaleBgColor{1, 1, 1, 1};
    // How often a standard candidate is made for a job although plain requirements are open.
    float _occupationShowChance = 0.1f;

    // The frame skin new cards get.
    void SetSkinPerson(const SkinFrame& skin) { oldSkin = skin; }
    void SetSkinPerson(const SimpleFrameSkin& skin) { newSkin = skin; }

    TownPerson* CreatePerson(const TownPersonData& data, engine::SceneObject* parent = nullptr);
    TownPerson* CreatePerson(const BuildingPersonReq& req, engine::SceneObject* parent = nullptr);
    TownPerson* CreateRandomPerson(engine::SceneObject* parent = nullptr);

    TownPersonData CreateRandomData();
    TownPersonData CreateData(const BuildingPersonReq& req);
    TownPersonData CreateData(std::string id, const TaggedPortrait& portrait, std::string name);
    // An empty record stays empty; an unknown portrait name is replaced by a random portrait without a job.
    TownPersonData CompleteData(TownPersonData data);
    // The same for every person of a saved town, so the slots can check them against their requirements.
    TownData CompleteData(TownData data);

    // [special candidate, standard candidate, standard candidate] for the open requirements.
    virtual std::vector<TownPersonData> CreateChoicesData(const std::vector<BuildingPersonReq>& requirements);
    virtual BuildingPersonReq GetExclusivePersonReq(const std::vector<BuildingPersonReq>& nonOccReqs,
                                                    const std::vector<BuildingPersonReq>& occReqs);
    virtual std::optional<TaggedPortrait> GetTaggedPortrait(const TownPersonData& data);

    // Portraits not handed out yet in one generation, and those already used.
    struct PortraitPool {
        std::vector<TaggedPortrait> pool;
        std::vector<TaggedPortrait> used;
    };
    // A shuffled name list handed out from its start; a short list starts over.
    struct NamePool {
        std::vector<std::string> names;
        size_t next = 0;
        bool reuseLogged = false;
    };
    BuildingPersonReq GetStandardPersonReq(const std::vector<BuildingPersonReq>& nonOccReqs,
                                           const std::vector<BuildingPersonReq>& occReqs);
    // Without a fitting portrait left in the pool, one from `fallbackRepo` (the regular catalogue when none).
    TaggedPortrait GetPortraitFromPool(PortraitPool& pool, Gender gender, Occupation occupation,
                                       const TaggedPortraitRepo* fallbackRepo = nullptr);
    std::string GetNameFromPool(NamePool& pool);

protected:
    engine::Random& Random() { return random; }
    std::string NewId();
    // The three candidates, the special one drawn from the pools of `exclusiveRepo` (the regular pools when
    // none) by `exclusiveReq`; both kinds share the name pools.
    std::vector<TownPersonData> CreateChoices(const std::vector<BuildingPersonReq>& requirements,
                                              const TaggedPortraitRepo* exclusiveRepo);
    // The catalogue's portraits without a job and with one, each shuffled.
    std::pair<PortraitPool, PortraitPool> ShuffledPools(const TaggedPortraitRepo* repo);
    bool RollMale();
    // A candidate for `req`, drawn from the generation's pools.
    TownPersonData MakeCandidate(const BuildingPersonReq& req, PortraitPool& plain, PortraitPool& withJob, NamePool& male,
                                 NamePool& female, const TaggedPortraitRepo* fallbackRepo = nullptr);
    // Random among the catalogue's portraits of that gender (any for None) and occupation; without one, of that
    // gender, then any (logged). Empty for an empty catalogue.
    TaggedPortrait RandomPortrait(Gender gender, Occupation occupation);
    TaggedPortrait RandomPortrait(const TaggedPortraitRepo* repo, Gender gender, Occupation occupation);
    const NameRepo* NamesOf(Gender gender) const;

private:
    engine::Random& random;
    std::optional<SkinFrame> oldSkin;
    std::optional<SimpleFrameSkin> newSkin;
};

}  // namespace kinloom
