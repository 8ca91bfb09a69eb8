/*
 * Buys a frame with coins in the skins tab of a headless run, then checks the wallet, the saved
 * record and the tile, and compares the border sprites of the next level with the frame's sprite.
 * The fixture writes the configuration and the starting prefs before a run exists. Both runs use
 * the same data folder, and the second begins after the first has quit, so what it knows of the
 * purchase comes from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MenuSkinManager.h"
#include "features/stories_skins_shop/MenuTabView.h"
#include "features/stories_skins_shop/SkinItem.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261228;

// Walks the whole tree, so the caller needn't know which subfolder holds the record. The first
// match is parsed; with no such file the result is a default Json without a frame_id.
engine::Json SkinRecord(const std::filesystem::path& data) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.path().filename() == "Skin.dat") return engine::Json::parse(testsupport::ReadFile(entry.path()), nullptr, false);
    return {};
}

// A player past the first levels on the skins-tab progression, with coins enough, headless on the old
// generation.
class OldSkinRoadTest : public ::testing::Test {
protected:
    OldSkinRoadTest() {
        menutest::WriteOldGenerationConfig(dir / "old_config.json");
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(dir / "old_config.json"));
        // The test needs the skins tab in the bar, which depends on this value. It is patched into
        // the generated file before a run reads it.
        doc["models"]["ExperimentConfigs"][0]["ProgressionType"] = 12;
        testsupport::WriteFile(dir / "old_config.json", doc.dump());
        // The folder must exist before the prefs file is written into it.
        std::filesystem::create_directories(Data());
        testsupport::WriteFile(Data() / engine::Prefs::kFileName, engine::Json{{"PrefKey_LevelLinear", 3}, {"PrefKey_HardCurrency", 2000}}.dump());
    }
    std::filesystem::path Data() const { return dir / "data"; }
    testsupport::TempDir dir;
};

TEST_F(OldSkinRoadTest, ACoinFrameBoughtInTheSkinsTabDressesTheNextLevelAndStaysInUse) {
    const std::string id = "frame_gold";
    {
        menutest::OldRoadRun run(Data(), dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "scene " << run.ActiveScene();
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
        GameManager& gm = *GameManager::Current();
        auto* menu = run.Find<MainMenuManager>();
        MenuNavButton* skinsNav = menu->GetNavButton("nav_skin");
        ASSERT_TRUE(skinsNav && skinsNav->GetSceneObject().IsActiveSelf()) << "the progression shows the skins tab";

        run.Tap(run.ScreenOf(skinsNav->_button));
        run.Step(30);
        auto* tab = run.Find<MenuSkinManager>();
        ASSERT_TRUE(tab->IsItemsInitialized());
        run.Tap(run.ScreenOf(tab->_frameTabView->_button));
        run.Step(10);
        ASSERT_TRUE(tab->_frameTabView->IsTabActive());

        const auto price = gm.SkinManager()->GetSkinPayment(SkinType::Frame, id);
        ASSERT_EQ(price.first, PaymentType::HardCurrency);
        // Read just before the tap, so the check measures this purchase alone: 2000 held and a
        // price of 300 would have to leave 1700.
        const int coins = gm.CurrencyManager()->HardCurrency();
        ASSERT_GE(coins, price.second);
        SkinItem* tile = tab->FindItem(SkinType::Frame, id);
        ASSERT_NE(tile, nullptr);
        run.Tap(run.ScreenOf(tile->_buyButton));
        run.Step(30);
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins - price.second);
        // Read while the run is still going, so the purchase must reach the disk within the 30
        // steps, not at quit.
        const engine::Json record = SkinRecord(Data());
        EXPECT_EQ(record.value("frame_id", std::string()), id) << record.dump();
        // The quotes keep a longer id that merely contains this one from matching.
        EXPECT_NE(record.dump().find("\"" + id + "\""), std::string::npos);
        EXPECT_TRUE(tile->_usedGO->IsActiveSelf());

        run.Tap(run.ScreenOf(menu->GetNavButton("nav_home")->_button));
        run.Step(60);
        run.Tap(run.ScreenOf(run.Find<HomePlayButton>()->_button));
        ASSERT_TRUE(run.StepUntilPlayable()) << "play opens the level, scene " << run.ActiveScene();
        const SkinFrame* frame = gm.SkinManager()->GetSkinFrame(id);
        ASSERT_NE(frame, nullptr);
        // Empty entries are skipped, so the count proves that at least one border was really
        // compared.
        int cards = 0;
        for (const auto& person : run.PlayableLevel()->Persons()) {
            if (!person) continue;
            ++cards;
            EXPECT_EQ(person->_borderRenderer->GetSprite(), frame->_frameSprite) << person->PersonName();
        }
        EXPECT_GT(cards, 0);
        run.Quit();
    }
    {
        // Nothing is seeded again here; the Used state has to come from the files the first run
        // left.
        menutest::OldRoadRun again(Data(), dir / "old_config.json", "720x1280", kSeed);
        ASSERT_TRUE(again.StepUntil([&] { return again.MenuReady(); }, 60 * 30));
        EXPECT_EQ(GameManager::Current()->SkinManager()->GetSkinState(SkinType::Frame, id), SkinState::Used);
        again.Quit();
    }
    // Checked once more after the restart, which must not have replaced the saved choice.
    EXPECT_EQ(SkinRecord(Data()).value("frame_id", std::string()), id);
}

}  // namespace
