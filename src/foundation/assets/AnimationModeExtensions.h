#pragma once
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "foundation/assets/AnimationNode.h"

namespace kinloom {

// Values of keyframe arrays at a time, linearly between the two keyframes around it.
class AnimationModeExtensions {
public:
    // The keyframes around `currentTime`: before every node both are the earliest, at or after every node both
    // are the latest (the first on equal times). An empty array gives two default nodes.
    template <class T>
    static std::pair<AnimationNode<T>, AnimationNode<T>> GetMinMax(std::span<const AnimationNode<T>> nodes,
                                                                  float currentTime) {
        if (nodes.empty()) return {};
        const AnimationNode<T>* smallest = &nodes[0];
        const AnimationNode<T>* largest = &nodes[0];
        const AnimationNode<T>* lower = nullptr;
        const AnimationNode<T>* upper = nullptr;
        for (const auto& node : nodes) {
            if (node.Time < smallest->Time) smallest = &node;
            if (node.Time > largest->Time) largest = &node;
            if (node.Time <= currentTime) lower = &node;
            else if (!upper) upper = &node;
        }
        if (!lower) return {*smallest, *smallest};
        if (!upper) return {*largest, *largest};
        return {*lower, *upper};
    }

    template <class T>
    static int AnimationValueFloor(std::span<const AnimationNode<T>> nodes, float currentTime) {
        return static_cast<int>(std::floor(Interpolate(nodes, currentTime)));
    }
    template <class T>
    static int AnimationValueCeil(std::span<const AnimationNode<T>> nodes, float currentTime) {
        return static_cast<int>(std::ceil(Interpolate(nodes, currentTime)));
    }

    // (currentValue - min) / (max - min), unclamped; currentValue itself when the two ends are equal.
    static float MappedValue(float min, float max, float currentValue);
    static float MappedValueFromTime(float min, float max, float currentValue) {
        return MappedValue(min, max, currentValue);
    }

private:
    template <class T>
    // In single precision, so a value that lands on a whole number (0.3 of 10) is not pushed past it.
    static float Interpolate(std::span<const AnimationNode<T>> nodes, float currentTime) {
        auto [a, b] = GetMinMax(nodes, currentTime);
        float t = a.Time != b.Time ? (currentTime - a.Time) / (b.Time - a.Time) : currentTime;
        t = std::clamp(t, 0.f, 1.f);
        float from = static_cast<float>(a.Value);
        return from + t * (static_cast<float>(b.Value) - from);
    }
};

}  // namespace kinloom
