#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything
// in it when the test is done with it, whether the test passed or not.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    /// A new, empty folder named after the prefix, the process and a counter, so that tests
    /// running side by side in several processes never share one.
    explicit TempFolder(std::string_view prefix = "portiqa-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

    /// Names of the entries directly in the folder, sorted.
    std::vector<std::string> entries() const;

private:
    std::filesystem::path m_path;
};

} // namespace testsupport
