/*
 * Holds the tables that pair each enum member with its name, and the conversions built on them.
 * The ToString overloads go from value to name, and for connection kinds ParseConnectionType goes
 * back from name to value. The list of all kinds is taken from the same table as their names, so
 * the two cannot drift apart. Child counts are the exception: they become tags by arithmetic on
 * the enum's values, not by a table.
 */
#include "level/relations/ConnectionTypes.h"

#include "foundation/util/EnumNameTable.h"

namespace kinloom {
namespace {

using enumnames::NameTable;
using enumnames::NameOf;

using CT = ConnectionType;
// Rows follow the enum's declaration order, which AllConnectionTypes passes on to its callers, so
// they should not be sorted by generation. A new kind needs a row here and a larger size; without
// a row it prints as a number, cannot be parsed and is absent from the list of kinds.
constexpr NameTable<CT, 28> kKinds{{
    {CT::None, "None"},
    {CT::Parent, "Parent"},
    {CT::Child, "Child"},
    {CT::Sibling, "Sibling"},
    {CT::Spouse, "Spouse"},
    {CT::GreatGreatGreatGrandParent, "GreatGreatGreatGrandParent"},
    {CT::GreatGreatGrandParent, "GreatGreatGrandParent"},
    {CT::GreatGrandParent, "GreatGrandParent"},
    {CT::GrandParent, "GrandParent"},
    {CT::GreatGreatGreatGrandChild, "GreatGreatGreatGrandChild"},
    {CT::GreatGreatGrandChild, "GreatGreatGrandChild"},
    {CT::GreatGrandChild, "GreatGrandChild"},
    {CT::GrandChild, "GrandChild"},
    {CT::ParentSibling, "ParentSibling"},
    {CT::Nibling, "Nibling"},
    {CT::Cousin, "Cousin"},
    {CT::StepParent, "StepParent"},
    {CT::HalfSibling, "HalfSibling"},
    {CT::StepSibling, "StepSibling"},
    {CT::SiblingInLaw, "SiblingInLaw"},
    {CT::ChildInLaw, "ChildInLaw"},
    {CT::ParentInLaw, "ParentInLaw"},
    {CT::GreatGreatGreatGreatGreatGreatGrandChild, "GreatGreatGreatGreatGreatGreatGrandChild"},
    {CT::GreatGreatGreatGreatGreatGrandChild, "GreatGreatGreatGreatGreatGrandChild"},
    {CT::GreatGreatGreatGreatGrandChild, "GreatGreatGreatGreatGrandChild"},
    {CT::GreatGreatGreatGreatGreatGreatGrandParent, "GreatGreatGreatGreatGreatGreatGrandParent"},
    {CT::GreatGreatGreatGreatGreatGrandParent, "GreatGreatGreatGreatGreatGrandParent"},
    {CT::GreatGreatGreatGreatGrandParent, "GreatGreatGreatGreatGrandParent"},
}};

// The names are what template tags hold, so changing a string here changes what those tags are
// matched with, even if the enum stays the same.
constexpr NameTable<AgeType, 6> kAges{{{AgeType::None, "None"},
                                       {AgeType::Older, "Older"},
                                       {AgeType::Oldest, "Oldest"},
                                       {AgeType::Younger, "Younger"},
                                       {AgeType::Youngest, "Youngest"},
                                       {AgeType::HasOlderAndYounger, "HasOlderAndYounger"}}};

// All is a member with a name of its own, not a combination of the other values.
constexpr NameTable<OrderType, 8> kOrders{{{OrderType::None, "None"},
                                           {OrderType::Only, "Only"},
                                           {OrderType::First, "First"},
                                           {OrderType::Second, "Second"},
                                           {OrderType::Third, "Third"},
                                           {OrderType::Fourth, "Fourth"},
                                           {OrderType::Middle, "Middle"},
                                           {OrderType::All, "All"}}};

// Has to cover the same range as HasChildTypeForCount, which can return any of these eight
// members.
constexpr NameTable<HasChildType, 8> kChildCounts{{{HasChildType::None, "None"},
                                                   {HasChildType::HasOneChild, "HasOneChild"},
                                                   {HasChildType::HasTwoChildren, "HasTwoChildren"},
                                                   {HasChildType::HasThreeChildren, "HasThreeChildren"},
                                                   {HasChildType::HasFourChildren, "HasFourChildren"},
                                                   {HasChildType::HasFiveChildren, "HasFiveChildren"},
                                                   {HasChildType::HasSixChildren, "HasSixChildren"},
                                                   {HasChildType::HasSevenChildren, "HasSevenChildren"}}};

using SA = HasSiblingAgeType;
// The four single-sibling members come first, then the four that combine an older with a younger
// sibling.
constexpr NameTable<SA, 9> kSiblingAges{{{SA::None, "None"},
                                         {SA::HasOlderBrother, "HasOlderBrother"},
                                         {SA::HasOlderSister, "HasOlderSister"},
                                         {SA::HasYoungerBrother, "HasYoungerBrother"},
                                         {SA::HasYoungerSister, "HasYoungerSister"},
                                         {SA::HasOlderAndYoungerBrother, "HasOlderAndYoungerBrother"},
                                         {SA::HasOlderAndYoungerSister, "HasOlderAndYoungerSister"},
                                         {SA::HasOlderBrotherAndYoungerSister, "HasOlderBrotherAndYoungerSister"},
                                         {SA::HasOlderSisterAndYoungerBrother, "HasOlderSisterAndYoungerBrother"}}};

constexpr NameTable<NationalityType, 4> kNationalities{{{NationalityType::None, "None"},
                                                       {NationalityType::British, "British"},
                                                       {NationalityType::Chinese, "Chinese"},
                                                       {NationalityType::Japanese, "Japanese"}}};

// Worked out at compile time and kept for the whole run, so a span over it never dangles.
constexpr auto kKindValues = enumnames::Members(kKinds);

}  // namespace

// The overloads differ only in the table they read. The enums are scoped, so a value picks its own
// table and never converts to another enum or to an integer by itself.
std::string ToString(ConnectionType value) { return NameOf(kKinds, value); }
std::string ToString(AgeType value) { return NameOf(kAges, value); }
std::string ToString(OrderType value) { return NameOf(kOrders, value); }
std::string ToString(HasChildType value) { return NameOf(kChildCounts, value); }
std::string ToString(HasSiblingAgeType value) { return NameOf(kSiblingAges, value); }
std::string ToString(NationalityType value) { return NameOf(kNationalities, value); }

// The inverse of ToString for kinds that have a row: "Nibling" gives Nibling. The decimal text
// that ToString gives for a value without a member is not a member name and yields nothing.
std::optional<ConnectionType> ParseConnectionType(std::string_view name) { return enumnames::Parse(kKinds, name); }

// Includes None as the first element, so a caller that wants real relations has to skip it. The
// span owns nothing and may be kept.
std::span<const ConnectionType> AllConnectionTypes() { return kKindValues; }

// The members are spaced ten apart, so 3 becomes 30, HasThreeChildren. Renumbering the enum would
// break this without a compile error.
HasChildType HasChildTypeForCount(int count) {
    // Keeps the cast within the declared members: a count of 8 would otherwise become 80, which
    // has no name. Zero and negative counts give None as well.
    if (count < 1 || count > 7) return HasChildType::None;
    return static_cast<HasChildType>(count * 10);
}

}  // namespace kinloom
