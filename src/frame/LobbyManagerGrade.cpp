// LobbyManager: the colour of a grade in text mark-up.
#include "frame/LobbyManager.h"

namespace {
// Grades 0 to 6, common to mythic; any other grade shows as the first.
const char* const kGradeColors[] = {"ffffff", "9ce05b", "4fb6ff", "c07bff", "ffb23f", "ff5a5a", "ffe65c"};
}  // namespace

std::string LobbyManager::getGradeColorString(int grade) {
    if (grade < 0 || grade >= static_cast<int>(std::size(kGradeColors))) return kGradeColors[0];
    return kGradeColors[grade];
}
