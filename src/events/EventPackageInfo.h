#pragma once

class PackageInfo;

// One package an event sells: the catalogue package (not owned; null when the id is not in
// the catalogue) and the one number the kind fills (its package table row, or a day).
class EventPackageInfo {
public:
    EventPackageInfo() = default;
    EventPackageInfo(PackageInfo* p, int v) : package(p), value(v) {}

    PackageInfo* package = nullptr;
    int value = 0;
};
