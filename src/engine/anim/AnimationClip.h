#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class AnimProperty {
    Position,  // local position
    Scale,     // local scale
    Rotation,  // local Euler angles, degrees
    Color,     // the whole colour of the object's colour target (renderer, image, text, canvas group)
    Alpha,     // the alpha only
    Active,    // the object's active-self; steps, never blends
};

// One animated value: x, y, z, w hold a position/scale/rotation (x, y, z), a colour (r, g, b, a), an alpha (x)
// or activeness (x >= 0.5).
struct AnimValue {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr AnimValue() = default;
    constexpr AnimValue(float v) : x(v) {}
    constexpr AnimValue(Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr AnimValue(Vec2 v) : x(v.x), y(v.y) {}
    constexpr AnimValue(Color c) : x(c.r), y(c.g), z(c.b), w(c.a) {}
    constexpr AnimValue(bool b) : x(b ? 1.f : 0.f) {}
    constexpr Vec3 AsVec3() const { return {x, y, z}; }
    constexpr Color AsColor() const { return {x, y, z, w}; }
    constexpr bool AsBool() const { return x >= 0.5f; }
    constexpr bool operator==(const AnimValue&) const = default;
    static constexpr AnimValue Lerp(AnimValue a, AnimValue b, float t) {
        AnimValue r;
        r.x = a.x + (b.x - a.x) * t;
        r.y = a.y + (b.y - a.y) * t;
        r.z = a.z + (b.z - a.z) * t;
        r.w = a.w + (b.w - a.w) * t;
        return r;
    }
};

struct AnimKey {
    float time = 0;  // seconds from the clip's start
    AnimValue value;
};

// The keys of one property of one object. `path` names the object below the animator's own, by child names
// separated by '/' ("" is the animator's object). Values between keys blend linearly, or hold the earlier
// key when `step` is set (always for Active); before the first key and after the last the end key holds.
struct AnimTrack {
    std::string path;
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // sorted by time
    bool step = false;

    AnimValue Sample(float time) const;
};

// A named moment of a clip, reported to the animator's event listeners when its time is passed.
struct AnimEvent {
    float time = 0;
    std::string name;
};

// A keyframed clip. Built in a few lines:
//   AnimationClip("pop").Scale("", {{0, Vec3{0, 0, 1}}, {0.2f, Vec3{1.1f, 1.1f, 1}}, {0.3f, Vec3{1, 1, 1}}})
//                       .Alpha("Glow", {{0, 0.f}, {0.3f, 1.f}});
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

    const std::string& Name() const { return name_; }
    bool Loop() const { return loop_; }
    AnimationClip& SetLoop(bool loop) { loop_ = loop; return *this; }
    // The time of the last key or event, unless set longer (a clip may hold its pose for a while).
    float Length() const;
    AnimationClip& SetLength(float seconds) { length_ = seconds; return *this; }

    AnimationClip& Add(AnimTrack track);
    AnimationClip& Position(std::string path, std::vector<AnimKey> keys) { return Add(AnimProperty::Position, std::move(path), std::move(keys)); }
    AnimationClip& Scale(std::string path, std::vector<AnimKey> keys) { return Add(AnimProperty::Scale, std::move(path), std::move(keys)); }
    AnimationClip& Rotation(std::string path, std::vector<AnimKey> keys) { return Add(AnimProperty::Rotation, std::move(path), std::move(keys)); }
    AnimationClip& Colour(std::string path, std::vector<AnimKey> keys) { return Add(AnimProperty::Color, std::move(path), std::move(keys)); }
    AnimationClip& Alpha(std::string path, std::vector<AnimKey> keys) { return Add(AnimProperty::Alpha, std::move(path), std::move(keys)); }
    AnimationClip& Active(std::string path, std::vector<AnimKey> keys) { return Add(AnimProperty::Active, std::move(path), std::move(keys)); }

    AnimationClip& Event(float time, std::string name);
    const std::vector<AnimEvent>& Events() const { return events_; }  // by time

    const std::vector<AnimTrack>& Tracks() const { return tracks_; }

private:
    AnimationClip& Add(AnimProperty property, std::string path, std::vector<AnimKey> keys);

    std::string name_;
    std::vector<AnimTrack> tracks_;
    std::vector<AnimEvent> events_;
    float length_ = 0;
    bool loop_ = false;
};

}  // namespace engine
