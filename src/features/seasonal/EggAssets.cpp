/*
 * Supplies the egg template and its colours to the engine. Register adds the template under the
 * name EventManager loads, with BuildEgg as its builder; AddTo adds one material per tint under
 * the addresses EventItem draws from. BuildEgg fills in the references EventItem later uses to
 * hide, tint and show its parts, so the names and references here and there have to agree.
 */
#include "features/seasonal/EggAssets.h"

#include <array>
#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ViewBuilder.h"
#include "features/seasonal/EventItem.h"
#include "features/seasonal/EventManager.h"
#include "game/GameConstants.h"

namespace kinloom {

namespace {

// Size of the egg's root and also of its pick collider, so the area to tap matches the drawn egg.
constexpr engine::Vec2 kEggSize{56, 68};

void BuildEgg(engine::SceneObject& root) {
    root.GetRectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    root.GetRectTransform()->SetSizeDelta(kEggSize);
    auto& egg = root.AddComponent<EventItem>();
    engine::ui::ViewBuilder b(root);
    b.Image("Egg", engine::Sprite::Emoji("🥚")).Stretch().RaycastTarget(false);
    egg.eggObj = &b.Last();
    egg.meshRenderer = b.Last().GetComponent<engine::ui::Image>();
    b.Image("ClaimParticles", engine::Sprite::Emoji("✨")).Stretch({-30, -30, -30, -30}).RaycastTarget(false);
    egg.claimParticles = &b.Last();
    // The collider sits on a child of the object that carries EventItem;
    // EventItem::GetFromCollider climbs from it to the parent to find the egg.
    auto& pick = engine::SceneObject::CreateUI("Pick", &root);
    pick.SetTag(std::string(GameConstants::TagEventItem));
    pick.SetLayer(static_cast<int>(GameConstants::TownLayer));
    pick.AddComponent<engine::BoxCollider2D>().SetSize(kEggSize);
    // Hidden until the hunt colours and assigns it.
    egg.eggObj->SetActive(false);
    egg.claimParticles->SetActive(false);
}

// Pastel shells that read on the towns' green.
constexpr std::array<engine::Color, EggAssets::kMaterialCount> kTints{
    engine::Color{1.00f, 0.62f, 0.66f, 1}, engine::Color{1.00f, 0.80f, 0.45f, 1}, engine::Color{1.00f, 0.95f, 0.50f, 1},
    engine::Color{0.62f, 0.90f, 0.60f, 1}, engine::Color{0.55f, 0.80f, 1.00f, 1}, engine::Color{0.75f, 0.65f, 1.00f, 1},
    engine::Color{1.00f, 0.65f, 0.95f, 1}};

}  // namespace

void EggAssets::Register(engine::Registry& registry) {
    engine::Prefab prefab{EventManager::kEggTemplate, BuildEgg};
    prefab.uiRoot = true;
    registry.AddPrefab(std::move(prefab));
}

void EggAssets::AddTo(engine::Assets& assets) {
    // Addresses count from 1 while kTints counts from 0: kTints[0] becomes "easter_egg_mat_1" and
    // kTints[6] "easter_egg_mat_7". EventItem's default range of 1 to 7 has to follow when
    // kMaterialCount changes.
    for (int i = 0; i < kMaterialCount; ++i)
        assets.AddValue<EggMaterial>("easter_egg_mat_" + std::to_string(i + 1), std::make_shared<EggMaterial>(EggMaterial{kTints[static_cast<size_t>(i)]}));
}

}  // namespace kinloom
