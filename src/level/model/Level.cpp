/*
 * Runs one level from its scene objects to its outcome. PopulateReferences collects the sublevels,
 * cards, slots and lines that the other methods work on, and Initialize then brings them to their
 * starting look. During play ApplyMove seats a card, marks the clues it solves and reports the
 * result, while ProceedLevel moves _activeSublevel on or completes the level. An optional drop
 * rule hears of each placement and stage change and may pass parts between cards, after which
 * later clues are rewritten. Clue texts are built from a translation, with the cards' names put in
 * for its placeholders.
 */
#include "level/model/Level.h"

#include "engine/Engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/RuntimeData.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/text/RichText.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/util/ListExtension.h"
#include "foundation/util/StringExtension.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyLine.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/model/ComponentsInChildren.h"
#include "level/model/StageDropRule.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {

// Each tween given this duration is completed at once, so the starting states appear without
// visible animation.
constexpr float kInitStateDuration = 0.4f;

template <class T>
std::vector<engine::Ref<T>> RefsOf(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

template <class List, class T>
bool Contains(const List& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool HasSublevel(const ISublevelItem& item, const Sublevel& sublevel) {
    for (const auto& s : item.ActiveEnabledSublevels())
        if (s == &sublevel) return true;
    return false;
}

// Sublevels are numbered from 1, so an item without one gets 0 and passes every "not later than
// this sublevel" test.
int SublevelNumberOf(const ISublevelItem& item) {
    const Sublevel* s = item.ActiveSublevel().Get();
    return s ? s->SublevelNumber() : 0;
}

// One of the slot's accepted persons has the card's id, whether or not the slot takes cards now.
bool Accepts(const PersonSlot& slot, const Person& person) {
    for (const auto& p : slot.PossiblePersons())
        if (const Person* accepted = p.Get(); accepted && accepted->IsSame(person)) return true;
    return false;
}

LocalizerBase* ClueLocalizer() {
    return RuntimeData::Redesign() ? static_cast<LocalizerBase*>(LocalizerService::Instance()) : Localizer::GameCore();
}

// The distinct placeholder names of a clue text, in the order they first appear.
std::vector<std::string> PlaceholdersInOrder(std::string_view text) {
    std::vector<std::string> keys;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open + 1);
        // An opening brace without a closing one ends the scan; the names found so far still
        // count.
        if (close == std::string_view::npos) break;
        std::string key(text.substr(open + 1, close - open - 1));
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(std::move(key));
    }
    return keys;
}

// A template's translation names the template's placeholders ("{M1}", "{F1}"); the clue names its persons in
// the same order in English. Renamed in one pass so a swapped pair stays swapped; a placeholder the clue has
// no counterpart for stays as written.
std::string RenameToClueIds(const std::string& translated, const std::string& englishTemplate, const std::string& clueText) {
    // Names are paired by position. With the template "{M1} is the son of {F1}" and the clue "{M2}
    // is the son of {F3}", M1 becomes M2 and F1 becomes F3, so a translation that puts {F1} first
    // still names the right persons.
    const std::vector<std::string> from = PlaceholdersInOrder(englishTemplate);
    const std::vector<std::string> to = PlaceholdersInOrder(clueText);
    std::string out;
    size_t at = 0;
    for (size_t open = translated.find('{'); open != std::string::npos; open = translated.find('{', at)) {
        size_t close = translated.find('}', open + 1);
        if (close == std::string::npos) break;
        const std::string key = translated.substr(open + 1, close - open - 1);
        const size_t index = static_cast<size_t>(std::find(from.begin(), from.end(), key) - from.begin());
        // Copies the plain text since the last placeholder; continuing after the closing brace
        // means a name just written is never renamed again.
        out.append(translated, at, open - at);
        out += "{" + (index < to.size() ? to[index] : key) + "}";
        at = close + 1;
    }
    out.append(translated, at);
    return out;
}

}  // namespace

