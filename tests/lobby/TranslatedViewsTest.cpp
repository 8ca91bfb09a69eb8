#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GamePowerupManager.h"
#include "game/energy/EnergyView.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/BoosterPurchaseView.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "app/PowerUpConfig.h"
#include "liveops/COPopup.h"
#include "liveops/OfferButtons.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "scene_gameplay/BoosterPurchaseWindow.h"
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/LevelSceneFlowHandler.h"
#include "scene_gameplay/PowerUpHandler.h"
#include "level/model/Sublevel.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "lobby/PlayButton.h"
#include "lobby/SettingsWindowBase.h"
#include "foundation/ui/MenuPopup.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuNavButton.h"
#include "menu/SettingPopup.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/IngameSettingsWindow.h"
#include "scene_gameplay/LoseWindow.h"
#include "scene_gameplay/ReviveWindow.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"
#include "support/TourCase.h"
#include "app/signals/OpenOutOfCoinsSignal.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/HeaderHandler.h"
#include "lobby/NotEnoughCoinsWindow.h"

using namespace kinloom;

namespace {

// Shown to the player: active, and no canvas group above it fully transparent.
bool Visible(const engine::ui::Text& text) {
    if (!text.GetSceneObject().IsActiveInHierarchy()) return false;
    for (const engine::SceneObject* o = &text.GetSceneObject(); o; o = o->GetParent())
        if (const auto* group = o->GetComponent<engine::CanvasGroup>(); group && group->GetAlpha() == 0) return false;
    return true;
}

// Numbers, prices and emoji say the same in every language, and a letter alone is a glyph of a bent title
// (its whole text is checked on the title itself): only texts with two letters or more are words.
bool HasWord(const std::string& text) {
    // UTF-8 never puts an ASCII byte inside another character.
    int letters = 0;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++letters;
    return letters >= 2;
}

// The words of every visible text, as drawn now.
std::map<const engine::ui::Text*, std::string> VisibleWords(engine::World& world) {
    std::map<const engine::ui::Text*, std::string> out;
    for (auto* text : world.FindObjectsOfType<engine::ui::Text>())
        if (Visible(*text) && HasWord(text->GetText())) out[text] = text->GetText();
    return out;
}

struct View {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
    // A text the view shows in English, so a view that did not open fails rather than passes.
    const char* shows = nullptr;
    // Where set, the view is also drawn in the languages of other scripts and directions (`<shot>_<code>.png`).
    const char* shot = nullptr;
};

// The frame drawn off screen once, then the run goes on drawing nothing.
void ShootFrame(engine::Engine& engine, const std::function<void(int)>& step, const std::string& name) {
    static const testsupport::TempDir dir;
    auto& render = engine.Module<engine::RenderSystem>();
    const engine::PixelSize size = render.Backend().OutputSize();
    render.SetBackend(engine::MakeOffscreenBackend(size));
    step(1);
    testsupport::ExpectShot(engine, dir, name, Visible);
    render.SetBackend(engine::MakeNullBackend(size));
}

// Each view is opened in English and the language then changed under it, in every shipped language: no word
// it shows may stay English, whether it was drawn at the opening or drawn again since. The running
// generation's localiser is switched as its settings' language list does.
void ExpectEveryViewTranslated(engine::Engine& engine, const std::vector<View>& views, const std::function<void(int)>& step) {
    engine::World& world = engine.GetWorld();
    auto setLanguage = [&](Language language) {
        LocalizerBase* localizer = Localizable::GetRunningLocalizer();
        ASSERT_TRUE(localizer);
        localizer->SetSelectedLanguage(language);
        localizer->SetActiveLanguage(language);
        step(20);
    };
    // Texts that rightly read the same in a language as in English (Unknown: in every language).
    const struct Same {
        Language language;
        std::regex text;
    } same[]{
        {Language::Unknown, std::regex("Kinloom")},                  // the game's name
        {Language::Unknown, std::regex("[0-9.]+[KM]")},              // amounts: "2.5K"
        {Language::Unknown, std::regex("([^ ]+ )?x[0-9]+( [^ ]+)*")},  // multipliers: "x2 ▶", "🎬 x2"
        {Language::Unknown, std::regex("v[0-9.]+\\([0-9]+\\)")},      // the build: "v0.1.0(1)"
        {Language::Unknown, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")},  // the player's id
        {Language::Spanish, std::regex("Popular")},
        {Language::Portuguese, std::regex("Popular")},
        {Language::German, std::regex("Shop")},
    };
    auto isSame = [&](Language language, const std::string& text) {
        for (const Same& s : same)
            if ((s.language == Language::Unknown || s.language == language) && std::regex_match(text, s.text)) return true;
        return false;
    };
    const auto& languages = LanguageConfig::Shipped().Datas;
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        setLanguage(Language::English);
        view.open();
        step(60);
        const auto english = VisibleWords(world);
        std::set<std::string> englishWords;
        for (const auto& [text, words] : english) englishWords.insert(words);
        EXPECT_FALSE(english.empty());
        if (view.shows) {
            EXPECT_TRUE(englishWords.contains(view.shows)) << view.shows;
        }
        for (const LanguageDataItem& item : languages) {
            if (item.Language == Language::English) continue;
            setLanguage(item.Language);
            if (view.shot && (item.Language == Language::Japanese || item.Language == Language::Arabic))
                ShootFrame(engine, step, std::string(view.shot) + "_" + item.Key + ".png");
            for (const auto& [text, words] : VisibleWords(world))
                if (englishWords.contains(words) && !isSame(item.Language, words))
                    ADD_FAILURE() << "\"" << words << "\" stays English in " << LanguageName(item.Language) << " ("
                                  << text->GetSceneObject().GetName() << ")";
        }
        setLanguage(Language::English);
        view.close();
        step(30);
    }
}

// The level scene's handler of type T (the level's interface root resolves from the same scope).
template <class T>
T* LevelHandler() {
    auto* global = GlobalLifetimeScope::Current();
    auto* scope = global ? engine::di::LifetimeScope::Of(global->Resolve<SceneLoader>().GameScene()) : nullptr;
    return scope ? scope->TryResolve<T>() : nullptr;
}

COPopup* ShownChainPopup() {
    auto* popups = LiveOpsSystem::FindIfInitialized<OfferPopupService>();
    return popups && popups->IsPopupVisible() ? dynamic_cast<COPopup*>(popups->CurrentPopup()) : nullptr;
}

class TranslatedViewsTest : public lobbytest::LobbyTest {
protected:
    // The chain offer's button among the lobby's offer buttons, pressed.
    void OpenTheChainOffer() {
        OfferButton* chain = nullptr;
        if (auto* buttons = GetWorld().FindFirstObjectOfType<OfferButtonHolder>())
            for (const auto& container : buttons->_buttonContainers)
                if (container && std::dynamic_pointer_cast<COData>(container->Offer())) chain = container->Button();
        ASSERT_TRUE(chain) << "the chain has a button in the lobby";
        chain->_button->Press();
        EXPECT_TRUE(StepUntil([] { return ShownChainPopup() != nullptr; }, 60 * 5));
    }
};

TEST_F(TranslatedViewsTest, NoVisibleTextStaysEnglishInAnyShippedLanguage) {
    BootTo(12);
    const std::vector<View> views{
        {"the offer shown on arrival", [this] { EXPECT_TRUE(StepUntil([] { return testsupport::SettledOfferPopup(); }, 600)); },
         [this] { PastArrivalOffers(); }},
        {"the lobby's play section", [] {}, [] {}},
        {"the shop section", [this] { Ask(Type::Shop); }, [this] { Ask(Type::Play); }},
        {"the skins section", [this] { Ask(Type::Skins); }, [this] { Ask(Type::Play); }},
        {"the stories section", [this] { Ask(Type::Story); }, [this] { Ask(Type::Play); }},
        {"the calendar section", [this] { Ask(Type::Calendar); }, [this] { Ask(Type::Play); }},
        {"the not-enough-coins window", [] { bus().Publish(OpenOutOfCoinsSignal(120, "test")); },
         [this] { Root().NotEnoughCoins()->Get()->OnClose(); }, "You need 120 more coins"},
        {"the shop at its coin packs", [this] { Lobby()->Resolve<HeaderHandler>().OpenCoins(); },
         [this] {
             // Closed as a player closes it, so the next view is not opened under it.
             RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
             if (shop.IsOpen()) Tap(*shop.Window()->_closeButton->GetSceneObject().GetRectTransform());
             Step(30);
             EXPECT_FALSE(shop.IsOpen());
             PastArrivalOffers();
         }},
        {"the chain offer's popup", [this] { OpenTheChainOffer(); }, [] { ShownChainPopup()->_closeButton->Press(); }, "Close",
         "chain_offer"},
    };
    ExpectEveryViewTranslated(GetEngine(), views, [this](int frames) { Step(frames); });
}

// The lobby's tab titles stay on one line and keep a gap between them in every shipped language: long
// Japanese titles touched their neighbours.
TEST_F(TranslatedViewsTest, TabTitlesKeepApartInEveryShippedLanguage) {
    BootTo(12);
    PastArrivalOffers();
    auto& localizer = Global().Resolve<LocalizerService>();
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        SCOPED_TRACE(LanguageName(item.Language));
        localizer.SetActiveLanguage(item.Language);
        Step(20);
        // Each title's ink, from its left to its right end, in canvas units along the bar.
        std::vector<std::pair<float, float>> ink;
        for (const auto& tab : Footer().footerItems) {
            const engine::ui::Text& title = *tab->sectionTitle;
            const engine::RectTransform& rect = *title.GetRectTransform();
            const engine::Rect r = rect.GetRect();
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), title.GetText(), title.GetStyle(), {r.width, r.height});
            ASSERT_EQ(layout.lines.size(), 1u) << title.GetText();
            EXPECT_TRUE(layout.fits) << title.GetText();
            const float left = rect.GetSceneObject().GetTransform().GetPosition().x;  // the rect's pivot, at its centre
            const float scale = rect.GetSceneObject().GetTransform().GetLossyScale().x;
            const float x = left / scale + r.x + layout.lines[0].x;
            ink.emplace_back(x, x + layout.lines[0].width);
        }
        for (size_t i = 1; i < ink.size(); ++i) EXPECT_GE(ink[i].first - ink[i - 1].second, 10) << "tabs " << i - 1 << " and " << i;
    }
}

