#pragma once
#include <array>
#include <string>
#include <vector>

#include "graphics/RXAniObjInfo.h"

// One rectangle of an area, in screen pixels relative to the animation's origin.
struct AREARECT {
    float x = 0.0f;  // left
    float y = 0.0f;  // top
    float width = 0.0f;
    float height = 0.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
    int type = 0;
};

// One typed area of a frame (hit tests of buttons and battle actors, text boxes): the
// rectangle as drawn, the same rectangle mirrored for a horizontal flip, then the scaled
// corners as the file gives them and the type.
struct AREAINFO {
    AREARECT rect;
    AREARECT flipRect;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;
    unsigned char type = 0;

    // Fills both rectangles from scaled corners.
    void set(float ax1, float ay1, float ax2, float ay2, unsigned char areaType);
};

// A parameter record of an animation, referred to by objects through parameterIndex.
struct RXAniParam {
    float x = 0.0f;  // scaled
    float y = 0.0f;  // scaled
    int value = 0;
    // From version 'J'. value1: its low byte is a sub-animation's play count; value2: a row of
    // the UI string table for texts (-1: the object's own text), a costume variant otherwise.
    short value1 = 0;
    short value2 = 0;
    unsigned char align = 0;
};

// A box record: four scaled values and a 32-bit value.
struct RXAniBox {
    std::array<float, 4> values{};
    int value = 0;
};

struct RXAniFrame {
    unsigned char objectCount = 0;
    std::vector<RXAniObjInfo> objects;
    unsigned char areaCount = 0;
    std::vector<AREAINFO> areas;
    // values[9]: the frame's tick count; values[19]: its sound cue.
    std::array<int, 20> values{};
    // From version '7': object indices in drawing order.
    std::vector<unsigned char> drawOrder;
    // Milliseconds, on timeline rows.
    float duration = 0.0f;
    float startTime = 0.0f;
    float endTime = 0.0f;
};

struct RXAniRow {
    unsigned short frameCount = 0;
    std::vector<RXAniFrame> frames;
    // Root of the row's object hierarchy; 255 = none.
    unsigned char rootObject = 255;
    unsigned char rowByte = 0;
    // Non-zero: the frames are key frames on a millisecond time line.
    unsigned char timeline = 0;
    // Milliseconds per frame (the file's 1 is 30).
    int frameTime = 0;
    // Timeline rows: the end of the last key frame, at least 1.
    int totalTime = 1;
    bool hasParticles = false;
    unsigned char skipFlag = 0;
    unsigned char rowByte2 = 0;
    bool rowFlag = false;
    float rowValue = 0.0f;
    // The object whose text RXGraphics::setObjStrAllFrame last wrote into every frame of the
    // row, and that text (-1: none), so that writing the same text again costs nothing. Whoever
    // else writes a text of the row's objects, or its parameter's value2, calls forgetFilledText.
    int filledObject = -1;
    std::string filledText;
    void forgetFilledText() { filledObject = -1; }
};

// One animation of the renderer's animation cache, parsed from a ".gap" file.
class RXAnimationInfo {
public:
    // The record's limits; a file that names more is refused.
    static constexpr int kMaxSheets = 60;
    static constexpr int kMaxLinked = 30;
    static constexpr int kMaxParticleNames = 31;
    static constexpr int kSubTickers = 50;

    std::string name;
    std::array<unsigned char, 4> header{};
    int rowCount = 0;
    int parameterCount = 0;
    int boxCount = 0;
    int loadCount = 0;
    bool locked = false;
    bool loaded = false;
    bool costumeCapable = false;
    std::vector<RXAniRow> rows;
    std::vector<RXAniParam> parameters;
    std::vector<RXAniBox> boxes;
    std::array<int, kMaxSheets> sheetSlots{};
    float loadScale = 1.0f;
    int sheetNameCount = 0;
    int linkedCount = 0;
    int particleNameCount = 0;
    std::array<int, kMaxLinked> linkedSlots{};
    std::array<int, kMaxParticleNames> particleSlots{};
    std::vector<std::string> sheetNames;  // lower-cased
    std::vector<std::string> linkedNames;
    std::vector<std::string> particleNames;
    std::vector<std::string> extraNames;
    unsigned char mode = 0;
    float layerWidth = 0.0f;
    float layerHeight = 0.0f;
    int headerInt1 = 0;
    int headerInt2 = 0;
    // headerFloats[i] is header float i + 1.
    std::array<float, 10> headerFloats{};
    int headerInt3 = 0;
    int headerInt4 = 0;

    RXAnimationInfo();

    unsigned char version() const { return header[3]; }

    // Parses the bytes of a whole ".gap" file into this record, which must be empty: loaded,
    // one load, every slot -1, the rows with their key-frame timing, root objects and the
    // emitter and sub-animation slot numbers of their objects. A file that ends before its
    // last box, or names more sheets, linked animations or particles than the record holds,
    // is refused: false with the reason in *error, and the record left empty. Particle objects
    // still hold the index of their particle name; the cache re-points them.
    bool parse(const unsigned char* data, int size, const std::string& aniName, float scale, bool skipNested,
               std::string* error = nullptr);

    // Key-frame timing and the per-object deltas towards the next key frame, for frames
    // frame - 1 and frame of a row.
    void calTimeLineOneKeyFrame(int row, int frame);
    // The key-frame pass of one row and its total time.
    void calTimeLine(int row);

    // The frame, or null when the row or frame does not exist. Inline: every object drawn
    // in a frame looks its frame and parameters up.
    RXAniFrame* frameAt(int row, int frame) {
        if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
        RXAniRow& r = rows[static_cast<std::size_t>(row)];
        if (frame < 0 || frame >= static_cast<int>(r.frames.size())) return nullptr;
        return &r.frames[static_cast<std::size_t>(frame)];
    }
    const RXAniFrame* frameAt(int row, int frame) const {
        return const_cast<RXAnimationInfo*>(this)->frameAt(row, frame);
    }
    // The parameter record, or null.
    const RXAniParam* parameterAt(int index) const {
        if (index < 0 || index >= static_cast<int>(parameters.size())) return nullptr;
        return &parameters[static_cast<std::size_t>(index)];
    }

    // Frees the rows, parameters and boxes and resets the record to empty (the caller
    // gives back the uses of its sheets, linked animations and particles first).
    void clear();
};
