#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "features/stories_skins_shop/StoryItemNew.h"
#include "features/stories_skins_shop/StoryLevel.h"

namespace engine {
class MessageBus;
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class LocalizerService;
class StorySectionHandler;

// The story section's view (the registry's StoryWindow): the classic and the graph stories in their slots, and
// the star bar towards the next star reward. Stories beyond the slots are not shown.
class StoryWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr int kClassicSlots = 6;
    static constexpr int kGraphSlots = 4;

    std::vector<engine::Ref<StoryItemNew>> _classicStoryItems;
    std::vector<engine::Ref<StoryItemNew>> _graphStoryItems;
    engine::Ref<engine::ui::Text> starProgress;
    engine::Ref<engine::ui::Image> starFill;
    std::vector<engine::Ref<Localizable>> _localizables;

    void Inject(engine::di::Resolver& resolver) override;

    // datas[i] belongs to levels[i].
    void SetClassicView(const std::vector<StoryLevel>& levels, const std::vector<StoryItemNew::Data>& datas);
    void SetGraphView(const std::vector<StoryLevel>& levels, const std::vector<StoryItemNew::Data>& datas);
    void SetStarFill(int current, int max);
    void Localize();

    // The window with its star bar and both lists, over the whole of `section`.
    static StoryWindow& Build(engine::SceneObject& section);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetView(const std::vector<engine::Ref<StoryItemNew>>& slots, const std::vector<StoryLevel>& levels,
                 const std::vector<StoryItemNew::Data>& datas);
    void OnStoryItemAction(const std::string& storyId);

    StorySectionHandler* storySectionHandler = nullptr;
    LocalizerService* localizerService = nullptr;
    engine::MessageBus* onLanguageChanged = nullptr;
    engine::DisposeBag disposables;
};

}  // namespace kinloom
