/*
 * Reads the build code from a text resource on the first call and keeps it in an engine module, so
 * later calls skip the read.
 */
#include "app/BundleVersionCode.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace kinloom {

namespace {
struct CodeState {
    std::string m_Code;
};

std::string Read() {
    auto text = engine::Resources::LoadText(BundleVersionCode::kResource);
    std::string code = text ? *text : std::string();
    // The file's own line end is no part of the code.
    while (!code.empty() && (code.back() == '\n' || code.back() == '\r' || code.back() == ' ')) code.pop_back();
    // Never empty, because Code takes an empty m_Code to mean not read yet.
    return code.empty() ? "x" : code;
}
}  // namespace

const std::string& BundleVersionCode::Code() {
    auto* state = engine::Engine::CurrentModuleToWrite<CodeState>("BundleVersionCode", "keeping the build code");
    if (!state) {
        // Static because the caller gets a reference.
        static const std::string kUnknown = "x";
        return kUnknown;
    }
    if (state->m_Code.empty()) state->m_Code = Read();
    return state->m_Code;
}

}  // namespace kinloom
