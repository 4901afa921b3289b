#pragma once
// The save-name lists of the cloud-save target, shared with its seed maker so the seeds'
// entries line up with the names. pick bit 0 mixes in names that try to leave the download
// folder (at most four levels up, or an absolute path into fence); bit 1 puts the main save
// first.
#include <cstdint>
#include <string>
#include <vector>

namespace fuzzsaves {

inline constexpr char kMainSave[] = "quorvane2.dat";

struct Name {
    std::string name;
    bool hostile;
};

inline std::vector<Name> names(std::uint8_t pick, const std::string& fence) {
    std::vector<Name> list = {{"quorvane1.dat", false}, {"option.dat", false}, {"quest.dat", false}};
    list.insert(list.begin() + ((pick & 2) ? 0 : 2), {kMainSave, false});
    if (pick & 1) {
        list.insert(list.begin() + 1, {"../escape1.dat", true});
        list.insert(list.begin() + 3, {"../../../../escape2.dat", true});
        list.push_back({fence + "absolute.dat", true});
        list.push_back({"x/../../escape3.dat", true});
    }
    return list;
}

}  // namespace fuzzsaves
