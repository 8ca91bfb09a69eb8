#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "level/model/ComponentsInChildren.h"

using namespace kinloom;

namespace {

struct Base : engine::Component {};
struct Derived : Base {};
struct Other : engine::Component {};
struct Both : Other {};

// One walk gathers for each type what a walk per type gathers, in the same order: kinds met again after
// the first are matched from what the first told, a derived kind counts for its base, inactive branches
// are left out.
TEST(ComponentsInChildrenTest, GathersWhatAWalkPerTypeGathers) {
    engine::Engine engine;
    engine::SceneObject& root = engine::SceneObject::Create("root");
    root.AddComponent<Other>();
    engine::SceneObject& a = engine::SceneObject::Create("a", &root);
    a.AddComponent<Derived>();
    a.AddComponent<Base>();
    engine::SceneObject& b = engine::SceneObject::Create("b", &a);
    b.AddComponent<Base>();
    b.AddComponent<Both>();
    engine::SceneObject& hidden = engine::SceneObject::Create("hidden", &root);
    hidden.AddComponent<Base>();
    engine::SceneObject::Create("under hidden", &hidden).AddComponent<Derived>();
    hidden.SetActive(false);
    engine::SceneObject& c = engine::SceneObject::Create("c", &root);
    c.AddComponent<Derived>();
    c.AddComponent<Other>();

    auto [bases, deriveds, others, boths] = ComponentsInChildren<Base, Derived, Other, Both>(root);
    EXPECT_EQ(bases, root.GetComponentsInChildren<Base>());
    EXPECT_EQ(deriveds, root.GetComponentsInChildren<Derived>());
    EXPECT_EQ(others, root.GetComponentsInChildren<Other>());
    EXPECT_EQ(boths, root.GetComponentsInChildren<Both>());
    EXPECT_EQ(bases.size(), 4u);
    EXPECT_EQ(deriveds.size(), 2u);
    EXPECT_EQ(others.size(), 3u);
    EXPECT_EQ(boths.size(), 1u);
}

}  // namespace
