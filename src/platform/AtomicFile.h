#pragma once
// Whole-file replacement that a crash, a kill or a power loss cannot tear: every reader, in
// this process or another, sees either the old file or the whole new one. Any thread; each
// call writes a temporary file of its own beside the target, so two writers never share one.
#include <string>

namespace platform {

// Puts bytes at path (temporary file, fsync, rename, fsync of the folder). False with the
// step and the system's reason in error; the old file then stays as it was.
bool replaceFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

// Removes the temporary files of replacements of path that a kill left behind (path's name with
// ".tmp-" and six characters, last written more than kLeftoverSeconds ago: a live writer's is
// younger). Returns how many went; a file that cannot be removed is left.
constexpr int kLeftoverSeconds = 60;
int removeLeftoverTemporaries(const std::string& path);

}  // namespace platform
