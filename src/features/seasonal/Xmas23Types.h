#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kinloom {

// The values are saved and compared as these numbers.
enum class SnowmanPartType { None = 0, Head = 10, Eyes = 20, NoseMouth = 30, Body = 40, Hand = 50 };
enum class SnowmanPartState { None = 0, Locked = 10, Unlocked = 20, Used = 30 };
enum class Xmas23CalDayState { None = 0, Locked = 10, ClaimableFree = 20, ClaimableAds = 23, Claimed = 30 };
enum class Xmas23CalClaimState { None = 0, Preparing = 10, Ready = 20, Cooldown = 30, Finished = 40 };

// The five kinds a snowman is built from, in the order the shop walks them.
inline constexpr SnowmanPartType kSnowmanPartKinds[] = {SnowmanPartType::Head, SnowmanPartType::Eyes,
                                                        SnowmanPartType::NoseMouth, SnowmanPartType::Body,
                                                        SnowmanPartType::Hand};

// "Head", "Eyes"...; "None" for None and any other value.
std::string_view SnowmanPartTypeName(SnowmanPartType type);
// A member name in any letter case ("head", "NOSEMOUTH"); none for anything else.
std::optional<SnowmanPartType> ParseSnowmanPartType(std::string_view name);
// One of the five kinds (not None).
bool IsSnowmanPartKind(SnowmanPartType type);

}  // namespace kinloom
