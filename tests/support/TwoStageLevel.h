#pragma once

namespace testsupport {

// Two stages: a couple and their son, then the son's wife and daughter.
inline const char* kTwoStages = R"({
  "personData": [{"id": "M2", "sprite": "", "name": "Arlo", "assign": "", "activeEnabledSublevels": ["subLevel_1"]}],
  "sublevels": [
    {"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is {M1}'s wife", "complete": "[ F1, M1 ]"},
               {"id": "M2", "clue": "{M2} is {F1}'s son", "complete": "[ M2, F1 ]"}]},
    {"id": "subLevel_1",
     "families": [{"id": "family_2", "parents": ["M2", "F2"], "children": ["F3"]}],
     "clues": [{"id": "F2", "clue": "{F2} is {M2}'s wife", "complete": "[ F2, M2 ]"},
               {"id": "F3", "clue": "{F3} is {F2}'s daughter", "complete": "[ F3, F2 ]"}]}]})";

}  // namespace testsupport
