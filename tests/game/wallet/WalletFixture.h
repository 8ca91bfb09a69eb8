#pragma once
#include <memory>
#include <string>

#include "engine/DateTime.h"
#include "engine/Prefs.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameFixture.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "liveops/GameInventoryManager.h"

// The old generation's meta managers wired to each other as the game manager wires them, on a headless
// engine with a fresh data folder and a clock the test moves.
class WalletTest : public GameTest {
protected:
    WalletTest() {
        engine::Clock::SetGame(&clock);
        currency.SetShopManager(&shop);
        currency.SetSkinManager(&skins);
        currency.SetDailyChallengeManager(&daily);
        currency.SetInventoryManager(&inventory);
        inventory.SetCurrencyManager(&currency);
        shop.SetCurrencyManager(&currency);
        shop.SetSkinManager(&skins);
        shop.SetStoryManager(&stories);
        shop.SetDailyChallengeManager(&daily);
    }

    static engine::Prefs& Prefs() { return engine::Prefs::Current(); }
    // What a fresh run would read from disk.
    static engine::Prefs OnDisk() { return engine::Prefs(engine::Prefs::Current().File()); }

    // The configuration's General record with these start currencies only.
    static std::string StartCurrencies(const std::string& items, const std::string& ids) {
        return R"({"models": {"SimpleGameItem": [)" + items + R"(], "General": [{"id": "general", "StartCurrencies": [)" + ids +
               "]}]}}";
    }

    engine::ManualClock clock{engine::DateTime(2026, 3, 10, 10, 0, 0, engine::DateTimeKind::Utc)};
    kinloom::GameCurrencyManager currency;
    kinloom::GameShopManager shop;
    kinloom::GameSkinManager skins;
    kinloom::GameStoryManager stories;
    kinloom::GameDailyChallengeManager daily;
    kinloom::GameInventoryManager inventory;
};
