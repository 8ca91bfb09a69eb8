#pragma once
#include <utility>

#include "engine/task/Task.h"
#include "features/stories_skins_shop/SkinType.h"
#include "game/PaymentType.h"
#include "game/SkinState.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// One tile of the skins section: the skin's icon, its price or the way to claim it, and whether it is owned
// or in use. Tiles are reused across refreshes.
class SkinItemNew : public LocalizedView {
public:
    struct Data {
        bool Special = false;
        SkinState State = SkinState::None;
        std::string IconKey;
        std::string Id;
        std::pair<PaymentType, int> Payment{PaymentType::None, 0};
        kinloom::SkinType Type = kinloom::SkinType::None;
    };

    std::vector<engine::Ref<engine::SceneObject>> regularVisuals;
    std::vector<engine::Ref<engine::SceneObject>> selectedVisuals;
    engine::Ref<engine::SceneObject> claimed;
    engine::Ref<engine::ui::Image> _itemImage;
    engine::Ref<engine::ui::Button> adBtn;
    engine::Ref<engine::ui::Button> purchaseBtn;
    engine::Ref<engine::ui::Button> selectBtn;
    engine::Ref<engine::SceneObject> _starParticleGO;
    engine::Ref<engine::ui::Text> coinAmount;

    std::string SkinId;
    kinloom::SkinType SkinType = kinloom::SkinType::None;
    engine::Callback<SkinItemNew&> BuyCallback;
    engine::Callback<SkinItemNew&> UseCallback;

    void SetUp(const Data& data);
    void SetActive(bool value);
    void SetSkinId(std::string id) { SkinId = std::move(id); }
    void SetSkinType(kinloom::SkinType type) { SkinType = type; }
    void SetStarParticleActive(bool value);
    // The key of the icon the latest set-up asked for.
    const std::string& IconKey() const { return iconKey; }

    // The tile's view, built into `root`.
    static SkinItemNew& BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;

private:
    void SetPaymentView(std::pair<PaymentType, int> payment, SkinState state);
    void SetViewState(SkinState state);
    engine::Task<> LoadIcon(std::string key);

    std::string iconKey;
};

}  // namespace kinloom
