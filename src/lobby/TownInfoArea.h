#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class LocalizerService;

// The play section's summary of the town being built: its title, one slice per building and a fill of the
// built share, and the town's reward box.
class TownInfoArea : public engine::Component {
public:
    engine::Ref<engine::ui::Text> townTitle;
    std::vector<engine::Ref<engine::SceneObject>> progressSlices;
    engine::Ref<engine::ui::Image> progressFill;
    engine::Ref<engine::SceneObject> rewardBox;
    std::string titleKey;

    void SetUp(const std::string& title, int progress, int max);
    // A town without buildings (the closing placeholder) has no slices and an empty fill.
    void SetProgress(int count, int max);
    // Slice i shown while i < count.
    void SetSlices(int count);
    void SetBox(bool state);
    void Localize(LocalizerService& localizer);
    int ShownSlices() const;
};

}  // namespace kinloom
