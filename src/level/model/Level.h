#pragma once
#include <set>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "level/model/BaseLevel.h"
#include "level/model/HintData.h"
#include "level/model/PersonMove.h"
#include "level/model/Sublevel.h"
#include "level/model/SublevelItemRef.h"

namespace engine {
class Random;
}

namespace kinloom {

class BaseLevelArranger;
class FamilyLine;
class Person;
class PersonFactory;
class PersonFactoryOrder;
class PersonSlot;
class SkinFrame;
class StageDropRule;
class SkinPanel;
struct SimpleFrameSkin;
struct SimplePanelSkin;

// The puzzle of one level: its stages in play order over one family tree of slots and lines, the cards, lives
// and the clue texts. The level's object tree owns every part; the lists only refer to them.
class Level : public BaseLevel {
public:
    using PersonList = std::vector<engine::Ref<Person>>;
    using SlotList = std::vector<engine::Ref<PersonSlot>>;
    // Person id to the marked-up name shown in clues.
    using NameMap = std::map<std::string, std::string>;

    const std::vector<engine::Ref<Sublevel>>& Sublevels() const { return _sublevels; }
    int SublevelCount() const { return static_cast<int>(_sublevels.size()); }
    engine::Ref<Sublevel> ActiveSublevel() const { return _activeSublevel; }
    void SetActiveSublevel(engine::Ref<Sublevel> sublevel) { _activeSublevel = std::move(sublevel); }
    engine::Ref<PersonFactory> GetPersonFactory() const { return _personFactory; }
    const PersonList& Persons() const { return _persons; }
    const SlotList& PersonSlots() const { return _personSlots; }
    const std::vector<engine::Ref<FamilyLine>>& Lines() const { return _familyLines; }
    const std::vector<engine::Ref<FamilyLine>>& GetFamilyLineList() const { return _familyLines; }
    void SetFamilyLines(std::vector<engine::Ref<FamilyLine>> lines) { _familyLines = std::move(lines); }
    bool IsShowNavButton() const { return _isShowNavButton; }
    int LifeCount() const { return _lifeCount; }
    int LevelDuration() const { return _levelDuration; }
    void SetLevelDuration(int seconds) { _levelDuration = seconds; }
    int InitEmptySlotCount() const { return _initEmptySlotCount; }
    // Judges drops from the clues; set by the build, which starts it on the first stage. Without one each slot
    // keeps the persons it was given.
    void SetDropRule(std::shared_ptr<StageDropRule> rule);
    StageDropRule* DropRule() const { return _dropRule.get(); }

    std::string SceneName() const override { return "GameplayScene"; }

    // What decides the board draws from this (portraits, the cards placed before play, the clue order, the
    // event slots); the builder hands it over. Until then the engine's main stream serves.
    void SetRandom(engine::Random& random) { _random = &random; }
    engine::Random& GetRandom() const;

    // --- Building ---
    // The lists from the active descendants in tree order; stages are numbered 1, 2, ... in that order.
    void PopulateReferences();
    // Every card gets a random portrait, kept as its own, and shows its id as its name.
    void RandomizePortraits();
    std::vector<engine::Ref<PersonFactoryOrder>> GetPersonFactoryOrders(const PersonList& persons) const;

    // --- Starting play: pre-placement, clue shuffle, Initialize, HandleReady ---
    // Places cards of the first stage until `targetSlottedCount` cards sit on slots; the cards placed.
    PersonList AddPersonToFirstSublevelSlots(int targetSlottedCount);
    // Places up to `count` random tray cards of the stage on their slots, never the last open answer of a clue.
    PersonList AddPersonsToSlot(Sublevel& sublevel, int count);
    // `chosen` and, clue by clue, the one answer person a clue still has open once those are placed.
    PersonList GetUnslotablePersons(const Sublevel& sublevel, const PersonList& chosen) const;
    void ShuffleSublevelHints();
    // Looks, clue texts, trays and item states for play, from the first stage.
    virtual void Initialize(BaseLevelArranger& arranger);
    void HandleReady();

    // --- During play ---
    // The one way a card reaches a slot in play. A judged move the slot does not take is refused: nothing but
    // the wrong put is recorded, and the result is empty. A taken move seats the card on the slot, takes it
    // out of the active tray, marks the win when it empties the last stage's tray, answers the clues it
    // completes, adds the slot's reward and records the put. Without an active tray nothing happens.
    std::optional<PlacedMove> ApplyMove(const PersonMove& move);
    void HandlePersonPut(Person& person, bool isCorrect);
    // Marks and returns the clues of the stage answered since the last call, in clue order.
    HintList CompleteSublevelHints();
    HintList CompleteSublevelHints(Sublevel& sublevel);
    // The put under way finishes the last stage.
    void MarkWillWin();
    // On to the next stage, or a win after the last (once).
    void ProceedLevel();
    // Lives never go below 0; the result is read after LifeChangedCallback, which may change it.
    int AddLife(int delta);
    int SetLife(int value);
    // Lives left as a percentage of the lives at Initialize, rounded half to even; 0 without initial lives.
    int GetLifeScore() const;
    // The first stage for null, else the one after the active stage (null after the last).
    engine::Ref<Sublevel> GetNextSublevel(const Sublevel* currSublevel) const;