// The clue's translation in the active language (or English), its placeholders renamed to the clue's persons;
// none for a clue without id or with no row, the latter logged once per id.
std::optional<std::string> Level::TranslateHint(const HintData& hint, bool english) const {
    if (!hint.L10NId() || hint.L10NId()->empty()) return std::nullopt;
    LocalizerBase* localizer = ClueLocalizer();
    if (!localizer) return std::nullopt;
    const std::string& id = *hint.L10NId();
    // Read even for the active language, because the order of its placeholders is the key for
    // renaming those of the translation.
    const std::string englishTemplate = localizer->GetById(Language::English, id, "");
    std::string text = english ? englishTemplate : localizer->GetById(id, "", "LEVELS");
    if (text.empty()) {
        // The insert succeeds only for an id not seen before, which keeps repeated formatting from
        // filling the log.
        if (_missingClueIds.insert(id).second)
            engine::Log::Warning("[Level] No translation for clue '" + id + "'; it shows in English");
        return std::nullopt;
    }
    // Without the English row there is no order to pair the names by, so the translation keeps its
    // own placeholders.
    if (englishTemplate.empty()) return text;
    return RenameToClueIds(text, englishTemplate, hint.Text());
}

// Visits the clues with labels counted from 1. Empty entries are skipped but still counted: if the
// second of three clues is missing, the visitor gets hint1 and hint3.
template <class F>
void Level::ForEachHint(F&& visit) const {
    for (size_t i = 0; i < _sublevels.size(); ++i) {
        const Sublevel* s = _sublevels[i].Get();
        if (!s) continue;
        for (size_t j = 0; j < s->Hints().size(); ++j)
            if (s->Hints()[j])
                visit(engine::Format("sublevel{0}", static_cast<int>(i + 1)),
                      engine::Format("hint{0}", static_cast<int>(j + 1)), *s->Hints()[j]);
    }
}

