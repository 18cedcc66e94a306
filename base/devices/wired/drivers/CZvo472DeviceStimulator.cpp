// The stimulator output of CZvo472Device: its protocol played as a stage table computed on
// the host, or as a direct level.
#include "CZvo472Device.h"
#include "CZvo472StageTable.h"
#include "Zvo472Requests.h"
#include "ZvoErrorCodes.h"

#include "CDacChannelSettings.h"

int CZvo472Device::StartDacs(unsigned, bool, bool)
{
    if (!IsOpen())
        return 0;
    CDacChannelSettings unset;
    CDacChannelSettings& protocol = m_dac_channels.empty() ? unset : *m_dac_channels[0].GetDacParameters();
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_OFF) {
        RequestOut(zvo472::REQ_LEVEL, zvo472::MID_SCALE, 0);
        return 0;
    }
    if (protocol.m_protocol == CDacChannelSettings::PROTOCOL_CONSTANT) {
        RequestOut(zvo472::REQ_LEVEL, CZvo472StageTable::LevelCode(protocol.m_amplitude), 0);
        return 0;
    }
    CZvo472StageTable table(protocol.m_holding_potential);
    // A pulse the unit's table cannot hold is not sent: the output would keep playing what
    // it had while the recording counts on the new protocol.
    if (!table.Build(protocol))
        return CODE_DAC_SETTINGS;
    CZvo472StageTable::Block block = table.Encode();
    if (!m_usb.UsbDataWritePipe(static_cast<uint32_t>(block.size()), block.data()))
        return CODE_DAC_SETTINGS;
    const bool started = RequestOut(zvo472::REQ_TABLE_START,
                                    CZvo472StageTable::StartValue(protocol.m_repeat_count, table.GetStageCount()),
                                    CZvo472StageTable::DelayCode(protocol.m_delay));
    return started ? 0 : CODE_COMMAND_FAILED;
}

int CZvo472Device::StopDacs(unsigned)
{
    RequestOut(zvo472::REQ_LEVEL, zvo472::MID_SCALE, 0);
    return 0;
}
