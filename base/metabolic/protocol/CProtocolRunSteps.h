// The rules of an exercise-protocol run on the metabolic cart.
#pragma once

#include "CMetabolicProtocol.h"

#include <wx/string.h>

#include <array>
#include <cstdint>

// What the metabolic-cart panel shows, marks and sends while a protocol runs, without a
// window: the countdown of the baseline and of each stage on the run's clock, the set values
// of the next stage, the text and mark of a stage, the power of a treadmill stage, and the
// fitness-equipment target-power page sent to a trainer.
class CProtocolRunSteps
{
public:
    CProtocolRunSteps() = delete;

    // The panel's sequence states of a protocol run.
    static constexpr int STATE_BASELINE = 9;
    static constexpr int STATE_STAGE = 10;
    static constexpr int STATE_ENDING = 13;
    // A trainer is never asked for more than this.
    static constexpr int MAX_TARGET_WATTS = 4000;
    // The data page number of a target power.
    static constexpr uint8_t TARGET_POWER_PAGE = 0x31;
    // The sample at which the run's first mark stands.
    static constexpr long STARTED_MARK_POSITION = 100;

    // What one tick of the sequence timer runs, by the sequence state.
    enum class Sequence
    {
        IDLE,        // 0 (and below): nothing, the timer stays off
        FLOW_WIZARD, // 1 to 3
        GAS_WIZARD,  // 4 to 8
        COUNTDOWN,   // 9 and 10
        END,         // above 10: the sequence ends
    };
    static Sequence SequenceOf(int state);

    // What a countdown tick does.
    enum class Tick
    {
        COUNTDOWN,  // show the seconds left
        NEXT_STAGE, // the baseline or stage is over
        END,        // no protocol runs: the sequence ends
    };
    static Tick CountdownTick(bool has_protocol, int seconds_left);
    // Whole seconds left of a part that ends at end_seconds of the run's clock (negative
    // once it is over).
    static int SecondsLeft(int end_seconds, int64_t elapsed_microseconds);
    // "mm:ss" of the seconds left.
    static wxString CountdownText(int seconds_left);
    // The countdown before the first tick: "0:" and the baseline seconds.
    static wxString BaselineText(int baseline_seconds);
    // The second of the run's clock at which a stage ends: its minutes x 60, whole.
    static int StageEndSeconds(const CMetabolicProtocolStage& stage);
    // Set value 1 or 2 of a stage ("%g"), "-" for a stage the protocol does not have.
    static wxString SetValueText(const CMetabolicProtocol& protocol, size_t stage, int which);

    // The captions of the next stage's two set values for an equipment.
    struct Captions
    {
        bool known = true; // false: an equipment without rules, the captions stay
        bool show1 = true;
        wxString caption1;
        bool show2 = true;
        wxString caption2;
    };
    static Captions StageCaptions(MET_PROTOCOL_EQUIPMENT equipment);

    // The start of stage `stage` (from 0): its text (also its mark) and the power a
    // trainer is set to.
    struct StageStart
    {
        wxString text;
        bool sends_power = false;
        double watts = 0;
    };
    static StageStart DescribeStage(const CMetabolicProtocol& protocol, size_t stage, double weight_kg);
    // The mark of the run's start: the protocol's name and " protocol started".
    static wxString StartedMarkText(const CMetabolicProtocol& protocol);

    // The power of walking or running uphill: weight x g x speed x sin(atan(gradient / 100)),
    // with the speed in miles per hour (speed_units 0) or kilometres per hour (otherwise).
    static double TreadmillWatts(double weight_kg, double gradient_percent, double speed, int speed_units);
    // The recovery power of a protocol that sets a power (the bikes and the ergometer);
    // false for the others.
    static bool RecoveryWatts(const CMetabolicProtocol& protocol, double& watts);
    // Data page 49: the target power in quarter watts, whole watts from 0 to 4000; false
    // (page untouched) for a value that is not a number or is infinite.
    static bool TargetPowerPage(double watts, std::array<uint8_t, 8>& page);
    // The whole watts a page asks for.
    static int PageWatts(const std::array<uint8_t, 8>& page);
};
