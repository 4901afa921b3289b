#pragma once
#include <string>
#include <vector>

namespace host {

// Writes the sample content's sounds into <root>res/Sound/: short effects (the button click,
// a popup's chime, rewards, hits, a box opening, the store's, a battle's end) and looped music
// for the title, the map themes and the castle, each synthesised here as 16-bit mono PCM in a WAV file. The files
// bear the names the game asks for ("button.mp3", "title.mp3"): the mixer tells a file's
// kind by its bytes, so a sample run is heard without an encoder.
void writeSampleSounds(const std::string& resourceRoot);

// The WAV file's bytes of 16-bit mono samples at the rate.
std::vector<unsigned char> wavFile(const std::vector<short>& samples, int rate);

}  // namespace host
