#pragma once
#include <string>

#include "engine/di/LifetimeScope.h"
#include "engine/task/Task.h"
#include "scene_gameplay/IngameOfferWindow.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

class AudioManager;
class LevelGenericWindowHandler;
struct SimpleBaseSkin;

// After some wins: one skin normally paid by a rewarded advertisement. The action asks the level's window
// handler; the claim animation plays once the advertisement paid.
class SkinOfferWindow : public IngameOfferWindow, public engine::di::Injectable {
public:
    static constexpr const char* Key = "SkinPopup";
    static constexpr const char* Atlas = "skin_icons";

    AudioManager* audioManager = nullptr;
    LevelGenericWindowHandler* _levelGenericWindowHandler = nullptr;

    engine::Ref<engine::ui::Image> _itemImage;
    float _itemScaleMult = 1.25f;
    float _itemScaleUpDuration = 0.45f;
    float _itemScaleDownDuration = 0.4f;

    // The skin on offer (nullptr before the first).
    const SimpleBaseSkin* OfferedSkin = nullptr;

    void Inject(engine::di::Resolver& resolver) override;
    // Keeps the skin, then shows its shop icon once found (else the icon stays).
    engine::Task<> SetOfferSkin(const SimpleBaseSkin* skin);
    // Both buttons stop taking input and shrink away while the icon grows and comes back.
    engine::tween::Sequence AnimateClaim();

    static void BuildInto(engine::SceneObject& root);

protected:
    void OnActionButtonClicked() override;

private:
    engine::Task<> SetImage(std::string item);
};

}  // namespace kinloom
