#pragma once
#include <string>

struct RXAnimationInfo;

// The event screens' sheets: an animation already loaded is taken as it is, any other is
// loaded at the design scale (the renderer's cache keeps it). Null when the file is missing.
// Frame thread.
RXAnimationInfo* takeEventSheet(const std::string& name);
