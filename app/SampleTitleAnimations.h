#pragma once
#include <string>

#include "SampleBuilder.h"

namespace host {

// The title's sample animations:
// - "velmarch_title": row 0 the artwork (drawn at the screen centre, a slow shimmer), row 17
//   the logo (object 1 of frame 0), row 18 the corner mark (drawn at the top right corner);
// - "title": row 2 touch to start (at the bottom centre, blinking), row 3 the uncalled spine
//   art, row 19 frame 0 the bottom line and frame 1 the version text (object 0, drawn at the
//   top left), row 20 the download bar at the bottom centre (frame 0: object 0 the file name,
//   area 0 the bar; frame 1: object 0 the fill, object 1 the percentage);
// - "login": row 7 the channel list (frame 0 the panel with the list's area, frame 1 an entry
//   with its area and the channel text in object 3, frame 2 the entry's button).
void writeSampleTitleAnimations(const std::string& resourceRoot);
// The popup layer's title rows: 8 the link select popup (frame 0 the panel with the list's
// area, frame 1 the first provider's icon button with the item's area, frame 4 the close
// button), 12 the nickname popup (frame 0 panel, 1 OK, 2 the field's area and place) and 14
// the conflict popup (frames 0 and 1 the panel, 2 keep, 3 switch).
void addTitlePopupRows(Builder& b);

}  // namespace host
