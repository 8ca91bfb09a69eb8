#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "level/model/Sublevel.h"

namespace kinloom {

class Person;

// Reads a stage's clues from their markup: one clue per line, the clue text with "{id}" placeholders before
// the answer ids in square brackets ("{M1} is {F2}'s father [ M1, F2 ]"). A faulty line is reported in the log
// and still makes a clue of what could be read.
class SublevelHintInputter : public engine::Component {
public:
    void SetRawText(std::string text) { _rawText = std::move(text); }
    const std::string& RawText() const { return _rawText; }
    void SetHints() { ProcessRawTextContext(); }
    // Replaces the stage's clues with those of the markup; bad inputs are logged and change nothing.
    void ProcessRawTextContext();
    // The clues of the markup, answered by the given persons; translation ids come from the level above.
    HintList GetHintDatas(const std::string& text, const std::vector<engine::Ref<Person>>& persons) const;

    engine::Ref<Sublevel> _sublevel;
    std::string _rawText;
};

}  // namespace kinloom
