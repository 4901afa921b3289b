// contentpack: packs files into a content archive for the content route.
//   contentpack OUT.zip FILE...
// Each file is stored under its own file name, at the top of the archive, which is how the
// game's download folder holds it.
#include <cstdio>
#include <string>
#include <vector>

#include "GameState.h"
#include "ZipWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: contentpack OUT.zip FILE...\n");
        return 2;
    }
    std::vector<gameserver::ZipEntry> entries;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        gameserver::ZipEntry e;
        std::size_t slash = path.rfind('/');
        e.name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (!gameserver::readWholeFile(path, &e.bytes)) {
            std::fprintf(stderr, "contentpack: cannot read %s\n", path.c_str());
            return 1;
        }
        entries.push_back(std::move(e));
    }
    std::string error;
    if (!gameserver::writeZip(argv[1], entries, &error)) {
        std::fprintf(stderr, "contentpack: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
