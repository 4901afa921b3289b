/*
 * Synthesises short effects and music loops in memory and writes them as WAV data under .mp3
 * names. Note lists go through synth and the hit goes through thud; both return 16-bit samples at
 * kRate, which write wraps with wavFile and stores. Synthesis and header share kRate, so changing
 * it keeps pitch and length. The results are the same on every run.
 */
#include "SampleSounds.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace host {
namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

// A tone sequence: each note's frequency (0 rests) and length in seconds; the envelope is a
// quick attack and an exponential decay, so notes click in and ring out as a chime does.
struct Note {
    double hz;
    double seconds;
};

// Time and phase restart at zero for each note. Dividing by 1.3, the largest sum the two sines can
// reach (1 + 0.3), keeps the result within plus or minus volume, so a volume up to 1 fits a short.
std::vector<short> synth(const std::vector<Note>& notes, double volume, double decay) {
    std::vector<short> out;
    for (const Note& n : notes) {
        const int count = static_cast<int>(n.seconds * kRate);
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kRate;
            // The attack reaches full level after 4 ms, about 88 samples. With decay 60, a 0.06 s
            // note has sunk to e^-3.6, about 3 percent, when it is cut off.
            const double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
            // A touch of the octave above makes it less of a test tone.
            const double wave = std::sin(kTau * n.hz * t) + 0.3 * std::sin(kTau * 2 * n.hz * t);
            const double v = n.hz > 0 ? volume * env * wave / 1.3 : 0.0;
            out.push_back(static_cast<short>(std::lround(v * 32767)));
        }
    }
    return out;
}

// Noise with a fast decay: a hit.
std::vector<short> thud(double seconds, double volume) {
    std::vector<short> out;
    // The fixed seed makes the noise repeatable; the unsigned multiplication below may wrap
    // without harm.
    unsigned state = 12345;
    double low = 0;
    const int count = static_cast<int>(seconds * kRate);
    for (int i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes 15 bits, 0 to 32767, and maps them to -1 to 1. The next line is a low-pass filter:
        // a quarter step towards the new value dulls the hiss and never leaves that range.
        const double white = static_cast<double>((state >> 16) & 0x7FFF) / 16383.5 - 1.0;
        low += 0.25 * (white - low);
        const double t = static_cast<double>(i) / kRate;
        out.push_back(static_cast<short>(std::lround(volume * std::exp(-t * 30) * low * 32767)));
    }
    return out;
}

void put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void tag(std::vector<unsigned char>& b, const char* four) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(four[i]));
}
// WAV numbers are little-endian, so the low half goes first: 0x12345678 becomes 78 56 34 12.
void put32(std::vector<unsigned char>& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void write(const std::filesystem::path& file, const std::vector<short>& samples) {
    const std::vector<unsigned char> bytes = wavFile(samples, kRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers opening and
    // writing.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<unsigned char> wavFile(const std::vector<short>& samples, int rate) {
    std::vector<unsigned char> b;
    const unsigned data = static_cast<unsigned>(samples.size() * 2);
    b.reserve(44 + data);
    tag(b, "RIFF");
    // The size counts what follows this field: three samples make 6 data bytes, 42 here and a file
    // of 50 bytes.
    put32(b, 36 + data);
    tag(b, "WAVE");
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, static_cast<unsigned>(rate));
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // together with the sample width or channel count.
    put32(b, static_cast<unsigned>(rate) * 2);
    put16(b, 2);
    put16(b, 16);
    tag(b, "data");
    put32(b, data);
    for (short s : samples) put16(b, static_cast<unsigned short>(s));
    return b;
}

void writeSampleSounds(const std::string& resourceRoot) {
    const std::filesystem::path folder = std::filesystem::path(resourceRoot) / "res" / "Sound";
    // Must come before the first write, since opening a file does not create its folder.
    std::filesystem::create_directories(folder);
    auto effect = [&](const std::string& name, const std::vector<Note>& notes, double decay) {
        write(folder / (name + ".mp3"), synth(notes, 0.5, decay));
    };
    effect("button", {{1320, 0.06}}, 60);
    effect("popupshow", {{660, 0.07}, {990, 0.12}}, 20);
    effect("rewardpopup", {{784, 0.08}, {988, 0.08}, {1175, 0.2}}, 12);
    effect("start", {{523, 0.1}, {659, 0.1}, {784, 0.1}, {1047, 0.25}}, 10);
    effect("magicbox", {{440, 0.06}, {880, 0.06}, {1760, 0.15}}, 18);
    effect("boxgood", {{1047, 0.1}, {1319, 0.1}, {1568, 0.3}}, 8);
    effect("missionAccomplished", {{523, 0.12}, {659, 0.12}, {784, 0.12}, {1047, 0.4}}, 5);
    effect("missionFailed", {{392, 0.2}, {330, 0.2}, {262, 0.4}}, 5);
    write(folder / "hit.mp3", thud(0.12, 0.6));
    // The store's purchase and summon, the battle's victory and defeat (over the silent stand-ins
    // the sample animations leave for them).
    effect("9012", {{1568, 0.05}, {2093, 0.12}}, 25);
    effect("5016", {{880, 0.08}, {1109, 0.08}, {1319, 0.08}, {1760, 0.25}}, 9);
    effect("9015", {{659, 0.12}, {784, 0.12}, {1047, 0.35}}, 6);
    effect("9016", {{330, 0.25}, {247, 0.45}}, 5);
    // Music loops: an arpeggio of four bars, quiet under the effects.
    auto music = [&](const std::string& name, double root) {
        std::vector<Note> notes;
        const double steps[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25};
        for (int bar = 0; bar < 4; ++bar) {
            // The bars stand on the root, its fourth, its fifth and its second. With 6 notes of
            // 0.15 s each, the loop lasts about 3.6 s.
            const double chord = bar == 1 ? 4.0 / 3.0 : bar == 2 ? 1.5 : bar == 3 ? 9.0 / 8.0 : 1.0;
            for (double s : steps) notes.push_back({root * chord * s, 0.15});
        }
        write(folder / (name + ".mp3"), synth(notes, 0.18, 6));
    };
    music("title", 262);
    music("map_0", 220);
    music("map_3", 247);
    music("map_7", 196);
    music("map_9", 233);
    music("map_10", 208);
    music("map_99", 175);
}

}  // namespace host
