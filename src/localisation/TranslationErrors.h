#pragma once
/// The failures the translation file operations report to their caller. Small enough to
/// share one header: an argument error, an input/output error and a content error.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Velmora {

/// A call with an unusable argument: an empty path, or a file that does not exist.
/// paramName() is the argument's name or, for a missing file, the path.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string paramName, const std::string& message)
        : std::invalid_argument(message + " (argument: " + paramName + ")"),
          m_paramName(std::move(paramName)) {}
    const std::string& paramName() const { return m_paramName; }

private:
    std::string m_paramName;
};

/// A file or folder that cannot be read, created or written. The message starts with
/// the path.
class FileError : public std::runtime_error {
public:
    FileError(std::filesystem::path path, const std::string& message)
        : std::runtime_error(path.string() + ": " + message), m_path(std::move(path)) {}
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A file whose content is not what its format requires. The message names the path
/// and, when known, the line and column ("t.xml:12:5: ..."); columns count bytes.
class FormatError : public FileError {
public:
    FormatError(const std::filesystem::path& path, int line, int column, const std::string& message)
        : FileError(path, place(line, column) + message), m_line(line), m_column(column) {}
    /// 1-based line, 0 when the failure has no place in the text (an encoding error).
    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    static std::string place(int line, int column) {
        if (line <= 0) {
            return {};
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    }

    int m_line;
    int m_column;
};

} // namespace Velmora
