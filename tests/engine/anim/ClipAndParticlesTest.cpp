/*
 * Checks keyframe sampling, state choice and particle stepping on plain objects, with no engine
 * running. The clip test samples tracks at chosen times, the state test feeds bools and triggers
 * to a transition table and asks it for the next state, and the particle tests step a simulation
 * by hand and read its particles back. Settings are filled in before a simulation is built from
 * them, and Play comes before the first Step.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/anim/ParticleSimulation.h"

using namespace engine;

TEST(AnimationClip, TracksBlendBetweenKeysHoldAtTheEndsAndStepActiveness) {
    AnimationClip clip("show");
    clip.Position("", {{0.5f, Vec3{10, 0, 0}}, {0, Vec3{0, 0, 0}}})  // keys sorted on the way in
        .Alpha("Glow", {{0, 0.f}, {1, 1.f}})
        .Active("Badge", {{0, false}, {0.6f, true}});
    ASSERT_EQ(clip.Tracks().size(), 3u);
    // The length comes from the latest key of the three tracks: 0.5 s, 1 s and 0.6 s give 1.
    EXPECT_FLOAT_EQ(clip.Length(), 1);
    const AnimTrack& pos = clip.Tracks()[0];
    struct Case {
        float t, x;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Outside the keys the end values hold, so -1 gives 0 and 3 gives 10. At 0.25 the time is
    // half-way between the keys at 0 and 0.5, hence 10 * 0.5 = 5. A NaN time has to land on the
    // first key's value instead of spreading NaN into the position.
    for (Case c : {Case{-1, 0}, Case{0.25f, 5}, Case{0.5f, 10}, Case{3, 10}, Case{nan, 0}})
        EXPECT_FLOAT_EQ(pos.Sample(c.t).x, c.x) << c.t;
    const AnimTrack& active = clip.Tracks()[2];
    // A bool has nothing in between, so the track keeps false until the next key's time is
    // reached; 0.6 itself counts as reached.
    EXPECT_FALSE(active.Sample(0.59f).AsBool());
    EXPECT_TRUE(active.Sample(0.6f).AsBool());
    // A length set by hand replaces the one taken from the keys and may run past the last of them.
    EXPECT_FLOAT_EQ(clip.SetLength(2).Length(), 2);
    EXPECT_EQ(AnimTrack{}.Sample(1), AnimValue{});
}

TEST(AnimatorStates, BoolsAndTriggersChooseTheState) {
    using S = AnimatorStates;
    S states;
    states.AddState("Idle", "idle").AddState("Open", "open").AddState("Shake", "shake");
    // An empty source name stands for any state. The last row has no conditions and its final flag
    // makes it wait for the clip's end, so that end alone leads from Shake to Idle.
    states.AddTransition({"Idle", "Open", {S::When("IsOpen")}})
        .AddTransition({"Open", "Idle", {S::WhenNot("IsOpen")}})
        .AddTransition({"", "Shake", {S::OnTrigger("Hit")}})
        .AddTransition({"Shake", "Idle", {}, true});
    EXPECT_EQ(states.DefaultState(), "Idle");
    EXPECT_EQ(*states.ClipOf("Open"), "open");
    EXPECT_EQ(states.ClipOf("Nope"), nullptr);

    // The table does not keep the current state: the caller passes it in, with whether its clip
    // has ended. An empty result means stay.
    EXPECT_EQ(states.Next("Idle", false), std::nullopt);
    states.SetBool("IsOpen", true);
    EXPECT_EQ(states.Next("Idle", false), "Open");
    EXPECT_EQ(states.Next("Open", false), std::nullopt);
    states.SetTrigger("Hit");
    // IsOpen is still true, so the way from Open to Idle is shut and the trigger's any-state row
    // is the one that fits.
    EXPECT_EQ(states.Next("Open", false), "Shake");
    EXPECT_FALSE(states.TriggerSet("Hit"));           // used up
    EXPECT_EQ(states.Next("Shake", false), std::nullopt);  // waits for the clip's end
    EXPECT_EQ(states.Next("Shake", true), "Idle");
    states.SetTrigger("Hit");
    states.SetTrigger("Hit");
    EXPECT_EQ(states.Next("Shake", false), std::nullopt);  // any-state never re-enters the state it is in
    // A trigger is used up by the transition it starts. None was taken here, so it stays set for a
    // later call.
    EXPECT_TRUE(states.TriggerSet("Hit"));
}

TEST(ParticleSimulation, OneShotBurstIsGoneAfterItsLifetime) {
    ParticleSettings s;
    s.count = 12;
    s.lifetime = 0.5f;
    s.gravity = 10;
    s.startSize = 1;
    s.endSize = 0;
    ParticleSimulation sim(s, 7);
    // With the duration left at its default, Play emits the whole burst at once, before any Step,
    // and emission is already over.
    sim.Play();
    EXPECT_EQ(sim.Particles().size(), 12u);
    EXPECT_FALSE(sim.Emitting());
    // 15 steps of 1/60 s make 0.25 s, half of the 0.5 s lifetime, so the size going from 1 to 0
    // stands at 0.5.
    for (int i = 0; i < 15; ++i) sim.Step(1 / 60.f);
    ASSERT_EQ(sim.Particles().size(), 12u);
    const Particle& p = sim.Particles()[0];
    EXPECT_NEAR(p.size, 0.5f, 0.01f);   // half-way through its life
    EXPECT_NEAR(p.alpha, 0.5f, 0.01f);
    for (int i = 0; i < 15; ++i) sim.Step(1 / 60.f);
    EXPECT_TRUE(sim.Particles().empty());
    EXPECT_FALSE(sim.Alive());
}

TEST(ParticleSimulation, SpreadSpeedAndGravityShapeTheFlight) {
    ParticleSettings s;
    s.count = 50;
    s.speed = 2;
    s.direction = 90;
    s.spread = 60;
    s.gravity = 4;
    s.lifetime = 10;
    ParticleSimulation sim(s, 3);
    sim.Play();
    // The spread is the full width of the cone, centred on the direction: 60 around 90 gives 60 to
    // 120 degrees. The small slack covers rounding in the trigonometry.
    for (const Particle& p : sim.Particles()) {
        float angle = std::atan2(p.velocity.y, p.velocity.x) * math::Rad2Deg;
        EXPECT_GE(angle, 60 - 1e-3);
        EXPECT_LE(angle, 120 + 1e-3);
        EXPECT_NEAR(p.velocity.Length(), 2, 1e-4);
    }
    Vec2 v0 = sim.Particles()[0].velocity;
    sim.Step(0.5f);
    // Gravity pulls towards negative y: 4 * 0.5 s takes 2 off the vertical speed.
    EXPECT_NEAR(sim.Particles()[0].velocity.y, v0.y - 2, 1e-4);

    // The same seed gives the same particles; another seed others.
    ParticleSimulation a(s, 3), b(s, 3), other(s, 4);
    a.Play();
    b.Play();
    other.Play();
    EXPECT_EQ(a.Particles()[5].velocity, b.Particles()[5].velocity);
    EXPECT_NE(a.Particles()[5].velocity, other.Particles()[5].velocity);
}

TEST(ParticleSimulation, SpreadOverDurationAndLoopUntilStopped) {
    ParticleSettings s;
    s.count = 10;
    s.duration = 1;
    s.lifetime = 0.25f;
    s.loop = true;
    ParticleSimulation sim(s);
    sim.Play();
    // A duration above zero spreads the count over the cycle, so Play alone brings out no
    // particle.
    EXPECT_TRUE(sim.Particles().empty());
    for (int i = 0; i < 30; ++i) sim.Step(1 / 60.f);
    EXPECT_EQ(sim.EmittedCount(), 5);  // half a cycle
    EXPECT_LT(sim.Particles().size(), 5u);  // the first have lived their quarter second
    // 30 + 90 steps make 2 s, and two cycles of 10 give 20 emitted in total; the count runs on
    // across cycles.
    for (int i = 0; i < 90; ++i) sim.Step(1 / 60.f);
    EXPECT_EQ(sim.EmittedCount(), 20);  // two whole cycles
    EXPECT_TRUE(sim.Emitting());
    // Stop ends the emission but lets living particles finish. 20 steps are 0.33 s, longer than
    // the 0.25 s lifetime, so none is left.
    sim.Stop();
    for (int i = 0; i < 20; ++i) sim.Step(1 / 60.f);
    EXPECT_FALSE(sim.Alive());
    // One cycle plus one lifetime, 1 + 0.25, since a particle emitted at the cycle's end still has
    // its whole life ahead. Looping does not lengthen it.
    EXPECT_FLOAT_EQ(sim.MaxDuration(), 1.25f);
}

TEST(ParticleSimulation, BadSettingsAndStepsNeverBreakIt) {
    struct Case {
        const char* what;
        ParticleSettings s;
        float dt;
    };
    // Builds looping settings with one change, so emission goes on and the bad value is met on
    // later steps too, not just in Play.
    auto with = [](auto change) {
        ParticleSettings s;
        s.loop = true;
        change(s);
        return s;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"negative count", with([](ParticleSettings& s) { s.count = -5; }), 0.1f},
        {"huge count", with([](ParticleSettings& s) { s.count = 1 << 30; }), 0.1f},
        {"NaN lifetime", with([&](ParticleSettings& s) { s.lifetime = nan; }), 0.1f},
        {"NaN duration", with([&](ParticleSettings& s) { s.duration = nan; }), 0.1f},
        {"NaN step", ParticleSettings{}, nan},
        {"a day's stall", with([](ParticleSettings& s) { s.duration = 0.01f; }), 86400.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSimulation sim(c.s);
        sim.Play();
        for (int i = 0; i < 3; ++i) sim.Step(c.dt);
        // The limit is on living particles. A stall of 86400 s with a 0.01 s cycle spans 8,640,000
        // cycles, so a step must not add particles for all the time it missed.
        EXPECT_LE(sim.Particles().size(), size_t(4 * ParticleSimulation::kMaxCount));
    }
}