std::string Level::LowerCaseName(const engine::SceneObject& object) {
    std::string name = object.GetName();
    // Taken as unsigned char because tolower is undefined for negative values, which bytes outside
    // ASCII can be where char is signed.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

// --- Building ---

void Level::PopulateReferences() {
    // Finds only active components, in tree order. That order decides the sublevel numbers, the
    // order of play and which slot is tried first when several fit a card.
    auto [sublevels, factories, persons, slots, lines] =
        ComponentsInChildren<Sublevel, PersonFactory, Person, PersonSlot, FamilyLine>(GetSceneObject());
    _sublevels = RefsOf(sublevels);
    for (size_t i = 0; i < _sublevels.size(); ++i) _sublevels[i]->SetSublevelNumber(static_cast<int>(i + 1));
    // The first factory in the tree serves the whole level; without one, the cards are not
    // processed.
    _personFactory = factories.empty() ? nullptr : factories.front();
    _persons = RefsOf(persons);
    _personSlots = RefsOf(slots);
    _familyLines = RefsOf(lines);
}

// A generator given to the level takes precedence over the engine's, so a seeded one makes the
// draws in this class repeatable.
engine::Random& Level::GetRandom() const { return _random ? *_random : GetEngine().GetRandom(); }

void Level::RandomizePortraits() {
    if (PersonFactory* factory = _personFactory.Get()) factory->ProcessOrder(GetRandom(), GetPersonFactoryOrders(_persons), true, false);
    for (auto& ref : _persons) {
        Person* person = ref.Get();
        if (!person) continue;
        // Stores the portrait just drawn on the order as its custom sprite.
        if (PersonFactoryOrder* order = person->FactoryOrder().Get()) order->SetCustomSprite(person->PortraitSprite());
        person->SetName(person->ID());
    }
}

std::vector<engine::Ref<PersonFactoryOrder>> Level::GetPersonFactoryOrders(const PersonList& persons) const {
    std::vector<engine::Ref<PersonFactoryOrder>> orders;
    orders.reserve(persons.size());
    // A missing card still adds an empty entry, so index i means the same card in both lists.
    for (const auto& p : persons) orders.push_back(p ? p->FactoryOrder() : nullptr);
    return orders;
}

// --- Starting play ---

Level::PersonList Level::AddPersonToFirstSublevelSlots(int targetSlottedCount) {
    // The target is a total for the level, not a number to add: with a target of 5 and 3 cards
    // already on slots, 2 more are placed, and with 6 on slots none.
    int n = std::max(0, targetSlottedCount - static_cast<int>(GetSlottedPersons().size()));
    if (_sublevels.empty() || !_sublevels.front()) return {};
    return AddPersonsToSlot(*_sublevels.front(), n);
}

Level::PersonList Level::AddPersonsToSlot(Sublevel& sublevel, int count) {
    PersonList chosen;
    PersonDrawer* drawer = sublevel.GetPersonDrawer().Get();
    if (count <= 0 || !drawer) return chosen;
    // Choosing comes before placing, so the tray stays unchanged while the cards are drawn. The
    // blocked list is rebuilt each round, because each card chosen can leave another clue one card
    // short of solved.
    for (int round = 0; round < count; ++round) {
        PersonList blocked = GetUnslotablePersons(sublevel, chosen);
        PersonList candidates;
        for (const auto& p : drawer->DrawerPersons())
            if (p && !Contains(blocked, p)) candidates.push_back(p);
        // Nothing changes after a round without candidates, so the remaining rounds find none
        // either and fewer than `count` cards are placed.
        if (candidates.empty()) continue;
        chosen.push_back(candidates[GetRandom().Range(0, static_cast<int>(candidates.size()))]);
    }

    PersonList placed;
    for (const auto& ref : chosen) {
        Person& person = *ref;
        PersonSlot* slot = GetCorrespondingSlot(person).Get();
        if (!slot) {
            // Left in the tray: the player places it.
            engine::Log::Warning("[Level] No slot takes " + person.ID() + "; it stays in the tray");
            continue;
        }
        // Closed before the next card looks for its slot: GetCorrespondingSlot passes over slots
        // that are not puttable, so two cards that fit the same slot cannot both land on it.
        slot->SetIsPuttable(false);
        slot->SetColliderEnabled(false);
        person.GetTransform().SetParent(&sublevel.GetTransform(), true);
        person.GetTransform().SetLocalScale(1);  // a slot's size, whatever the tray's scale
        person.GetTransform().SetPosition(slot->GetTransform().GetPosition());
        person.SetSlot(slot);
        person.SetSortingLayer("Default");
        person.SetBorderEnabled(true);
        person.SetColliderEnabled(false);
        drawer->RemovePerson(person);
        // Reported here directly, since this path does not go through HandlePersonPut; the
        // sublevel and PersonPut hear nothing of cards placed in advance.
        if (_dropRule) _dropRule->Put(person, *slot);
        placed.push_back(ref);
    }
    // The tray closes its gaps once, after the last card has left it.
    if (!placed.empty()) drawer->RearrangePersons();
    return placed;
}

// Keeps the advance placement from finishing a clue. Once all but one of a clue's persons are
// blocked, the last is blocked too: with A chosen, a clue about A and B blocks B. A clue about one
// person blocks that person from the start. The list grows during the pass, so a following clue
// about B and C then blocks C as well.
Level::PersonList Level::GetUnslotablePersons(const Sublevel& sublevel, const PersonList& chosen) const {
    PersonList blocked = chosen;
    for (const auto& hint : sublevel.Hints()) {
        if (!hint) continue;
        PersonList remaining;
        for (const auto& p : hint->AnswerPersons())
            if (!Contains(blocked, p)) remaining.push_back(p);
        if (remaining.size() == 1) blocked.push_back(remaining.front());
    }
    return blocked;
}

void Level::ShuffleSublevelHints() {
    // Replaces the order of the clues only within each sublevel; ids made by
    // InternalFillHintsL10NId afterwards would follow the new order.
    for (auto& s : _sublevels)
        if (s) s->SetHints(s->GetShuffledHints(GetRandom()));
}

void Level::Initialize(BaseLevelArranger& arranger) {
    if (PersonFactory* factory = _personFactory.Get())
        factory->ProcessOrder(GetRandom(), GetPersonFactoryOrders(_persons), std::nullopt, std::nullopt);
    else
        engine::Log::Warning("[Level] " + GetName() + " has no person factory; cards keep their looks");

    // Fixed here as the full score that GetLifeScore measures against, so lives set earlier count
    // towards it and lives added later do not.
    _initLifeCount = _lifeCount;
    _activeSublevel = _sublevels.empty() ? nullptr : _sublevels.front();

    for (auto& ref : _sublevels) {
        Sublevel* sublevel = ref.Get();
        if (!sublevel) continue;
        std::vector<std::string> texts = FormatHintTexts(sublevel->Hints());
        // The texts match the clues by index; an empty clue entry has an empty text, which is
        // skipped here.
        for (size_t j = 0; j < texts.size(); ++j)
            if (const auto& hint = sublevel->Hints()[j]) hint->SetFormattedHint(texts[j]);
        if (PersonDrawer* drawer = sublevel->GetPersonDrawer().Get()) {
            // The order in the tray is settled first, then its layout, and only then does the
            // arranger fit the tray to this sublevel's camera setting.
            drawer->SortPersonsAlphabetically();
            drawer->RearrangePersons();
            arranger.ArrangePersonDrawer(*drawer, arranger.GetLevelCamSetting(*this, *sublevel));
        } else {
            engine::Log::Error("[Level] Sublevel " + sublevel->GetName() + " has no tray");
        }
        sublevel->Initialize();
        // Every tray ends up hidden, the first sublevel's included.
        if (PersonDrawer* drawer = sublevel->GetPersonDrawer().Get()) drawer->AnimateHide(kInitStateDuration).Complete();
    }

    // All cards get the common layer first, so whatever ConfigurePersons sets on the cards in a
    // tray is applied after it and stays.
    for (auto& p : _persons)
        if (p) p->SetSortingLayer("Default");
    for (auto& s : _sublevels)
        if (s && s->GetPersonDrawer()) s->GetPersonDrawer()->ConfigurePersons();
    for (auto& slot : _personSlots) {
        if (!slot) continue;
        slot->SetSolveIconEnabled(false);
        slot->AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, kInitStateDuration).Complete();
    }
    for (auto& line : _familyLines)
        if (line) line->AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, kInitStateDuration).Complete();
    for (auto& p : _persons) {
        if (!p) continue;
        // Cards already on a slot start visible in the tree; the others start inactive.
        auto state = p->Slot() ? SublevelItemState::ActiveEnabled : SublevelItemState::Inactive;
        p->AnimateToSublevelItemState(state, kInitStateDuration).Complete();
    }
    _initEmptySlotCount = GetEmptySlotCount();
}

