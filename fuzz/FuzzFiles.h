#pragma once
// What the fuzz targets share: a private scratch folder, writing an input to a file
// there (the readers take paths), a quiet log, and a check that aborts with a message.

#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

/// A folder of this process under the temporary folder, made on first use.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("velmora-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

/// Writes the bytes to a file of the scratch folder and returns its path.
inline std::filesystem::path writeInput(const std::string& name, std::string_view bytes) {
    const std::filesystem::path path = scratch() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

/// Silences the log: the readers log every merged pair and every rejected file.
inline void quietLog() {
    rt::Log::setConsoleEnabled(false);
}

/// Aborts, so that libFuzzer records the input, when a property does not hold.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz: property violated: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz
