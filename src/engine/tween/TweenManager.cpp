/*
 * Keeps the root tweens alive and moves them on once per Tweens phase. A step walks the roots,
 * then drops those that have ended or joined a sequence, and only then takes in the tweens made
 * during the walk. Killing just marks nodes; they stay listed until the next step sweeps them out.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine::tween {

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    engine.AddPhaseHook(FramePhase::Tweens, engine.GetLifetime(), [this] {
        Time& time = engine_.GetTime();
        Step(time.DeltaNs(), time.UnscaledDeltaNs());
    });
    // Awaiters hear of the end while the engine's other modules are still there.
    engine.GetLifetime().AddHook([this] { KillAll(); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Current() { return Engine::Current().Module<TweenManager>(); }

void TweenManager::Step(Nanos scaledDt, Nanos unscaledDt) {
    // While this is set, Add leaves roots_ alone, so a callback that makes a tween cannot change
    // the list being walked.
    stepping_ = true;
    // Tweens made meanwhile wait in pending_ for the next step.
    for (size_t i = 0, n = roots_.size(); i < n; ++i) {
        detail::Node& node = *roots_[i];
        node.StepRoot(node.unscaled ? unscaledDt : scaledDt);
    }
    stepping_ = false;
    // A node with a parent is held by its sequence, which moves it; left here it would only be
    // skipped. Pending tweens are tested too, as one may be adopted in the very callback that made
    // it.
    auto gone = [](const std::shared_ptr<detail::Node>& n) { return n->Finished() || n->parent; };
    std::erase_if(roots_, gone);
    std::erase_if(pending_, gone);
    roots_.insert(roots_.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
}

void TweenManager::Step(double seconds) {
    Nanos ns = static_cast<Nanos>(std::llround(seconds * 1e9));
    Step(ns, ns);
}

void TweenManager::Add(std::shared_ptr<detail::Node> node) {
    if (!node) return;
    (stepping_ ? pending_ : roots_).push_back(std::move(node));
}

template <class F>
int TweenManager::KillWhere(F pred) {
    // Killing runs awaiters, which may make tweens: walk copies.
    int count = 0;
    for (auto* list : {&roots_, &pending_}) {
        auto copy = *list;
        for (auto& n : copy) {
            // Tested at its turn, since an earlier kill's awaiter may have ended this tween or
            // placed it in a sequence after the copy was made.
            if (n->Finished() || n->parent || !pred(*n)) continue;
            n->Kill();
            ++count;
        }
    }
    return count;
}

int TweenManager::KillAll() {
    return KillWhere([](const detail::Node&) { return true; });
}

int TweenManager::KillAll(const Lifetime& owner) {
    Lifetime::Weak weak = owner.GetWeak();
    return KillWhere([&weak](const detail::Node& n) { return n.owner == weak; });
}

int TweenManager::RunningCount() const {
    int count = 0;
    for (auto* list : {&roots_, &pending_})
        for (auto& n : *list)
            if (!n->Finished() && !n->parent) ++count;
    return count;
}

float TweenManager::RandomIn(float min, float max) {
    return random_ ? random_(min, max) : engine_.GetCosmeticRandom().Range(min, max);
}

}  // namespace engine::tween
