/*
 * Maps device identifiers to the functions that build them and returns the finished models as
 * bytes. One table drives both the list of identifiers and the lookup, so a new device needs a
 * single new row here.
 */
#include "Devices.h"

#include "Builders.h"

#include <stdexcept>
#include <utility>

namespace models {

namespace {

using Builder = void (*)(Document&);

const std::vector<std::pair<std::string, Builder>>& builders() {
    static const std::vector<std::pair<std::string, Builder>> table = {
        {"qex", buildQex},
        {"ivra", buildIvra},
        {"brim", buildBrim},
        {"brimphone", buildBrimPhone},
        {"paven7", buildPaven7},
        {"ozu", buildOzu},
        {"kesta", buildKesta},
        {"kelvara", buildKelvara},
        {"kelvaradigital", buildKelvaraDigital},
        {"kelvaraplus", buildKelvaraPlus},
        {"ixo", buildIxo},
    };
    return table;
}

} // namespace

const std::vector<std::string>& deviceIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const auto& b : builders())
            v.push_back(b.first);
        return v;
    }();
    return ids;
}

std::vector<std::uint8_t> buildDevice(const std::string& id) {
    // Names are compared exactly, so "Brim" does not find "brim". Only the matching builder runs,
    // on a fresh document.
    for (const auto& [name, build] : builders())
        if (name == id) {
            Document doc;
            build(doc);
            return doc.glb();
        }
    throw std::invalid_argument("no device named " + id);
}

std::vector<PictureFile> finishPictures() {
    auto all = paven7Pictures();
    // The temporary vector lives until the loop ends, so its pictures can be moved out instead of
    // copied.
    for (auto& p : kelvaraPictures())
        all.push_back(std::move(p));
    return all;
}

} // namespace models
