#include "features/stories_skins_shop/MenuStoryManager.h"

#include "analytics/AnalyticManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/GameManager.h"
#include "game/GameStoryManager.h"
#include "game/StoryState.h"
#include "gameplay/GameplayScene.h"

namespace kinloom {

namespace {
constexpr engine::Color kInk = engine::Color::FromBytes(70, 52, 44);
constexpr engine::Color kEntry = engine::Color::FromBytes(255, 248, 236);
}  // namespace

void MenuStoryManager::Initialize() {
    BuildEntries();
    SetMenuNavManagerInitialized();
}

void MenuStoryManager::BuildTab(engine::SceneObject& content, MenuStoryManager& manager) {
    engine::ui::ViewBuilder b(content);
    b.Text("Title", "Stories", 56).Anchor({0.5f, 1}).Pos({0, -70}).Size({600, 90}).Color(kInk);
    b.Panel("List").Stretch({60, 60, 150, 40}).Vertical(24, {}, engine::ui::TextAnchor::UpperCenter);
    manager._listRoot = &b.Last();
    b.End();
}

void MenuStoryManager::BuildEntries() {
    GameManager* gm = GameManager::Current();
    GameStoryManager* stories = gm ? gm->StoryManager() : nullptr;
    engine::SceneObject* root = _listRoot.Get();
    if (!stories || !root) return;
    Localizer* localizer = gm->Localizer();
    engine::ui::ViewBuilder b(*root);
    for (StoryMode mode : {StoryMode::Classic, StoryMode::Graph})
        for (const StoryLevel& story : stories->GetLevels(mode)) {
            if (story.StoryId().empty()) continue;
            const std::string title = localizer ? localizer->GetByValue(story.Title()) : story.Title();
            const char* icon = mode == StoryMode::Graph ? "🕸️ " : "📖 ";
            b.Button("Story_" + story.StoryId(), icon + title).Size({560, 96}).Color(kEntry).Width(560).Height(96);
            engine::Ref<engine::ui::Button> button;
            b.Bind(button);
            const std::string id = story.StoryId();
            if (auto* bt = button.Get())
                bt->onClick.Add(*this, [this, id] {
                    if (GameManager* root = GameManager::Current())
                        if (auto* haptics = root->HapticManager()) haptics->HapticLight();
                    PlayStory(id);
                });
            _entries.emplace_back(id, button);
        }
}

void MenuStoryManager::PlayStory(const std::string& storyId) {
    GameManager* gm = GameManager::Current();
    GameStoryManager* stories = gm ? gm->StoryManager() : nullptr;
    const StoryLevel* story = stories ? stories->GetLevel(storyId) : nullptr;
    if (!story) return;
    gm->FetchRemoteConfigs();
    if (stories->GetStoryLevelState(storyId) == StoryState::Locked) {
        stories->SetStoryIsUnlocked(storyId, true, true, true);
        const StoryMode mode = story->GetStoryMode();
        const int number = story->StoryNumber();
        if (auto* analytics = gm->AnalyticManager()) analytics->Send([&](BaseAnalyticClient& c) { c.StoryUnlock(mode, number, false); });
    }
    gm->SetGameplayModeStory(storyId);
    gm->AnimateGoToScene(std::string(GameplayScene::kSceneName), true);
}

}  // namespace kinloom
