#pragma once
#include <utility>

#include "game/PaymentType.h"

namespace kinloom {

class RaceConfigRepo;
class RaceData;

// The rules both generations keep the one current race of the race record by: in step with the main level and
// the price, new races with their bots and rewards, joins, the offered and ended flags, the cooldown skip and
// the count of races joined. Each generation says where its catalogue, its level and its price come from and
// under which key the join count is stored.
class RaceRecordKeeper {
public:
    explicit RaceRecordKeeper(const char* joinCountKey) : joinCountKey_(joinCountKey) {}
    virtual ~RaceRecordKeeper() = default;
    RaceRecordKeeper(const RaceRecordKeeper&) = delete;
    RaceRecordKeeper& operator=(const RaceRecordKeeper&) = delete;

    // None while there is no catalogue.
    virtual const RaceConfigRepo* RaceConfig() const = 0;
    virtual std::pair<kinloom::PaymentType, int> GetPaymentRet() const = 0;

    RaceData& GetCurrentRace();
    void RefreshRaceData();
    // None, with an error, when the catalogue has fewer than two participants, lacks a bot tuning for one of
    // them or asks for no level.
    RaceData* CreateNewRace(bool isUnlocked);
    bool CheckToRefreshPaymentAndReward();
    void JoinCurrentRace(int currLevelNumber);
    void SetCurrentRaceAsOffered();
    void EndRace();
    void SkipRaceCooldown() { CreateNewRace(true); }
    // A won main level counts, at the clock's now, only while the race runs.
    void RecordPlayerComplete(int levelNumber);
    // Not saved.
    bool AddCurrentRaceStartEpoch(int value);

    int JoinRaceCount() const { return _joinRaceCount; }
    int SetJoinRaceCount(int value, bool autoSave);
    int AddJoinRaceCount(int value, bool autoSave) { return SetJoinRaceCount(_joinRaceCount + value, autoSave); }

protected:
    // The main level the race follows.
    virtual int LevelNumber() const = 0;
    // The stored join count, keeping the current one when none is stored.
    void ReadJoinCount();

private:
    static void Save();

    const char* joinCountKey_;
    int _joinRaceCount = 0;
};

}  // namespace kinloom