// Opens stage 0 at once; stage numbers are indices into _sublevels, so they run one below the
// sublevel numbers. Only placements made after this call reach the rule, and passing null removes
// it.
void Level::SetDropRule(std::shared_ptr<StageDropRule> rule) {
    _dropRule = std::move(rule);
    if (_dropRule) _dropRule->BeginStage(0);
}

void Level::HandleReady() {
    if (Sublevel* s = _activeSublevel.Get()) s->HandleReady();
}

// --- During play ---

std::optional<PlacedMove> Level::ApplyMove(const PersonMove& move) {
    Sublevel* active = _activeSublevel.Get();
    PersonDrawer* drawer = active ? active->GetPersonDrawer().Get() : nullptr;
    if (!drawer) return std::nullopt;
    Person& person = move.person;
    PersonSlot& slot = move.slot;
    // An unjudged move skips this test and is seated on any slot. A judged wrong move goes no
    // further than the sublevel's handler and leaves the card, the slot and the tray as they were.
    if (move.judged && !slot.IsPersonPossible(person)) {
        HandlePersonPut(person, false);
        return std::nullopt;
    }
    // A power-up's card may have left the tray already.
    const size_t othersInTray = drawer->DrawerPersons().size() - (drawer->HasPerson(person) ? 1 : 0);
    // Marked before anything is moved or reported, so a loss that arrives while this last card is
    // being handled is already ignored by CompleteLevel.
    if (othersInTray == 0) MarkWillWin();
    person.GetTransform().SetParent(&GetTransform(), true);
    person.GetTransform().SetLocalScale(1);  // a slot's size, whatever the tray's scale
    // Must come before the clues are checked below, as a clue counts as solved only when its
    // persons have a slot.
    person.SetSlot(&slot);
    person.SetSortingLayer("Default");
    person.SetBorderEnabled(true);
    person.SetColliderEnabled(false);
    slot.SetColliderEnabled(false);
    slot.SetIsSelected(false);
    drawer->RemovePerson(person);
    // Filled from left to right after the card has left the tray, so the last field already tells
    // whether this move emptied it.
    PlacedMove placed{CompleteSublevelHints(*active), slot.GetModelReward(), drawer->IsCompleted()};
    if (placed.reward) AddReward(*placed.reward);
    HandlePersonPut(person, true);
    return placed;
}

void Level::HandlePersonPut(Person& person, bool isCorrect) {
    Sublevel* s = _activeSublevel.Get();
    if (s) s->HandlePersonPut(person, isCorrect);
    // A wrong card stops here: the drop rule and the PersonPut listeners hear only of correct
    // placements.
    if (!isCorrect) return;
    if (_dropRule && person.Slot()) _dropRule->Put(person, *person.Slot());
    PersonDrawer* drawer = s ? s->GetPersonDrawer().Get() : nullptr;
    // The flag tells listeners whether the active tray is now completed; without a tray it is
    // false.
    PersonPut.Invoke(drawer && drawer->IsCompleted());
}

