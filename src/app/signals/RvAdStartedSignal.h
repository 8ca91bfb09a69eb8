#pragma once

namespace kinloom {

// A rewarded video starts showing.
struct RvAdStartedSignal {};

}  // namespace kinloom
