// rxlayers: the layer figures of the source tree, counted from its #include lines.
//
//   rxlayers SRC            the figures, and the upward includes by pair of folders
//   rxlayers --list SRC     also every include of a screen or frame class from a file that holds no screen
//   rxlayers --check SRC    exit 1, naming each such include, when there is any (the suite runs this)
//   rxlayers --check-upward SRC
//                           exit 1 when a rule (a file that holds no screen, outside the player
//                           state) includes a higher folder other than as kAllowedUpward lists,
//                           or when a listed include is gone (the suite runs this too)
//   rxlayers --check-readme README.md
//                           exit 1, naming the line, when the README's folder map (its table
//                           rows of `src/NAME/`) does not list the layers in their order
//   rxlayers --check-calls SRC
//                           exit 1 when a screen calls an after-action step (a document's
//                           save(), the upload's forcedUpdate, the badge sweep checkUpgrade,
//                           ItemInfo's add or set) more often than layers_calls_allowed.inc
//                           lists for its file, or less (the list only shrinks; the suite runs
//                           this too): those steps belong to the player actions
//   rxlayers --list-calls SRC
//                           the screens' step calls in the allowed list's form
//
// The layers, lowest first, are tools/layers.txt as the build read it (RX_LAYERS). An include
// between two folders runs upward when the included folder comes later in this order. Only
// "folder/File.h" includes are counted; system and library headers are not.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitLayers(const std::string& list) {
    std::vector<std::string> layers;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) layers.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return layers;
}

const std::vector<std::string> kLayers = splitLayers(RX_LAYERS);

// Files outside frame/ and lobby/ that are parts of a screen's drawing rather than rules, by
// file name without extension: they may include screens, as the screens that use them do, but
// are no screens themselves.
const std::set<std::string> kScreenShares = {
    "GrowthShortcuts",      // the growth screens' shortcuts to the dungeon and store tabs
    "EventListRows",        // the event screens' list rows
    "EventSheets",          // the event screens' sheets and popup frame
    "MoneyEffect",          // the magic box's coin effect drawn on the main tab
    "MagicBoxManagerView",  // the magic box's view on the main tab
};

// The player-state object (UserDataManager and its shares) owns every subsystem's records and
// wires the records' hooks to the rules above them: it is the one file group of the rules that
// may include any folder.
bool isPlayerState(const std::string& folder, const std::string& stem) {
    return folder == "player" && stem.rfind("UserDataManager", 0) == 0;
}

// The upward includes of rules that stay, as "folder/File -> folder/Header.h", grouped by why.
// A new upward include fails the check; so does an entry here that no longer occurs, so the list
// only shrinks.
const std::set<std::string> kAllowedUpward = {
#include "layers_allowed.inc"
};

// The after-action steps a screen leaves to the player action it calls, by the call's text
// (comments left out). An ItemInfo is known by how the code reaches it: getItemInfo(),
// items() or a local named items.
// A line is matched against a step's pattern only when it holds the step's word: the patterns
// are slow, and the check reads every line of the game.
struct StepCall {
    const char* name;
    const char* word;
    std::regex pattern;
};
const std::vector<StepCall> kStepCalls = {
    {"save", "save", std::regex(R"((->|\.)\s*save\s*\()")},
    {"forcedUpdate", "forcedUpdate", std::regex(R"(\bforcedUpdate\s*\()")},
    {"checkUpgrade", "checkUpgrade", std::regex(R"(\bcheckUpgrade\s*\()")},
    {"ItemInfo::add/set", "->", std::regex(R"((getItemInfo\(\)|\bitems\(\)|\bitems)\s*->\s*(add|set)\s*\()")},
};

// The step calls still made by screens, as {"folder/File.cpp", "step", count}: a file calling
// a step more often fails the check, and so does one calling it less, so the list only shrinks.
struct AllowedCalls {
    const char* file;
    const char* step;
    int count;
};
const std::vector<AllowedCalls> kAllowedCalls = {
#include "layers_calls_allowed.inc"
};

int layerOf(const std::string& folder) {
    auto it = std::find(kLayers.begin(), kLayers.end(), folder);
    return it == kLayers.end() ? -1 : int(it - kLayers.begin());
}

// The lobby's player actions (lobby/*Actions, not Lobby*): the rules half of the lobby folder.
bool isLobbyRule(const std::string& folder, const std::string& stem) {
    const std::string tail = "Actions";
    return folder == "lobby" && stem.rfind("Lobby", 0) != 0 && stem.size() > tail.size() &&
           stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0;
}

