/*
 * Plays a gas sensor by filling an 8-byte answer to each command from a script. Handle records the
 * command, then either starts a busy countdown or has a reply builder take the next scripted
 * reading. Replies therefore depend on the commands that came before, and setting a new script
 * does not rewind the counters.
 */
#include "SimGasSensor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint8_t SENSOR_CMD_O2 = 8;
constexpr uint8_t SENSOR_CMD_CO2 = 9;
constexpr uint16_t SENSOR_O2_READING = 11;
constexpr uint16_t SENSOR_STATUS = 3;
constexpr uint16_t SENSOR_FACTORY_RESET = 10;

void PutBigEndian(uint8_t* at, unsigned value)
{
    at[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
    at[1] = static_cast<uint8_t>(value & 0xFF);
}

// The index may run past the list but the lookup is clamped: two values read as first, second,
// second. An empty list reads 0.
float Reading(const std::vector<float>& values, size_t& next)
{
    if (values.empty())
        return 0;
    const float value = values[std::min(next, values.size() - 1)];
    ++next;
    return value;
}

} // namespace

bool SimGasSensor::StillBusy(int& left)
{
    // A negative count is never lowered, so busy lasts until another calibration command replaces
    // it.
    if (left < 0)
        return true;
    if (left == 0)
        return false;
    --left;
    return true;
}

void SimGasSensor::O2Reply(uint8_t* reply)
{
    const bool busy = StillBusy(m_o2_busy_left);
    reply[0] = busy ? 0x08 : 0x00;
    // 20.9 is sent as 418, the bytes 0x01 0xA2.
    PutBigEndian(reply + 1, static_cast<unsigned>(std::lround(Reading(m_script.o2, m_o2_reads) * 20.0f)));
}

void SimGasSensor::StatusReply(uint8_t* reply)
{
    const bool busy = StillBusy(m_co2_busy_left);
    const int query = m_status_queries++;
    // With two cold queries, queries 0 and 1 answer cold and the third answers warm.
    const bool warm = query >= m_script.cold_queries;
    reply[0] = static_cast<uint8_t>((warm ? 0x01 : 0) | (m_script.no_progress_figure ? 0x02 : 0) | (busy ? 0x08 : 0));
    PutBigEndian(reply + 1, static_cast<unsigned>(std::lround(Reading(m_script.co2, m_co2_reads) * 100.0f)));
    const std::vector<uint16_t>& figures = m_script.progress;
    const uint16_t figure = figures.empty() ? 0 : figures[std::min(static_cast<size_t>(query), figures.size() - 1)];
    PutBigEndian(reply + 3, figure);
    PutBigEndian(reply + 5, m_script.pressure_hpa);
}

void SimGasSensor::Handle(uint8_t command, uint16_t param1, uint16_t param2, uint8_t* reply)
{
    std::memset(reply, 0, REPLY_LENGTH);
    m_commands.push_back({command, param1, param2});
    if (command == SENSOR_CMD_O2) {
        if (param2 == SENSOR_O2_READING)
            O2Reply(reply);
        else if (param2 != SENSOR_FACTORY_RESET)
            m_o2_busy_left = m_script.busy_readings;
    } else if (command == SENSOR_CMD_CO2) {
        if (param2 == SENSOR_STATUS)
            StatusReply(reply);
        else
            m_co2_busy_left = m_script.busy_readings;
    }
}