HintList Level::CompleteSublevelHints() {
    if (Sublevel* s = _activeSublevel.Get()) return CompleteSublevelHints(*s);
    return {};
}

HintList Level::CompleteSublevelHints(Sublevel& sublevel) {
    HintList achieved;
    for (const auto& hint : sublevel.Hints()) {
        // Each clue is returned by one call only, the first that finds it solved. A clue without
        // answer persons passes the check and is returned by the first call.
        if (!hint || hint->IsAchieved() || !hint->CheckAchieved()) continue;
        hint->SetIsAchieved(true);
        achieved.push_back(hint);
    }
    return achieved;
}

void Level::MarkWillWin() {
    // Emptying a tray makes the win certain only in the last sublevel; before that the level can
    // still be lost.
    if (!GetNextSublevel(_activeSublevel.Get())) WillWin = true;
}

void Level::ProceedLevel() {
    engine::Ref<Sublevel> next = GetNextSublevel(_activeSublevel.Get());
    if (next) {
        engine::Ref<Sublevel> previous = _activeSublevel;
        // Switched before the drop rule and the listeners run, so whatever they ask the level is
        // answered for the new sublevel.
        _activeSublevel = next;
        if (_dropRule) {
            const auto at = std::find(_sublevels.begin(), _sublevels.end(), next);
            // The old stage is finished first, because that yields the moved parts; the clues are
            // rewritten from the new sublevel onwards, and only then does the next stage begin.
            HandOverParts(_dropRule->FinishStage(), at);
            _dropRule->BeginStage(static_cast<int>(at - _sublevels.begin()));
        }
        // Without a previous sublevel there is no change to report, so the first one becomes
        // active silently.
        if (previous) SublevelChangedCallback.Invoke(*this, *previous, *next);
        return;
    }
    // No sublevel is left, so the level is won. The test keeps a second call from raising
    // CompletedCallback again.
    if (!IsCompleted) Complete(true);
}

// Clues of the stages to come follow a part to the card that now plays it, and show that card's name.
void Level::HandOverParts(const std::vector<std::pair<engine::Ref<Person>, engine::Ref<Person>>>& moved,
                          std::vector<engine::Ref<Sublevel>>::const_iterator from) {
    if (moved.empty()) return;
    for (auto it = from; it != _sublevels.end(); ++it) {
        Sublevel* sublevel = it->Get();
        if (!sublevel) continue;
        for (const auto& hint : sublevel->Hints()) {
            if (!hint) continue;
            PersonList persons = hint->AnswerPersons();
            for (auto& person : persons)
                for (const auto& [before, after] : moved)
                    if (person == before) {
                        person = after;
                        // One replacement per person, or a swap would undo itself: with A to B and
                        // B to A, A becomes B and must not be turned back into A.
                        break;
                    }
            hint->SetAnswerPersons(std::move(persons));
        }
        std::vector<std::string> texts = FormatHintTexts(sublevel->Hints());
        // A solved clue keeps the text it was solved with.
        for (size_t j = 0; j < texts.size(); ++j)
            if (const auto& hint = sublevel->Hints()[j]; hint && !hint->IsAchieved()) hint->SetFormattedHint(texts[j]);
    }
}

int Level::AddLife(int delta) { return SetLife(_lifeCount + delta); }

// Lives never go below 0 but have no upper limit here. Listeners are told on each call, even when
// the number stays the same.
int Level::SetLife(int value) {
    _lifeCount = std::max(0, value);
    LifeChangedCallback.Invoke(_lifeCount);
    return _lifeCount;
}

// Lives left as a percentage of those at the start: 2 of 3 gives 67. Lives gained can take it
// above 100, as 4 of 3 gives 133. A level that starts without lives scores 0 instead of dividing
// by zero.
int Level::GetLifeScore() const {
    if (_initLifeCount == 0) return 0;
    float score = static_cast<float>(_lifeCount) / static_cast<float>(_initLifeCount) * 100.f;
    // 1 life of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(std::nearbyint(score));  // the default rounding mode: halves to even
}

engine::Ref<Sublevel> Level::GetNextSublevel(const Sublevel* currSublevel) const {
    if (_sublevels.empty()) return nullptr;
    if (!currSublevel) return _sublevels.front();
    auto it = std::find(_sublevels.begin(), _sublevels.end(), _activeSublevel);
    // The iterator advances only when the sublevel was found; the last sublevel has no successor
    // and gives null.
    if (it == _sublevels.end() || ++it == _sublevels.end()) return nullptr;
    return *it;
}

