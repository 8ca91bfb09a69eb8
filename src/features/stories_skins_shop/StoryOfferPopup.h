#pragma once
#include <optional>
#include <string>

#include "engine/task/Task.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "foundation/ui/EnteringActionPopup.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

// The offer of one story after a won level, shown app-wide by the game core: the story's icon and title, and
// on the action button the advertisement mark when taking it needs a video.
class StoryOfferPopup : public EnteringActionPopup {
public:
    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::SceneObject> _adsIconGO;

    // The win flow hides it: a video that pays nothing leaves the offer open.
    StoryOfferPopup() { _hidesOnButtons = false; }
    // Hidden, over the whole of `parent`.
    static StoryOfferPopup& Build(engine::SceneObject& parent);
    // An empty `overrideTitle` shows the level's own title.
    void SetOfferLevel(const StoryLevel* level, bool isUsingAd, const std::string& overrideTitle);
    const std::optional<StoryLevel>& OfferedLevel() const { return _offeredLevel; }
    bool IsUsingAd() const { return _isUsingAd; }

private:
    engine::Task<> SetIconSprite(std::string key);

    std::optional<StoryLevel> _offeredLevel;
    bool _isUsingAd = false;
};

}  // namespace kinloom
