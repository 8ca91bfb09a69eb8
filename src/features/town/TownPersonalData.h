#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "features/town/SimpleTownData.h"
#include "foundation/persistence/CloudPersonalData.h"
#include "level/person/PersonAttributes.h"

namespace kinloom {

struct BuildingPersonReq;

// A person born for a town: in the person bar or placed in a building. Only the id, the portrait name and
// the first name are saved; the rest is restored from the portrait when the person is completed.
class TownPersonData {
public:
    TownPersonData() = default;
    TownPersonData(std::string id, std::string portraitName, std::string personName)
        : ID(std::move(id)), PortraitName(std::move(portraitName)), PersonName(std::move(personName)) {}
    explicit TownPersonData(const SimpleTownPersonData& simple)
        : TownPersonData(simple.Id, simple.PortraitName, simple.PersonName) {}

    // An empty slot of a building.
    static TownPersonData NewEmpty() { return {}; }
    bool IsEmpty() const { return ID.empty() && PortraitName.empty() && PersonName.empty(); }
    bool IsSame(const TownPersonData& other) const {
        return ID == other.ID && PortraitName == other.PortraitName && PersonName == other.PersonName;
    }
    bool IsReqValid(const BuildingPersonReq& req) const;
    // Empty without an occupation; else the requirement's label, or the occupation's name when it has none.
    std::string BirthLabel() const;

    const std::string& Id() const { return ID; }
    const std::string& GetPortraitName() const { return PortraitName; }
    const std::string& GetPersonName() const { return PersonName; }
    void SetPortraitName(std::string value) { PortraitName = std::move(value); }
    void SetPersonName(std::string value) { PersonName = std::move(value); }

    engine::Color BackgroundColor{};
    engine::Sprite PortraitSprite;
    kinloom::Gender Gender = kinloom::Gender::None;
    kinloom::Occupation Occupation = kinloom::Occupation::None;
    std::string ReqLabel;
    void SetBackgroundColor(engine::Color value) { BackgroundColor = value; }
    void SetPortraitSprite(engine::Sprite value) { PortraitSprite = std::move(value); }
    void SetGender(kinloom::Gender value) { Gender = value; }
    void SetOccupation(kinloom::Occupation value) { Occupation = value; }
    void SetReqLabel(std::string value) { ReqLabel = std::move(value); }

    static std::vector<SimpleTownPersonData> ToSimpleTownPersons(const std::vector<TownPersonData>& list);
    static std::vector<TownPersonData> FromSimple(const std::vector<SimpleTownPersonData>& list);

    // The saved fields, in file order: the one list that reading, writing and the cloud check walk.
    template <class Self, class V>
    static void Fields(Self& self, V&& v) {
        v("id", self.ID);
        v("portrait_name", self.PortraitName);
        v("person_name", self.PersonName);
    }

private:
    std::string ID;
    std::string PortraitName;
    std::string PersonName;
};

// The saved state of one building: built or not, in which model, and the persons in its slots (one per
// requirement, empty records for empty slots).
class BuildingData {
public:
    BuildingData() = default;
    BuildingData(std::string id, bool isBuilt, std::string modelName, std::vector<TownPersonData> persons)
        : BuildingId(std::move(id)), IsBuilt(isBuilt), BuiltModelName(std::move(modelName)), PersonsData(std::move(persons)) {}
    explicit BuildingData(const SimpleBuildingData& simple);

    // Built, or a slot holds somebody.
    bool HasProgress() const;
    void SetIsBuilt(bool value) { IsBuilt = value; }

    static std::vector<SimpleBuildingData> ToSimpleBuildingDatas(const std::vector<BuildingData>& list);

    template <class Self, class V>
    static void Fields(Self& self, V&& v) {
        v("building_id", self.BuildingId);
        v("is_built", self.IsBuilt);
        v("built_model_name", self.BuiltModelName);
        v("persons", self.PersonsData);
    }

    std::string BuildingId;
    bool IsBuilt = false;
    // Empty: the "default" model.
    std::string BuiltModelName;
    std::vector<TownPersonData> PersonsData;
};

// The saved state of one town.
class TownData {
public:
    TownData() = default;
    explicit TownData(std::string townId) : TownId(std::move(townId)) {}
    TownData(std::string townId, bool isComplete, bool isClaimed, std::vector<BuildingData> buildings, int birthCount)
        : TownId(std::move(townId)), IsComplete(isComplete), IsClaimed(isClaimed), BuildingsData(std::move(buildings)),
          BirthCount(birthCount) {}
    explicit TownData(const SimpleTownData& simple);

    bool IsClaimable() const { return IsComplete && !IsClaimed; }
    // Complete, or a building has progress.
    bool HasProgress() const;
    int GetBuiltCount() const;
    // The first record of that building, or nullptr.
    BuildingData* GetBuildingData(const std::string& buildingId);
    const BuildingData* GetBuildingData(const std::string& buildingId) const;
    void SetIsComplete(bool value) { IsComplete = value; }
    void SetIsClaimed(bool value) { IsClaimed = value; }
    void SetBuildingsData(std::vector<BuildingData> list) { BuildingsData = std::move(list); }

    template <class Self, class V>
    static void Fields(Self& self, V&& v) {
        v("town_id", self.TownId);
        v("is_complete", self.IsComplete);
        v("is_claimed", self.IsClaimed);
        v("buildings", self.BuildingsData);
        v("birth_count", self.BirthCount);
    }

    std::string TownId;
    bool IsComplete = false;
    bool IsClaimed = false;
    std::vector<BuildingData> BuildingsData;
    int BirthCount = 0;
};

// The town progress of the main game: one record per town in the order first saved, and the persons
// waiting in the person bar. A file value of the wrong type is logged and leaves what was there; a cloud
// section with any such value is not applied at all.
class TownPersonalData : public CloudPersonalData {
public:
    static constexpr const char* kFileName = "TownPersonalData.dat";
    static constexpr const char* kCloudSaveKey = "cloud_town_personal";

    std::string FileName() const override { return kFileName; }
    std::string CloudSaveKey() const override { return kCloudSaveKey; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;
    // Why the section cannot be taken as it is (empty when it can).
    std::string CloudProblem(const engine::Json& section) const;

    TownData* GetTownData(const std::string& townId);
    const TownData* GetTownData(const std::string& townId) const;
    // Replaces the first record of the same town where it stands, else appends.
    void AddOrUpdateTownData(TownData data);
    void SetPersonsData(std::vector<TownPersonData> list) { PersonsData = std::move(list); }
    bool HasProgress() const;

    const std::vector<TownData>& TownsData() const { return Towns; }
    const std::vector<TownPersonData>& GetPersonsData() const { return PersonsData; }

    template <class Self, class V>
    static void Fields(Self& self, V&& v) {
        v("towns", self.Towns);
        v("persons", self.PersonsData);
    }

private:
    std::vector<TownData> Towns;
    std::vector<TownPersonData> PersonsData;
};

}  // namespace kinloom
