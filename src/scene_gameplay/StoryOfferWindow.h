#pragma once
#include <optional>
#include <string>

#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "scene_gameplay/IngameOfferWindow.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class LevelGenericWindowHandler;
struct StoryLevel;

// After some wins: one story not won yet, started at once; through an advertisement first (the ads button)
// unless every story is bought (the action button). Both buttons go to the level's window handler.
class StoryOfferWindow : public IngameOfferWindow, public engine::di::Injectable {
public:
    static constexpr const char* Key = "StoryPopup";
    static constexpr const char* Atlas = "story";

    LevelGenericWindowHandler* _levelGenericWindowHandler = nullptr;

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Button> _adsButton;

    const StoryLevel* OfferedLevel = nullptr;
    bool IsUsingAd = false;

    void Inject(engine::di::Resolver& resolver) override;
    // The title is the override when given, else the story's own; the icon loads after.
    engine::Task<> SetOfferLevel(const StoryLevel* storyLevel, bool isUsingAd, std::optional<std::string> overrideTitle);

    static void BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnActionButtonClicked() override;

private:
    void OnAdsButtonClicked() { OnActionButtonClicked(); }
    engine::Task<> SetIconSprite(std::string iconKey);
};

}  // namespace kinloom
