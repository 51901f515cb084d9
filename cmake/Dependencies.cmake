# Every outside dependency, found once, with the Debian package that provides it
# (the list velmora.sh installs is deps/debian-packages.txt).
find_package(PkgConfig REQUIRED)                      # pkg-config
find_package(nlohmann_json 3.10 REQUIRED)            # nlohmann-json3-dev
find_package(glm REQUIRED)                           # libglm-dev
find_package(pugixml REQUIRED)                       # libpugixml-dev
find_package(ICU 72 REQUIRED COMPONENTS uc i18n)     # libicu-dev
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)                           # libpng-dev
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)  # libsndfile1-dev
if(VELMORA_BUILD_TESTS)
    find_package(GTest REQUIRED)                     # libgtest-dev, libgmock-dev
    include(GoogleTest)
endif()
if(VELMORA_BUILD_BENCH)
    find_package(benchmark REQUIRED)                 # libbenchmark-dev
endif()
find_package(Freetype REQUIRED)                      # libfreetype-dev
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)         # libsdl2-dev
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)     # libgles-dev
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)           # libegl-dev
find_package(JPEG REQUIRED)                                   # libjpeg62-turbo-dev
pkg_check_modules(TINYGLTF REQUIRED IMPORTED_TARGET tinygltf) # libtinygltf-dev
find_package(CLI11 2.1 CONFIG REQUIRED)                       # libcli11-dev
find_package(fmt 9 REQUIRED)                                  # libfmt-dev
