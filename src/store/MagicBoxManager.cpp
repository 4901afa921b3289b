#include "store/MagicBoxManager.h"

MagicBoxManager* MagicBoxManager::Instance() {
    static MagicBoxManager* instance = new MagicBoxManager();
    return instance;
}
