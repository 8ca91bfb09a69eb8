#pragma once
#include <set>
#include <string>

#include "engine/Callback.h"
#include "features/stories_skins_shop/SkinType.h"
#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

// The skin record of both generations: the owned skin ids and the frame, background and panel in use. It holds
// ids only and never checks them against a catalogue. {"owned_ids": [...], "frame_id", "bg_id", "panel_id"}.
class SkinPersonalData : public CloudPersonalData {
public:
    std::string FileName() const override { return "Skin.dat"; }
    std::string CloudSaveKey() const override { return "cloud_skin_personal"; }
    std::string Serialize() const override;
    // Overwrites only the keys present; a value of the wrong type is logged and read as missing. Raises nothing.
    // Throws (leaving the record as it was) only for a text that is no JSON object.
    void Deserialize(const std::string& value) override;
    // A section that is no object, or with a value of the wrong type, is logged and changes nothing.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    const std::string& UsedSkinFrameId() const { return _usedFrameId; }
    const std::string& UsedSkinBackgroundId() const { return _usedBackgroundId; }
    const std::string& UsedSkinPanelId() const { return _usedPanelId; }
    const std::string& UsedSkinId(SkinType type) const;
    bool IsOwnSkin(const std::string& id) const { return _ownedIds.contains(id); }
    // True when newly owned.
    bool OwnSkin(const std::string& id) { return _ownedIds.insert(id).second; }
    const std::set<std::string>& OwnedSkinIds() const { return _ownedIds; }
    // Raises UsedSkinChangedCallback(type, old id, new id), also when they are equal; other kinds do nothing.
    void UseSkin(SkinType type, const std::string& id);

    // The frame, background and panel change callbacks in one: the kind tells which.
    engine::Callback<SkinType, std::string, std::string> UsedSkinChangedCallback;

private:
    struct Read;
    static Read ReadKeys(const engine::Json& j);
    void Apply(Read read);
    std::string* UsedField(SkinType type);
    std::set<std::string> _ownedIds;
    std::string _usedFrameId;
    std::string _usedBackgroundId;
    std::string _usedPanelId;
};

}  // namespace kinloom
