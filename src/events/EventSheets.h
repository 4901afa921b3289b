#pragma once
#include <functional>
#include <string>

struct RXAnimationInfo;

// What the event screens share: their sheets, and the frame of their popups. Frame thread.

// An animation already loaded is taken as it is, any other is loaded at the design scale (the
// renderer's cache keeps it). Null when the file is missing.
RXAnimationInfo* takeEventSheet(const std::string& name);

// A popup's frame begins: a tap on the dim area around it (the main lobby's "velmarch_menu1"
// row 48 frame 5) closes it, and size and alpha follow the popup's scale. The caller has
// cleared the frame's buttons.
void beginEventPopup(float popupScale, bool input, const std::function<void(int)>& close);
// And ends: the close button ("velmarch_menu" row 79, 620 below the centre) and the back key
// close it, and size and alpha are 1 again.
void endEventPopup(RXAnimationInfo* menuAni, float popupScale, bool input, const std::function<void(int)>& close);
