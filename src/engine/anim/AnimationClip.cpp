/*
 * Keeps a clip's tracks and events sorted by time as they are added, which lets sampling use a
 * binary search and lets the length be read from the last entries.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

AnimValue AnimTrack::Sample(float time) const {
    if (keys.empty()) return {};
    if (!(time > keys.front().time)) return keys.front().value;  // NaN too
    if (time >= keys.back().time) return keys.back().value;
    // The two end checks above guarantee a key on each side. Of keys sharing a time the last one
    // added wins, giving a jump. Keys 0 at 0 s and 1 at 0.2 s sampled at 0.05 s give t = 0.25, so
    // 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
    const AnimKey& b = *next;
    const AnimKey& a = *(next - 1);
    if (step || property == AnimProperty::Active || b.time <= a.time) return a.value;
    return AnimValue::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
}

float AnimationClip::Length() const {
    float last = 0;
    for (const AnimTrack& t : tracks_)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    if (!events_.empty()) last = std::max(last, events_.back().time);
    return std::max(last, length_);
}

AnimationClip& AnimationClip::Add(AnimTrack track) {
    // Stable, so keys with equal times keep their given order.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    tracks_.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string name) {
    // Inserts behind events of the same time, so those fire in the order added.
    auto at = std::upper_bound(events_.begin(), events_.end(), time, [](float t, const AnimEvent& e) { return t < e.time; });
    events_.insert(at, AnimEvent{time, std::move(name)});
    return *this;
}

AnimationClip& AnimationClip::Add(AnimProperty property, std::string path, std::vector<AnimKey> keys) {
    AnimTrack track;
    track.path = std::move(path);
    track.property = property;
    track.keys = std::move(keys);
    return Add(std::move(track));
}

}  // namespace engine
