#include "app/SessionMain.h"

#include <iostream>

namespace app {
int sessionMain(int, char**) {
    std::cout << "catalogue " << VELMORA_VERSION << '\n';
    return 0;
}
} // namespace app
