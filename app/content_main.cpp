// Writes the application frame's sample animations and sounds into a resource root (the build's).
#include <cstdio>
#include <exception>

#include "SampleAnimations.h"
#include "SampleSounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: idlecontent RESOURCE_ROOT/\n");
        return 2;
    }
    std::string root = argv[1];
    if (root.empty() || root.back() != '/') root += '/';
    try {
        host::writeSampleAnimations(root);
        host::writeSampleSounds(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "idlecontent: %s\n", e.what());
        return 1;
    }
    return 0;
}
