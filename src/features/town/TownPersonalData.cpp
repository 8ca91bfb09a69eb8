/*
 * Converts the town progress to and from JSON and between its full and simple records. Writer and
 * Reader are both handed to a record's Fields function, so saving and loading go through the same
 * field list, and lists of records recurse through Write and Read. Reading collects type problems
 * instead of stopping: Deserialize logs them and keeps the rest, while ProcessCloudSave refuses
 * the whole section for a single one. The remaining functions look up towns and buildings and tell
 * whether there is progress.
 */
#include "features/town/TownPersonalData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Log.h"
#include "features/town/BuildingPersonReq.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Town";

// Declared ahead because Writer calls it for list elements, while Write itself works through a
// Writer.
template <class T>
engine::Json Write(const T& record);

// Writes every field of a record under its key, in the field list's order.
struct Writer {
    engine::Json& out;
    void operator()(const char* key, const std::string& value) { out[key] = value; }
    void operator()(const char* key, bool value) { out[key] = value; }
    void operator()(const char* key, int value) { out[key] = value; }
    template <class T>
    void operator()(const char* key, const std::vector<T>& list) {
        // Starts as an array, so an empty list is written as [] and not as null, which Reader
        // would note as a wrong type.
        engine::Json array = engine::Json::array();
        for (const T& item : list) array.push_back(Write(item));
        out[key] = std::move(array);
    }
};

template <class T>
engine::Json Write(const T& record) {
    engine::Json out = engine::Json::object();
    T::Fields(record, Writer{out});
    return out;
}

template <class T>
void Read(T& record, const engine::Json& in, const std::string& path, std::vector<std::string>& problems);

// Reads the fields that are present; a value of the wrong type is noted and leaves the field as it was. A
// list present replaces the field's list; an element that is no object keeps its place as an empty record,
// so the slots after it stay where they were.
struct Reader {
    const engine::Json& in;
    const std::string& path;
    std::vector<std::string>& problems;

    // A missing key is no problem and leaves the field alone. A problem is noted with its full
    // path, so a bad field b in the second element of list a reads "a[1].b = " and the value
    // found.
    template <class T, class Try>
    void Value(const char* key, T& field, Try tryRead) {
        auto it = in.find(key);
        if (it == in.end()) return;
        if (auto v = tryRead(*it))
            field = *v;
        else
            problems.push_back(path + key + " = " + engine::json::Dump(*it));
    }
    void operator()(const char* key, std::string& field) { Value(key, field, engine::json::TryString); }
    void operator()(const char* key, bool& field) { Value(key, field, engine::json::TryBool); }
    void operator()(const char* key, int& field) { Value(key, field, engine::json::TryInt); }
    template <class T>
    void operator()(const char* key, std::vector<T>& field) {
        auto it = in.find(key);
        if (it == in.end()) return;
        if (!it->is_array()) {
            problems.push_back(path + key + " = " + engine::json::Dump(*it));
            return;
        }
        // Built aside and moved into the field at the end, so the elements start from empty
        // records and not from what the field held before.
        std::vector<T> list;
        list.reserve(it->size());
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string at = path + key + "[" + std::to_string(i) + "]";
            // Added before the element is checked, which keeps the positions: from an object, the
            // number 5 and another object come three records, the middle one empty, and a note for
            // index 1.
            T& item = list.emplace_back();
            if ((*it)[i].is_object())
                Read(item, (*it)[i], at + ".", problems);
            else
                problems.push_back(at + " = " + engine::json::Dump((*it)[i]));
        }
        field = std::move(list);
    }
};

template <class T>
void Read(T& record, const engine::Json& in, const std::string& path, std::vector<std::string>& problems) {
    // Reader holds only references, so path and problems must outlive this call; the temporary
    // path built for a list element does.
    T::Fields(record, Reader{in, path, problems});
}

std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& p : problems) text += (text.empty() ? "" : ", ") + p;
    return text;
}

// A template so that the const and the non-const lookup share it. The pointer leads into the
// vector and is no longer valid once the vector reallocates.
template <class List>
auto* FindTown(List& towns, const std::string& townId) {
    auto it = std::find_if(towns.begin(), towns.end(), [&](const TownData& t) { return t.TownId == townId; });
    return it == towns.end() ? nullptr : &*it;
}

}  // namespace

bool TownPersonData::IsReqValid(const BuildingPersonReq& req) const { return req.IsMetBy(Gender, Occupation); }

std::string TownPersonData::BirthLabel() const {
    // The member Occupation hides the type of the same name here, hence the qualified name.
    if (Occupation == kinloom::Occupation::None) return {};
    return ReqLabel.empty() ? ToDisplayName(Occupation) : ReqLabel;
}

// Only the id, the portrait name and the person's name go across; gender, occupation and
// requirement label are not carried over.
std::vector<SimpleTownPersonData> TownPersonData::ToSimpleTownPersons(const std::vector<TownPersonData>& list) {
    std::vector<SimpleTownPersonData> out;
    for (const TownPersonData& p : list) out.push_back({p.ID, p.PortraitName, p.PersonName});
    return out;
}

std::vector<TownPersonData> TownPersonData::FromSimple(const std::vector<SimpleTownPersonData>& list) {
    return std::vector<TownPersonData>(list.begin(), list.end());
}

std::vector<TownPersonData> SimpleTownPersonData::ToTownPersonData(const std::vector<SimpleTownPersonData>& list) {
    return TownPersonData::FromSimple(list);
}

