/*
 * Writes four captioned square buttons into two rows of the caller's builder.
 */
#include "SampleGuildHeaderAnimations.h"

namespace host {

void addGuildHeaderMenu1Rows(Builder& b) {
    const Rgb face{30, 26, 48};
    // Starting at -38 with size 76 ends at 38, so change both together.
    b.setFrame(43, 9, b.button(-38, -38, 76, 76, face, "MISSION", 15));
    b.setFrame(43, 11, b.button(-38, -38, 76, 76, face, "CHAT", 18));
    b.setFrame(64, 22, b.button(-38, -38, 76, 76, Rgb{44, 34, 14}, "RANK", 18));
    b.setFrame(64, 24, b.button(-38, -38, 76, 76, Rgb{50, 20, 20}, "WAR SHOP", 13));
}

}  // namespace host
