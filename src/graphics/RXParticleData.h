#pragma once
#include <memory>
#include <string>

#include "platform/Value.h"

class RXImage;

// One particle definition of the renderer's particle cache: the emitter parameters of a
// ".pdd" file under their key names, plus the optional texture. Every running emitter made
// from it shares it.
class RXParticleData {
public:
    int useCount = 0;
    // Multiplies every size, speed and distance of the file; handed to the texture load.
    float sizeFactor = 1.0f;
    bool loaded = false;
    // What the engine's particle system is created from.
    platform::ValueMap params;
    // Given to the system's additive blending; nothing sets it.
    bool additive = false;
    std::shared_ptr<RXImage> image;
    bool hasImage = false;
    std::string name;

    // The ".pdd" header: 'P', 'D', 'D' and '1' to '6'. A file that does not start with the
    // three letters is read from its first byte again as version 0; another fourth byte
    // gives version 0 with reading going on after it. Stores the read position after the
    // header in *cursor.
    static int readVersion(const unsigned char* bytes, int size, int* cursor);

    // Fills the record from the bytes of a whole ".pdd" file: one more use, loaded, the
    // parameters in the file's order with their version conditions, and the texture when
    // the file carries one. Numbers past the end read as 0; a texture whose length runs past
    // the end (or does not decode) leaves no image.
    void parse(const unsigned char* bytes, int size, const std::string& definitionName, float scale);

    // Empties the record (no uses, not loaded, no parameters, no image, no name).
    void clear();
};
