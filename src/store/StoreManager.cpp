// StoreManager: the time passes and the blessing timer.
#include "store/StoreManager.h"

StoreManager::TimePass* StoreManager::getTimePass(int pass) {
    if (pass < 0 || pass >= kTimePasses) return nullptr;
    return &timePasses[static_cast<std::size_t>(pass)];
}

void StoreManager::timePassAddTime(int pass, int days) {
    TimePass* p = getTimePass(pass);
    if (!p) return;
    const _FILETIME now = app::FTGetNow();
    const _FILETIME from = app::FT2ULL(p->expiry) > app::FT2ULL(now) ? p->expiry : now;
    p->expiry = app::FTAddDay(from, days);
}

void StoreManager::setIsCanPurchaseTimePass(int pass, bool can) {
    TimePass* p = getTimePass(pass);
    if (!p) return;
    p->canPurchase = p->permanent ? false : can;
}

bool StoreManager::getTimePassActivation(int pass) const {
    if (pass < 0 || pass >= kTimePasses) return false;
    const TimePass& p = timePasses[static_cast<std::size_t>(pass)];
    if (p.permanent) return true;
    return app::FT2ULL(p.expiry) > app::FT2ULL(app::FTAddSec(app::FTGetNow(), 1));
}
