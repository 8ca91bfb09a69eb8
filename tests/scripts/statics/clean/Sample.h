// Constants, functions and state held by objects: nothing for the check to refuse.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sample {

constexpr int kCount = 3;
inline constexpr std::array<std::string_view, 2> kNames = {"a", "b"};
const std::string kTitle = "title";
static const std::vector<int> kTable = {1, 2, 3};
// The second const fixes the pointer itself; without it the pointer could be set to another
// string.
static const char* const kLabel = "label";
// Declares a variable without defining it, so this header holds no storage for it.
extern int definedElsewhere;
const std::string kGreeting("hello");
static const char* const kTableNames[] = {"a", "b"};
template <class T>
constexpr bool kIsSmall = sizeof(T) < 8;
template <class T>
struct Box;
template <class T>
struct Wrap {
    T value{};
    static constexpr int kSize = 1;
};
template <class T>
T Twice(T v) {
    return v + v;
}
// Starts like a variable template; only the parameter list makes it a function.
template <class T>
T Parse(std::string_view text);
std::string Describe(int count);
std::vector<int> Range(int from, int to, bool inclusive = false);
std::vector<int> Sorted(const std::vector<int>& from, bool (*less)(int, int));
// Expands to nothing, so the use below leaves a lone semicolon.
#define SAMPLE_REGISTER(type, n)
SAMPLE_REGISTER(Holder, 3);

enum class Side { Left, Right };

struct State {
    int value = 0;
    std::vector<int> list{1, 2};
    static State& Current();
    static int Count(const std::vector<int>& of = {});
    static constexpr int kMax = 9;
    static const int kMin;
    bool operator==(const State&) const = default;
};

// The table is built by the lambda on the first call, holds 0, 1 and 2, and is const from then on.
inline const std::vector<int>& Table() {
    static const std::vector<int> table = [] {
        std::vector<int> t;
        for (int i = 0; i < kCount; ++i) t.push_back(i);
        return t;
    }();
    return table;
}

// Adds the numbers below the value and then 1: a value of 4 gives 0 + 1 + 2 + 3 + 1 = 7, and zero
// or less gives 1.
inline int Sum(State& state) {
    int total = 0;
    for (int i = 0; i < state.value; ++i) total += i;
    auto add = [&total](int v) { total += v; };
    add(1);
    return total;
}

class Holder {
public:
    Holder() : value_(1), list_{2, 3} {}
    static Holder Make() { return Holder(); }

private:
    int value_;
    std::vector<int> list_;
};

}  // namespace sample
