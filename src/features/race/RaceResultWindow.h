#pragma once
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/LobbyPopupWindow.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class RaceHandler;

// The finished race's result in the lobby: ranks 1 to 3 win, with their medal and reward; later ranks lose.
// Showing it ends the race. Its hide switches it off, so the home popups after it can show.
class RaceResultWindow : public LobbyPopupWindow {
public:
    static constexpr const char* Key = "RaceResultWindow";

    engine::Ref<engine::SceneObject> winPopup;
    // Ranks 1 to 3, then the losing ranks from 4 on.
    std::vector<engine::Ref<engine::SceneObject>> winMedals;
    engine::Ref<engine::ui::Text> description;
    std::vector<engine::Ref<SimpleGameItemView>> rewardItems;
    engine::Ref<engine::ui::Button> winCloseButton;
    engine::Ref<engine::SceneObject> losePopup;
    std::vector<engine::Ref<engine::SceneObject>> loseMedals;
    engine::Ref<engine::ui::Text> loseRank;
    engine::Ref<engine::ui::Button> loseCloseButton;
    int PlayerRank = 0;

    RaceResultWindow();
    void Inject(engine::di::Resolver& resolver) override;

    engine::tween::Sequence AnimateShow(std::vector<SimpleGameItem> rewards, int playerRank, std::function<void()> onHide);
    engine::tween::Sequence AnimateHide() { return Exit(); }

    static RaceResultWindow& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    RaceHandler* raceHandler = nullptr;
    std::vector<engine::Ref<Localizable>> rankTexts;
};

}  // namespace kinloom
