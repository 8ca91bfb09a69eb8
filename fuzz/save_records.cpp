// Every save record: the first byte picks the record, the rest is its file. Deserialize takes the text or
// throws a std::exception and leaves the record as it was; what it took saves and reads back the same; and
// the store either loads the file or moves it aside, keeping it.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzSupport.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/events/EventPersonalData.h"
#include "features/seasonal/Xmas23PersonalData.h"
#include "features/stories_skins_shop/ShopPersonalData.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "features/town/TownPersonalData.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/energy/EnergyPersonalData.h"

namespace {

namespace fs = std::filesystem;

// Deserialize and Serialize against each other, in memory only. Results are compared as serialized
// text, so a record type needs no equality operator of its own.
template <class T>
void Exercise(const std::string& text) {
    T record;
    // A fresh record's text is the baseline: a Deserialize that throws halfway must not leave some
    // fields already overwritten.
    const std::string before = record.Serialize();
    try {
        record.Deserialize(text);
    } catch (const std::exception&) {
        fuzz::Check(record.Serialize() == before, "a refused text changed the record");
        return;
    } catch (...) {
        // Check aborts here, so the code below runs only for a text that was taken.
        fuzz::Check(false, "Deserialize threw something other than a std::exception");
    }
    const std::string saved = record.Serialize();
    T again;
    try {
        again.Deserialize(saved);
    } catch (const std::exception& e) {
        fuzz::Check(false, std::string("a record cannot read its own save: ") + e.what());
    }
    fuzz::Check(again.Serialize() == saved, "a record does not read back what it saved");
}

// The same text through the file path: written under the record's own file name, then loaded by
// the manager.
template <class T>
void Store(const std::string& text) {
    const fs::path dir = fuzz::DataDir();
    T record;
    const fs::path file = dir / record.FileName();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the manager opens it.
    std::ofstream(file, std::ios::binary) << text;
    kinloom::PersonalDataManager manager;
    bool loaded = manager.LoadPersonalData(record);
    fs::path kept = file;
    kept += ".bad";
    if (!loaded) {
        // A refused file must be gone from its place and present byte for byte under the name with
        // ".bad" added.
        fuzz::Check(!fs::exists(file), "an unreadable record was left in place");
        std::ifstream in(kept, std::ios::binary);
        const std::string keptText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fuzz::Check(keptText == text, "the kept copy is not the file as it was");
    }
    // Both names are cleared so that the next input in this process starts without leftovers; a
    // missing file is no error here.
    std::error_code ec;
    fs::remove(file, ec);
    fs::remove(kept, ec);
}

template <class T>
void Both(const std::string& text) {
    Exercise<T>(text);
    Store<T>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::Quiet();
    const std::string text(fuzz::Text(data + 1, size - 1));
    // Nine records, so the remainder 0 to 8 reaches each case; a byte of 10 picks case 1. A new
    // record needs both a case and a larger divisor. An input of one byte tests the empty text.
    switch (data[0] % 9) {
        case 0: Both<kinloom::GenericPersonalData>(text); break;
        case 1: Both<kinloom::EnergyPersonalData>(text); break;
        case 2: Both<kinloom::ShopPersonalData>(text); break;
        case 3: Both<kinloom::SkinPersonalData>(text); break;
        case 4: Both<kinloom::StoryPersonalData>(text); break;
        case 5: Both<kinloom::DailyChallengePersonalData>(text); break;
        case 6: Both<kinloom::TownPersonalData>(text); break;
        case 7: Both<kinloom::EventPersonalData>(text); break;
        case 8: Both<kinloom::Xmas23PersonalData>(text); break;
    }
    return 0;
}
