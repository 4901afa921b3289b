#pragma once
#include <memory>

// A fixed set of countdown timers on battle time (frame time x battle time scale, both read
// from the renderer at each tick). The battle actor sizes it to its 8 timers; the battle
// scene carries one it never sizes.
//
// Each timer has an enabled flag, a duration and the seconds left. An expired timer keeps its
// flag and answers done on every tick until it is reset or set again. An index outside the
// sized set is refused: nothing is written, the questions answer false or 0.
// Frame thread; no lock.
class DelayInfo {
public:
    DelayInfo() = default;
    DelayInfo(const DelayInfo&) = delete;
    DelayInfo& operator=(const DelayInfo&) = delete;
    virtual ~DelayInfo() = default;

    // n timers, each disabled with duration and time left 0 (n below 0 makes none).
    void setDelayInfo(int n);
    void releaseDelayInfo();
    int getCount() const { return count; }

    // Duration and time left become seconds; a negative duration always leaves the timer
    // disabled, whatever enable says.
    void setDelay(int index, float seconds, unsigned char enable);
    // Seconds left.
    float getDelay(int index) const;
    // Enabled and at or below 0; changes nothing.
    bool getDoneDelay(int index) const;
    // Time left back to the duration; the flag stays.
    void resetDelay(int index);
    // One tick of one timer: a disabled timer answers false and stays; an enabled one loses
    // this frame's battle time and answers true once it went below 0 (clamped to 0), so a
    // timer landing exactly on 0 answers true on the next tick.
    bool delayProc(int index);

protected:
    int count = 0;
    std::unique_ptr<unsigned char[]> enabled;
    std::unique_ptr<float[]> duration;
    std::unique_ptr<float[]> remaining;

private:
    bool valid(int index) const { return index >= 0 && index < count; }
};
