#pragma once
#include <string>

namespace kinloom {

// The build code of the settings screens' version line, from the text resource "bundle_version_code".
class BundleVersionCode {
public:
    static constexpr const char* kResource = "bundle_version_code";
    // Read once per run; "x" when the resource is missing or empty.
    static const std::string& Code();
};

}  // namespace kinloom
