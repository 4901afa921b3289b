#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The spending events' screen sheets: "Event4" (kind 7), "Event4_1" (kind 9) and "Festival0" to
// "Festival8" (the sample table names of kinds 10 to 18; "Event5" and "Event8" are the challenge
// popup's and the tower's), one layout for all (the rows and
// objects LobbyEventAssetConsume names).
void writeSampleEventAnimations(const std::string& resourceRoot);

// Popup 41's rows of "velmarch_menu2" row 30 for the other events (frames 10 to 19, kinds 0
// to 9, laid out as the spending events' frames 1 to 9) and the main tab's events button
// (frame 20). Added after the spending rows, frame by frame.
void addEventMenu2Rows(Builder& b);

}  // namespace host