// --- Queries ---

Level::PersonList Level::GetSlottedPersons() const {
    PersonList out;
    for (const auto& p : _persons)
        if (p && p->Slot()) out.push_back(p);
    return out;
}

int Level::GetEmptySlotCount() const {
    // Counted from the cards, not from the slots' flags: 10 slots with 4 cards seated leave 6.
    // This holds as long as no two cards share a slot.
    return static_cast<int>(_personSlots.size()) - static_cast<int>(GetSlottedPersons().size());
}

engine::Ref<Person> Level::GetPersonOnSlot(const PersonSlot& slot) const {
    // The link is read from the card's side, so the search runs over the cards.
    for (const auto& p : _persons)
        if (p && p->Slot() == &slot) return p;
    return nullptr;
}

Level::PersonList Level::GetPersonInSublevel() const {
    if (const Sublevel* s = _activeSublevel.Get()) return GetPersonInSublevel(*s);
    return {};
}

Level::PersonList Level::GetPersonInSublevel(const Sublevel& sublevel) const {
    PersonList out;
    for (const auto& p : _persons)
        if (p && HasSublevel(*p, sublevel)) out.push_back(p);
    return out;
}

Level::SlotList Level::GetPuttableSlots() const {
    SlotList out;
    for (const auto& slot : _personSlots)
        if (slot && slot->IsPuttable()) out.push_back(slot);
    return out;
}

engine::Ref<PersonSlot> Level::GetFirstPuttableSlot() const {
    if (const Sublevel* s = _activeSublevel.Get()) return GetFirstPuttableSlot(*s);
    return nullptr;
}

engine::Ref<PersonSlot> Level::GetFirstPuttableSlot(const Sublevel& sublevel) const {
    for (const auto& slot : _personSlots)
        if (slot && slot->ActiveSublevel() == &sublevel && slot->IsPuttable()) return slot;
    return nullptr;
}

engine::Ref<PersonSlot> Level::GetCorrespondingSlot(const Person& person) const {
    // The first fit in tree order wins, which is why a slot must stop being puttable once it is
    // filled.
    for (const auto& slot : _personSlots)
        if (slot && slot->IsPersonPossible(person) && slot->IsPuttable()) return slot;
    return nullptr;
}

Level::SlotList Level::GetCorrespondingSlots(const PersonList& persons) const {
    // Slots picked one by one from what each accepts may fit no way of finishing together; the drop rule's
    // remaining ways give places that do.
    SlotList out = _dropRule ? _dropRule->PlacesFor(persons) : SlotList(persons.size());
    // The result runs parallel to `persons`, with null where no slot is found, so PlacesFor must
    // return one entry per person. This pass fills only the gaps. It ignores whether a slot is
    // puttable, but never gives out a slot that is already in the list.
    for (size_t i = 0; i < persons.size(); ++i) {
        if (out[i] || !persons[i]) continue;
        for (const auto& slot : _personSlots) {
            if (!slot || !Accepts(*slot, *persons[i]) || Contains(out, slot)) continue;
            out[i] = slot;
            break;
        }
    }
    return out;
}

void Level::SetSlotsSolveIconEnabled(bool enabled) {
    if (const Sublevel* s = _activeSublevel.Get()) SetSlotsSolveIconEnabled(*s, enabled);
}

void Level::SetSlotsSolveIconEnabled(const Sublevel& sublevel, bool enabled) {
    for (auto& slot : _personSlots) {
        if (!slot) continue;
        // Off means off everywhere: the slot a Solve just filled is no longer puttable, and its bulb would stay
        // on the card into the next stages.
        if (!enabled) {
            slot->SetSolveIconEnabled(false);
            continue;
        }
        // Only open slots of this sublevel light up; the others keep the icon state they had.
        if (slot->ActiveSublevel() != &sublevel || !slot->IsPuttable()) continue;
        slot->SetSolveIconEnabled(true);
        slot->AnimateSolveIconEntrance();
    }
}

SublevelItemList Level::GetAllSublevelItems() const {
    SublevelItemList items;
    for (const auto& p : _persons)
        if (p) items.emplace_back(*p);
    for (const auto& slot : _personSlots)
        if (slot) items.emplace_back(*slot);
    for (const auto& line : _familyLines)
        if (line) items.emplace_back(*line);
    return items;
}

