/*
 * Checks the skin data that ships with the game, loading it through both the older manager and the
 * newer service. The first test reduces each catalogue to a map from id to kind and payment kind
 * and compares the two. The second takes the older catalogue alone and checks its records against
 * the price list, the English translations and the sprites they need.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "app/SkinService.h"
#include "foundation/localisation/TranslationTable.h"
#include "game/GameFixture.h"
#include "game/GameManagerSettings.h"
#include "game/GameSkinManager.h"

using namespace kinloom;

namespace {

using ShippedSkinCatalogues = GameTest;

constexpr SkinType kKinds[] = {SkinType::Frame, SkinType::Background, SkinType::Panel};

// One record serves both generations, so their catalogues must agree on every id's kind and payment kind.
TEST_F(ShippedSkinCatalogues, BothGenerationsListTheSameSkinsAndEveryKindHasAFreeOne) {
    GameSkinManager old;
    old.LoadSettings(GameManagerSettings::Shipped());
    const SkinRepo& repo = old.GetSkinRepo();
    const SkinDataConfig& newer = SkinService::GetConfig();
    using Entry = std::pair<SkinType, PaymentType>;
    std::map<std::string, Entry> oldSkins, newerSkins;
    for (SkinType type : kKinds) {
        // Keying by id makes the comparison ignore listing order. An id listed under two kinds
        // keeps the later one in kKinds.
        repo.ForEach(type, [&](const BaseSkin& s) { oldSkins[s.Id()] = {type, s.PaymentType()}; });
        newer.ForEach(type, [&](const SimpleBaseSkin& s) { newerSkins[s.ID] = {type, s.PaymentType}; });
        EXPECT_NE(repo.Default(type), nullptr);
        EXPECT_NE(newer.Default(type), nullptr);
    }
    EXPECT_EQ(oldSkins, newerSkins);
    EXPECT_TRUE(repo.GetSkinFrame("frame_xmas23")->IsSecret());
}

TEST_F(ShippedSkinCatalogues, EveryOldCoinRankHasAPriceAndEveryBannerATranslation) {
    const engine::Json settings = GameManagerSettings::Shipped();
    GameSkinManager old;
    old.LoadSettings(settings);
    const size_t prices = engine::json::GetArray(settings, "skinCosts").size();
    TranslationTable table;
    const auto& byId = table.GetOrCreateLangMap(Language::English).first;
    for (SkinType type : kKinds)
        old.GetSkinRepo().ForEach(type, [&](const BaseSkin& s) {
            SCOPED_TRACE(s.Id());
            // Ranks start at 0, so three prices cover ranks 0 to 2. A skin not sold for coins has
            // rank -1 and passes; the cast to int matters here, because compared as unsigned, -1
            // would become a huge number and fail.
            EXPECT_LT(old.GetSkinRepo().GetSkinHCIndex(type, s.Id()), static_cast<int>(prices));
            EXPECT_FALSE(s.ShopSprite().Empty());
            if (!s.BannerText().empty()) {
                EXPECT_TRUE(byId.contains(s.BannerText()));
            }
        });
    for (const SkinFrame& f : old.GetSkinRepo().SkinFrames()) EXPECT_FALSE(f._frameSprite.Empty()) << f.Id();
    for (const SkinPanel& p : old.GetSkinRepo().SkinPanels()) EXPECT_FALSE(p.LineTopSprite().Empty()) << p.Id();
    for (const SkinBackground& b : old.GetSkinRepo().SkinBackgrounds()) EXPECT_FALSE(b.Sprite().Empty()) << b.Id();
}

}  // namespace
