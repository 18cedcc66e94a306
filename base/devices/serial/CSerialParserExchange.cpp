#include "CSerialParserExchange.h"

#include "CDeviceSleep.h"
#include "CSerial.h"
#include "CSerialData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Reads up to want bytes into the free part of the reply; the new count.
int ReadInto(CSerial& serial, std::vector<char>& reply, int gathered, int want)
{
    const int room = static_cast<int>(reply.size()) - 1 - gathered;
    const int n = std::min(want, room);
    if (n <= 0)
        return gathered;
    return gathered + std::max(0, serial.ReadData(reply.data() + gathered, n));
}

} // namespace

CSerialParserExchange::Result CSerialParserExchange::Run(const CSerialData& data)
{
    Result result;
    if (data.m_port < 0)
        return result;
    CSerial serial;
    if (!serial.Open(data.m_port, data.m_baud_rate, data.m_data_format))
        return result;
    result.opened = true;

    std::vector<char> reply(REPLY_BUFFER_SIZE, 0);
    int last_count = serial.GetSpaceUsedInRxBuffer();
    if (last_count > 0) {
        std::vector<char> stale(static_cast<size_t>(last_count));
        serial.ReadData(stale.data(), last_count);
    }
    serial.SendData(data.WithTerminators(data.m_command));
    CDeviceSleep::Milliseconds(PAUSE_MS);

    // The first two passes only wait while the reply is shorter than asked for; then every
    // pass reads what waits, until a pass finds nothing or the buffer is full.
    int gathered = 0;
    for (int pass = 0; gathered < REPLY_BUFFER_SIZE - 1; ++pass) {
        if (pass < 2 && gathered < data.m_min_reply_length) {
            gathered = ReadInto(serial, reply, gathered, last_count);
        } else {
            last_count = serial.GetSpaceUsedInRxBuffer();
            if (last_count == 0)
                break;
            gathered = ReadInto(serial, reply, gathered, last_count);
        }
        CDeviceSleep::Milliseconds(PAUSE_MS);
    }
    reply[static_cast<size_t>(gathered)] = 0;
    // The text up to a zero byte, in the program's multibyte encoding.
    result.reply = wxString(reply.data(), wxConvLibc);
    double value = std::numeric_limits<double>::quiet_NaN();
    data.ParseData(result.reply, value);
    result.found = !std::isnan(value);
    result.value = result.found ? value : 0.0;

    serial.SendData(data.WithTerminators(data.m_stop_command));
    serial.Close();
    return result;
}