constexpr uint64_t kSeed = 20261230;

// A returning player at a level of two stages, headless, in English.
class TranslatedRoadTest : public testing::Test {
protected:
    void Start(bool old) {
        testsupport::SeedTourPlayer(data, Language::English);
        if (old) menutest::WriteOldGenerationConfig(config);
        run = std::make_unique<menutest::OldRoadRun>(data, old ? config : std::filesystem::path(), "720x1280", kSeed);
    }
    std::function<void(int)> Stepper() {
        return [this](int frames) { run->Step(frames); };
    }
    MainMenuManager* OldMenu() {
        MainMenuManager* menu = nullptr;
        EXPECT_TRUE(run->StepUntil([&] { return (menu = run->Find<MainMenuManager>()) && menu->IsStartUpDone(); }, 60 * 30));
        std::vector<testsupport::WindowPoint> closes;
        testsupport::CloseHomeQueue(*run, closes, 8, 1280);
        return menu;
    }
    void TapShown(const engine::Ref<engine::ui::Button>& button) { EXPECT_TRUE(run->TapWhenShown(button)); }
    // A new run of the generation, from its menu or lobby into the player's level.
    void ToTheLevel(bool old) {
        run.reset();
        Start(old);
        if (old) {
            ASSERT_TRUE(OldMenu());
            TapShown(run->Find<HomePlayButton>()->_button);
        } else {
            ASSERT_TRUE(run->StepUntil(testsupport::LobbyReady, 60 * 30));
            ASSERT_TRUE(testsupport::CloseArrivalOffers(*run));
            TapShown(run->Find<PlayButton>()->button);
        }
        ASSERT_TRUE(run->StepUntilPlayable());
    }
    void CloseShownPopups() {
        for (auto* popup : run->GetEngine().GetWorld().FindObjectsOfType<MenuPopup>(true))
            if (popup->IsShow() && popup->_closeButton) TapShown(popup->_closeButton);
    }
    // Right drops until the level's second stage is the active one.
    void IntoTheSecondStage() {
        kinloom::Level* level = run->PlayableLevel();
        ASSERT_TRUE(level);
        ASSERT_GE(level->Sublevels().size(), 2u);
        const kinloom::Sublevel* second = level->Sublevels()[1].Get();
        for (int moves = 0; moves < 60 && level->ActiveSublevel().Get() != second; ++moves)
            if (!run->Play(run->NextMove(true), 60)) run->Step(30);
        ASSERT_EQ(level->ActiveSublevel().Get(), second);
    }
    void LoseEveryLife() {
        for (int moves = 0; moves < 10 && run->PlayableLevel() && run->PlayableLevel()->LifeCount() > 0; ++moves)
            run->Play(run->NextMove(false));
    }