SublevelItemList Level::GetToBeActiveSublevelItems(const Sublevel& sublevel) const {
    SublevelItemList items;
    for (const auto& slot : _personSlots)
        if (slot && slot->ActiveSublevel() == &sublevel) items.emplace_back(*slot);
    for (const auto& line : _familyLines)
        if (line && line->ActiveSublevel() == &sublevel) items.emplace_back(*line);
    for (const auto& p : _persons)
        if (p && p->ActiveSublevel() == &sublevel) items.emplace_back(*p);
    return items;
}

SublevelItemList Level::GetExcludeSublevelItems(const SublevelItemList& items) const {
    SublevelItemList out;
    // Compares against the whole list for each item, so the cost grows with the product of both
    // sizes.
    for (const auto& item : GetAllSublevelItems())
        if (!Contains(items, item)) out.push_back(item);
    return out;
}

tw::Sequence Level::AnimateActivateSublevelItems(const SublevelItemList& items, float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    // Inserted at time 0, the tweens run side by side and the sequence lasts `duration`, not the
    // sum. The items store their new state during this call, before the animation has played.
    for (const auto& item : items)
        if (ISublevelItem* i = item.Get()) seq.Insert(0, i->AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, duration));
    return seq;
}

tw::Sequence Level::AnimateEnableOrDisableSublevelItems(const Sublevel& sublevel, float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    for (const auto& item : GetAllSublevelItems()) {
        ISublevelItem* i = item.Get();
        // Items of later sublevels are left as they are. For sublevel 2, the items numbered 0, 1
        // and 2 are animated and those numbered 3 are not; of the animated ones, those not enabled
        // for sublevel 2 become disabled.
        if (!i || SublevelNumberOf(*i) > sublevel.SublevelNumber()) continue;
        auto state = HasSublevel(*i, sublevel) ? SublevelItemState::ActiveEnabled : SublevelItemState::ActiveDisabled;
        seq.Insert(0, i->AnimateToSublevelItemState(state, duration));
    }
    return seq;
}

SublevelItemList Level::GetBoundLevelItems() const {
    SublevelItemList items;
    for (const auto& slot : _personSlots)
        if (slot) items.emplace_back(*slot);
    return items;
}

// Picks the slots the camera has to frame. A slot counts when it belongs to the sublevel itself,
// or when one of the persons it accepts does, so an older slot stays in view if its card still
// matters. Slots of later sublevels are left out in either case.
SublevelItemList Level::GetBoundSublevelItems(const Sublevel& sublevel) const {
    SublevelItemList items;
    for (const auto& ref : _personSlots) {
        const PersonSlot* slot = ref.Get();
        if (!slot || SublevelNumberOf(*slot) > sublevel.SublevelNumber()) continue;
        bool frames = slot->ActiveSublevel() == &sublevel || HasSublevel(*slot, sublevel);
        for (const auto& p : slot->PossiblePersons()) {
            if (frames) break;
            if (const Person* person = p.Get())
                frames = person->ActiveSublevel() == &sublevel || HasSublevel(*person, sublevel);
        }
        if (frames) items.emplace_back(*ref);
    }
    return items;
}

// --- Clue texts ---

Level::NameMap Level::GetHintNameMap() const {
    NameMap map;
    bool redesign = RuntimeData::Redesign();
    for (const auto& ref : _persons) {
        const Person* person = ref.Get();
        if (!person) continue;
        // Escaped before the tags are added, so a name containing a "<" shows as written and
        // cannot break the markup around it.
        std::string name = engine::EscapeRichText(person->PersonName());
        if (redesign) {
            const PersonFactoryOrder* order = person->FactoryOrder().Get();
            // A card without an order is treated like any preset other than "male" and gets the
            // second colour.
            bool male = order && order->PresetName() == "male";
            map[person->ID()] = "<b><color=#" + std::string(male ? "0059AB" : "A9143A") + ">" + name + "</color></b>";
        } else {
            map[person->ID()] = "<u>" + name + "</u>";
        }
    }
    return map;
}

// Gives one text per entry, empty for a missing clue, because callers write the results back by
// index. The name map is built once for the whole list.
std::vector<std::string> Level::FormatHintTexts(const HintList& hints) const {
    NameMap map = GetHintNameMap();
    std::vector<std::string> texts;
    texts.reserve(hints.size());
    for (const auto& hint : hints) texts.push_back(hint ? FormatHintText(*hint, map) : std::string{});
    return texts;
}

