/*
 * Chooses which relation each person's clue states and puts it into words.
 * ManageConnectionsForClues asks GetConnection for one relation per family member and appends it
 * to the sublevel, where the next choice sees it and avoids stating it in reverse.
 * GetClueAndCompleateFromConnectionObject then makes the text, from a random matching library
 * template or else from the built-in words. Template matches are cached per kind and gender until
 * SetLibrary replaces the library. Random numbers come from the caller's generator, so the order
 * of calls affects the result.
 */
#include "level/cluelib/ClueManager.h"

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/cluelib/IdentifierTransformer.h"
#include "level/generator/FamilyPrototype.h"
#include "level/generator/PersonPrototype.h"
#include "level/generator/SublevelPrototype.h"

namespace kinloom {
namespace {

// The male and female words describe the person the clue is about, not the one they are related
// to.
struct Words {
    ConnectionType kind;
    std::string_view male, female;
};

using CT = ConnectionType;
// A kind listed here can be given as a clue even when the library has no template for it, because
// CanMakeSentence accepts it at once. The array size must be raised with each new row, and a kind
// should appear once, since the first match wins.
constexpr std::array<Words, 27> kWords{{
    {CT::Parent, "father", "mother"},
    {CT::Child, "son", "daughter"},
    {CT::Sibling, "brother", "sister"},
    {CT::Spouse, "husband", "wife"},
    {CT::GreatGreatGreatGrandParent, "great-great-great-grandfather", "great-great-great-grandmother"},
    {CT::GreatGreatGrandParent, "great-great-grandfather", "great-great-grandmother"},
    {CT::GreatGrandParent, "great-grandfather", "great-grandmother"},
    {CT::GrandParent, "grandfather", "grandmother"},
    {CT::GreatGreatGreatGrandChild, "great-great-great-grandson", "great-great-great-granddaughter"},
    {CT::GreatGreatGrandChild, "great-great-grandson", "great-great-granddaughter"},
    {CT::GreatGrandChild, "great-grandson", "great-granddaughter"},
    {CT::GrandChild, "grandson", "granddaughter"},
    {CT::ParentSibling, "uncle", "aunt"},
    {CT::Nibling, "nephew", "niece"},
    {CT::Cousin, "cousin", "cousin"},
    {CT::StepParent, "stepfather", "stepmother"},
    {CT::HalfSibling, "half-brother", "half-sister"},
    {CT::StepSibling, "stepbrother", "stepsister"},
    {CT::SiblingInLaw, "brother-in-law", "sister-in-law"},
    {CT::ChildInLaw, "son-in-law", "daughter-in-law"},
    {CT::ParentInLaw, "father-in-law", "mother-in-law"},
    // Five to seven generations apart: words of our own, so no generated clue is left without a sentence.
    {CT::GreatGreatGreatGreatGrandParent, "great-great-great-great-grandfather", "great-great-great-great-grandmother"},
    {CT::GreatGreatGreatGreatGreatGrandParent, "great-great-great-great-great-grandfather",
     "great-great-great-great-great-grandmother"},
    {CT::GreatGreatGreatGreatGreatGreatGrandParent, "great-great-great-great-great-great-grandfather",
     "great-great-great-great-great-great-grandmother"},
    {CT::GreatGreatGreatGreatGrandChild, "great-great-great-great-grandson", "great-great-great-great-granddaughter"},
    {CT::GreatGreatGreatGreatGreatGrandChild, "great-great-great-great-great-grandson",
     "great-great-great-great-great-granddaughter"},
    {CT::GreatGreatGreatGreatGreatGreatGrandChild, "great-great-great-great-great-great-grandson",
     "great-great-great-great-great-great-granddaughter"},
}};

}  // namespace

ClueManager::ClueManager(std::shared_ptr<const ClueDataSO> library) { SetLibrary(std::move(library)); }

void ClueManager::SetLibrary(std::shared_ptr<const ClueDataSO> library) {
    if (!library) {
        engine::Log::Error("Clues", "ClueDataSO is not assigned!");
        // An empty library stands in for null, so the other methods can use clueDataSO without
        // checking it.
        library = std::make_shared<const ClueDataSO>();
    }
    clueDataSO = std::move(library);
    // The cached numbers are positions in the old library's clues and would point at wrong or
    // absent entries in the new one.
    candidates_.clear();
}

std::optional<std::pair<std::string_view, std::string_view>> ClueManager::WordsOf(ConnectionType kind) {
    for (const Words& w : kWords)
        if (w.kind == kind) return std::pair{w.male, w.female};
    return std::nullopt;
}

// Collects the positions of the templates that fit a kind and gender on first request and returns
// the cached list afterwards, an empty one included. The reference points into the cache and must
// not be used after SetLibrary.
const std::vector<size_t>& ClueManager::Candidates(ConnectionType kind, bool male) const {
    auto [it, fresh] = candidates_.try_emplace({kind, male});
    if (fresh) {
        const std::string kindName = ToString(kind);
        const char* gender = male ? "Male" : "Female";
        const auto& entries = clueDataSO->clues;
        // An entry has to be enabled and carry both the kind and a gender tag. Tagged Parent and
        // None it serves both genders, tagged Parent and Female only the female list, and tagged
        // Parent alone it is not chosen.
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].useThisClue && entries[i].ContainsTag(kindName) &&
                (entries[i].ContainsTag(gender) || entries[i].ContainsTag("None")))
                it->second.push_back(i);
    }
    return it->second;
}

