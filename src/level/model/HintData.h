#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace kinloom {

class Person;

// One clue of a sublevel: its text with person placeholders ("{M1}"), its display text, and the persons whose
// placement answers it.
class HintData {
public:
    HintData() = default;
    HintData(std::string text, std::vector<engine::Ref<Person>> answerPersons);

    // Missing until set.
    const std::optional<std::string>& L10NId() const { return _l10nId; }
    void SetL10NId(std::string id) { _l10nId = std::move(id); }
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& FormattedText() const { return _formattedText; }
    void SetFormattedHint(std::string text) { _formattedText = std::move(text); }
    const std::vector<engine::Ref<Person>>& AnswerPersons() const { return _answerPersons; }
    void SetAnswerPersons(std::vector<engine::Ref<Person>> persons) { _answerPersons = std::move(persons); }
    bool IsAchieved() const { return _isAchieved; }
    void SetIsAchieved(bool value) { _isAchieved = value; }

    // Every answer person sits on a slot (true for no answer persons). Leaves IsAchieved alone: the level
    // marks clues.
    bool CheckAchieved() const;
    // The answer persons not on a slot, in answer order.
    std::vector<engine::Ref<Person>> GetUnslottedPersons() const;

private:
    std::optional<std::string> _l10nId;
    std::string _text;
    std::string _formattedText;
    std::vector<engine::Ref<Person>> _answerPersons;
    bool _isAchieved = false;
};

}  // namespace kinloom
