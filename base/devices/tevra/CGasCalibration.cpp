#include "CGasCalibration.h"

#include "CDeviceSleep.h"
#include "CGasCommandSender.h"
#include "CZvoMessageHook.h"
#include "CZvoUiHook.h"

#include <wx/defs.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int ROOM_AIR_SETTLING_POLLS = 10;
constexpr int GAS_SETTLING_POLLS = 20;
// Calibration-gas readings are first compared from this poll on.
constexpr int GAS_FIRST_COMPARED_POLL = 12;
constexpr int WINDOW_MAXIMUM = 1000;
constexpr int WARMUP_MAXIMUM = 400;
constexpr int WARMUP_LAST_POSITION = 390;
constexpr int WARMUP_WRAP_AFTER = 389;
constexpr int WARMUP_PROGRESS_DIVISOR = 50;
constexpr int INTAKE_SETTLE_MS = 2000;
constexpr int CO2_COMMAND_MS = 10;
constexpr double HECTOPASCAL_TO_MMHG_TENTHS = 7.500617;

constexpr uint8_t BIT_WARM = 0x01;
constexpr uint8_t BIT_NO_PROGRESS = 0x02;
constexpr uint8_t BIT_BUSY = 0x08;

unsigned GasWord(const uint8_t* at)
{
    return (static_cast<unsigned>(at[0]) << 8) | at[1];
}

uint16_t GasParameter(float scaled)
{
    if (!(scaled > 0))
        return 0; // NaN and everything below 1 count
    if (scaled >= 65535.0f)
        return 65535;
    return static_cast<uint16_t>(scaled);
}

wxString GasCaption()
{
    return _("Calibrate Gas Analyzer");
}

} // namespace

CGasCalibration::CGasCalibration(CGasCommandSender& sender, bool has_co2, int& pressure)
    : m_sender(sender), m_has_co2(has_co2), m_pressure(pressure)
{
}

uint16_t CGasCalibration::O2Parameter(float o2)
{
    // Twentieths of a percent, as O2 × 10 doubled.
    return GasParameter(o2 * 10.0f * 2.0f);
}

uint16_t CGasCalibration::CO2Parameter(float co2)
{
    return GasParameter(co2 * 100.0f);
}

int CGasCalibration::Send(uint8_t command, uint16_t param1, uint16_t param2, uint8_t* reply)
{
    uint8_t ignored[REPLY_LENGTH] = {};
    return m_sender.Send(command, param1, param2, REPLY_LENGTH, reply ? reply : ignored);
}

void CGasCalibration::Pause(int ms)
{
    m_paused_ms += ms;
    CDeviceSleep::Milliseconds(ms);
}

// ---- The whole calibration ---------------------------------------------------------------------

int CGasCalibration::Calibrate(float o2, float co2, const std::function<bool()>& warm_up)
{
    if (CZvoMessageHook::ShowMessage(_("Calibrate the Gas Analyzer?"), GasCaption(), wxYES_NO | wxICON_QUESTION) !=
        wxYES)
        return 0;
    if (warm_up && !warm_up())
        return CODE_CANCELLED;
    const int room_air = RoomAirStep();
    if (room_air != 0)
        return room_air;
    if (CZvoMessageHook::ShowMessage(_("Connect the Calibration Gas "), GasCaption(), wxOK | wxCANCEL) != wxOK) {
        // Later recordings must not measure room air.
        Send(CMD_INTAKE, INTAKE_SAMPLE_INLET, 0);
        return 0;
    }
    const int gas = CalibrationGasStep(o2, co2);
    if (gas != 0)
        return gas;
    CZvoMessageHook::ShowMessage(_("Hardware Gas Analyzer Calibration Completed."), "Message", wxOK | wxCENTRE);
    return 0;
}

// ---- The two steps ------------------------------------------------------------------------------

void CGasCalibration::SetBusy(Readings& readings) const
{
    readings.co2_busy = m_has_co2;
    readings.o2_busy = true;
}

int CGasCalibration::RoomAirStep()
{
    Send(CMD_INTAKE, INTAKE_ROOM_AIR, 0);
    int code = 0;
    {
        CZvoUiHook::ProgressWindow window("Calibrating", "Sampling Room Air...", WINDOW_MAXIMUM);
        m_paused_ms = 0;
        Readings readings;
        float previous_co2 = -1;
        float previous_o2 = -1;
        int k = 1;
        for (;; ++k) {
            Poll(readings);
            const bool settled =
                std::fabs(readings.co2 - previous_co2) < 0.5f && std::fabs(readings.o2 - previous_o2) < 1.0f;
            window.Update(k, SettlingText(readings, false));
            Pause(POLL_MS);
            if (settled || k == ROOM_AIR_SETTLING_POLLS)
                break;
            previous_co2 = readings.co2;
            previous_o2 = readings.o2;
        }
        window.Update(k + 1, _("Starting sensor room air calibration"));
        SetBusy(readings);
        if (m_has_co2) {
            Send(CMD_CO2, 0, CO2_ZERO);
            Pause(CO2_COMMAND_MS);
        }
        Send(CMD_O2, ROOM_AIR_O2, O2_ROOM_AIR);
        Pause(POLL_MS);
        code = WaitWhileCalibrating(readings, k + 2, false);
    }
    return code == 0 ? 0 : Abandon(code);
}

