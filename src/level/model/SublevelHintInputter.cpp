/*
 * Turns clue markup into HintData objects and hands them to the sublevel. ProcessRawTextContext
 * checks its inputs, takes the persons from the level above and passes both to GetHintDatas, which
 * splits the text into lines and reads each by itself. The faults of a line are gathered in a
 * report and logged together, and the line still yields a clue, so the result has one entry for
 * each non-empty line. The level's persons have to be filled before this runs, since ids are
 * matched against them.
 */
#include "level/model/SublevelHintInputter.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "foundation/util/StringExtension.h"
#include "level/board/Person.h"
#include "level/model/Level.h"

namespace kinloom {

namespace {

// The pieces between separators, empty ones dropped.
template <class IsSeparator>
std::vector<std::string> Split(std::string_view text, IsSeparator isSeparator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (!isSeparator(c)) {
            piece += c;
        } else if (!piece.empty()) {
            pieces.push_back(std::move(piece));
            // A moved-from string holds an unspecified value, so it is emptied before the next
            // piece starts.
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// The distinct placeholder keys in the order they first appear.
std::vector<std::string> KeysInOrder(const std::string& line) {
    // The set comes sorted by key, so the keys are sorted again by position: "{M2} and {F1}"
    // arrives as F1, M2 and leaves as M2 (at 0), F1 (at 9).
    std::set<std::string> keys = StringExtension::GetVarKeys(line);
    std::vector<std::string> ordered(keys.begin(), keys.end());
    auto at = [&](const std::string& key) { return line.find("{" + key + "}"); };
    std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& a, const auto& b) { return at(a) < at(b); });
    return ordered;
}

bool IsPersonId(const std::vector<engine::Ref<Person>>& persons, const std::string& id) {
    return std::any_of(persons.begin(), persons.end(), [&](const auto& p) { return p && p->ID() == id; });
}

}  // namespace

void SublevelHintInputter::ProcessRawTextContext() {
    if (!_sublevel) {
        engine::Log::Error("Fill sublevel field first!");
        return;
    }
    if (_rawText.empty()) {
        engine::Log::Error("Raw text must be filled!");
        return;
    }
    Level* level = GetSceneObject().GetComponentInParent<Level>(10);
    if (!level) {
        engine::Log::Error("Level not found!");
        return;
    }
    if (level->Persons().empty()) {
        engine::Log::Error("Level's person not filled yet!");
        return;
    }
    // Reached only when the checks above have passed. Faulty lines don't stop it: GetHintDatas
    // logs them and the clues are still replaced.
    _sublevel->SetHints(GetHintDatas(_rawText, level->Persons()));
}

HintList SublevelHintInputter::GetHintDatas(const std::string& text, const std::vector<engine::Ref<Person>>& persons) const {
    HintList result;
    const Level* level = GetSceneObject().GetComponentInParent<Level>();
    const engine::SceneObject& sublevelObject = _sublevel ? _sublevel->GetSceneObject() : GetSceneObject();
    std::vector<std::string> lines = Split(text, [](char c) { return c == '\n' || c == '\r'; });
    // Empty lines are already gone, so i counts clues: "a\n\nb" gives .hint1 and .hint2. A clue
    // inserted in the middle shifts the translation ids of those after it.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::vector<std::string> report;
        int openCurly = StringExtension::GetOccurenceCount(line, '{');
        int closeCurly = StringExtension::GetOccurenceCount(line, '}');
        int openSquare = StringExtension::GetOccurenceCount(line, '[');
        int closeSquare = StringExtension::GetOccurenceCount(line, ']');
        if (openCurly != closeCurly) report.push_back("Open and close curly-bracket count do not match!");
        if (openSquare != closeSquare) report.push_back("Open and close square-bracket count do not match!");
        if (openSquare != 1 || closeSquare != 1) report.push_back("Open and close square-bracket must only be 1 per line!");

        std::vector<std::string> keys = KeysInOrder(line);
        for (const auto& key : keys)
            if (!IsPersonId(persons, key)) report.push_back("Hint person with id " + key + " not found!");

        size_t open = line.find('[');
        size_t close = line.find(']');
        std::string clueText = open != std::string::npos ? std::string(StringExtension::Trim(line.substr(0, open))) : "";
        if (clueText.empty()) report.push_back("Hint text is empty or null!");

        std::vector<std::string> ids;
        // The first ] has to stand behind the first [, or the unsigned length would wrap. "[ M1,
        // F2 ]" gives M1 and F2.
        if (open != std::string::npos && close != std::string::npos && close > open)
            ids = Split(std::string_view(line).substr(open + 1, close - open - 1), [](char c) { return c == ' ' || c == ','; });
        for (const auto& id : ids)
            if (!IsPersonId(persons, id)) report.push_back("Answer person with id " + id + " not found!");
        if (ids.empty()) report.push_back("Answer person ids not found!");

        std::vector<engine::Ref<Person>> answers;
        // Walking the persons rather than the ids gives the answers in the persons' order and
        // drops repeated and unknown ids: [ F2, M1, M1 ] with persons M1, F2 gives M1, F2.
        for (const auto& p : persons)
            if (p && std::find(ids.begin(), ids.end(), p->ID()) != ids.end()) answers.push_back(p);
        auto hint = std::make_shared<HintData>(clueText, answers);
        if (level)
            hint->SetL10NId(Level::LowerCaseName(level->GetSceneObject()) + "." + Level::LowerCaseName(sublevelObject) +
                            ".hint" + std::to_string(i + 1));
        result.push_back(hint);

        // Keys are distinct, so "{M1} is {F2}'s father [ M1 ]" has two keys but one answer and is
        // reported.
        if (answers.size() < keys.size()) report.push_back("Answer person count < hint person count, please check it out!");
        if (report.empty()) continue;
        report.push_back("Problems found for: " + line);
        std::string message;
        for (const auto& entry : report) message += (message.empty() ? "" : "\n") + entry;
        engine::Log::Error(message);
    }
    return result;
}

}  // namespace kinloom