// A screen or the frame: everything in frame/ and lobby/ but the lobby's actions, and the
// screens of the other folders (Lobby*, InGameUI*, *Screen*).
bool isScreen(const std::string& folder, const std::string& stem) {
    if (isLobbyRule(folder, stem)) return false;
    if (folder == "frame" || folder == "lobby") return true;
    if (stem.rfind("Lobby", 0) == 0 || stem.rfind("InGameUI", 0) == 0) return true;
    return stem.find("Screen") != std::string::npos;
}

// A file that may include screens: a screen, or a share of one.
bool holdsScreen(const std::string& folder, const std::string& stem) {
    return isScreen(folder, stem) || kScreenShares.count(stem) != 0;
}

struct ScreenInclude {
    std::string file, include;
};

// The README's folder map: its table rows that start with a source folder, `src/NAME/`, must
// list every layer once, in order.
int checkReadme(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::printf("%s: cannot read it\n", path.c_str());
        return 1;
    }
    const std::regex row(R"(^\|\s*`src/([a-z_]+)/`)");
    std::vector<std::pair<std::string, int>> listed;  // folder, line
    std::string line;
    std::smatch m;
    for (int number = 1; std::getline(in, line); ++number)
        if (std::regex_search(line, m, row)) listed.push_back({m[1], number});
    int faults = 0;
    for (std::size_t i = 0; i < std::max(listed.size(), kLayers.size()); ++i) {
        const std::string want = i < kLayers.size() ? kLayers[i] : "no further folder";
        if (i < listed.size() && listed[i].first == want) continue;
        if (i < listed.size())
            std::printf("%s:%d: the folder map lists src/%s/ where tools/layers.txt has %s\n", path.c_str(),
                        listed[i].second, listed[i].first.c_str(), want.c_str());
        else
            std::printf("%s: the folder map ends before src/%s/ (tools/layers.txt)\n", path.c_str(), want.c_str());
        ++faults;
        break;  // one misplaced row shifts all the rows after it
    }
    return faults ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false, list = false, checkUpward = false, checkReadmeMap = false, checkCalls = false,
         listCalls = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") check = true;
        else if (arg == "--list") list = true;
        else if (arg == "--check-upward") checkUpward = true;
        else if (arg == "--check-readme") checkReadmeMap = true;
        else if (arg == "--check-calls") checkCalls = true;
        else if (arg == "--list-calls") listCalls = true;
        else root = arg;
    }
    if (checkReadmeMap && !root.empty()) return checkReadme(root);
    if (root.empty() || !fs::is_directory(root)) {
        std::fprintf(stderr, "usage: rxlayers [--check|--check-upward|--check-calls|--list|--list-calls] SRC_DIR | "
                             "--check-readme README.md\n");
        return 2;
    }

    const std::regex includeLine(R"(^\s*#\s*include\s*"([a-z_]+)/([^"]+)\")");
    int between = 0, upward = 0;
    std::map<std::pair<std::string, std::string>, int> upwardPairs;
    std::vector<ScreenInclude> screenIncludes;
    std::set<std::string> screenIncluders;
    std::vector<std::string> ruleUpward;  // "folder/File -> folder/Header.h"
    // Step calls: by (file, step) in screens, and by step in screens and in every file.
    std::map<std::pair<std::string, std::string>, int> screenSteps;
    std::map<std::string, int> screenStepTotals, allStepTotals;

    std::vector<fs::path> files;
    for (const std::string& folder : kLayers) {
        const fs::path dir = fs::path(root) / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    for (const fs::path& path : files) {
        const std::string folder = path.parent_path().filename().string();
        const std::string stem = path.stem().string();
        const bool screen = holdsScreen(folder, stem);
        const std::string file = folder + "/" + path.filename().string();
        std::ifstream in(path);
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            const std::string code = line.substr(0, line.find("//"));
            for (const StepCall& step : kStepCalls) {
                if (code.find(step.word) == std::string::npos) continue;
                const int n = int(std::distance(std::sregex_iterator(code.begin(), code.end(), step.pattern),
                                                std::sregex_iterator()));
                if (n == 0) continue;
                allStepTotals[step.name] += n;
                // The game's root (frame/GameRoot*) draws nothing: it wires the records' hooks,
                // and the saves it wires are the records' own.
                if (!isScreen(folder, stem) || stem.rfind("GameRoot", 0) == 0) continue;
                screenSteps[{file, step.name}] += n;
                screenStepTotals[step.name] += n;
            }
            if (line.find("include") == std::string::npos || !std::regex_search(line, m, includeLine)) continue;
            const std::string to = m[1];
            if (layerOf(to) < 0) continue;
            if (to != folder) {
                ++between;
                if (layerOf(to) > layerOf(folder)) {
                    ++upward;
                    ++upwardPairs[{folder, to}];
                    if (!screen && !isPlayerState(folder, stem))
                        ruleUpward.push_back(folder + "/" + path.filename().string() + " -> " + to + "/" + m[2].str());
                }
            }
            const std::string toStem = fs::path(m[2].str()).stem().string();
            if (!screen && isScreen(to, toStem)) {
                screenIncludes.push_back({file, to + "/" + m[2].str()});
                screenIncluders.insert(file);
            }
        }
    }

    if (checkUpward) {
        const std::set<std::string> found(ruleUpward.begin(), ruleUpward.end());
        int faults = 0;
        for (const std::string& include : ruleUpward) {
            if (kAllowedUpward.count(include)) continue;
            std::printf(
                "%s: a rule includes a higher folder; tell the higher rule through a hook the player state wires\n",
                include.c_str());
            ++faults;
        }
        for (const std::string& allowed : kAllowedUpward) {
            if (found.count(allowed)) continue;
            std::printf("%s: no longer included; take it off the allowed list (tools/layers_allowed.inc)\n",
                        allowed.c_str());
            ++faults;
        }
        return faults ? 1 : 0;
    }

    if (listCalls) {
        for (const auto& [key, count] : screenSteps)
            std::printf("    {\"%s\", \"%s\", %d},\n", key.first.c_str(), key.second.c_str(), count);
        return 0;
    }

    if (checkCalls) {
        int faults = 0;
        std::map<std::pair<std::string, std::string>, int> allowed;
        for (const AllowedCalls& a : kAllowedCalls) allowed[{a.file, a.step}] = a.count;
        for (const auto& [key, count] : screenSteps) {
            const auto it = allowed.find(key);
            const int may = it == allowed.end() ? 0 : it->second;
            if (count <= may) continue;
            std::printf("%s: a screen calls %s %d times where %d are allowed; call the player action that takes the "
                        "step (tools/layers_calls_allowed.inc)\n",
                        key.first.c_str(), key.second.c_str(), count, may);
            ++faults;
        }
        for (const auto& [key, may] : allowed) {
            const auto it = screenSteps.find(key);
            const int count = it == screenSteps.end() ? 0 : it->second;
            if (count >= may) continue;
            std::printf("%s: calls %s %d times where the allowed list has %d; lower its entry in "
                        "tools/layers_calls_allowed.inc (or take it off at 0)\n",
                        key.first.c_str(), key.second.c_str(), count, may);
            ++faults;
        }
        return faults ? 1 : 0;
    }

    if (check) {
        for (const ScreenInclude& s : screenIncludes)
            std::printf("%s: includes the screen or frame header %s; reach the shell through player/RXShell.h\n",
                        s.file.c_str(), s.include.c_str());
        if (!screenIncludes.empty()) {
            std::printf("%zu includes of a screen or frame class in %zu files that hold no screen\n",
                        screenIncludes.size(), screenIncluders.size());
            return 1;
        }
        return 0;
    }

    std::printf("includes between folders: %d\n", between);
    std::printf("upward includes: %d\n", upward);
    std::printf("includes of a screen or frame class from files that hold no screen: %zu in %zu files\n",
                screenIncludes.size(), screenIncluders.size());
    std::printf("upward includes from rules (files that hold no screen, outside the player state): %zu\n",
                ruleUpward.size());
    std::printf("after-action steps called (in screens / in every file):");
    for (const StepCall& step : kStepCalls)
        std::printf(" %s %d/%d", step.name, screenStepTotals[step.name], allStepTotals[step.name]);
    std::printf("\n");
    std::vector<std::pair<int, std::pair<std::string, std::string>>> pairs;
    for (const auto& [pair, count] : upwardPairs) pairs.push_back({count, pair});
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::printf("\nupward, by folder pair:\n");
    for (const auto& [count, pair] : pairs) std::printf("  %5d  %s -> %s\n", count, pair.first.c_str(), pair.second.c_str());
    if (list) {
        std::printf("\nscreen or frame includes:\n");
        for (const ScreenInclude& s : screenIncludes) std::printf("  %s -> %s\n", s.file.c_str(), s.include.c_str());
        std::printf("\nupward includes from rules:\n");
        for (const std::string& include : ruleUpward) std::printf("  %s\n", include.c_str());
    }
    return 0;
}
