#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "foundation/util/RandomRangeInt.h"
#include "gameplay/modes/CoupleData.h"
#include "level/model/BaseLevel.h"
#include "level/model/Sublevel.h"

namespace engine {
class Random;
}

namespace kinloom {

class LocalizerBase;
class Person;
class PersonFactory;
class SkinFrame;
struct SimpleFrameSkin;

// A level of couples: prepared male and female cards, couples put on them at each start (the asset's fixed
// couples first, then generated ones), one clue per couple, and lives. The player joins two cards; the level
// says whether they are a couple of it.
class CoupleLevel : public BaseLevel {
public:
    static constexpr const char* HusbandNamePlaceholder = "{husband-name}";
    static constexpr const char* WifeNamePlaceholder = "{wife-name}";
    static constexpr const char* FirstNamePlaceholder = "{1st-name}";
    static constexpr const char* FirstRelationPlaceholder = "{1st-relation}";
    static constexpr const char* SecondNamePlaceholder = "{2nd-name}";
    static constexpr const char* SecondRelationPlaceholder = "{2nd-relation}";
    static constexpr const char* RedesignHusbandNamePlaceholder = "<u>{husband-name}</u>";
    static constexpr const char* RedesignWifeNamePlaceholder = "<u>{wife-name}</u>";
    static constexpr const char* RedesignFirstNamePlaceholder = "<u>{1st-name}</u>";
    static constexpr const char* RedesignSecondNamePlaceholder = "<u>{2nd-name}</u>";
    static constexpr const char* MaleNameColor = "#0059AB";
    static constexpr const char* FemaleNameColor = "#A9143A";

    // How many couples of each kind one start generates.
    struct CoupleCounts {
        int def = 0;
        int occupation = 0;
        int trait = 0;
        int Total() const { return def + occupation + trait; }
    };
    // Where the old clue format gets its translations; null falls back to the clue's default text.
    using LocalizerSource = std::function<LocalizerBase*()>;

    int RandomPersonCount(engine::Random& random) const { return _personCountRange.Get(random); }
    int RandomOccupationCount(engine::Random& random) const { return _occupationCountRange.Get(random); }
    int RandomTraitCount(engine::Random& random) const { return _traitCountRange.Get(random); }
    // The three draws, with the trait count and then the occupation count lowered so that together they never
    // exceed the couple count.
    CoupleCounts DrawCounts(engine::Random& random) const;

    const std::vector<engine::Ref<Person>>& ActivePersons() const { return _activePersons; }
    const HintList& Hints() const { return _hints; }
    const std::vector<engine::Vec3>& FixedPositions() const { return _fixedPositions; }
    bool IsTutorial() const { return _isTutorial; }
    int LifeCount() const { return _lifeCount; }
    const std::vector<CoupleData>& FinalCouples() const { return finalCouples; }

    std::string SceneName() const override { return "GameplayCoupleScene"; }

    // Couples, cards and clues for this start: fixed couples in asset order, then `generatedCouples` shuffled.
    virtual void Initialize(std::vector<CoupleData> generatedCouples, engine::Random& random);
    virtual void HandleLevelReady() {}
    virtual void HandlePersonMatched(Person&, Person&) {}

    // The couple's clue as shown, in the running generation's format; also kept as the couple's Hint.
    std::string FormatCoupleHint(CoupleData& couple) const;
    // Formats every clue again (after a language change); `hints` is the level's own list.
    void LocalizeHints(const HintList& hints);
    // The old format's translations: the game core's localiser until a loop points this elsewhere.
    void SetOldClueLocalizer(LocalizerSource source) { _oldClueLocalizer = std::move(source); }

    // The first clue whose answer persons hold the person, or null.
    std::shared_ptr<HintData> GetPersonHint(const Person& person) const;
    bool IsPersonMatch(const Person& person1, const Person& person2) const;
    // Marks and returns the clue of the pair, or null when they are not a couple.
    std::shared_ptr<HintData> CompleteHint(const Person& person1, const Person& person2);
    int GetCompletedHintCount() const;
    bool CheckHintsCompletion() const;

    // Lives never go below 0; the callback hears every change, also one that leaves the count.
    int AddLife(int value);
    int SetLife(int value);
    // Lives left of those at Initialize, as a percentage rounded half to even; 100 for a level without lives.
    int GetLifeScore() const;

    void ApplySkin(const SkinFrame& skinFrame);
    engine::Task<> ApplySkinFrame(SimpleFrameSkin skinFrame);
    void DestroyLevel();

    // Asset data.
    RandomRangeInt _personCountRange{3, 4, 1};
    RandomRangeInt _occupationCountRange{0, 0, 1};
    RandomRangeInt _traitCountRange{0, 0, 1};
    engine::Ref<PersonFactory> _personFactory;
    std::vector<engine::Ref<Person>> _malePersons;
    std::vector<engine::Ref<Person>> _femalePersons;
    std::vector<engine::Ref<Person>> _activePersons;
    HintList _hints;
    std::vector<CoupleData> _fixedCouples;
    std::vector<engine::Vec3> _fixedPositions;
    bool _isTutorial = false;
    int32_t _lifeCount = 3;
    engine::Callback<int> LifeChangedCallback;
    int32_t _initLifeCount = 0;
    std::vector<CoupleData> finalCouples;

protected:
    LocalizerBase* OldClueLocalizer() const;

private:
    std::vector<engine::Ref<Person>> InitializePerson(const std::vector<CoupleData>& couples);
    HintList InitializeHints(std::vector<CoupleData>& couples);

    LocalizerSource _oldClueLocalizer;
};

}  // namespace kinloom
