// Each mutable static here is one the check must refuse (the name after "refuse:").
#pragma once
#include <functional>
#include <map>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace sample {

int counter = 0;                            // refuse: counter
static std::vector<std::string> seen;       // refuse: seen
inline std::map<int, int> cache{{1, 2}};    // refuse: cache
const char* lastName = nullptr;             // refuse: lastName
static const char* const kFixed = "fixed";  // fine
std::string greeting("hello");              // refuse: greeting
std::mt19937 rng(42);                       // refuse: rng
std::vector<int> sized(3, 0);               // refuse: sized
static const char* names[] = {"a", "b"};    // refuse: names
thread_local int perThread = 0;             // refuse: perThread
template <class T>
std::vector<T> registered;                  // refuse: registered
template <class T>
inline T defaultOf{};                       // refuse: defaultOf
template <class T, class = std::enable_if_t<(sizeof(T) > 1)>>
inline T zero = T();                        // refuse: zero

namespace {
bool hooked = false;  // refuse: hooked
}

struct Registry {
    static inline std::vector<int> entries;  // refuse: entries
    static std::function<void(int)> onAdd;   // refuse: onAdd
    static Registry& Instance();
    static constexpr int kLimit = 4;
    int perObject = 0;
};

inline int& Slot() {
    static int slot = 0;  // refuse: slot
    return slot;
}

inline void Run(std::function<void()> work) {
    Run([] {
        static bool once = false;  // refuse: once
        once = true;
    });
    static auto made = [] { return 3; }();  // refuse: made
    work();
}

}  // namespace sample