// Tries the active language, then the English row, then the clue's own text, and takes the first
// in which each placeholder has a name. If none qualifies, the clue's text is shown with its
// placeholders unfilled.
std::string Level::FormatHintText(const HintData& hint, const NameMap& map) const {
    if (auto text = TryFormatText(TranslateHint(hint, false), map)) return *text;
    if (auto text = TryFormatText(TranslateHint(hint, true), map)) return *text;
    if (auto text = TryFormatText(hint.Text(), map)) return *text;
    return hint.Text();
}

std::optional<std::string> Level::TryFormatText(const std::optional<std::string>& text, const NameMap& map) {
    if (!text || text->empty()) return std::nullopt;
    std::string out = *text;
    // The keys come from the original text, so names already put in add no new ones. One unknown
    // key rejects the whole text: with only M1 in the map, "{M1} and {F1}" gives nothing rather
    // than a half-filled clue.
    for (const std::string& key : StringExtension::GetVarKeys(*text)) {
        auto it = map.find(key);
        if (it == map.end()) return std::nullopt;
        std::string placeholder = "{" + key + "}";
        // The search continues after the inserted name, so a name that contains its own
        // placeholder cannot make the loop endless.
        for (size_t at = out.find(placeholder); at != std::string::npos; at = out.find(placeholder, at + it->second.size()))
            out.replace(at, placeholder.size(), it->second);
    }
    return out;
}

void Level::LocalizeHintTexts(const HintList& hints) const {
    NameMap map = GetHintNameMap();
    for (const auto& hint : hints) {
        if (!hint || hint->IsAchieved()) continue;
        std::string text = FormatHintText(*hint, map);
        // An empty result leaves the text shown so far in place.
        if (!text.empty()) hint->SetFormattedHint(std::move(text));
    }
}

// --- Skins ---

void Level::ApplySkinFrame(const SkinFrame& skin) {
    for (auto& p : _persons)
        if (p) p->ApplySkin(skin);
}

engine::Task<> Level::ApplySkinFrame(SimpleFrameSkin skin) {
    std::vector<engine::Task<>> tasks;
    for (auto& p : _persons)
        if (p) tasks.push_back(p->ApplySkin(skin));
    // Finishes only when each card has its skin; the tasks are awaited together, not one after
    // another.
    co_await engine::WhenAll(std::move(tasks));
}

void Level::ApplySkinPanel(const SkinPanel& skin) {
    for (auto& s : _sublevels)
        if (s && s->GetPersonDrawer()) s->GetPersonDrawer()->ApplySkin(skin);
}

engine::Task<> Level::ApplySkinPanel(SimplePanelSkin skin) {
    std::vector<engine::Task<>> tasks;
    for (auto& s : _sublevels)
        if (s && s->GetPersonDrawer()) tasks.push_back(s->GetPersonDrawer()->ApplySkin(skin));
    co_await engine::WhenAll(std::move(tasks));
}

// The level is a component of the object destroyed here, so callers must not use it afterwards.
void Level::DestroyLevel() { engine::Destroy(GetSceneObject()); }

// --- Authoring ---

void Level::RepositionPersonToSlotContext() {
    for (auto& slot : _personSlots) {
        if (!slot) continue;
        for (const auto& p : slot->PossiblePersons()) {
            if (!p) continue;
            p->GetTransform().SetPosition(slot->GetTransform().GetPosition());
            // Only the first existing person of a slot is moved there. A person who comes first
            // for two slots ends up at the later one. The card's slot itself is not set.
            break;
        }
    }
}

void Level::InternalLogHintsContext() {
    std::string name = LowerCaseName(GetSceneObject());
    std::string log;
    ForEachHint([&](const std::string& sublevel, const std::string& hint, const HintData& data) {
        if (!log.empty()) log += "\n";
        // One tab-separated row per clue, with three empty columns between the clue label and its
        // text.
        log += name + "\t" + sublevel + "\t" + hint + "\t\t\t\t" + data.Text();
    });
    engine::Log::Info(log);
}

void Level::InternalFillHintsL10NId() {
    std::string name = LowerCaseName(GetSceneObject());
    ForEachHint([&](const std::string& sublevel, const std::string& hint, HintData& data) {
        // Builds ids such as "level1.sublevel2.hint3" for an object named "Level1", replacing ids
        // already set. TranslateHint looks up translations by them, so renaming the object or
        // reordering its clues gives different ids on the next run.
        data.SetL10NId(name + "." + sublevel + "." + hint);
    });
}

}  // namespace kinloom
