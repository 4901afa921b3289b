#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PackageInfo;
struct RXAnimationInfo;
struct SCROLL;
namespace platform {
struct Vec2;
}
class RXInteger;
class QuestInfo;

namespace RX {

// The display order of an event's mission list into the player state's shared index list:
// the claimable missions first, then the others, each group in list order.
void fillClaimableFirst(const std::vector<QuestInfo*>& missions);
void fillClaimableFirst(const std::vector<std::unique_ptr<QuestInfo>>& missions);
// A package row's limit label: " " without a buy limit (below 1), else UI string 1497,
// " ", the bought count, "/" and the limit.
std::string packageLimitText(const PackageInfo& package);
// A number in the big-number display form (1,234; 1.23 + the unit suffix from seven digits).
std::string bigNumberText(const RXInteger& value);
// Sold out: a limit of at least 1 that the bought count reached.
bool isPackageSoldOut(const PackageInfo& package);

// A mission row of an event list, from one animation row: the row's frame (objects 1 the
// text, 2 the first reward's amount, 3 "progress/goal", 4 the reward icon's place), then one
// of the done mark, the claim button (with a dot), the shortcut button or the in-progress
// mark, and the progress fill clipped to progress / goal. Buttons are bound to the list.
struct MissionRowLayout {
    RXAnimationInfo* ani = nullptr;
    int row = 0;
    int rowFrame = 0, claimFrame = 0, doneFrame = 0, shortcutFrame = 0, runningFrame = 0, fillFrame = 0;
};
void drawMissionRow(const MissionRowLayout& layout, QuestInfo* quest, const platform::Vec2& at, bool input,
                    SCROLL* list, float popupScale, bool hasShortcut, const std::function<void()>& claim,
                    const std::function<void()>& shortcut);

// A package row: the frame for exactly two rewards or the other one (objects 2 the limit,
// 3 the name, 5 the first amount, 6 on the further rewards' icons), the price on the buy
// button's object 1, then the buy button or the sold-out frame.
struct PackageRowLayout {
    RXAnimationInfo* ani = nullptr;
    int row = 0;
    int twoFrame = 0, moreFrame = 0, buyFrame = 0, soldOutFrame = 0;
    float iconScale = 1.3f;
    // Costumes (data kind 30) drawn at this scale instead (0: like the others).
    float costumeScale = 0.0f;
    // The limit is written into the two-reward frame whichever frame is drawn.
    bool limitOnTwo = false;
};
void drawPackageRow(const PackageRowLayout& layout, PackageInfo* package, const platform::Vec2& at, bool input,
                    SCROLL* list, float popupScale, const std::function<void()>& buy);

// The shortcut of a wheel or dice board mission by its kind: 0 and 1 the store's summon tabs,
// 2 the arena, 3 the castle's shrine, 4 its block game; other kinds go nowhere.
void goToMissionShortcut(int kind);

}  // namespace RX
