// Preloaded into every test of the sanitizer build: dlclose() does nothing, so a library
// that was opened stays mapped until the process ends.
//
// The GL drivers (Mesa's EGL and DRI modules) are opened with dlopen() when a context is
// made and closed again when it is destroyed. Once unloaded, the memory they still hold is
// no longer reachable from their globals, and the leak checker reports it as leaked from an
// "<unknown module>". Keeping them loaded leaves the leak check on for everything else: no
// code of ours is ever opened with dlopen().
extern "C" int dlclose(void* handle) {
    (void)handle;
    return 0;
}
