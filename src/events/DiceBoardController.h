#pragma once
#include <random>
#include <string>
#include <vector>

class DiceEventInfo;
class DiceCumulativeCntInfo;

// The dice board's rules over a DiceEventInfo: the roll, the two dice, stepping and
// travelling space by space with laps, the stop and dimension spaces, the arrival pay
// ("EDSR", "EDBR", "EDAL", "EDDR"), the cumulative claims ("EDCR") and the game-log entries of
// type 17. LobbyEventDice draws over it and says when an animation has played; tests drive it
// directly. The state machine is not saved: the event record is, at every roll and arrival.
// Frame thread.
class DiceBoardController {
public:
    enum RollState : int {
        IDLE = 0,
        THROWING = 1,
        THROWN = 2,
        STEPPING = 3,
        CHOOSING = 4,
        TRAVELLING = 5,
        ARRIVING = 6
    };
    // Why doButtonRolling did not roll.
    enum class Refusal { NONE, NO_DICE, CYCLE_RESTARTED, CLAIM_FIRST, BUSY };
    static constexpr int kLogType = 17;
    static constexpr int kRollLogEvery = 10;
    // UI strings of the two refusals after the required laps.
    static constexpr int kTextCycleRestarted = 1723;
    static constexpr int kTextClaimFirst = 1722;
    static constexpr int kTextRewardTitle = 395;

    // Takes the event; idle, nothing chosen. The doubles bonus and the lap reward owed stay.
    void init(DiceEventInfo* event);
    DiceEventInfo* event() const { return m_event; }

    // The roll button: refuses without dice; after the required laps either restarts the
    // cycle (every cumulative reward claimed) or asks to claim first; else rolls two dice on
    // the engine.
    Refusal doButtonRolling(std::mt19937& engine);
    // One roll with the faces' values (0 to 5): counts it, spends a die and saves the record.
    void doRolling(int die0, int die1);
    // The throw has played: on a stop space the pawn leaves with doubles or on the fourth
    // roll (else it stays, idle); elsewhere it steps.
    void throwPlayed();
    // One step (the jump has played): onto the next space, a lap on space 0; arriving when no
    // step is left. True when it arrived.
    bool stepLanded();
    // A tap while stepping: the rest of the way glides.
    void doSkipMove();
    // One glided space; a lap on space 0 (logged at multiples of ten); arriving on the target.
    bool travelLanded();
    // From idle on a dimension space: choosing, nothing chosen.
    void enterChoosing();
    void doButtonDimensionSelect(int number);
    void doButtonDimensionFinish();
    // The arrival's pay, in order: the space, the final reward, the doubles die, the lap reward;
    // then the popup, saves and badges; idle.
    void arrive();
    // Pays a cumulative reward whose threshold the roll count reached.
    bool doButtonGetCumiativceReward(DiceCumulativeCntInfo* reward);

    // The next space of the ring after the event's position.
    int nextSpace() const;
    bool onDimensionSpace() const;
    bool onStopSpace() const;

    // The lap gauge's fill (0 without required laps) and the cumulative bar: one fill (0 to 1)
    // per segment between rewards i - 1 and i (segment 0 unused, always 0), and the marker in
    // segment units from the left end. Fewer than two rewards: no segment, marker 0.
    static float lapGaugeFill(const DiceEventInfo& event);
    struct Bar {
        std::vector<float> fill;
        float marker = 0.0f;
    };
    static Bar cumulativeBar(const DiceEventInfo& event);

    int rollState = IDLE;
    int dieValues[2] = {0, 0};
    int stepsLeft = 0;
    int targetSpace = 0;
    int chosenSpace = -1;
    unsigned char doublesBonus = 0;
    unsigned char lapRewardPending = 0;
    // The last refusal's popup text ("" when none).
    std::string lastMessage;

private:
    void enterSpace(int number, bool travelling);
    void logEntry(const char* key, long long value, bool withDice = false);

    DiceEventInfo* m_event = nullptr;
};
