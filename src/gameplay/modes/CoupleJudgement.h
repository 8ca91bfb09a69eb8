#pragma once
#include <functional>

#include "engine/Lifetime.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

class CoupleLine;
class Person;

// The looks of the drag and of a judged pair, the same in both generations' couple loops: each judgement plays on
// its own copy of the drag line, so the next line can be drawn at once.
class CoupleJudgement {
public:
    struct WrongLooks {
        engine::Color wrongColor;
        float shakeDuration = 0.65f;
        float shakeStrength = 0.25f;
        int shakeVibrato = 15;
        float normalDuration = 0.35f;
    };

    // The first person hooked: it twitches and the dashed line starts on it.
    static void Hook(Person& person, CoupleLine* line);
    // A second person hooked: it twitches, both name boxes and the solid line take `color`.
    static void Snap(Person& person1, Person& person2, CoupleLine* line, engine::Color color);
    // The second person lost: the line is dashed again, both name boxes and the line take `color`.
    static void Unsnap(Person& person1, Person& person2, CoupleLine* line, engine::Color color);
    // A release without a pair: the present persons' name boxes take `color` and the line hides.
    static void Drop(Person* person1, Person* person2, CoupleLine* line, engine::Color color);
    // A copy of the drag line under `parent` for a judgement, and the drag line hidden; `centre` is its middle.
    static CoupleLine* TakeLine(CoupleLine& line, engine::SceneObject* parent, engine::Vec3& centre);

    // The copy's length over `speed`, but never longer than `maxDuration`.
    static float FlightDuration(const CoupleLine& copy, float speed, float maxDuration);

    // Both persons turn `correctColor` and lose their colliders at once; then they finish (joined by `progress`
    // when valid), wait 0.2 s and fly to `centre` while the copy shrinks there and is destroyed. `onCoupling`
    // runs at 0.8 of the flight, `onVanished` once both persons are hidden.
    static engine::tween::Sequence AnimateRight(engine::Lifetime& owner, Person& person1, Person& person2, CoupleLine& copy,
                                                engine::Vec3 centre, engine::Color correctColor, float flight,
                                                const engine::tween::Tween* progress, std::function<void()> onCoupling,
                                                std::function<void()> onVanished);

    // Both persons and the copy turn wrong and shake; after the shake each name box blends back to its own look
    // (its skin's colour) while the copy fades out, and the copy is destroyed.
    static engine::tween::Tween AnimateWrong(engine::Lifetime& owner, Person& person1, Person& person2, CoupleLine& copy,
                                             const WrongLooks& looks);
};

}  // namespace kinloom
