#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "level/person/PersonAttributes.h"

namespace kinloom {

// The kind of a relation: "A is B's <kind>". Values are stored in data, so they never change; they do not
// follow generation order (GetConnectionTypeByGeneration is the only mapping).
enum class ConnectionType : int32_t {
    None = 0,
    Parent = 10,
    Child = 20,
    Sibling = 30,
    Spouse = 40,
    GreatGreatGreatGrandParent = 50,
    GreatGreatGrandParent = 60,
    GreatGrandParent = 70,
    GrandParent = 80,
    GreatGreatGreatGrandChild = 90,
    GreatGreatGrandChild = 100,
    GreatGrandChild = 110,
    GrandChild = 120,
    ParentSibling = 130,
    Nibling = 140,
    Cousin = 150,
    StepParent = 160,
    HalfSibling = 170,
    StepSibling = 180,
    SiblingInLaw = 190,
    ChildInLaw = 200,
    ParentInLaw = 210,
    GreatGreatGreatGreatGreatGreatGrandChild = 220,
    GreatGreatGreatGreatGreatGrandChild = 230,
    GreatGreatGreatGreatGrandChild = 240,
    GreatGreatGreatGreatGreatGreatGrandParent = 250,
    GreatGreatGreatGreatGreatGrandParent = 260,
    GreatGreatGreatGreatGrandParent = 270,
};

// The finer tags a clue template can carry; their member names are what template tags hold.
enum class AgeType : int32_t { None = 0, Older = 10, Oldest = 20, Younger = 30, Youngest = 40, HasOlderAndYounger = 50 };
enum class OrderType : int32_t {
    None = 0, Only = 10, First = 20, Second = 30, Third = 40, Fourth = 50, Middle = 60, All = 70 };
enum class HasChildType : int32_t {
    None = 0, HasOneChild = 10, HasTwoChildren = 20, HasThreeChildren = 30, HasFourChildren = 40,
    HasFiveChildren = 50, HasSixChildren = 60, HasSevenChildren = 70 };
enum class HasSiblingAgeType : int32_t {
    None = 0, HasOlderBrother = 10, HasOlderSister = 20, HasYoungerBrother = 30, HasYoungerSister = 40,
    HasOlderAndYoungerBrother = 50, HasOlderAndYoungerSister = 60, HasOlderBrotherAndYoungerSister = 70,
    HasOlderSisterAndYoungerBrother = 80 };
enum class NationalityType : int32_t { None = 0, British = 10, Chinese = 20, Japanese = 30 };

struct ConnectionTags {
    Gender gender = Gender::None;
    AgeType age = AgeType::None;
    HasChildType hasChild = HasChildType::None;
    OrderType order = OrderType::None;
    Occupation occupation = Occupation::None;
    NationalityType Nationality = NationalityType::None;
};

// Member names; a value without a member gives its decimal number.
std::string ToString(ConnectionType value);
std::string ToString(AgeType value);
std::string ToString(OrderType value);
std::string ToString(HasChildType value);
std::string ToString(HasSiblingAgeType value);
std::string ToString(NationalityType value);
// Exact member name to kind; none for anything else.
std::optional<ConnectionType> ParseConnectionType(std::string_view name);
// Every kind in declaration order.
std::span<const ConnectionType> AllConnectionTypes();

// 1 to 7 children as a tag; any other count none.
HasChildType HasChildTypeForCount(int count);

}  // namespace kinloom
