#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "features/town/AddPersonButton.h"
#include "features/town/CostTypeButton.h"
#include "features/town/TownScreenFixture.h"

using namespace kinloom;
using config::CostType;
using towntest::Color;
using towntest::Vec2;

namespace {

class TownChoiceViewsTest : public towntest::TownScreenFixture {
protected:
    CostTypeButton& Price(std::string name = "Price") {
        return CostTypeButton::BuildInto(*canvasObject, std::move(name), {220, 90}, Color::FromBytes(0x4C, 0xAF, 0x50));
    }
};

TEST_F(TownChoiceViewsTest, APriceShowsTheLookOfItsTypeAndAlwaysItsAmount) {
    struct Case {
        CostType type;
        bool ads, currency;
        const char* icon;
    } cases[] = {
        {CostType::Ads, true, false, ""},
        {CostType::Coins, false, true, "🪙"},
        {CostType::Hammers, false, true, "🔨"},
        {CostType::Free, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CostTypeButton& price = Price();
        price.SetUp({c.type, 1250});
        Step(3);
        EXPECT_EQ(price.adsVisuals->IsActiveSelf(), c.ads);
        EXPECT_EQ(price.currencyVisuals->IsActiveSelf(), c.currency);
        EXPECT_EQ(price.currencyCost->GetText(), "1250");
        if (*c.icon) EXPECT_EQ(price.currencyIcon->GetSprite(), Sprite::Emoji(c.icon));
        else EXPECT_TRUE(price.currencyIcon->GetSprite().Empty());
    }
}

TEST_F(TownChoiceViewsTest, AMissingCurrencyIconLeavesTheIconEmptyAndTheAmountShownWithALog) {
    engine::LogCapture logs;
    CostTypeButton& price = Price();
    price.iconAtlas = "NoSuchAtlas";
    price.SetUp({CostType::Hammers, 30});
    Step(3);
    EXPECT_TRUE(price.currencyIcon->GetSprite().Empty());
    EXPECT_TRUE(price.currencyVisuals->IsActiveSelf());
    EXPECT_EQ(price.currencyCost->GetText(), "30");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "The price icon \"Hammer\""), 1);
}

TEST_F(TownChoiceViewsTest, TheAddPersonButtonKeepsItsStartingLookAsActiveAndFollowsInteractivity) {
    engine::ui::ViewBuilder b(*canvasObject);
    b.Panel("AddPerson").Size({260, 120});
    auto& add = b.Last().AddComponent<AddPersonButton>();
    b.Image("Frame", Sprite::Shape("shape/rounded?r=20"), Color::FromBytes(0xF2, 0xC9, 0x4C)).Stretch().Bind(add._frameImage);
    b.Image("FrameIcon", Sprite::Emoji("👶"), Color::White()).Size({60, 60}).Bind(add._frameIcon);
    b.Image("ButtonImage", Sprite::Shape("shape/rounded?r=10")).Size({220, 90}).Bind(add._buttonSprite);
    b.End();
    add.costTypeButton = &CostTypeButton::BuildInto(b.Last(), "Price", {200, 80}, Color::FromBytes(0x4C, 0xAF, 0x50));
    add._inactivePreset._frameSprite = Sprite::Shape("shape/rounded?r=4");
    add._inactivePreset._frameColor = Color::FromBytes(0x90, 0x90, 0x90);
    add._inactivePreset._frameIconColor = Color::FromBytes(0x60, 0x60, 0x60);
    add._inactivePreset._buttonSprite = Sprite::Shape("shape/rounded?r=2");
    int presses = 0;
    add.ButtonCallback.Add(add, [&] { ++presses; });
    Step(2);

    add.SetButtonInteractable(false);
    EXPECT_FALSE(add.costTypeButton->actionButton->GetInteractable());
    EXPECT_EQ(add._frameImage->GetSprite(), add._inactivePreset._frameSprite);
    EXPECT_EQ(add._frameImage->GetColor(), add._inactivePreset._frameColor);
    EXPECT_EQ(add._frameIcon->GetColor(), add._inactivePreset._frameIconColor);
    EXPECT_EQ(add._buttonSprite->GetSprite(), add._inactivePreset._buttonSprite);
    add.costTypeButton->actionButton->Press();
    EXPECT_EQ(presses, 0) << "a disabled price button raises nothing";

    add.SetButtonInteractable(true);
    EXPECT_TRUE(add.costTypeButton->actionButton->GetInteractable());
    EXPECT_EQ(add._frameImage->GetSprite(), Sprite::Shape("shape/rounded?r=20"));
    EXPECT_EQ(add._frameImage->GetColor(), Color::FromBytes(0xF2, 0xC9, 0x4C));
    EXPECT_EQ(add._buttonSprite->GetSprite(), Sprite::Shape("shape/rounded?r=10"));
    add.costTypeButton->actionButton->Press();
    EXPECT_EQ(presses, 1);
}

}  // namespace
