// catalogue_demo: the catalogue's executable with the demo's sample components registered
// too, so that it also runs the hello scene (--scene hello).

#include "app/SessionMain.h"
#include "demo/RegisterDemo.h"

int main(int argc, char** argv) {
    demo::registerDemoClasses();
    return app::sessionMain(argc, argv);
}
