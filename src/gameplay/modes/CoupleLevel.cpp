/*
 * Sets up one start of a couples level, then judges joined cards and counts lives. Initialize has
 * to run first: it fills finalCouples, and cards and clues are built from that list by index, so
 * couple i, male card i, female card i and clue i belong together. Judging goes through the clues:
 * two persons match when GetPersonHint finds the same clue for both, and CompleteHint marks that
 * clue for the completion counts. FormatCoupleHint serves both the first build and LocalizeHints.
 */
#include "gameplay/modes/CoupleLevel.h"

#include <algorithm>
#include <cmath>

#include "app/RuntimeData.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/text/RichText.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/util/ListExtension.h"
#include "foundation/util/StringExtension.h"
#include "level/board/Person.h"
#include "level/model/HintData.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"

namespace kinloom {

namespace {

std::string Translate(LocalizerBase* localizer, const L10NData& text) {
    return localizer ? text.GetTranslateValue(*localizer) : text.DefValue();
}

// The name is escaped before the tags go round it, so characters inside a name cannot be read as
// rich text.
std::string ColoredName(bool male, const std::string& name) {
    return std::string("<b><color=") + (male ? CoupleLevel::MaleNameColor : CoupleLevel::FemaleNameColor) + ">" +
           engine::EscapeRichText(name) + "</color></b>";
}

void AppendOrders(std::vector<engine::Ref<PersonFactoryOrder>>& orders, const std::vector<engine::Ref<Person>>& persons) {
    for (const auto& p : persons)
        if (p && p->FactoryOrder()) orders.push_back(p->FactoryOrder());
}

}  // namespace

// Draws in a fixed order (couples, occupations, traits); another order would give other counts
// from the same random state.
CoupleLevel::CoupleCounts CoupleLevel::DrawCounts(engine::Random& random) const {
    const int total = std::max(0, RandomPersonCount(random));
    CoupleCounts counts;
    counts.occupation = std::max(0, RandomOccupationCount(random));
    counts.trait = std::max(0, RandomTraitCount(random));
    // Traits give way first, then occupations. With 3 couples, 2 occupations and 2 traits drawn,
    // traits drop to 1, occupations stay at 2 and def is 0; with 5 occupations, traits drop to 0
    // and occupations to 3.
    counts.trait = std::min(counts.trait, std::max(0, total - counts.occupation));
    counts.occupation = std::min(counts.occupation, total - counts.trait);
    counts.def = total - counts.occupation - counts.trait;
    return counts;
}

void CoupleLevel::Initialize(std::vector<CoupleData> generatedCouples, engine::Random& random) {
    // GetLifeScore measures against this copy, so it is taken before play changes _lifeCount.
    _initLifeCount = _lifeCount;
    for (const CoupleData& c : _fixedCouples) finalCouples.push_back(c);
    for (CoupleData& c : ListExtension::Shuffle(generatedCouples, random.Keys())) finalCouples.push_back(std::move(c));
    if (PersonFactory* factory = _personFactory.Get()) {
        std::vector<engine::Ref<PersonFactoryOrder>> orders;
        AppendOrders(orders, _malePersons);
        AppendOrders(orders, _femalePersons);
        // The factory handles the card orders before the couples are dealt, so the portraits and
        // names written by InitializePerson come last.
        factory->ProcessOrder(random, orders);
    }
    _activePersons = InitializePerson(finalCouples);
    _hints = InitializeHints(finalCouples);
}

// Returns the cards in play, husband and wife alternating. An empty card reference is skipped, and
// a couple without a portrait leaves the card's picture as it was.
std::vector<engine::Ref<Person>> CoupleLevel::InitializePerson(const std::vector<CoupleData>& couples) {
    std::vector<engine::Ref<Person>> active;
    auto show = [&active](const engine::Ref<Person>& ref, const PortraitPtr& portrait, const std::string& name) {
        Person* person = ref.Get();
        if (!person) return;
        if (portrait) person->SetPortraitSprite(portrait->Sprite());
        person->SetName(name);
        person->SetColliderEnabled(true);
        person->SetBorderEnabled(false);
        active.push_back(ref);
    };
    // The shortest list decides: 3 couples on 4 male and 4 female cards fill three pairs, and the
    // fourth card of each list is hidden below.
    const size_t count = std::min({couples.size(), _malePersons.size(), _femalePersons.size()});
    for (size_t i = 0; i < count; ++i) {
        show(_malePersons[i], couples[i].HusbandPortrait(), couples[i].HusbandName());
        show(_femalePersons[i], couples[i].WifePortrait(), couples[i].WifeName());
    }
    for (const auto* list : {&_malePersons, &_femalePersons})
        for (size_t i = count; i < list->size(); ++i)
            if (Person* p = (*list)[i].Get()) p->GetSceneObject().SetActive(false);
    return active;
}

// Uses the same count as InitializePerson, so a couple without cards gets no clue that could not
// be solved.
HintList CoupleLevel::InitializeHints(std::vector<CoupleData>& couples) {
    HintList hints;
    const size_t count = std::min({couples.size(), _malePersons.size(), _femalePersons.size()});
    for (size_t i = 0; i < count; ++i) {
        CoupleData& couple = couples[i];
        couple.SetHint(FormatCoupleHint(couple));
        auto hint = std::make_shared<HintData>(couple.HintL10N().DefValue(),
                                               std::vector<engine::Ref<Person>>{_malePersons[i], _femalePersons[i]});
        hint->SetFormattedHint(couple.Hint());
        hints.push_back(std::move(hint));
    }
    return hints;
}

// A source that was set wins even when it returns null; the clue then shows its default text
// instead of trying the other localisers.
LocalizerBase* CoupleLevel::OldClueLocalizer() const {
    if (_oldClueLocalizer) return _oldClueLocalizer();
    if (Localizer* core = Localizer::GameCore()) return core;
    return LocalizerService::Instance();
}

// Picks the translation source and the placeholder style by generation, then fills in the names
// and last the relations. The result is also stored in the couple, which is why the parameter is
// not const.
std::string CoupleLevel::FormatCoupleHint(CoupleData& couple) const {
    using S = StringExtension;
    const bool redesign = RuntimeData::Redesign();
    LocalizerBase* localizer = redesign ? static_cast<LocalizerBase*>(LocalizerService::Instance()) : OldClueLocalizer();
    std::string text = Translate(localizer, couple.HintL10N());
    const std::string firstRelation = Translate(localizer, couple.FirstPersonRelationL10N());
    const std::string secondRelation = Translate(localizer, couple.SecondPersonRelationL10N());
    if (redesign) {
        // These placeholders include their underline tags, so the underline goes away with the
        // placeholder and the coloured name takes its place.
        S::ReplaceAll(text, RedesignHusbandNamePlaceholder, ColoredName(true, couple.HusbandName()));
        S::ReplaceAll(text, RedesignWifeNamePlaceholder, ColoredName(false, couple.WifeName()));
        S::ReplaceAll(text, RedesignFirstNamePlaceholder, ColoredName(couple.FirstMale(), couple.FirstPersonName()));
        S::ReplaceAll(text, RedesignSecondNamePlaceholder, ColoredName(couple.SecondMale(), couple.SecondPersonName()));
    } else {
        S::ReplaceAll(text, HusbandNamePlaceholder, engine::EscapeRichText(couple.HusbandName()));
        S::ReplaceAll(text, WifeNamePlaceholder, engine::EscapeRichText(couple.WifeName()));
        S::ReplaceAll(text, FirstNamePlaceholder, engine::EscapeRichText(couple.FirstPersonName()));
        S::ReplaceAll(text, SecondNamePlaceholder, engine::EscapeRichText(couple.SecondPersonName()));
    }
    S::ReplaceAll(text, FirstRelationPlaceholder, firstRelation);
    S::ReplaceAll(text, SecondRelationPlaceholder, secondRelation);
    couple.SetHint(text);
    return text;
}

// Every final couple is formatted again, also one beyond the end of the clue list; clue i receives
// the text of couple i, so `hints` must keep the order of InitializeHints.
void CoupleLevel::LocalizeHints(const HintList& hints) {
    for (size_t i = 0; i < finalCouples.size(); ++i) {
        std::string text = FormatCoupleHint(finalCouples[i]);
        if (i < hints.size() && hints[i]) hints[i]->SetFormattedHint(std::move(text));
    }
}

std::shared_ptr<HintData> CoupleLevel::GetPersonHint(const Person& person) const {
    for (const auto& hint : _hints) {
        if (!hint) continue;
        // Persons are compared by address, so the argument has to be the card object itself, not
        // an equal copy.
        for (const auto& answer : hint->AnswerPersons())
            if (answer.Get() == &person) return hint;
    }
    return nullptr;
}

// The null check matters: two persons without a clue would otherwise compare equal and count as a
// couple.
bool CoupleLevel::IsPersonMatch(const Person& person1, const Person& person2) const {
    auto hint = GetPersonHint(person1);
    return hint && hint == GetPersonHint(person2);
}

std::shared_ptr<HintData> CoupleLevel::CompleteHint(const Person& person1, const Person& person2) {
    if (!IsPersonMatch(person1, person2)) return nullptr;
    auto hint = GetPersonHint(person1);
    hint->SetIsAchieved(true);
    return hint;
}

int CoupleLevel::GetCompletedHintCount() const {
    return static_cast<int>(std::count_if(_hints.begin(), _hints.end(), [](const auto& h) { return h && h->IsAchieved(); }));
}

// A level with no clues counts as complete, since 0 equals 0; this also holds before Initialize. A
// null entry would count in the size but not as achieved.
bool CoupleLevel::CheckHintsCompletion() const { return GetCompletedHintCount() == static_cast<int>(_hints.size()); }

// A negative value takes lives: from 1 life, -2 ends at 0, and the callback hears 0.
int CoupleLevel::AddLife(int value) { return SetLife(_lifeCount + value); }

int CoupleLevel::SetLife(int value) {
    _lifeCount = std::max(0, value);
    LifeChangedCallback.Invoke(_lifeCount);
    return _lifeCount;
}

// 2 lives left of 3 give 66.67 and so 67; 1 of 8 gives 12.5 and so 12. Lives added beyond the
// starting count push the score over 100.
int CoupleLevel::GetLifeScore() const {
    if (_initLifeCount <= 0) return 100;
    const float score = static_cast<float>(_lifeCount) / static_cast<float>(_initLifeCount) * 100.f;
    return static_cast<int>(std::nearbyint(score));  // the default rounding mode: halves to even
}

void CoupleLevel::ApplySkin(const SkinFrame& skinFrame) {
    for (auto& p : _activePersons)
        if (p) p->ApplySkin(skinFrame);
}

// The frame is taken by value so that it lives in the coroutine until all the cards' tasks are
// done.
engine::Task<> CoupleLevel::ApplySkinFrame(SimpleFrameSkin skinFrame) {
    std::vector<engine::Task<>> tasks;
    for (auto& p : _activePersons)
        if (p) tasks.push_back(p->ApplySkin(skinFrame));
    co_await engine::WhenAll(std::move(tasks));
}

void CoupleLevel::DestroyLevel() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
