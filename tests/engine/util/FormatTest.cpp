/*
 * Pins the text that placeholders give for numbers, bools and strings, with index, width and
 * format. Good patterns are a table of results and expected texts; a malformed one has to come
 * back unchanged with one warning, so a bad text still shows something and does not stop the
 * program.
 */
#include <gtest/gtest.h>

#include "engine/Format.h"
#include "engine/Log.h"

using namespace engine;

TEST(Format, CompositeForms) {
    struct Case {
        std::string got, want;
    };
    // Rounding works on the value really stored and takes exact halves away from zero: 0.125 as P0
    // is 12.5 and gives 13%. A result that rounds to zero loses its sign, as -0.04 does. The
    // digits after D are a minimum, so 123 stays whole under D2, and a number format on a string
    // is ignored. A positive width pads on the left, a negative one on the right.
    const Case cases[] = {
        {Format("Level {0}", 12), "Level 12"},
        {Format("{0} of {1}", "Ann", 3), "Ann of 3"},
        {Format("{0:D2}", 5), "05"},
        {Format("{0:D2}", -5), "-05"},
        {Format("{0:D2}", 123), "123"},
        {Format("{1:N0}", 0, 1234567), "1,234,567"},
        {Format("{0:N0}", 999.5), "1,000"},
        {Format("{0:N2}", -1234.5), "-1,234.50"},
        {Format("{0:F2}", 1.005), "1.00"},  // the double is just below 1.005
        {Format("{0:F1}", 2.25), "2.3"},            // half away from zero
        {Format("{0:F1}", 2.35f), "2.3"},  // the float is 2.3499999
        {Format("{0:F1}", -0.04), "0.0"},
        {Format("{0:F0}", 2.5), "3"},
        {Format("{0:F2}", 7), "7.00"},
        {Format("{0:P0}", 0.125), "13%"},
        {Format("{0:P1}", 0.5), "50.0%"},
        {Format("{0:00}", 7), "07"},
        {Format("{0:00}:{1:00}", 1, 5), "01:05"},
        {Format("{0:00}", 123), "123"},
        {Format("{0:0.##}", 1.5), "1.5"},
        {Format("{0:0.##}", 2.0), "2"},
        {Format("{0:0.##}", 0.125), "0.13"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:0.0}", 3), "3.0"},
        {Format("{0:0%}", 0.42f), "42%"},
        {Format("{0:#}", 0), ""},
        {Format("{0:+0;-0}", -3), "-3"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0), "1"},
        {Format("{0}", 2.5), "2.5"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0,4}|{1,-3}|", 7, "a"), "   7|a  |"},
        {Format("{{0}} is {0}", 1), "{0} is 1"},
        {Format("}}{{"), "}{"},
        {Format("{0:N0}", "text"), "text"},
        {Format("plain text"), "plain text"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, AMalformedPlaceholderGivesTheTextAsItStands) {
    Log::SetConsoleEnabled(false);
    // In the last text the first placeholder is sound, yet the whole text comes back rather than a
    // half-formatted one. "Got {1}" is well formed but asks for an argument that was not passed.
    const char* texts[] = {"{0", "{a}", "{0:D2", "Got {1}", "{}", "a } b", "{0,x}", "{0:D2} {0:F1"};
    for (const char* t : texts) {
        // A new capture for each text keeps the count at one per call.
        LogCapture log;
        EXPECT_EQ(Format(t, 5), t);
        EXPECT_EQ(log.Count(LogLevel::Warning, "[Format]"), 1) << t;
    }
    // A format that does not suit the value is no less malformed.
    EXPECT_EQ(Format("{0:D2}", 1.5), "{0:D2}");
    EXPECT_EQ(Format("{0:Q}", 1), "{0:Q}");
    Log::SetConsoleEnabled(true);
}

TEST(Format, BoolTextAndSingleValues) {
    EXPECT_STREQ(BoolText(true), "True");
    EXPECT_STREQ(BoolText(false), "False");
    EXPECT_EQ(ToText(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(ToText(3), "3");
    // A single value has no pattern to fall back on, so an unsuitable format gives the plain text
    // of the value, unlike Format above.
    EXPECT_EQ(ToText(1.5, "D2"), "1.5");
}
