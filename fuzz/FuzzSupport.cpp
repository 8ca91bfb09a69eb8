/*
 * Gives the fuzz targets a muted console, a scratch folder per process and a fatal check; the
 * first two do their work once, in function-local statics, however often the inputs call them.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/DataFolder.h"
#include "engine/Log.h"

namespace fuzz {

void Quiet() {
    static const bool once = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

const std::filesystem::path& DataDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("kinloom-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        engine::DataFolder::Set(d);
        // Removed when the run ends, whichever way it ends normally.
        std::atexit([] {
            // The error_code overload keeps a failed removal from throwing out of an exit handler,
            // which would end in std::terminate.
            std::error_code ec;
            std::filesystem::remove_all(engine::DataFolder::Path(), ec);
        });
        return d;
    }();
    return dir;
}

void Check(bool ok, std::string_view what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace fuzz
