/*
 * Sets up a small, known world for the couple tests: a generator wired to a hand-filled portrait
 * catalogue, two name lists and three recipes, and levels built from records. MakeGenerator has to
 * run before a test uses generator, def, occ or trait, which are null until then. The occupation
 * and trait recipes get no entries here, so a test assigns them to _dataList itself. A level from
 * MakeLevel still needs Initialize with a list of couples before it has anything to play.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "gameplay/modes/CoupleContent.h"
#include "gameplay/modes/CoupleGenerator.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "gameplay/modes/DefCoupleRecipe.h"
#include "gameplay/modes/FilterCoupleRecipe.h"
#include "gameplay/modes/OccCoupleRecipe.h"
#include "level/person/NameRepo.h"
#include "level/person/TaggedPortraitRepo.h"
#include "support/GameEngineFixture.h"

namespace coupletest {

inline kinloom::TaggedPortrait Portrait(std::string name, kinloom::Gender gender,
                                        kinloom::Occupation occupation = kinloom::Occupation::None,
                                        bool glasses = false) {
    kinloom::TaggedPortrait p;
    p._name = std::move(name);
    p._gender = gender;
    p._occupation = occupation;
    p._isWearGlasses = glasses;
    p._sprite = engine::Sprite::Emoji(gender == kinloom::Gender::Male ? "\xF0\x9F\x91\xA8" : "\xF0\x9F\x91\xA9");
    return p;
}

inline kinloom::L10NData Template(std::string text) { return {"", std::move(text), "UI"}; }

// An engine with a couple generator over a small catalogue the test fills, and couple levels built from
// records the test writes.
class CoupleFixture : public testsupport::GameEngineFixture {
protected:
    using Gender = kinloom::Gender;
    using Occupation = kinloom::Occupation;

    // Plain men and women m0.., w0.. (names Mn, Wn), plus what the test adds.
    void MakeGenerator(std::vector<kinloom::TaggedPortrait> extra = {}, int plain = 8) {
        auto repo = std::make_shared<kinloom::TaggedPortraitRepo>();
        // Men and women are added in turn, so the default of 8 gives 16 plain portraits, ahead of
        // the extras.
        for (int i = 0; i < plain; ++i) {
            repo->_portraits.push_back(Portrait("m" + std::to_string(i), Gender::Male));
            repo->_portraits.push_back(Portrait("w" + std::to_string(i), Gender::Female));
        }
        for (auto& p : extra) repo->_portraits.push_back(std::move(p));
        auto males = std::make_shared<kinloom::NameRepo>();
        auto females = std::make_shared<kinloom::NameRepo>();
        // Four names more per sex than there are plain portraits: with 8 plain ones, 12 names
        // each. A test can thus add up to four people of one sex and still give every person a
        // different name.
        for (int i = 0; i < plain + 4; ++i) {
            males->_names.push_back("M" + std::to_string(i));
            females->_names.push_back("W" + std::to_string(i));
        }
        engine::SceneObject& root = Create("CoupleGenerator");
        generator = &root.AddComponent<kinloom::CoupleGenerator>();
        generator->_taggedPortraitRepo = repo;
        generator->_maleNameRepo = males;
        generator->_femaleNameRepo = females;
        // Each recipe sits on a child of the generator's object, and the scene owns them all. The
        // fixture keeps plain pointers only.
        def = &Create("Def", &root).AddComponent<kinloom::DefCoupleRecipe>();
        def->_hintL10Ns = {Template("<u>{1st-name}</u> and <u>{2nd-name}</u>")};
        occ = &Create("Occ", &root).AddComponent<kinloom::OccCoupleRecipe>();
        trait = &Create("Trait", &root).AddComponent<kinloom::FilterCoupleRecipe>();
        generator->_defaultRecipe = def;
        generator->_occupationRecipe = occ;
        generator->_traitRecipe = trait;
    }

    static kinloom::OccCoupleRecipe::Data OccEntry(Occupation o, std::string text) {
        kinloom::OccCoupleRecipe::Data d;
        d._dataName = kinloom::ToString(o);
        d._occupation = o;
        d._hintL10Ns = {Template(std::move(text))};
        return d;
    }
    static kinloom::FilterCoupleRecipe::Data GlassesEntry(std::string text) {
        kinloom::FilterCoupleRecipe::Data d;
        d._dataName = "Glasses";
        // With both flags set the entry picks people who wear glasses. No other filter is set, so
        // sex and occupation do not matter.
        d._filterGlasses = true;
        d._isWearGlasses = true;
        d._hintL10Ns = {Template(std::move(text))};
        return d;
    }

    // A level of the record's cards, not yet initialised.
    kinloom::CoupleLevel& MakeLevel(const kinloom::CoupleLevelRecord& record) {
        engine::SceneObject& root = Create(record.key.empty() ? "CoupleLevel" : record.key);
        kinloom::CoupleTemplates::BuildLevel(root, record);
        // The dereference relies on BuildLevel having put a CoupleLevel on the root. A record with
        // tutorial set yields a CoupleTutorialLevel, which is found here through its base type.
        return *root.GetComponent<kinloom::CoupleLevel>();
    }
    static kinloom::CoupleLevelRecord Record(int cards, std::vector<kinloom::FixedCoupleRecord> fixed = {}) {
        kinloom::CoupleLevelRecord r;
        r.key = "TestCoupleLevel";
        // The count is per sex, so Record(4) asks for eight cards. Lives are left at the record's
        // default.
        r.maleCards = cards;
        r.femaleCards = cards;
        r.fixedCouples = std::move(fixed);
        return r;
    }

    kinloom::CoupleGenerator* generator = nullptr;
    kinloom::DefCoupleRecipe* def = nullptr;
    kinloom::OccCoupleRecipe* occ = nullptr;
    kinloom::FilterCoupleRecipe* trait = nullptr;
};

}  // namespace coupletest
