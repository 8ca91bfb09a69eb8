/*
 * Checks that the resources shipped with the game agree with the tables that name them: audio cues
 * with clips, skins with atlas sprites, languages with flags, stories with icons, and power-ups
 * with their costs. The lookup tests walk the shipped tables and ask the loaded assets for each
 * name. A last test draws the skins and icons on one sheet with an off-screen renderer, saves it
 * as a picture and looks for colour along chosen rows, which catches sprites that resolve but draw
 * nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AtlasAddressableRef.h"
#include "app/AudioClip.h"
#include "app/AudioManager.h"
#include "app/GameAtlases.h"
#include "app/PowerUpService.h"
#include "app/SkinService.h"
#include "engine/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "game/GameManagerSettings.h"
#include "game/GameStoryManager.h"
#include "support/GameEngineFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The sprite keys of each skin in the atlas that serves them.
std::vector<AtlasAddress> SkinSprites(const SkinDataConfig& c) {
    // The list pairs an atlas with a key and keeps repeats, so a sprite shared by two skins is
    // simply looked up twice. Shop icons of all three kinds come from one icon atlas, while the
    // skins' own sprites come from an atlas per kind.
    std::vector<AtlasAddress> out;
    auto add = [&](std::string_view atlas, const std::string& key) { out.emplace_back(std::string(atlas), key); };
    for (const auto& s : c.Frames) {
        add(GameAtlases::FrameSkins, s.FrameKey);
        add(GameAtlases::FrameSkins, s.NameBoxKey);
    }
    for (const auto& s : c.Backgrounds) add(GameAtlases::BackgroundSkins, s.BackgroundSkinKey);
    for (const auto& s : c.Panels)
        for (const std::string* key : {&s.BgSpriteKey, &s.SubBgSpriteKey, &s.PeoplePanelBgKey, &s.LineTopKey, &s.LineBotKey})
            add(GameAtlases::PanelSkins, *key);
    for (SkinType type : {SkinType::Frame, SkinType::Background, SkinType::Panel})
        c.ForEach(type, [&](const SimpleBaseSkin& s) { add(GameAtlases::SkinIcons, s.ShopIconKey); });
    return out;
}

using ShippedResourcesTest = testsupport::GameEngineFixture;

TEST_F(ShippedResourcesTest, EveryCueIdHasASynthesisedClip) {
    const std::set<std::string> cues = {"PickPerson", "Correct", "Wrong", "Woosh", "Finish", "ShortFail", "Coupling",
                                        "Fail", "Revive", "Victory", "Confetti", "CoinCollect", "PickCorrect",
                                        "PickWrong", "Build", "BuildExclusive", "BalloonShow", "CoinSpawn",
                                        "BuildingTwitch", "AddPersonHighlight", "AddPersonNormal", "TownCollect"};
    // Collects the ids while walking the map, so both directions are covered: each mapped entry
    // must have a clip, and each cue in the list must be mapped. An id in the map but not in the
    // list is accepted.
    std::set<std::string> mapped;
    for (const AudioData& data : AudioManager::GetAudioMap().AudioDatas) {
        SCOPED_TRACE(data.AudioId);
        mapped.insert(data.AudioId);
        auto clip = engine::Assets::Current().Load<AudioClip>(data.AudioAddress);
        ASSERT_NE(clip, nullptr);
        // Two steps have to work: the address leads to a clip asset, and that asset's id leads to
        // a sound the audio module knows.
        EXPECT_NE(engine::Audio::Current().Clip(clip->ClipId), nullptr);
        EXPECT_GE(data.AudioDelay, 0);
    }
    for (const std::string& cue : cues) EXPECT_TRUE(mapped.contains(cue)) << cue;
}

TEST_F(ShippedResourcesTest, EverySkinSpriteIsInItsAtlasAndEachKindHasItsPayments) {
    const SkinDataConfig& catalogue = SkinService::GetConfig();
    std::vector<AtlasAddress> keys = SkinSprites(catalogue);
    std::vector<engine::Task<std::optional<engine::Sprite>>> loads;
    // All loads are started before the engine steps, so they run side by side and `loads[i]`
    // belongs to `keys[i]`.
    for (const AtlasAddress& key : keys) loads.push_back(AtlasAddressableRef::LoadSprite(GetEngine(), key));
    // The wait watches the last load alone, so each one is checked for completion below before its
    // result is read.
    ASSERT_TRUE(StepUntil([&] { return loads.back().IsDone(); }, 10));
    for (size_t i = 0; i < keys.size(); ++i) {
        ASSERT_TRUE(loads[i].IsDone());
        EXPECT_TRUE(loads[i].Result().has_value()) << keys[i].o << " lacks " << keys[i].subObject;
    }
    for (SkinType type : {SkinType::Frame, SkinType::Background, SkinType::Panel}) {
        // Each kind needs at least one skin of each payment type looked for here. The free one
        // matters most, since it is what a player without any purchase can wear.
        std::set<PaymentType> payments;
        catalogue.ForEach(type, [&](const SimpleBaseSkin& s) { payments.insert(s.PaymentType); });
        EXPECT_TRUE(payments.contains(PaymentType::None)) << "a default of kind " << static_cast<int>(type);
        EXPECT_TRUE(payments.contains(PaymentType::HardCurrency));
        EXPECT_TRUE(payments.contains(PaymentType::Ads));
    }
    for (const SimpleFrameSkin& f : catalogue.Frames) {
        // A price is demanded only of frames sold for coins; a free or ad-paid frame may have a
        // count of 0.
        if (f.PaymentType == PaymentType::HardCurrency) {
            EXPECT_GT(f.Cost.Count, 0) << f.ID;
        }
    }
}

TEST_F(ShippedResourcesTest, EveryLanguageHasAFlagAndEveryStoryAnIcon) {
    auto flags = engine::Assets::Current().Load<SpriteAtlas>(GameAtlases::Flags);
    ASSERT_NE(flags, nullptr);
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas)
        EXPECT_TRUE(flags->GetSprite(item.Key).has_value()) << item.Key;
    auto icons = engine::Assets::Current().Load<SpriteAtlas>(GameAtlases::Story);
    ASSERT_NE(icons, nullptr);
    GameStoryManager stories;
    // The manager has no levels of its own until the shipped settings are loaded into it.
    stories.LoadSettings(GameManagerSettings::Shipped());
    for (StoryMode mode : {StoryMode::Classic, StoryMode::Graph}) {
        // Without this an empty list would pass, because the loop below would have nothing to
        // check.
        EXPECT_FALSE(stories.GetLevels(mode).empty());
        for (const StoryLevel& story : stories.GetLevels(mode))
            EXPECT_TRUE(icons->GetSprite(story._storyId).has_value()) << story._storyId;
    }
}

TEST_F(ShippedResourcesTest, ThreePowerUpsWithTheirKeysCostsAndTheFreezeLength) {
    PowerUpService powerUps;
    std::vector<SimplePowerUpData> all;
    powerUps.GetAllPowerUpData(all);
    // A set, so two power-ups sharing an unlock key would count as one and bring the total below
    // 3; unlocking one would then unlock the other.
    std::set<std::string> keys;
    for (const auto& p : all) {
        EXPECT_FALSE(p.UnlockConfig.empty());
        EXPECT_GT(p.CoinCost, 0);
        keys.insert(p.UnlockPrefKey);
    }
    EXPECT_EQ(keys.size(), 3u) << "one unlock flag each";
    ASSERT_NE(powerUps.GetData(PowerupType::Solve), nullptr);
    ASSERT_NE(powerUps.GetData(PowerupType::Eraser), nullptr);
    ASSERT_NE(powerUps.GetData(PowerupType::Freeze), nullptr);
    // The value is the length of the freeze, so 0 would make the power-up do nothing.
    EXPECT_GT(powerUps.GetData(PowerupType::Freeze)->PowerUpValue, 0);
    EXPECT_FALSE(powerUps.IsPowerupActive(PowerupType::Freeze, ProgressionMode::Normal)) << "no timer to freeze";
    EXPECT_TRUE(powerUps.IsPowerupActive(PowerupType::Freeze, ProgressionMode::Time));
}

// --- the picture ------------------------------------------------------------------------------------------

// Distinct colours along a horizontal line: a band of swatches shows many, a blank band one.
size_t ColoursAlong(const testsupport::PngImage& image, int y) {
    std::set<uint32_t> seen;
    // Samples every third pixel and keeps the upper four bits of each colour channel, so 250 and
    // 245 both become 240. Slight shading or smoothing then does not pass for a new colour.
    for (int x = 0; x < image.Width(); x += 3) seen.insert(image.Pixel(x, y) & 0xF0F0F0);
    return seen.size();
}

engine::Sprite From(std::string_view atlas, const std::string& name) {
    // A missing atlas or sprite gives an empty sprite instead of stopping the sheet; the lookups
    // that must succeed are checked in the tests above.
    auto sprites = engine::Assets::Current().Load<SpriteAtlas>(atlas);
    return sprites ? sprites->GetSprite(name).value_or(engine::Sprite{}) : engine::Sprite{};
}

// Places an image by its centre on a 720 x 1280 sheet (the canvas's reference size), y measured downwards.
void Place(engine::ui::ViewBuilder& b, std::string name, const engine::Sprite& sprite, engine::Vec2 centre,
           engine::Vec2 size, engine::Color tint = engine::Color::White()) {
    // The anchor is the top left corner and the engine's y grows upwards, hence the minus: a
    // centre 130 down the sheet becomes -130.
    b.Image(std::move(name), sprite, tint).Anchor({0, 1}).Pos({centre.x, -centre.y}).Size(size);
    // `rfind` with position 0 tests for a prefix. Generated shapes are stretched to the given
    // size, so the 120 by 150 card fills its box; atlas sprites keep their own setting.
    if (sprite.key.rfind("shape/", 0) == 0) b.With<engine::ui::Image>([](engine::ui::Image& i) { i.SetPreserveAspect(false); });
}

// Rows from the top: backgrounds, frames (border and name box on a card), panels (gameplay panel, its
// sub-background, the tray with its lines), skin icons, currency icons.
void BuildSheet(engine::SceneObject& root) {
    using engine::Color;
    const SkinDataConfig& c = SkinService::GetConfig();
    engine::ui::ViewBuilder b(root);
    b.Panel("Sheet", Color::FromBytes(250, 250, 250)).Stretch();
    float x = 100;
    for (const auto& s : c.Backgrounds) {
        Place(b, "Bg" + s.ID, From(GameAtlases::BackgroundSkins, s.BackgroundSkinKey), {x, 130}, {150, 200});
        x += 170;
    }
    x = 90;
    for (const auto& s : c.Frames) {
        Place(b, "Card" + s.ID, engine::Sprite::Shape("shape/rounded?r=30"), {x, 360}, {120, 150}, Color::FromBytes(206, 226, 247));
        // The card covers heights 285 to 435, so a name box centred at 408 and 34 high, 391 to
        // 425, lies inside its lower edge.
        Place(b, "NameBox" + s.ID, From(GameAtlases::FrameSkins, s.NameBoxKey), {x, 408}, {104, 34});
        // The frame shares the card's centre and grows with its scale: at 1.1 it would be 132 by
        // 165 around a card of 120 by 150.
        Place(b, "Frame" + s.ID, From(GameAtlases::FrameSkins, s.FrameKey), {x, 360}, {120 * s.FrameScale, 150 * s.FrameScale});
        x += 135;
    }
    float y = 540;
    for (const auto& s : c.Panels) {
        Place(b, "PanelBg" + s.ID, From(GameAtlases::PanelSkins, s.BgSpriteKey), {360, y}, {660, 130});
        Place(b, "PanelSub" + s.ID, From(GameAtlases::PanelSkins, s.SubBgSpriteKey), {130, y}, {170, 100});
        Place(b, "Tray" + s.ID, From(GameAtlases::PanelSkins, s.PeoplePanelBgKey), {440, y}, {420, 90});
        // The tray is 90 high, so its edges lie 45 above and below `y`. Since y runs downwards
        // here, subtracting a positive offset moves a line up, the bottom one as well as the top
        // one.
        Place(b, "Top" + s.ID, From(GameAtlases::PanelSkins, s.LineTopKey), {440, y - 45 - s.LineTopOffsetYPx}, {420, 8});
        Place(b, "Bottom" + s.ID, From(GameAtlases::PanelSkins, s.LineBotKey), {440, y + 45 - s.LineBotOffsetYPx}, {420, 8});
        // Panels are centred at 540, 690 and so on. The picture test samples height 690, the
        // second of these rows, so the two numbers have to change together.
        y += 150;
    }
    // Counts on across the three kinds, so their icons share one grid of six per row. Icon 7, for
    // example, lands at x 80 + 110 = 190 and y 1000 + 100 = 1100.
    int i = 0;
    for (SkinType type : {SkinType::Frame, SkinType::Background, SkinType::Panel})
        c.ForEach(type, [&](const SimpleBaseSkin& s) {
            Place(b, "Icon" + s.ID, From(GameAtlases::SkinIcons, s.ShopIconKey), {80.f + 110 * (i % 6), 1000.f + 100 * (i / 6)},
                  {80, 80});
            ++i;
        });
    x = 80;
    for (const char* item : {"Coin", "Hammer", "Hint", "Eraser", "Freeze", "NoAds"}) {
        Place(b, std::string("Currency") + item, From(SimpleGameItemView::NewCurrencyAtlas, item), {x, 1200}, {80, 80});
        x += 110;
    }
    b.End();
}

// A plain TEST that brings up its own engine, because the renderer has to be given an off-screen
// backend before anything is drawn.
TEST(ShippedSkinsPicture, FramesPanelsBackgroundsAndIconsShowOffScreen) {
    testsupport::TempDir dir;
    testsupport::HeadlessEngine headless(&kinloom::PrepareEngine);
    auto& render = headless.GetEngine().Module<engine::RenderSystem>();
    // 540 by 960 has the same proportions as the 720 by 1280 sheet, so the layout is scaled by
    // 0.75 without being cropped.
    render.SetBackend(engine::MakeOffscreenBackend({540, 960}));
    engine::SceneObject& root = engine::SceneObject::CreateUI("Skins");
    root.AddComponent<engine::Canvas>();
    BuildSheet(root);
    // The sheet has to be stepped before the capture; right after building, no frame of it has
    // been drawn.
    headless.Step(2);

    const std::string path = (dir.Path() / "skins.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));
    testsupport::PngImage shot = testsupport::PngImage::Load(path);
    ASSERT_FALSE(shot.Empty());
    // Sheet rows at these heights of 1280.
    struct Band {
        const char* what;
        int y;
    };
    // These heights repeat the rows used by `BuildSheet`. Moving a row there without changing it
    // here would sample the gap between rows.
    for (Band band : {Band{"backgrounds", 130}, Band{"frames", 360}, Band{"name boxes", 408}, Band{"panels", 690},
                      Band{"skin icons", 1000}, Band{"currency icons", 1200}}) {
        // Converts a sheet height to a picture row: at 960 pixels high, 130 becomes 97 and 1200
        // becomes 900. Three colours mean the sheet's own background plus at least two from the
        // sprites.
        EXPECT_GE(ColoursAlong(shot, band.y * shot.Height() / 1280), 3u) << "blank is 1: " << band.what;
    }
    // The picture lies in a temporary directory, so it is copied out when the variable names a
    // folder to keep it in. Overwriting lets repeated runs use the same folder.
    if (const char* keep = std::getenv("KINLOOM_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "skins.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
