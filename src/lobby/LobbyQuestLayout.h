#pragma once
#include <functional>
#include <string>

#include "platform/Geometry.h"

// Where the lobby's quest panels put their rows and buttons, in design pixels from the top
// left (times the renderer's scale on screen). Shared by the daily quest popup, the guide
// panel and the promotion popup, and by whoever needs to point at their buttons.
namespace questlayout {

constexpr float kPopupX = 40.0f, kPopupY = 160.0f, kPopupW = 640.0f, kPopupH = 1060.0f;
// Rows 62 apart from 250 down: the twelve daily quests fit above the completion rewards (at 1020).
constexpr float kRowH = 56.0f, kRowGap = 6.0f, kFirstRowY = 250.0f;
constexpr float kButtonW = 150.0f, kButtonH = 50.0f, kFooterW = 140.0f;
// The guide panel, above the bottom bar.
constexpr float kGuideX = 40.0f, kGuideBottomGap = 260.0f, kGuideW = 640.0f, kGuideH = 90.0f;

// The claim button of list row i.
inline platform::Rect rowButton(int i) {
    return platform::Rect(kPopupX + kPopupW - kButtonW - 20.0f, kFirstRowY + i * (kRowH + kRowGap) + 3.0f, kButtonW,
                          kButtonH);
}
// Below the list: button k of a row of four (the completion rewards) or the promote button.
inline platform::Rect footerButton(int k) {
    return platform::Rect(kPopupX + 20.0f + k * (kFooterW + 10.0f), kPopupY + kPopupH - 200.0f, kFooterW, kButtonH);
}
inline platform::Rect closeButton() { return platform::Rect(kPopupX + kPopupW - 90.0f, kPopupY + 10.0f, 80.0f, 70.0f); }

// A design rectangle on screen.
platform::Rect onScreen(const platform::Rect& design);
// The popup's backdrop, box and title, and its close button.
void drawPopup(const std::string& title, std::function<void(int)> close);
// A plain button: a box with its caption, registered only while it reacts (so a claimed
// row offers nothing to tap).
void drawTextButton(const platform::Rect& design, const std::string& caption, bool enabled,
                    std::function<void(int)> action);
// A text at a design point (left aligned, vertically centred).
void drawText(float x, float y, const std::string& text, float size = 0.4f);

}  // namespace questlayout
