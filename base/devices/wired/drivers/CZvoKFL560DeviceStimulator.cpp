// The flow recorder's stimulator output: the segment table sent when it changed, fired,
// and switched off.
#include "CFlowSegmentTable.h"
#include "CZvoKFL560Device.h"
#include "ZvoErrorCodes.h"
#include "ZvoKFL560Requests.h"

#include "CDacChannelSettings.h"

int CZvoKFL560Device::SendDacParameters(int output, bool fire, bool)
{
    Trace("::SendDacParameters \n");
    if (m_dac_channels.empty()) {
        StimulatorOff();
        return 0;
    }
    if (output < 0 || static_cast<size_t>(output) >= m_dac_channels.size())
        return CODE_INVALID_CHANNEL;
    CDacChannelSettings* settings = m_dac_channels[static_cast<size_t>(output)].GetDacParameters();
    CDacChannelSettings fallback;
    // Without stored settings a default-constructed protocol stands in, so the code below needs no
    // null check.
    CDacChannelSettings& protocol = settings ? *settings : fallback;
    // Set before the Off check, since an output switched off counts as sent too; the failure exits
    // below take it back.
    m_dac_params_sent = true;
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_OFF) {
        StimulatorOff();
        return 0;
    }

    // A table that did not reach the unit is not sent: the next preparation tries again.
    CFlowSegmentTable table;
    if (!table.Build(protocol)) {
        m_dac_params_sent = false;
        return CODE_DAC_SETTINGS;
    }
    const int segments = table.GetSegmentCount();
    CFlowSegmentTable::Block block = table.Encode();
    const TableWords words = {table.GetDelayLevelWord(), table.GetDelayCount(), table.GetHoldingLevelWord(),
                              table.GetEndIndex()};
    // Only the entries in use are compared, so bytes past the last segment do not matter. The four
    // words go out in the requests around the table and must match as well.
    const bool unchanged =
        m_dac_block_cache.HoldsPrefix(block.data(), zvokfl560::ENTRY_BYTES * segments) && words == m_table_words;
    // An empty table is not sent, though a fire request can still follow.
    if (segments > 0 && !unchanged) {
        Request(zvokfl560::REQ_TABLE_HEADER, words.delay_level, words.delay_count);
        if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data())) {
            m_dac_params_sent = false;
            return CODE_DAC_SETTINGS;
        }
        // Block and words are replaced together, and only after the transfer, so they describe the
        // last table the unit took.
        m_dac_block_cache.Store(block.data(), block.size());
        m_table_words = words;
        Request(zvokfl560::REQ_TABLE_END, words.holding_level, words.end_index);
    }
    // Fires an unchanged table too, with the value of the table just built.
    if (fire)
        Request(zvokfl560::REQ_FIRE, table.GetFireValue(), 1);
    return 0;
}
