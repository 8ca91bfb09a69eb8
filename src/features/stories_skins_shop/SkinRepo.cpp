#include "features/stories_skins_shop/SkinRepo.h"

#include <nlohmann/json.hpp>

namespace kinloom {

const BaseSkin* SkinRepo::Find(const std::vector<BaseSkin>& list, const std::string& id) {
    for (const BaseSkin& skin : list)
        if (skin.id == id) return &skin;
    return nullptr;
}

int SkinRepo::HCIndex(const std::vector<BaseSkin>& list, const std::string& id) {
    int index = 0;
    for (const BaseSkin& skin : list) {
        if (skin.paymentType != PaymentType::HardCurrency) continue;
        if (skin.id == id) return index;
        ++index;
    }
    return -1;
}

const BaseSkin* SkinRepo::GetBaseSkin(const std::string& id) const {
    if (auto* s = GetSkinFrame(id)) return s;
    if (auto* s = GetSkinBackground(id)) return s;
    return GetSkinPanel(id);
}

const std::vector<BaseSkin>& SkinRepo::GetList(kinloom::SkinType type) const {
    static const std::vector<BaseSkin> none;
    switch (type) {
    case kinloom::SkinType::Frame: return skinFrames;
    case kinloom::SkinType::Background: return skinBackgrounds;
    case kinloom::SkinType::Panel: return skinPanels;
    default: return none;
    }
}

std::vector<std::string> SkinRepo::GetOwnableExistingSkinIds() const {
    std::vector<std::string> ids;
    for (const auto* list : {&skinBackgrounds, &skinFrames, &skinPanels})
        for (const BaseSkin& skin : *list)
            if (!skin.IsSecret) ids.push_back(skin.id);
    return ids;
}

SkinRepo SkinRepo::FromJson(const engine::Json& j) {
    SkinRepo repo;
    auto read = [&](const char* key, kinloom::SkinType type, std::vector<BaseSkin>& into) {
        for (const auto& s : engine::json::GetArray(j, key)) {
            BaseSkin skin;
            skin.id = engine::json::GetString(s, "id");
            skin.paymentType = static_cast<PaymentType>(engine::json::GetInt(s, "paymentType"));
            skin.IsSecret = engine::json::GetBool(s, "isSecret");
            skin.shopSprite = engine::json::GetString(s, "shopSprite");
            skin.SkinType = type;
            if (!skin.id.empty()) into.push_back(std::move(skin));
        }
    };
    read("frames", kinloom::SkinType::Frame, repo.skinFrames);
    read("backgrounds", kinloom::SkinType::Background, repo.skinBackgrounds);
    read("panels", kinloom::SkinType::Panel, repo.skinPanels);
    return repo;
}

}  // namespace kinloom
