#pragma once
#include <string>

namespace host {

// Writes the application frame's sample animations into <root>res/Ani/ with the project's
// own animation writer: "popup" (the standard box, row 13; the framed box, row 5; the small
// item info, row 1; the toast, row 15), "loading" (rows 0 and 1, the spinners), "common_ui"
// (row 123, the fade overlay), the main lobby's menus with the popup layer's extra buttons
// ("velmarch_menu" row 79, "velmarch_menu1" row 49 frame 9, "menu_unit" row 16), an event's
// package daily reward ("velmarch_menu1" row 47 frame 6) and one small file for every other
// animation the lobby's loading loads. Everything is drawn with filled rectangles and texts,
// so no image sheet is needed.
void writeSampleAnimations(const std::string& resourceRoot);

}  // namespace host
