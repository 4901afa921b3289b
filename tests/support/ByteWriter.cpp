/*
 * Puts ready-made bytes under the resource root's animation folder; the extension is passed with
 * its dot, as in ".gid".
 */
#include "support/ByteWriter.h"

#include "support/TempDir.h"

namespace testsupport::bytes {

std::string writeAniFile(const std::string& resourceRoot, const std::string& name, const std::string& extension,
                         const std::string& bytes) {
    std::string path = resourceRoot + "res/Ani/" + name + extension;
    writeFile(path, bytes);
    return path;
}

}  // namespace testsupport::bytes
