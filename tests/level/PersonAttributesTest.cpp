/*
 * Checks that occupations, genders and hair colours turn into text as expected, and that names
 * parse back to their values.
 */
#include <gtest/gtest.h>

#include "level/person/PersonAttributes.h"

namespace kinloom {
namespace {

TEST(PersonAttributes, OccupationNamesRoundTripInDeclarationOrder) {
    auto all = AllOccupations();
    ASSERT_EQ(all.size(), 32u);
    EXPECT_EQ(all.front(), Occupation::None);
    EXPECT_EQ(all.back(), Occupation::GoldAthlete);
    for (Occupation o : all) EXPECT_EQ(ParseOccupation(ToString(o)), o) << ToString(o);
    // The odd values sit next to their counterparts.
    EXPECT_EQ(static_cast<int>(all[15]), 142);
    // An unknown name gives no value rather than falling back to None.
    EXPECT_EQ(ParseOccupation("waiter"), std::nullopt);
}

TEST(PersonAttributes, DisplayNames) {
    EXPECT_EQ(ToDisplayName(Occupation::None), "");
    EXPECT_EQ(ToDisplayName(Occupation::GoldAthlete), "GoldAthlete");
    // No declared occupation has the value 7, so its number is shown instead of a name.
    EXPECT_EQ(ToDisplayName(static_cast<Occupation>(7)), "7");
    EXPECT_EQ(ToString(Gender::Female), "Female");
    EXPECT_EQ(ParseHairColor("Gray"), HairColor::Gray);
}

}  // namespace
}  // namespace kinloom