int CGasCalibration::CalibrationGasStep(float o2, float co2)
{
    Send(CMD_INTAKE, INTAKE_SAMPLE_INLET, 0);
    Pause(INTAKE_SETTLE_MS);
    int code = 0;
    {
        CZvoUiHook::ProgressWindow window("Calibrating", "Sampling Calibration Gas...", WINDOW_MAXIMUM);
        m_paused_ms = 0;
        Readings readings;
        float previous_co2 = -1;
        float previous_o2 = -1;
        for (int i = 1; i <= GAS_SETTLING_POLLS; ++i) {
            Pause(POLL_MS);
            Poll(readings);
            bool settled = false;
            if (i >= GAS_FIRST_COMPARED_POLL)
                settled = std::fabs(readings.o2 - previous_o2) < 0.6f &&
                          (!m_has_co2 || std::fabs(readings.co2 - previous_co2) < 0.25f);
            previous_co2 = readings.co2;
            previous_o2 = readings.o2;
            window.Update(i, SettlingText(readings, !m_has_co2));
            if (settled)
                break;
        }
        window.Update(0, _("Starting Gas calibration"));
        SetBusy(readings);
        if (m_has_co2) {
            Send(CMD_CO2, CO2Parameter(co2), CO2_CALIBRATION_GAS);
            Pause(CO2_COMMAND_MS);
        }
        Send(CMD_O2, O2Parameter(o2), O2_CALIBRATION_GAS);
        Pause(POLL_MS);
        code = WaitWhileCalibrating(readings, 1, !m_has_co2);
    }
    return code == 0 ? 0 : Abandon(code);
}

int CGasCalibration::WaitWhileCalibrating(Readings& readings, int position, bool o2_only)
{
    for (int poll = 0; poll < MAX_CALIBRATING_POLLS; ++poll, ++position) {
        if (CZvoUiHook::ProgressCancelled())
            return CODE_CANCELLED;
        Poll(readings);
        CZvoUiHook::UpdateProgress(position, CalibratingText(readings, o2_only));
        Pause(POLL_MS);
        if (!readings.co2_busy && !readings.o2_busy)
            return 0;
    }
    return CODE_NO_ANSWER;
}

int CGasCalibration::Abandon(int code)
{
    Send(CMD_INTAKE, INTAKE_SAMPLE_INLET, 0);
    const wxString text = code == CODE_CANCELLED ? _("The Gas Analyzer calibration was cancelled.")
                                                 : _("The Gas Analyzer did not finish its calibration.");
    CZvoMessageHook::ShowMessage(text, GasCaption(), wxOK | wxCENTRE);
    return code;
}

wxString CGasCalibration::SettlingText(const Readings& r, bool o2_only) const
{
    if (o2_only)
        return wxString::Format(L"Precal : O2 = %g,  Time (sec) = %d", static_cast<double>(r.o2), Seconds());
    return wxString::Format(L"Precal : Co2 = %g, O2 = %g,  Time (sec) = %d", static_cast<double>(r.co2),
                            static_cast<double>(r.o2), Seconds());
}

wxString CGasCalibration::CalibratingText(const Readings& r, bool o2_only) const
{
    if (o2_only)
        return wxString::Format(L"Calibrating : O2 = %g,  Time (sec) = %d", static_cast<double>(r.o2), Seconds());
    return wxString::Format(L"Calibrating : Co2 = %g, O2 = %g,  Time (sec) = %d", static_cast<double>(r.co2),
                            static_cast<double>(r.o2), Seconds());
}

// ---- Sensors and warm-up --------------------------------------------------------------------------

int CGasCalibration::Poll(Readings& r)
{
    return PollSensors(r.co2, r.o2, r.co2_busy, r.o2_busy);
}

int CGasCalibration::PollSensors(float& co2, float& o2, bool& co2_busy, bool& o2_busy)
{
    uint8_t reply[REPLY_LENGTH] = {};
    if (m_has_co2) {
        const int code = Send(CMD_CO2, 0, CO2_STATUS, reply);
        if (code != 0)
            return code;
        co2_busy = (reply[0] & BIT_BUSY) != 0;
        co2 = static_cast<float>(GasWord(reply + 1) / 100.0);
    }
    const int code = Send(CMD_O2, 0, O2_READING, reply);
    if (code != 0)
        return code;
    o2_busy = (reply[0] & BIT_BUSY) != 0;
    o2 = static_cast<float>(GasWord(reply + 1) / 20.0);
    return 0;
}

bool CGasCalibration::QueryStatus(uint8_t* reply)
{
    return Send(CMD_CO2, 0, CO2_STATUS, reply) == 0;
}

bool CGasCalibration::WaitForWarmup()
{
    uint8_t reply[REPLY_LENGTH] = {};
    int failures = 0;
    if (QueryStatus(reply)) {
        m_pressure = static_cast<int>(GasWord(reply + 5) * HECTOPASCAL_TO_MMHG_TENTHS / 10.0);
        if ((reply[0] & BIT_WARM) != 0)
            return true;
    } else {
        failures = 1;
    }
    CZvoUiHook::ProgressWindow window("Calibrating", "Waiting For Gas Analyzer to Warmup", WARMUP_MAXIMUM);
    int position = 0;
    for (;;) {
        Pause(POLL_MS);
        const bool answered = QueryStatus(reply);
        if (window.Cancelled())
            return false;
        if (!answered) {
            // A sensor that stops answering is not warm; the user is not kept waiting for it.
            if (++failures >= MAX_FAILED_STATUS)
                return false;
            continue;
        }
        failures = 0;
        if ((reply[0] & BIT_NO_PROGRESS) != 0)
            position = position > WARMUP_WRAP_AFTER ? 0 : position + 1;
        else
            position = std::min(static_cast<int>(GasWord(reply + 3)) / WARMUP_PROGRESS_DIVISOR, WARMUP_LAST_POSITION);
        window.Update(position, _("Waiting For Gas Analyzer to Warmup..."));
        if ((reply[0] & BIT_WARM) != 0)
            return true;
    }
}
