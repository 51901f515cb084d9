// make_models: writes the glTF models of the catalogue's devices.
//   make_models OUTPUT_FOLDER [ID...]
// With no identifiers it writes all of them and the pictures of their finishes
// (textures/<id>/), as content/models/ holds them.
#include "Devices.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: make_models OUTPUT_FOLDER [ID...]\n";
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::vector<std::string> ids(argv + 2, argv + argc);
    bool all = ids.empty();
    if (all)
        ids = models::deviceIds();
    try {
        std::filesystem::create_directories(out);
        for (const auto& id : ids) {
            auto bytes = models::buildDevice(id);
            auto file = out / (id + ".glb");
            std::ofstream f(file, std::ios::binary);
            f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!f)
                throw std::runtime_error("cannot write " + file.string());
            std::cout << file.string() << ": " << bytes.size() << " bytes\n";
        }
        // The finish pictures go with the whole set.
        if (all)
            for (const auto& picture : models::finishPictures()) {
                auto file = out / picture.path;
                std::filesystem::create_directories(file.parent_path());
                std::ofstream f(file, std::ios::binary);
                f.write(reinterpret_cast<const char*>(picture.png.data()),
                        std::streamsize(picture.png.size()));
                if (!f)
                    throw std::runtime_error("cannot write " + file.string());
                std::cout << file.string() << "\n";
            }
    } catch (const std::exception& e) {
        std::cerr << "make_models: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
