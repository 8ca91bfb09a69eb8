#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kinloom {

// Person attributes shared by portraits, clues, the generator and towns. Values are stored in level and
// save files as these numbers, so they never change.
enum class Gender : int32_t { None = 0, Male = 10, Female = 20 };

enum class Occupation : int32_t {
    None = 0,
    Army = 10,
    Astronaut = 20,
    Chef = 30,
    Doctor = 40,
    Engineer = 50,
    Firefighter = 60,
    Nurse = 70,
    Police = 80,
    Farmer = 90,
    Barber = 100,
    Sailor = 110,
    Bartender = 120,
    Magician = 130,
    Waitress = 140,
    Waiter = 142,
    Athlete = 150,
    Bellboy = 160,
    Clown = 170,
    Hacker = 180,
    Judge = 190,
    Monk = 200,
    Nun = 210,
    Pilot = 220,
    Priest = 230,
    Scientist = 240,
    Steward = 250,
    Stewardess = 252,
    Butler = 260,
    Prisoner = 270,
    Pirate = 280,
    GoldAthlete = 290,
};

enum class SkinColor : int32_t { None = 0, Light = 10, Medium = 20, Dark = 30 };

enum class HairColor : int32_t { None = 0, Black = 10, Brown = 20, Blonde = 30, Orange = 40, White = 50, Red = 60, Gray = 70 };

// Member names; a value without a member gives its decimal number.
std::string ToString(Gender value);
std::string ToString(Occupation value);
std::string ToString(SkinColor value);
std::string ToString(HairColor value);

// Exact (ordinal) member name to value; none for anything else.
std::optional<Gender> ParseGender(std::string_view name);
std::optional<Occupation> ParseOccupation(std::string_view name);
std::optional<SkinColor> ParseSkinColor(std::string_view name);
std::optional<HairColor> ParseHairColor(std::string_view name);

// Every occupation in declaration order, None first.
std::span<const Occupation> AllOccupations();

// Shown to players: empty for None, otherwise the member name as it stands ("GoldAthlete" stays one word).
std::string ToDisplayName(Occupation value);

}  // namespace kinloom
