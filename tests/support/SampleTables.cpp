/*
 * Copies the packed sample tables from the content data directory into a resource root, making the
 * missing folders on the way.
 */
#include "support/SampleTables.h"
#include "support/TestPaths.h"

#include <filesystem>

namespace testsupport {

int installSampleTables(const std::string& resourceRoot) {
    namespace fs = std::filesystem;
    const fs::path to = fs::path(resourceRoot) / "res" / "Data";
    fs::create_directories(to);
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(testsupport::contentDataDir())) {
        if (entry.path().extension() != ".dat") continue;
        // A table already there is replaced, so installing twice into one root works.
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
        ++copied;
    }
    return copied;
}

}  // namespace testsupport
