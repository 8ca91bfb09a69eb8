/*
 * Covers small helpers for lists, arrays, dictionaries and strings, mostly through tables of
 * inputs and expected results. The main concern is the edges: positions out of range, empty or
 * missing collections, unclosed braces and unknown enum texts. Where a helper falls back to a
 * default, the tests also check whether it logs a warning. The shuffles take the random generator
 * as an argument, so a fixed seed makes their results repeatable.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/Log.h"
#include "foundation/util/ArrayExtensions.h"
#include "foundation/util/ListExtension.h"
#include "foundation/util/StringExtension.h"

using kinloom::ArrayExtensions;
using kinloom::ListExtension;
using kinloom::StringExtension;

namespace {
// The values run from 0 to 2, which is why the text "2" reads as Female further down.
enum class Gender { None, Male, Female };
constexpr kinloom::EnumMember<Gender> kGenderMembers[] = {
    {"None", Gender::None}, {"Male", Gender::Male}, {"Female", Gender::Female}};
// The unnamed argument serves to pick this overload by type. Standing in the same namespace as the
// enum lets argument-dependent lookup find it from a template.
std::span<const kinloom::EnumMember<Gender>> EnumMembers(Gender) { return kGenderMembers; }
}  // namespace

TEST(ListExtensionTest, ClampedAccessReadsTheNearestEnd) {
    const std::vector<int> table{10, 20, 30};
    struct Case { int64_t arg; int byNumber; int byIndex; };
    // A number counts from one and an index from zero, so 1 reads 10 as a number but 20 as an
    // index. Anything past the end gives 30, and zero or less gives 10 either way.
    for (auto c : {Case{1, 10, 20}, Case{3, 30, 30}, Case{4, 30, 30}, Case{100, 30, 30}, Case{0, 10, 10},
                   Case{-2, 10, 10}, Case{-1, 10, 10}}) {
        EXPECT_EQ(ListExtension::SafeGetByNumber(table, c.arg), c.byNumber) << c.arg;
        EXPECT_EQ(ListExtension::SafeGetByIndex(table, c.arg), c.byIndex) << c.arg;
        EXPECT_EQ(ArrayExtensions::SafeGetByNumber(table, c.arg), c.byNumber) << c.arg;
        EXPECT_EQ(ArrayExtensions::SafeGetByIndex(table, c.arg), c.byIndex) << c.arg;
    }
}

TEST(ListExtensionTest, EmptyOrMissingTablesGiveTheDefaultAndAWarning) {
    engine::LogCapture log;
    const std::vector<int> empty;
    const std::vector<std::shared_ptr<int>> noObjects;
    // The default is the element type's own: 0 for int, null for a shared pointer.
    EXPECT_EQ(ListExtension::SafeGetByNumber(empty, 1), 0);
    EXPECT_EQ(ListExtension::SafeGetByIndex(noObjects, 5), nullptr);
    EXPECT_EQ(ArrayExtensions::SafeGetByNumber(empty, 3), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "empty collection"), 3);
    // A missing array is in the accessor's contract: the default, quietly.
    log.Clear();
    // The cast gives the null pointer a type, without which the template could not deduce the
    // element type.
    EXPECT_EQ(ArrayExtensions::SafeGetByIndex(static_cast<const std::vector<int>*>(nullptr), 0), 0);
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(ListExtensionTest, ShuffleReturnsANewListWithTheSameElements) {
    engine::Random random(21);
    std::vector<int> source(50);
    // The values repeat on purpose. Comparing multisets then also catches a shuffle that drops one
    // duplicate and doubles another value, which plain sets would miss.
    for (int i = 0; i < 50; ++i) source[i] = i % 7;
    const auto before = source;
    auto shuffled = ListExtension::Shuffle(source, random);
    EXPECT_EQ(source, before);
    EXPECT_EQ(std::multiset<int>(shuffled.begin(), shuffled.end()), std::multiset<int>(before.begin(), before.end()));
    // 50 elements left in place by chance is out of the question; two shuffles agreeing as well.
    EXPECT_NE(shuffled, before);
    // The generator has moved on since the first call, so the same source gives another order.
    EXPECT_NE(ListExtension::Shuffle(source, random), shuffled);
    EXPECT_EQ(ListExtension::Shuffle(std::vector<int>{42}, random), std::vector<int>{42});
    EXPECT_TRUE(ListExtension::Shuffle(std::vector<int>{}, random).empty());
}

TEST(ListExtensionTest, ArrayShuffleIsInPlaceAndReachesEveryOrder) {
    engine::Random random(22);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 400; ++i) {
        std::vector<int> a{1, 2, 3};
        ArrayExtensions::Shuffle(a, random);
        seen.insert(a);
    }
    // Three elements have 3! = 6 orders. With 400 fair shuffles, missing one of them is
    // practically impossible.
    EXPECT_EQ(seen.size(), 6u);
    std::vector<int> one{7}, none;
    ArrayExtensions::Shuffle(one, random);
    ArrayExtensions::Shuffle(none, random);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ListExtensionTest, GetOrAddStoresOnceAndReturnsTheStoredValue) {
    std::map<std::string, std::vector<int>> dict;
    // Appending through the returned reference must reach the stored vector; a returned copy would
    // lose the 1. The address comparison below confirms it.
    ListExtension::GetOrAdd(dict, std::string("a")).push_back(1);
    auto& again = ListExtension::GetOrAdd(dict, std::string("a"));
    EXPECT_EQ(&again, &dict["a"]);
    EXPECT_EQ(again, std::vector<int>{1});
    EXPECT_EQ(dict.size(), 1u);
}

TEST(StringExtensionTest, PlaceholderKeys) {
    using Keys = std::set<std::string>;
    struct Case { const char* text; Keys keys; };
    // A key runs from an opening brace to the next closing one, so "{a{b}" yields "a{b". An
    // unclosed brace yields nothing, a stray closing brace is skipped, empty braces give an empty
    // key, and repeats collapse in the set.
    for (const auto& c : {Case{"{a} loves {b} and {a}", {"a", "b"}}, Case{"no braces", {}}, Case{"{x", {}},
                          Case{"{a{b}", {"a{b"}}, Case{"{} and {M1}", {"", "M1"}}, Case{"}{a}", {"a"}},
                          Case{"{a} {b", {"a"}}}) {
        EXPECT_EQ(StringExtension::GetVarKeys(c.text), c.keys) << c.text;
    }
}

TEST(StringExtensionTest, CountsAndAnalyticNames) {
    EXPECT_EQ(StringExtension::GetOccurenceCount("[a] [b]", '['), 2);
    EXPECT_EQ(StringExtension::GetOccurenceCount("", '['), 0);
    EXPECT_EQ(StringExtension::ToAnalyticString("Daily Challenge"), "daily_challenge");
    // Each space becomes its own underscore; runs are not merged.
    EXPECT_EQ(StringExtension::ToAnalyticString("A  B"), "a__b");
}

TEST(StringExtensionTest, EnumTextsByNameIgnoringCaseOrByNumber) {
    EXPECT_EQ(StringExtension::ToEnum<Gender>("male"), Gender::Male);
    // Surrounding spaces are ignored as well as case.
    EXPECT_EQ(StringExtension::ToEnum<Gender>(" FEMALE "), Gender::Female);
    EXPECT_EQ(StringExtension::ToEnum<Gender>("2"), Gender::Female);
    EXPECT_EQ(StringExtension::EnumName(Gender::Male), "Male");
    // A mere beginning of a name does not match. This variant reports failure as an empty
    // optional, not as the default value.
    EXPECT_EQ(StringExtension::TryToEnum<Gender>("Mal"), std::nullopt);
}

TEST(StringExtensionTest, UnknownEnumTextGivesTheDefaultAndAWarning) {
    engine::LogCapture log;
    // Fractions and comma-separated lists of names are refused like any unknown text, with one
    // warning for each of the four.
    for (const char* text : {"", "Unknown", "1.5", "Male,Female"})
        EXPECT_EQ(StringExtension::ToEnum<Gender>(text), Gender::None) << text;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names no"), 4);
}
