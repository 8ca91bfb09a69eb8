#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/cluelib/ClueDataSO.h"
#include "level/cluelib/CluePrototype.h"
#include "level/relations/ConnectionPrototype.h"

namespace engine {
class Random;
}

namespace kinloom {

class PersonPrototype;
class SublevelPrototype;

// Chooses one relation per family member of a generated sublevel and turns it into a clue: a template of the
// library when an enabled one fits the kind and the first person's gender, else the built-in sentence.
class ClueManager {
public:
    explicit ClueManager(std::shared_ptr<const ClueDataSO> library = std::make_shared<const ClueDataSO>());

    const ClueDataSO& Library() const { return *clueDataSO; }
    void SetLibrary(std::shared_ptr<const ClueDataSO> library);

    // One relation per member (parents, then children, family by family) appended to the sublevel's
    // connections.
    void ManageConnectionsForClues(SublevelPrototype& subLevel, engine::Random& random) const;
    // Prefers relations towards persons no earlier clue named; only relations that can make a sentence are
    // taken. Null when the person has none.
    const ConnectionPrototype* GetConnection(PersonPrototype& person, SublevelPrototype& sublevel,
                                             engine::Random& random) const;
    CluePrototype GetClueAndCompleateFromConnectionObject(const ConnectionPrototype& connection,
                                                        engine::Random& random) const;

    // The sentence, or none (logged) for a kind without template or words.
    // `translationId`, when given, gets the chosen template's translation key (empty for the built-in sentence).
    std::optional<std::string> GetClueText(const std::string& myId, ConnectionType relationshipType,
                                           const std::string& otherId, engine::Random& random,
                                           std::string* translationId = nullptr) const;
    // A fitting enabled template with the persons put in; empty when none fits.
    std::string SearchClueInList(ConnectionType connectionType, const std::string& myid, const std::string& otherId,
                                 engine::Random& random, std::string* translationId = nullptr) const;
    bool CanMakeSentence(ConnectionType kind, std::string_view myId) const;

    static std::string GenderizeConnection(std::string_view male, std::string_view female, std::string_view id);
    // "{A} is {B} <word> " (with the closing blank).
    static std::string ComposeClue(std::string_view myId, std::string_view connection, std::string_view otherId);
    // "[ A, B ]".
    static std::string GetComplete(std::string_view myId, std::string_view otherId);
    // The built-in words of a kind (male, female); none for None.
    static std::optional<std::pair<std::string_view, std::string_view>> WordsOf(ConnectionType kind);

private:
    // Candidate templates per kind and first-person gender, in library order.
    const std::vector<size_t>& Candidates(ConnectionType kind, bool male) const;

    std::shared_ptr<const ClueDataSO> clueDataSO;
    mutable std::map<std::pair<ConnectionType, bool>, std::vector<size_t>> candidates_;
};

}  // namespace kinloom
