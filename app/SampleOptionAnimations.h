#pragma once
#include "SampleBuilder.h"

namespace host {

// The rows of the options, account, nickname, notice and mail popups:
// - "velmarch_menu1": row 43 frame 5 the header's options button; row 49 the options popup (11 the panel, 1 a row, 2
// and 3 a switch, 10 the
//   copy button, 4 the nickname button); row 69 the mail popup;
// - "popup": row 11 the coupon popup, frames 3 and 4 of row 12 (the nickname's OK and cancel);
// - "velmarch_menu2": row 25 the start notice, row 26 its sample picture.
void addOptionMenu1Rows(Builder& b);
void addOptionPopupRows(Builder& b);
void addNoticeMenu2Rows(Builder& b);

}  // namespace host