    testsupport::TempDir dir;
    std::filesystem::path data = dir / "data", config = dir / "old_config.json";
    std::unique_ptr<menutest::OldRoadRun> run;
};

// The old generation's menu: its home, every tab of its bar, the shop over it, the settings and the energy popups.
TEST_F(TranslatedRoadTest, TheOldMenuItsTabsAndPopups) {
    Start(true);
    MainMenuManager* menu = OldMenu();
    ASSERT_TRUE(menu);
    auto tab = [this, menu](const char* name) {
        return View{name, [this, menu, name] { TapShown(menu->GetNavButton(name)->_button); },
                    [this, menu] { TapShown(menu->GetNavButton("nav_home")->_button); }};
    };
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    std::vector<View> views{{"the menu's home", [] {}, [] {}}};
    // The challenge and skins tabs take turns by progression mode.
    for (const char* name : {"nav_story", "nav_skin", "nav_challenge", "nav_daily_challenge"})
        if (menutest::OldRoadRun::IsShown(menu->GetNavButton(name)->_button)) views.push_back(tab(name));
    views.insert(views.end(), {
        {"the shop", [this, menu] { run->Tap(run->ScreenOf(*menu->GetNavButton("nav_shop")->GetSceneObject().GetRectTransform())); },
         [this, &shop] { if (shop.IsOpen()) TapShown(shop.Window()->_closeButton); }},
        {"the settings popup", [this, menu] { TapShown(menu->_settingButton); },
         [this] { TapShown(run->Find<SettingPopup>()->_closeButton); }},
        {"the energy popup", [this, menu] { TapShown(menu->_energyView->_plusButton); },
         [this] { CloseShownPopups(); }},
    });
    ExpectEveryViewTranslated(run->GetEngine(), views, Stepper());
}

