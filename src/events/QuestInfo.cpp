#include "events/QuestInfo.h"

bool QuestInfo::addProgress(int questKind, int amount) {
    if (get(KIND) != questKind || get(PROGRESS) >= get(GOAL)) return false;
    add(PROGRESS, amount);
    if (get(PROGRESS) > get(GOAL)) get(PROGRESS) = get(GOAL);
    return true;
}
