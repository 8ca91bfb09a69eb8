#pragma once

namespace kinloom {

// What the running generation of the application is; shared code asks it to pick the old or the newer
// services. Set at start-up from the configuration; false (the old generation) until then and in every new run.
class RuntimeData {
public:
    static bool Redesign();
    static void SetRedesign(bool redesign);
    // Buildings bought in the town during this run (either generation); 0 at start.
    static int SessionBuildingsBought();
    static void SetSessionBuildingsBought(int count);
};

}  // namespace kinloom
