/*
 * Draws couples one at a time from the shared portrait and name lists, using up what it takes, so
 * recipes run later on the same lists get the remainder.
 */
#include "gameplay/modes/DefCoupleRecipe.h"

#include "engine/Log.h"

namespace kinloom {

std::vector<CoupleData> DefCoupleRecipe::Generate(engine::Random& random, int count, PortraitList& portraits,
                                                  Names& maleNames, Names& femaleNames) {
    std::vector<CoupleData> result;
    for (int i = 0; i < count; ++i) {
        PortraitPtr husband = GetRandomNonOccupationPortrait(random, portraits, Gender::Male);
        PortraitPtr wife = GetRandomNonOccupationPortrait(random, portraits, Gender::Female);
        // Ends with the couples made so far: asked for 5 with women for just 3, it returns 3.
        // Callers must accept a shorter list.
        if (!husband || !wife) {
            engine::Log::Error("Couple", "Not enough plain portraits for a plain couple");
            break;
        }
        CoupleData couple;
        couple.SetHusbandPortrait(husband);
        couple.SetHusbandName(TakeFirstName(maleNames));
        couple.SetWifePortrait(wife);
        couple.SetWifeName(TakeFirstName(femaleNames));
        couple.SetFirstPerson(husband);
        couple.SetSecondPerson(wife);
        couple.SetHintL10N(PickHint(random, _hintL10Ns, "the plain recipe"));
        // Without the removal the next round could draw the same face again.
        RemovePortrait(portraits, husband);
        RemovePortrait(portraits, wife);
        result.push_back(std::move(couple));
    }
    return result;
}

}  // namespace kinloom
