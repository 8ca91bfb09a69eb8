#pragma once

namespace kinloom {

// Whether this run is a developer's build (a Debug build): the authoring tools that the phone game ran only
// inside its editor, such as the level timing log, run only then. A test may switch it for its run.
struct DeveloperBuild {
#ifdef NDEBUG
    static constexpr bool kDefault = false;
#else
    static constexpr bool kDefault = true;
#endif
    bool on = kDefault;

    static bool IsOn();
    static void Set(bool on);
};

}  // namespace kinloom
