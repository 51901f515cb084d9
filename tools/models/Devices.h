// The eleven devices of the catalogue, each drawn from its own table of dimensions and parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace models {

// The identifiers of the devices, as their files are named: content/models/<id>.glb.
const std::vector<std::string>& deviceIds();

// The binary glTF of one device; throws std::invalid_argument for an unknown identifier.
std::vector<std::uint8_t> buildDevice(const std::string& id);

// A picture the content swaps onto a model's material for a finish, with its path under the
// models' folder (textures/<id>/<name>.png).
struct PictureFile {
    std::string path;
    std::vector<std::uint8_t> png;
};

// Every finish picture of the devices.
std::vector<PictureFile> finishPictures();

} // namespace models