BuildingData::BuildingData(const SimpleBuildingData& simple)
    : BuildingData(simple.BuildingId, simple.IsBuilt, simple.BuiltModelName, TownPersonData::FromSimple(simple.PersonsData)) {}

// Slots that hold only empty records do not count, so a building with a filled-up list of empty
// places has no progress yet.
bool BuildingData::HasProgress() const {
    return IsBuilt || std::any_of(PersonsData.begin(), PersonsData.end(), [](const TownPersonData& p) { return !p.IsEmpty(); });
}

std::vector<SimpleBuildingData> BuildingData::ToSimpleBuildingDatas(const std::vector<BuildingData>& list) {
    std::vector<SimpleBuildingData> out;
    for (const BuildingData& b : list) out.push_back(SimpleBuildingData::From(&b));
    return out;
}

// Null gives a default record.
SimpleBuildingData SimpleBuildingData::From(const BuildingData* data) {
    if (!data) return {};
    return {data->BuildingId, data->IsBuilt, data->BuiltModelName, TownPersonData::ToSimpleTownPersons(data->PersonsData)};
}

std::vector<BuildingData> SimpleBuildingData::ToBuildingData(const std::vector<SimpleBuildingData>& list) {
    return std::vector<BuildingData>(list.begin(), list.end());
}

// The birth count comes last in this constructor but before the buildings in SimpleTownData, so
// the two argument lists cannot be copied from each other.
TownData::TownData(const SimpleTownData& simple)
    : TownData(simple.TownId, simple.IsComplete, simple.IsClaimed, SimpleBuildingData::ToBuildingData(simple.BuildingsData),
               simple.BirthCount) {}

// IsClaimed and BirthCount have no say here: a town with births but no completed state, built
// building or placed person has no progress.
bool TownData::HasProgress() const {
    return IsComplete || std::any_of(BuildingsData.begin(), BuildingsData.end(), [](const BuildingData& b) { return b.HasProgress(); });
}

int TownData::GetBuiltCount() const {
    return static_cast<int>(std::count_if(BuildingsData.begin(), BuildingsData.end(), [](const BuildingData& b) { return b.IsBuilt; }));
}

BuildingData* TownData::GetBuildingData(const std::string& buildingId) {
    auto it = std::find_if(BuildingsData.begin(), BuildingsData.end(), [&](const BuildingData& b) { return b.BuildingId == buildingId; });
    return it == BuildingsData.end() ? nullptr : &*it;
}

const BuildingData* TownData::GetBuildingData(const std::string& buildingId) const {
    // The cast selects the non-const overload, without which this would call itself forever. That
    // overload only searches, so nothing is changed.
    return const_cast<TownData*>(this)->GetBuildingData(buildingId);
}

SimpleTownData SimpleTownData::From(const TownData* data) {
    if (!data) return {};
    return {data->TownId, data->IsComplete, data->IsClaimed, data->BirthCount, BuildingData::ToSimpleBuildingDatas(data->BuildingsData)};
}

TownData SimpleTownData::ToTownData(const SimpleTownData& simple) { return TownData(simple); }

std::string TownPersonalData::Serialize() const { return engine::json::Dump(Write(*this)); }

void TownPersonalData::Deserialize(const std::string& value) {
    const engine::Json j = ReadObject(value, "TownPersonalData");
    // Reading into a copy means that a list missing from the saved text keeps its present content.
    // Only the two lists are taken over from the copy below.
    TownPersonalData read = *this;
    std::vector<std::string> problems;
    Read(read, j, "", problems);
    if (!problems.empty())
        engine::Log::Warning(kTag, std::string(kFileName) + ": " + Joined(problems) + " of the wrong type, read as missing");
    Towns = std::move(read.Towns);
    PersonsData = std::move(read.PersonsData);
}

// A trial read into a scratch object, so this object stays untouched. Missing keys are accepted,
// and an empty result means that the section can be read.
std::string TownPersonalData::CloudProblem(const engine::Json& section) const {
    if (!section.is_object()) return "the section is no object";
    TownPersonalData scratch;
    std::vector<std::string> problems;
    Read(scratch, section, "", problems);
    return problems.empty() ? std::string() : Joined(problems) + " of the wrong type";
}

void TownPersonalData::ProcessCloudSave(const engine::Json& cloudSaveData) {
    // The check has to come before the base class call, so that a section with a wrong type never
    // gets that far.
    if (std::string why = CloudProblem(cloudSaveData); !why.empty()) {
        engine::Log::Error(kTag, std::string("the cloud section ") + kCloudSaveKey + ": " + why + "; the town progress stays as it is");
        return;
    }
    CloudPersonalData::ProcessCloudSave(cloudSaveData);
}

TownData* TownPersonalData::GetTownData(const std::string& townId) { return FindTown(Towns, townId); }
const TownData* TownPersonalData::GetTownData(const std::string& townId) const { return FindTown(Towns, townId); }

// Replaces the whole record of a town with the same id and merges nothing. Adding a new town can
// move the others in memory, so pointers from GetTownData must not be kept across this call.
void TownPersonalData::AddOrUpdateTownData(TownData data) {
    if (TownData* existing = GetTownData(data.TownId))
        *existing = std::move(data);
    else
        Towns.push_back(std::move(data));
}

bool TownPersonalData::HasProgress() const {
    // A single entry in PersonsData is enough, even when no town has progress.
    return !PersonsData.empty() || std::any_of(Towns.begin(), Towns.end(), [](const TownData& t) { return t.HasProgress(); });
}

}  // namespace kinloom