    // --- Queries ---
    PersonList GetSlottedPersons() const;
    int GetEmptySlotCount() const;
    engine::Ref<Person> GetPersonOnSlot(const PersonSlot& slot) const;
    PersonList GetPersonInSublevel() const;
    PersonList GetPersonInSublevel(const Sublevel& sublevel) const;
    SlotList GetPuttableSlots() const;
    engine::Ref<PersonSlot> GetFirstPuttableSlot() const;
    engine::Ref<PersonSlot> GetFirstPuttableSlot(const Sublevel& sublevel) const;
    // The first puttable slot that takes the card, or null.
    engine::Ref<PersonSlot> GetCorrespondingSlot(const Person& person) const;
    // One slot per card, none chosen twice; null where there is none left. Puttability does not count.
    SlotList GetCorrespondingSlots(const PersonList& persons) const;
    void SetSlotsSolveIconEnabled(bool enabled);
    void SetSlotsSolveIconEnabled(const Sublevel& sublevel, bool enabled);

    // Cards, then slots, then family lines.
    SublevelItemList GetAllSublevelItems() const;
    // Slots, then family lines, then cards that belong to the stage.
    SublevelItemList GetToBeActiveSublevelItems(const Sublevel& sublevel) const;
    SublevelItemList GetExcludeSublevelItems(const SublevelItemList& items) const;
    // Every item to ActiveEnabled, in parallel.
    engine::tween::Sequence AnimateActivateSublevelItems(const SublevelItemList& items, float duration);
    // Items of later stages stay as they are; the others are enabled where the stage shows them, else dimmed.
    engine::tween::Sequence AnimateEnableOrDisableSublevelItems(const Sublevel& sublevel, float duration);
    // What the camera frames: every slot, or the slots of one stage.
    SublevelItemList GetBoundLevelItems() const;
    SublevelItemList GetBoundSublevelItems(const Sublevel& sublevel) const;

    // --- Clue texts ---
    std::vector<std::string> FormatHintTexts(const HintList& hints) const;
    // The translation, else the English text, else the raw text, whichever formats first; the raw text as it
    // stands when none does.
    std::string FormatHintText(const HintData& hint, const NameMap& map) const;
    // Every placeholder replaced by its name; none when one is no person id or there is no text.
    static std::optional<std::string> TryFormatText(const std::optional<std::string>& text, const NameMap& map);
    // After a language change: the clues not yet answered get their texts again.
    void LocalizeHintTexts(const HintList& hints) const;
    NameMap GetHintNameMap() const;
    std::optional<std::string> TranslateHint(const HintData& hint, bool english) const;

    // --- Skins ---
    void ApplySkinFrame(const SkinFrame& skin);
    engine::Task<> ApplySkinFrame(SimpleFrameSkin skin);
    void ApplySkinPanel(const SkinPanel& skin);
    engine::Task<> ApplySkinPanel(SimplePanelSkin skin);

    void DestroyLevel();
    // The object's name in lower case: the first part of the clues' translation ids.
    static std::string LowerCaseName(const engine::SceneObject& object);

    // Authoring: each slot's first accepted card moves onto it.
    void RepositionPersonToSlotContext();

    std::vector<engine::Ref<Sublevel>> _sublevels;
    engine::Ref<Sublevel> _activeSublevel;
    engine::Ref<PersonFactory> _personFactory;
    PersonList _persons;
    SlotList _personSlots;
    std::vector<engine::Ref<FamilyLine>> _familyLines;
    bool _isShowNavButton = true;
    int _lifeCount = 3;
    int _levelDuration = 0;
    int _initEmptySlotCount = 0;
    int _initLifeCount = 0;
    std::shared_ptr<StageDropRule> _dropRule;
    engine::Random* _random = nullptr;
    // Clue ids already logged as untranslated.
    mutable std::set<std::string> _missingClueIds;

    // After a right put: whether the active tray is now empty.
    engine::Callback<bool> PersonPut;
    // Level, previous stage, new stage.
    engine::Callback<Level&, Sublevel&, Sublevel&> SublevelChangedCallback;
    engine::Callback<int> LifeChangedCallback;

protected:
    void InternalLogHintsContext() override;
    void InternalFillHintsL10NId() override;

private:
    // "sublevel{i}" / "hint{j}" keys of the authoring commands, i and j from 1.
    template <class F>
    void ForEachHint(F&& visit) const;
    void HandOverParts(const std::vector<std::pair<engine::Ref<Person>, engine::Ref<Person>>>& moved,
                       std::vector<engine::Ref<Sublevel>>::const_iterator from);
};

}  // namespace kinloom
