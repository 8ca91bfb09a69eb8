#pragma once
#include <array>
#include <vector>

#include "engine/Math.h"
#include "features/race/RaceData.h"
#include "foundation/ui/ViewParts.h"

namespace engine {
class Graphic;
}

namespace kinloom {

class RaceRewardBoxNew;
class TextLocalizable;
class RaceData;
class RaceRecordKeeper;
class TimerView;

// The medals of ranks 1 to 3.
inline constexpr std::array<const char*, 3> RaceMedals{"\U0001F947", "\U0001F948", "\U0001F949"};

// The race a view shows: its keeper's own record while it is the one shown (it moves on as levels are
// won, and a restored save replaces it), else the copy kept at the show.
class RaceShown {
public:
    void Keep(RaceRecordKeeper* keeper, const RaceData& race);
    const RaceData& Get() const;
    bool IsSet() const { return set_; }

private:
    RaceRecordKeeper* service_ = nullptr;
    bool followsService_ = false;
    bool set_ = false;
    RaceData copy_;
};

// The offer's texts: the level to reach before races unlock, and the level to finish when joining now.
inline constexpr const char* RaceLockedId = "race.offer.locked";
inline constexpr const char* RaceLockedText = "Reach <color=#C2410C>level {0}</color> to unlock Race Mode";
inline constexpr const char* RacePlayLevelId = "race_offer.play_level";
inline constexpr const char* RacePlayLevelText = "Play level {0}";
inline constexpr const char* RaceOfferText = "Be the first to finish <color=#C2410C>level {0}</color> and win the grand prize!";

// The join offer of `race`: its prizes in the boxes (the extra boxes hidden, logged) and only the join button of
// its price, the coin one naming the cost; a price no button takes shows none.
struct RaceJoinButtons {
    engine::Ref<engine::ui::Button> free, coins, ads;
    engine::Ref<engine::ui::Text> cost;
    // The coin button's "Join", translated with the window.
    engine::Ref<engine::ui::Text> label;
    engine::Ref<TextLocalizable> labelText;
};
void FillRaceOffer(const RaceData& race, const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, const RaceJoinButtons& join);
void SetShown(engine::SceneObject* object, bool on);
// The coin join button: a coin before the cost, at `pos` from the bottom of the builder's container.
void BuildCoinJoinButton(engine::ui::ViewBuilder& b, engine::Vec2 pos, engine::Vec2 size, RaceJoinButtons& join);

// Box i shows reward i; boxes past the rewards are switched off.
void FillRewardBoxes(const std::vector<engine::Ref<RaceRewardBoxNew>>& boxes, const std::vector<GameItem>& rewards);
// Centres `items` side by side on their parent's middle line, `step` apart.
void PlaceInRow(const std::vector<engine::SceneObject*>& items, float step);
// The time-left pill of the race windows, at `pos` from the top of the builder's container.
TimerView& BuildRaceTimer(engine::ui::ViewBuilder& b, engine::Vec2 pos, engine::Vec2 size, float fontSize);
void SetGraphicAlpha(engine::Graphic* graphic, float alpha);

}  // namespace kinloom
