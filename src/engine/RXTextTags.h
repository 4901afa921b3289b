#pragma once
#include <string>

namespace RX {

// Text objects read "<cRRGGBB>" and "</c>" as colour changes (and hide anything else between
// '<' and '>'). A text another player or the server wrote (guild and member names, the guild
// notice, chat lines) goes through this before it is drawn or sent, so it cannot recolour or
// hide the screen's own words: every "<c...>" and "</...>" sequence is removed, also ones that
// only form once an inner one is gone. Any thread; the input is not changed.
std::string stripColourTags(const std::string& text);

}  // namespace RX
