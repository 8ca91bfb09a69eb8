#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "features/town/CostItem.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

class CostTypeButton;
class Localizable;
class LocalizerBase;
class LocalizerService;
class SkinFrame;
class TownPerson;
struct SimpleFrameSkin;

// One birth candidate: its title, its preview card and the button that picks it. A special candidate is one
// with a price; both buttons report the same pick, the receiver tells them apart by IsAd.
class TownBirthChoiceItem : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<TownPerson> _townPerson;
    engine::Ref<engine::ui::Button> _pickNormalButton;
    engine::Ref<CostTypeButton> _pickAdButton;
    bool _isAd = false;
    std::vector<engine::Ref<Localizable>> _localizables;
    TownPersonData PersonData;

    engine::Callback<TownBirthChoiceItem&> PickCallback;

    TownPerson* Person() const { return _townPerson.Get(); }
    bool IsAd() const { return _isAd; }

    void ResetView(const TownPersonData& personData, std::optional<CostItem> cost);
    void Localize();
    void ApplySkin(const SkinFrame& frame);

    // The price of candidate `index` when `specialCount` candidates are special at `price`: none past the
    // count or without a price.
    static std::optional<CostItem> SpecialPriceOf(int index, int specialCount, const std::optional<CostItem>& price);
    // Each item gets its record and the special price the remote configuration gives it.
    static void ResetCandidates(const std::vector<engine::Ref<TownBirthChoiceItem>>& items,
                                const std::vector<TownPersonData>& records);

    // A candidate item under `parent`, 200 wide and 420 high: title, preview card and both buttons.
    static TownBirthChoiceItem& BuildInto(engine::SceneObject& parent, std::string name);

protected:
    // Wired once built: items are made by code before their buttons are bound.
    void Start() override;
    // The requirement label in the player's language; the old translator.
    virtual LocalizerBase* Translator() const;
    // Shows the buttons (and, in the newer item, the looks) of a normal or a special candidate.
    virtual void ShowKind(bool special);

    static void BuildParts(TownBirthChoiceItem& item);
};

// The newer item: the same, plus objects shown only for a normal or a special candidate, translated by the
// lobby's translator.
class TownBirthChoiceItemNew : public TownBirthChoiceItem {
public:
    std::vector<engine::Ref<engine::SceneObject>> regular;
    std::vector<engine::Ref<engine::SceneObject>> premium;
    LocalizerService* localizerService = nullptr;

    void Localize(LocalizerService& service);
    void ApplySkin(const SimpleFrameSkin& frame);

    // The newer item, with a back of its own for a normal and for a special candidate and a star on a special one.
    static TownBirthChoiceItemNew& BuildInto(engine::SceneObject& parent, std::string name);

protected:
    LocalizerBase* Translator() const override;
    void ShowKind(bool special) override;
};

}  // namespace kinloom
