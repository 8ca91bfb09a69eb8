/*
 * Checks that LocalizationMaps finds a text by the hash of its key and builds its table once per
 * run. LoadTexts supplies the models and Lookup resolves the map and asks it, so the tests vary
 * only the texts and keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "features/events/LocalizationMaps.h"
#include "features/events/EventFixture.h"
#include "foundation/config/EconomySchema.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

class LocalizationMapsTest : public EventEngineTest {
protected:
    static void LoadTexts(const std::string& title) {
        // "t1" and "t2" share the ID "title", and "blank" has no text at all.
        LoadModels(Json{{"LocalizationMap", Json::array({{{"id", "texts"}, {"Map", {"t1", "blank", "t2"}}}})},
                        {"LocalizationEntry", Json::array({{{"id", "t1"}, {"ID", "title"}, {"Localization", "First"}},
                                                           {{"id", "blank"}, {"ID", "blank"}},
                                                           {{"id", "t2"}, {"ID", "title"}, {"Localization", title}}})}});
    }
    static bool Lookup(const std::string& key, std::string& value) {
        auto map = config::Resolve<config::LocalizationMap>("texts");
        EXPECT_TRUE(map);
        return map && LocalizationMaps::TryGetEntry(*map, StringHash(key), value);
    }
};

TEST_F(LocalizationMapsTest, MissingAndEmptyKeysAndALaterEqualKey) {
    LoadTexts("Lanterns");
    struct Case {
        const char* key;
        bool found;
        const char* value;
    } cases[] = {
        {"missing", false, ""},
        {"blank", true, ""},
        {"title", true, "Lanterns"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Starts with a leftover so that a miss is seen to clear the value. For "title" the later
        // entry wins, giving "Lanterns" and not "First".
        std::string value = "stale";
        EXPECT_EQ(Lookup(c.key, value), c.found);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(LocalizationMapsTest, AMapIsBuiltOnceForTheRun) {
    LoadTexts("Lanterns");
    std::string value;
    ASSERT_TRUE(Lookup("title", value));
    // New models under the same map id do not replace a table that has already been built.
    LoadTexts("Dragons");
    EXPECT_TRUE(Lookup("title", value));
    EXPECT_EQ(value, "Lanterns") << "the map built first is kept";
    Restart();
    LoadTexts("Dragons");
    EXPECT_TRUE(Lookup("title", value));
    EXPECT_EQ(value, "Dragons") << "a new run builds its own";
}

}  // namespace
