#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseGameplayLoop.h"
#include "gameplay/MainLevelLoop.h"

namespace engine {
class Camera;
}  // namespace engine

namespace kinloom {

class BaseLevel;
class CoupleArranger;
class CoupleConnector;
class CoupleGenerator;
class CoupleLevel;
class CoupleLine;
class GameManager;
class GameplayWinFlowHandler;
class LevelView;
class ProgressLevelData;
struct StoryLevel;
class WinResultView;

// The play loop of a couple level of the old generation: the player draws a line from a person to the one
// the clue pairs them with; a right pair flies together and leaves the board, a wrong pair shakes and costs a
// life. Every clue matched wins the level, with the win view, rewards and navigation of a main level. A level
// it cannot start is logged and the player goes back to the main menu.
class GameplayCoupleManager : public MainLevelLoop<BaseGameplayLoop> {
public:
    GameplayCoupleManager() { _lifeMinOffset = {0, 15}; }

    engine::Ref<CoupleGenerator> _coupleGenerator;
    engine::Ref<CoupleArranger> _coupleArranger;
    engine::Ref<CoupleConnector> _coupleConnector;
    // Whether running out of lives loses the level.
    bool _canLose = false;
    engine::Ref<CoupleLine> _coupleLine;
    float _winDelayDuration = 1.3f;
    float _winConfettiDelayDuration = 0.6f;
    float _failDelayDuration = 1.0f;
    engine::Color _connectCompleteColor = engine::Color::FromBytes(46, 160, 90);
    engine::Color _connectIncompleteColor = engine::Color::FromBytes(226, 86, 120);
    engine::Color _connectWrongColor = engine::Color::FromBytes(214, 64, 64);
    float _coupleWrongShakeDuration = 0.65f;
    float _coupleWrongShakeStrength = 0.25f;
    int _coupleWrongShakeVibrato = 15;
    float _coupleWrongNormalDuration = 0.35f;
    engine::Color _connectCorrectColor = engine::Color::FromBytes(240, 170, 40);
    float _connectCorrectSpeed = 10;
    float _maxConnectDuration = 0.5f;
    std::vector<engine::Prefab> _correctParticleEffects;
    engine::Ref<OneShotAudioPlayer> _couplingOneShotPlayer;
    // The camera the arranger frames; null: the main camera.
    engine::Ref<engine::Camera> _camera;

    CoupleLevel* CurrentLevel() const;

    void StartLevel();
    void OnConnectorP1Connected(Person& person);
    void OnConnectorP2Connected(Person& person1, Person& person2);
    void OnConnectorP2Disconnected(Person& person1, Person& person2);
    void OnConnectorDrag(engine::Vec3 position);
    void OnConnectorEnd(Person* person1, Person* person2);
    void OnLevelLifeChanged(int lifeCount);
    void OnLevelCompleted(BaseLevel& level, bool isWin);
    void OnGameManagerNoAdsChanged(bool on) override;
    // The level is not playable: logged, and the player goes back to the main menu.
    void AbandonToMainMenu(const std::string& why);

    // The level's rewards are granted, then the main level becomes this one plus `addition` (saved at once).
    int ProgressLevel(int addition) override;
    // The rewards once more; the event currency is not doubled here.
    void DoDouble() override;
    void OnFailButton();
    void OnFailNav();
    void Retry();

protected:
    void Start() override;
    const char* LevelType() const override { return "match"; }
    // Nor once the player leaves.
    bool TakeWin() override;

private:
    void WireViews();
    void OnProgressEntryReady(ProgressLevelData& entry);
    void ShowLifeMinusEffect(engine::Vec3 worldPos);
    void MatchPair(CoupleLevel& level, Person& person1, Person& person2, CoupleLine& copy, engine::Vec3 centre);
    void RejectPair(CoupleLevel& level, Person& person1, Person& person2, CoupleLine& copy, engine::Vec3 centre);
    void ShowCorrectEffect(engine::Vec3 centre);

    // The line copies still on the board, gone at the next start.
    std::vector<engine::Ref<CoupleLine>> _lineCopies;
    bool _retryPending = false;
};

}  // namespace kinloom
