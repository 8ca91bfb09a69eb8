/*
 * Registers the economy and UI value models that have no container, then fills or empties the
 * window list and the three economy objects.
 */
#include "foundation/config/DataEditorWalk.h"

namespace kinloom::datawalk {
using namespace config;

void EconomyAndUi(Pass pass) {
    Walk(pass, [](auto&& v) {
        // Fill discards the list Register returns for an Only entry, and Empty does nothing with
        // it.
        v(Only<BoosterSettings>{}, "BoosterSettings");
        v(Only<RewardsUI>{}, "RewardsUI");
        v(Only<OfferBadgeUI>{}, "OfferBadgeUI");
        v(Only<MyShopSlot>{}, "MyShopSlot");
        v(Only<StringBool>{}, "StringBool");
        v(Only<RandomRange>{}, "RandomRange");

        v(DataEditor::GenericWindows, "GenericWindow");

        v(Only<LocalizationEntry>{}, "LocalizationEntry");
        v(Only<LevelRewardOverride>{}, "LevelRewardOverride");
        v(Only<RandomCurrencyAmount>{}, "RandomCurrencyAmount");
        v(Only<CostData>{}, "CostData");

        // Null after a fill that found no record, so readers must check the pointer.
        v(DataEditor::Economy::General, "General");
        v(DataEditor::Economy::Town, "Town");
        v(DataEditor::Economy::Booster, "Booster");
    });
}

}  // namespace kinloom::datawalk
