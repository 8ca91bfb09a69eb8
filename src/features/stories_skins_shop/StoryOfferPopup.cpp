#include "features/stories_skins_shop/StoryOfferPopup.h"

namespace kinloom {

StoryOfferPopup& StoryOfferPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<StoryOfferPopup>(parent, {"StoryOfferPopup", "📖", "story_offer.title", "A new story", "story_offer.content", "Unlock this story now!", "story_offer.button", "Play"});
}

void StoryOfferPopup::SetOfferLevel(const StoryLevel* level, bool isUsingAd, const std::string& overrideTitle) {
    _offeredLevel = level ? std::optional<StoryLevel>(*level) : std::nullopt;
    _isUsingAd = isUsingAd;
    if (!overrideTitle.empty()) SetTitleText(overrideTitle);
    else if (level) SetTitleText(level->_title);
}

}  // namespace kinloom
