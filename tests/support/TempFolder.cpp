/*
 * Builds a folder path from a prefix, the process id, a clock reading and a counter, creates the
 * folder, and deletes it with its contents on destruction.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>

#include <unistd.h>

namespace testsupport {

TempFolder::TempFolder(std::string_view prefix) {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    m_path = std::filesystem::temp_directory_path() /
             (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(stamp) +
              "-" + std::to_string(++counter));
    // The call returns false for a folder that is already there, so an existing one is refused
    // rather than shared.
    if (!std::filesystem::create_directories(m_path)) {
        throw std::runtime_error("the temporary folder " + m_path.string() + " exists already");
    }
}

TempFolder::~TempFolder() {
    // Passing an error_code keeps filesystem errors from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::vector<std::string> TempFolder::entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace testsupport
