#pragma once
// Where the account-link popups sit in the "popup" sheet; the title's link offer and the main
// lobby's options both draw them.
namespace linkpopup {

// Row 8: frame 0 the select panel (area 0 the list), 1 a list item's area, the providers' icon
// frames, 4 the close button. Row 14: frames 0 and 1 the conflict panel, 2 keep, 3 switch.
constexpr int kSelectRow = 8;
constexpr int kSelectItemFrame = 1;
constexpr int kSelectCloseFrame = 4;
constexpr int kConflictRow = 14;
constexpr int kConflictKeepFrame = 2;
constexpr int kConflictSwitchFrame = 3;
// The provider list's top inset and the gap between its rows, in design pixels.
constexpr float kListTop = 30.0f;
constexpr float kListGap = 10.0f;

}  // namespace linkpopup
