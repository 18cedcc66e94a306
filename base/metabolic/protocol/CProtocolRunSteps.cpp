/*
 * Does the arithmetic and wording for running a protocol, without keeping anything between calls.
 * StageEndSeconds gives a stage's end, SecondsLeft compares it with the elapsed time, and
 * CountdownTick turns a negative remainder into a move to the next stage. DescribeStage and
 * RecoveryWatts say whether the equipment takes a power and which one; TargetPowerPage packs such
 * a power into eight bytes and PageWatts reads it back.
 */
#include "CProtocolRunSteps.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double GRAVITY = 9.81;
constexpr double METRES_PER_SECOND_PER_MPH = 0.44704;
constexpr double KPH_PER_METRE_PER_SECOND = 3.6;

bool SetsPower(MET_PROTOCOL_EQUIPMENT equipment)
{
    return equipment == MET_BIKE || equipment == MET_ERGOMETER || equipment == MET_BIKE_CADENCE;
}

} // namespace

CProtocolRunSteps::Sequence CProtocolRunSteps::SequenceOf(int state)
{
    // The limits rise, so each test covers only what the earlier ones left: 1 to 3, 4 to 8, then 9
    // to STATE_STAGE. Reordering them would change the result.
    if (state <= 0)
        return Sequence::IDLE;
    if (state <= 3)
        return Sequence::FLOW_WIZARD;
    if (state <= 8)
        return Sequence::GAS_WIZARD;
    if (state <= STATE_STAGE)
        return Sequence::COUNTDOWN;
    return Sequence::END;
}

CProtocolRunSteps::Tick CProtocolRunSteps::CountdownTick(bool has_protocol, int seconds_left)
{
    if (!has_protocol)
        return Tick::END;
    // Zero still counts down, so "00:00" is shown before the next stage begins at -1.
    return seconds_left < 0 ? Tick::NEXT_STAGE : Tick::COUNTDOWN;
}

int CProtocolRunSteps::SecondsLeft(int end_seconds, int64_t elapsed_microseconds)
{
    // Fractions of an elapsed second are dropped: an end at 180 with 59,999,999 microseconds gone
    // leaves 121.
    return end_seconds - static_cast<int>(elapsed_microseconds / 1000000);
}

wxString CProtocolRunSteps::CountdownText(int seconds_left)
{
    // 125 seconds give "02:05"; from 100 minutes on the first part simply grows wider.
    return wxString::Format(wxT("%02d:%02d"), seconds_left / 60, seconds_left % 60);
}

wxString CProtocolRunSteps::BaselineText(int baseline_seconds)
{
    return wxString::Format(wxT("0:%d"), baseline_seconds);
}

int CProtocolRunSteps::StageEndSeconds(const CMetabolicProtocolStage& stage)
{
    const double seconds = static_cast<double>(stage.m_elapsed_time) * 60.0;
    // NaN would pass through the clamp, and converting it to int is undefined. The clamp below
    // keeps large finite values within int.
    if (!std::isfinite(seconds))
        return 0;
    return static_cast<int>(std::clamp(seconds, -2.0e9, 2.0e9));
}

wxString CProtocolRunSteps::SetValueText(const CMetabolicProtocol& protocol, size_t stage, int which)
{
    // Lets a caller ask for the stage after the last one and get a dash.
    if (stage >= protocol.m_stages.size())
        return wxT("-");
    const CMetabolicProtocolStage& s = protocol.m_stages[stage];
    return wxString::Format(wxT("%g"), static_cast<double>(which == 1 ? s.m_param1 : s.m_param2));
}

CProtocolRunSteps::Captions CProtocolRunSteps::StageCaptions(MET_PROTOCOL_EQUIPMENT equipment)
{
    Captions captions;
    switch (equipment) {
    case MET_TREADMILL:
        captions.caption1 = _("Gradient");
        captions.caption2 = _("Speed");
        break;
    case MET_BIKE:
    case MET_ERGOMETER:
        captions.caption1 = _("Watts");
        captions.show2 = false;
        break;
    case MET_NO_EQUIPMENT:
        captions.show1 = false;
        captions.show2 = false;
        break;
    case MET_BIKE_CADENCE:
        captions.caption1 = _("Watts");
        captions.caption2 = _("RPM");
        break;
    default:
        captions.known = false;
        break;
    }
    return captions;
}

