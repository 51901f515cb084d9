#pragma once
/// What the platform tells the app about where it runs: command-line arguments,
/// system language, data folders.

#include <filesystem>
#include <string>
#include <vector>

namespace rt {

struct Environment {
    /// The command line as the app sees it, the program's name first.
    std::vector<std::string> args{"catalogue"};
    /// The device's language, one of the platform's language names ("English", ...).
    std::string systemLanguage = "English";
    /// Folder for files the app keeps between runs.
    std::filesystem::path persistentDataPath;
    /// Folder of the app's own data.
    std::filesystem::path dataPath;
};

} // namespace rt
