/*
 * Converts person attributes to their member names and back. Each enum has one table, which both
 * its ToString and its Parse function read, so a name written by one is understood by the other.
 * The occupation table also supplies the list behind AllOccupations. A new enum member needs a row
 * here, or it would print as a number and fail to parse.
 */
#include "level/person/PersonAttributes.h"

#include "foundation/util/EnumNameTable.h"

namespace kinloom {
namespace {

using enumnames::NameTable;
using enumnames::NameOf;
using enumnames::Parse;

constexpr NameTable<Gender, 3> kGenders{{{Gender::None, "None"}, {Gender::Male, "Male"}, {Gender::Female, "Female"}}};

// The row order is what AllOccupations hands out, so None stays first and the rest follow the
// enum. The 32 is the number of rows and changes with them.
constexpr NameTable<Occupation, 32> kOccupations{{
    {Occupation::None, "None"},           {Occupation::Army, "Army"},
    {Occupation::Astronaut, "Astronaut"}, {Occupation::Chef, "Chef"},
    {Occupation::Doctor, "Doctor"},       {Occupation::Engineer, "Engineer"},
    {Occupation::Firefighter, "Firefighter"}, {Occupation::Nurse, "Nurse"},
    {Occupation::Police, "Police"},       {Occupation::Farmer, "Farmer"},
    {Occupation::Barber, "Barber"},       {Occupation::Sailor, "Sailor"},
    {Occupation::Bartender, "Bartender"}, {Occupation::Magician, "Magician"},
    {Occupation::Waitress, "Waitress"},   {Occupation::Waiter, "Waiter"},
    {Occupation::Athlete, "Athlete"},     {Occupation::Bellboy, "Bellboy"},
    {Occupation::Clown, "Clown"},         {Occupation::Hacker, "Hacker"},
    {Occupation::Judge, "Judge"},         {Occupation::Monk, "Monk"},
    {Occupation::Nun, "Nun"},             {Occupation::Pilot, "Pilot"},
    {Occupation::Priest, "Priest"},       {Occupation::Scientist, "Scientist"},
    {Occupation::Steward, "Steward"},     {Occupation::Stewardess, "Stewardess"},
    {Occupation::Butler, "Butler"},       {Occupation::Prisoner, "Prisoner"},
    {Occupation::Pirate, "Pirate"},       {Occupation::GoldAthlete, "GoldAthlete"},
}};

constexpr NameTable<SkinColor, 4> kSkins{
    {{SkinColor::None, "None"}, {SkinColor::Light, "Light"}, {SkinColor::Medium, "Medium"}, {SkinColor::Dark, "Dark"}}};

constexpr NameTable<HairColor, 8> kHairs{{{HairColor::None, "None"},
                                          {HairColor::Black, "Black"},
                                          {HairColor::Brown, "Brown"},
                                          {HairColor::Blonde, "Blonde"},
                                          {HairColor::Orange, "Orange"},
                                          {HairColor::White, "White"},
                                          {HairColor::Red, "Red"},
                                          {HairColor::Gray, "Gray"}}};

// Taken from the table at compile time, so the list can't drift from the names. It has static
// storage, which lets AllOccupations return a span that stays valid for the whole run.
constexpr auto kOccupationValues = enumnames::Members(kOccupations);

}  // namespace

std::string ToString(Gender value) { return NameOf(kGenders, value); }
std::string ToString(Occupation value) { return NameOf(kOccupations, value); }
std::string ToString(SkinColor value) { return NameOf(kSkins, value); }
std::string ToString(HairColor value) { return NameOf(kHairs, value); }

std::optional<Gender> ParseGender(std::string_view name) { return Parse(kGenders, name); }
// Portrait catalogues carry these names as tags, so after a row is renamed, entries with the old
// name fail to parse.
std::optional<Occupation> ParseOccupation(std::string_view name) { return Parse(kOccupations, name); }
std::optional<SkinColor> ParseSkinColor(std::string_view name) { return Parse(kSkins, name); }
std::optional<HairColor> ParseHairColor(std::string_view name) { return Parse(kHairs, name); }

std::span<const Occupation> AllOccupations() { return kOccupationValues; }

// None needs its own case because ToString would give the word "None".
std::string ToDisplayName(Occupation value) { return value == Occupation::None ? std::string() : ToString(value); }

}  // namespace kinloom