// Lets GetConnection leave out relations that GetClueText could not word. It follows the same two
// sources and the same rule that a template of fewer than two characters counts as no sentence.
bool ClueManager::CanMakeSentence(ConnectionType kind, std::string_view myId) const {
    if (kind == ConnectionType::None) return false;
    if (WordsOf(kind)) return true;
    for (size_t i : Candidates(kind, !myId.empty() && myId.front() == 'M'))
        if (clueDataSO->clues[i].clue.size() > 1) return true;
    return false;
}

void ClueManager::ManageConnectionsForClues(SublevelPrototype& subLevel, engine::Random& random) const {
    for (FamilyPrototype* family : subLevel.families)
        for (PersonPrototype* member : family->GetFamilyMembers())
            if (const ConnectionPrototype* chosen = GetConnection(*member, subLevel, random))
                subLevel.connections.push_back(*chosen);
}

// Picks one relation for the person, or logs and returns null when there is none to word. It
// records a newly named other person in clueCompleaters but leaves adding the relation to
// connections to the caller.
const ConnectionPrototype* ClueManager::GetConnection(PersonPrototype& person, SublevelPrototype& sublevel,
                                                      engine::Random& random) const {
    if (!person.HasConnectionsInSublevel(&sublevel)) {
        engine::Log::Error("Clues", person.id + " has no relation in " + sublevel.id + "; it gets no clue");
        return nullptr;
    }
    const auto& all = person.GetConnectionsToSublevel(&sublevel);
    // A relation the stage already states the other way round ("B is A's wife" after "A is B's wife") tells
    // the player nothing new: it is taken only when the person has no other relation to give.
    auto stated = [&](const ConnectionPrototype& c) {
        return std::any_of(sublevel.connections.begin(), sublevel.connections.end(), [&](const ConnectionPrototype& s) {
            return s.myId == c.otherId && s.otherId == c.myId;
        });
    };
    // Here fresh means that the other person is not yet in clueCompleaters. Say B is related to A,
    // who has already stated that relation but is not in the list, and to C, who is in the list
    // but whose relation is unstated: fresh holds A, usableUnstated holds C and freshUnstated is
    // empty, so C is picked.
    std::vector<const ConnectionPrototype*> usable, fresh, usableUnstated, freshUnstated;
    for (const ConnectionPrototype& c : all) {
        if (!CanMakeSentence(c.connectionType, c.myId)) continue;
        const bool unstated = !stated(c);
        usable.push_back(&c);
        if (unstated) usableUnstated.push_back(&c);
        if (!sublevel.ClueCompleatersContains(c.otherPerson)) {
            fresh.push_back(&c);
            if (unstated) freshUnstated.push_back(&c);
        }
    }
    if (usable.empty()) {
        engine::Log::Error("Clues", person.id + " has no relation that makes a sentence in " + sublevel.id);
        return nullptr;
    }
    // The list must not be empty. Each successful choice draws exactly one number, so an added
    // draw would change the clues a given generator state leads to.
    auto pick = [&](const std::vector<const ConnectionPrototype*>& from) {
        return from[random.Range(0, static_cast<int>(from.size()))];
    };
    // It gives way even to a relation towards a person already named.
    if (freshUnstated.empty() && !usableUnstated.empty()) return pick(usableUnstated);
    // Reached with fresh empty only when every usable relation is already stated in reverse and
    // leads to a person already listed.
    if (fresh.empty()) return pick(usable);
    const ConnectionPrototype* chosen = pick(freshUnstated.empty() ? fresh : freshUnstated);
    // The two earlier returns need no such step: with freshUnstated empty, each usableUnstated
    // relation leads to a person already listed, and with fresh empty each usable one does.
    sublevel.clueCompleaters.push_back(chosen->otherPerson);
    return chosen;
}

