// build_translations: merges one per-language translation file per language into the
// main translation file that the app delivers as its resource "localizacion".
//
//   build_translations [--check] OUTPUT INPUT...
//
// Each INPUT is a per-language file (content/translations/localizacion_xx_XX.xml); they
// are merged in the order given, so the first one decides the order of the keys. The
// result is written to OUTPUT as a main file, byte for byte as the app saves it. With
// --check nothing is written: the exit status says whether OUTPUT is what the inputs
// give. Keys that lack a language, or whose text is empty, are reported on stderr.

#include "localisation/AtomicFile.h"
#include "localisation/LANG.h"
#include "localisation/Localizacion.h"
#include "localisation/TextEncoding.h"
#include "platform/core/Log.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// Prints warnings and worse; the "Setting [...]" line of every merged text is not news.
class ProblemSink : public rt::LogSink {
public:
    void write(const rt::LogRecord& record) override {
        if (record.level != rt::LogLevel::Info) {
            std::cerr << "build_translations: [" << rt::logLevelName(record.level) << "] "
                      << record.message << '\n';
        }
    }
};

/// A fresh folder for GuardarXML's files, removed at the end.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "build_translations.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder in " +
                                     fs::temp_directory_path().string());
        }
        m_path = pattern;
    }
    ~WorkFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

int usage() {
    std::cerr << "usage: build_translations [--check] OUTPUT INPUT...\n"
                 "  merges per-language translation files into a main translation file\n";
    return 2;
}

/// Reports keys without a text in some language of the table, or with an empty one.
void reportGaps(const Velmora::Localizacion& table) {
    std::set<Velmora::LANG> languages;
    for (const auto& [key, traduccion] : table.traducciones) {
        for (const auto& [lang, text] : traduccion.value) {
            languages.insert(lang);
        }
    }
    for (const auto& [key, traduccion] : table.traducciones) {
        for (const Velmora::LANG lang : languages) {
            const Velmora::OptionalText* text = traduccion.value.find(lang);
            if (text == nullptr) {
                std::cerr << "build_translations: key \"" << key
                          << "\" has no " + Velmora::langName(lang) + " text\n";
            } else if (!*text || (*text)->empty()) {
                std::cerr << "build_translations: key \"" << key << "\" has an empty "
                          << Velmora::langName(lang) << " text\n";
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool check = false;
    if (!args.empty() && args.front() == "--check") {
        check = true;
        args.erase(args.begin());
    }
    if (args.size() < 2) {
        return usage();
    }
    const fs::path output = args.front();
    const std::vector<fs::path> inputs(args.begin() + 1, args.end());

    rt::Log::setConsoleEnabled(false);
    ProblemSink sink;
    rt::Log::addSink(&sink);
    int status = 0;
    try {
        Velmora::Localizacion table;
        for (const fs::path& input : inputs) {
            table.CargarXML_Nuevo(input);
        }
        reportGaps(table);

        const WorkFolder work;
        const fs::path built = work.path() / "localizacion.xml";
        table.GuardarXML(built);
        const std::string bytes = Velmora::readFileBytes(built);

        if (check) {
            std::error_code error;
            const bool same =
                fs::is_regular_file(output, error) && Velmora::readFileBytes(output) == bytes;
            if (same) {
                std::cout << "build_translations: " << output.string() << " matches its sources\n";
            } else {
                std::cerr << "build_translations: " << output.string()
                          << " is not what the per-language files give; run "
                             "`cmake --build <build folder> --target update_translations` "
                             "and commit the result\n";
                status = 1;
            }
        } else {
            Velmora::replaceFileAtomically(output, bytes);
            std::cout << "build_translations: wrote " << output.string() << " ("
                      << table.traducciones.size() << " keys from " << inputs.size() << " files)\n";
        }
    } catch (const std::exception& failure) {
        std::cerr << "build_translations: " << failure.what() << '\n';
        status = 1;
    }
    rt::Log::removeSink(&sink);
    return status;
}