CProtocolRunSteps::StageStart CProtocolRunSteps::DescribeStage(const CMetabolicProtocol& protocol, size_t stage,
                                                               double weight_kg)
{
    StageStart start;
    if (stage >= protocol.m_stages.size())
        return start;
    const CMetabolicProtocolStage& s = protocol.m_stages[stage];
    const double p1 = s.m_param1;
    const double p2 = s.m_param2;
    // The position in the list counted from 1, not m_stage_number, which may repeat.
    start.text = wxString::Format(wxT("%d"), static_cast<int>(stage) + 1);
    switch (protocol.m_equipment) {
    case MET_TREADMILL:
        start.text += wxString::Format(_(": grad= %g, sp= %g, pwr= %g"), p1, p2,
                                       TreadmillWatts(weight_kg, p1, p2, protocol.m_speed_units));
        break;
    case MET_BIKE:
    case MET_ERGOMETER:
        start.text += wxString::Format(_(": power= %g"), p1);
        break;
    case MET_BIKE_CADENCE:
        // CreateWattProtocol stores -1 here, so its cadence bikes show the power alone.
        if (p2 > 0)
            start.text += wxString::Format(_(": power= %g RPM=%g"), p1, p2);
        else
            start.text += wxString::Format(_(": power= %g"), p1);
        break;
    case MET_NO_EQUIPMENT:
        // Removes the stage number too, leaving the text empty.
        start.text.clear();
        break;
    default:
        break;
    }
    // Only for this equipment is the first parameter a power; on a treadmill it is the gradient.
    if (SetsPower(protocol.m_equipment)) {
        start.sends_power = true;
        start.watts = p1;
    }
    return start;
}

wxString CProtocolRunSteps::StartedMarkText(const CMetabolicProtocol& protocol)
{
    return protocol.m_name + _(" protocol started");
}

double CProtocolRunSteps::TreadmillWatts(double weight_kg, double gradient_percent, double speed, int speed_units)
{
    // Any unit other than 0 is taken as kph.
    const double metres_per_second =
        speed_units == 0 ? speed * METRES_PER_SECOND_PER_MPH : speed / KPH_PER_METRE_PER_SECOND;
    // The sine of the slope angle is the share of the belt speed that lifts the body: 70 kg at 10
    // % and 1.7 mph gives about 51.9 W, and a level belt gives 0.
    return weight_kg * GRAVITY * metres_per_second * std::sin(std::atan(gradient_percent / 100.0));
}

bool CProtocolRunSteps::RecoveryWatts(const CMetabolicProtocol& protocol, double& watts)
{
    // Returns without touching watts, so the caller must check the result first.
    if (!SetsPower(protocol.m_equipment))
        return false;
    watts = protocol.m_recovery_value;
    return true;
}

bool CProtocolRunSteps::TargetPowerPage(double watts, std::array<uint8_t, 8>& page)
{
    if (!std::isfinite(watts))
        return false;
    const int whole = static_cast<int>(std::clamp(std::trunc(watts), 0.0, static_cast<double>(MAX_TARGET_WATTS)));
    // Quarter watts in two bytes, low byte first: 150 W is 600, or 0x0258, stored as 0x58 and
    // 0x02. MAX_TARGET_WATTS must not exceed 16383, or the high bits would be lost.
    const int quarters = whole * 4;
    // Bytes 1 to 5 keep this filler.
    page.fill(0xFF);
    page[0] = TARGET_POWER_PAGE;
    page[6] = static_cast<uint8_t>(quarters & 0xFF);
    page[7] = static_cast<uint8_t>((quarters >> 8) & 0xFF);
    return true;
}

int CProtocolRunSteps::PageWatts(const std::array<uint8_t, 8>& page)
{
    // The division drops quarters: 603 gives 150. The page number in byte 0 is not checked, so the
    // caller must know the page's kind.
    return (page[6] | (page[7] << 8)) / 4;
}