CluePrototype ClueManager::GetClueAndCompleateFromConnectionObject(const ConnectionPrototype& connection,
                                                                 engine::Random& random) const {
    CluePrototype clue;
    clue.id = connection.myId;
    // The id and the complete text are filled in even when no sentence is found.
    clue.clue = GetClueText(connection.myId, connection.connectionType, connection.otherId, random, &clue.translationId);
    clue.complete = GetComplete(connection.myId, connection.otherId);
    return clue;
}

std::optional<std::string> ClueManager::GetClueText(const std::string& myId, ConnectionType relationshipType,
                                                    const std::string& otherId, engine::Random& random,
                                                    std::string* translationId) const {
    std::string key;
    std::string found = SearchClueInList(relationshipType, myId, otherId, random, &key);
    // The key is passed on only with the template it belongs to. For a composed sentence it is
    // cleared, so a reused string cannot keep the key of an earlier clue.
    if (translationId) *translationId = found.size() > 1 ? key : std::string{};
    if (found.size() > 1) return found;
    auto words = WordsOf(relationshipType);
    if (!words) {
        engine::Log::Error("Clues", "No relationship found fore " + ToString(relationshipType));
        return std::nullopt;
    }
    // The word is chosen by myId because it says what that person is to the other.
    return ComposeClue(myId, GenderizeConnection(words->first, words->second, myId), otherId);
}

std::string ClueManager::SearchClueInList(ConnectionType connectionType, const std::string& myid,
                                          const std::string& otherId, engine::Random& random,
                                          std::string* translationId) const {
    const auto& candidates = Candidates(connectionType, !myid.empty() && myid.front() == 'M');
    // Returns before drawing, as there is no position to pick; the empty text sends GetClueText to
    // the built-in words.
    if (candidates.empty()) return {};
    const size_t pick = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    if (translationId) *translationId = clueDataSO->clues[pick].TranslationKey();
    return IdentifierTransformer::ReplaceElements(clueDataSO->clues[pick].clue, myid, otherId);
}

std::string ClueManager::GenderizeConnection(std::string_view male, std::string_view female, std::string_view id) {
    // An id without a capital M, the empty one included, takes the female word.
    return std::string(id.find('M') != std::string_view::npos ? male : female);
}

// For M1, father and F2 this gives "{M1} is {F2} father " with a space at the end; the braces mark
// the ids as placeholders within the sentence.
std::string ClueManager::ComposeClue(std::string_view myId, std::string_view connection, std::string_view otherId) {
    return "{" + std::string(myId) + "} is {" + std::string(otherId) + "} " + std::string(connection) + " ";
}

// For M1 and F2 this gives "[ M1, F2 ]", in the same order as the relation.
std::string ClueManager::GetComplete(std::string_view myId, std::string_view otherId) {
    return "[ " + std::string(myId) + ", " + std::string(otherId) + " ]";
}

}  // namespace kinloom