// A level of either generation: the play screen (header, clue list, stage, power-ups), its second stage, the
// settings over it, the revive offer and what follows it; then, started again and won, the victory.
TEST_F(TranslatedRoadTest, TheLevelsViewsInBothGenerations) {
    for (bool old : {true, false}) {
        SCOPED_TRACE(old ? "old generation" : "newer generation");
        ASSERT_NO_FATAL_FAILURE(ToTheLevel(old));
        std::vector<View> views{
            {"the play screen", [] {}, [] {}},
            {"the second stage", [this] { IntoTheSecondStage(); }, [] {}},
        };
        if (old) {
            auto* bar = run->Find<PowerupManager>();
            ASSERT_TRUE(bar);
            auto* purchase = run->Find<BoosterPurchaseView>();
            auto* unlock = run->Find<PowerupUnlockPopup>();
            ASSERT_TRUE(purchase && unlock);
            views.push_back({"the power-up purchase window",
                             [this, bar, purchase] {
                                 // With none left, a tap on the power-up offers more.
                                 GameManager::Current()->CurrencyManager()->SetSolveCurrency(0, false);
                                 run->Step(2);
                                 run->Tap(run->ScreenOf(bar->GetPowerupButton(PowerupType::Solve)->_idleButton));
                                 EXPECT_TRUE(run->StepUntil([purchase] { return purchase->IsShown(); }, 60 * 5));
                             },
                             [this, purchase] { TapShown(purchase->closeBtn); }, "Need a boost?", "old_powerup_purchase"});
            views.push_back({"the power-up unlock window",
                             [this, bar] {
                                 auto* util = run->Find<GameplayUtil>();
                                 ASSERT_TRUE(util);
                                 (void)util->AnimateShowPowerupUnlockPopup(GameManager::Current()->PowerupManager()->GetData(PowerupType::Solve),
                                                                     bar->GetPowerupButton(PowerupType::Solve));
                             },
                             [this, unlock] { TapShown(unlock->_claimButton); }, "CLAIM", "old_powerup_unlock"});
            views.push_back({"the revive offer", [this] { LoseEveryLife(); }, [] {}, "Keep playing?"});
        } else {
            UIRoot* root = testsupport::LevelRoot();
            ASSERT_TRUE(root);
            views.push_back({"the settings over the level", [this, root] { TapShown(root->IngameHeader().Get()->settingsBtn); },
                             [this, root] { TapShown(root->IngameSettings()->Get()->closeButton); }});
            views.push_back({"the power-up purchase window",
                             [] { LevelHandler<PowerUpHandler>()->OpenBoosterPurchase(PowerupType::Solve).Forget(); },
                             [this, root] { TapShown(root->BoosterPurchase()->Get()->closeBtn); }, "Need a boost?", "newer_powerup_purchase"});
            views.push_back({"the power-up unlock window",
                             [] {
                                 SimplePowerUpData data;
                                 data.PowerUp = PowerupType::Solve;
                                 LevelHandler<LevelSceneFlowHandler>()->WaitForBoosterUnlock(data).Forget();
                             },
                             [this, root] { TapShown(root->BoosterUnlock()->Get()->_claimButton); }, "CLAIM", "newer_powerup_unlock"});
            views.push_back({"the revive offer", [this] { LoseEveryLife(); }, [] {}, "No thanks"});
            views.push_back({"the lose window", [this, root] { TapShown(root->ReviveWindow()->Get()->_closeButton); }, [] {}, "Retry"});
        }
        ExpectEveryViewTranslated(run->GetEngine(), views, Stepper());

        ASSERT_NO_FATAL_FAILURE(ToTheLevel(old));
        auto won = [this, old] {
            if (old) {
                auto* win = run->Find<WinResultView>();
                return win && win->IsButtonShown(win->_actionButton);
            }
            UIRoot* root = testsupport::LevelRoot();
            return root && root->Victory()->IsOpen() && menutest::OldRoadRun::IsShown(root->Victory()->Get()->_actionButton);
        };
        const std::vector<View> victory{{"the victory", [this, won] {
                                             for (int moves = 0; moves < 100 && !won(); ++moves)
                                                 if (!run->Play(run->NextMove(true), 60)) run->Step(30);
                                             EXPECT_TRUE(run->StepUntil(won, 60 * 20)) << "the level is won";
                                         },
                                         [] {}, "Continue"}};
        ExpectEveryViewTranslated(run->GetEngine(), victory, Stepper());
        run.reset();
    }
}

}  // namespace
