/*
 * Hands the process arguments to sessionMain and returns its result as the exit status.
 */
#include "app/SessionMain.h"

int main(int argc, char** argv) {
    return app::sessionMain(argc, argv);
}
