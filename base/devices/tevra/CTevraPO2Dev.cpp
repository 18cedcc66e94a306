#include "CTevraPO2Dev.h"

#include "CTevraModeRow.h"
#include "CTraceLog.h"

CTevraPO2Dev::CTevraPO2Dev() : CTevraDev() {}

CTevraPO2Dev::CTevraPO2Dev(int port, int type, CUSB* usb) : CTevraDev(port, type, usb) {}

int CTevraPO2Dev::ConfigureChannels(std::vector<CAnalogInChannel>* analog_in, std::vector<CDacChannel>*)
{
    m_first_channel = static_cast<int>(analog_in->size());
    m_name = "Tevra-PO2";
    analog_in->resize(static_cast<size_t>(m_first_channel + NUM_CHANNELS));
    const Channel_Mode counts = CTevraModeRow::Linear(400, 0, 1, 1, 0, 0);
    const CTevraModeRow rows[NUM_CHANNELS] = {
        {counts, wxTRANSLATE("mV"), wxTRANSLATE("Pulse"), 0, 100, 0, 101},
        {counts, wxTRANSLATE("#"), wxTRANSLATE("SPO2"), 0, 10, 0, 101},
    };
    for (int k = 0; k < NUM_CHANNELS; ++k) {
        CTevraModeRow::Fill((*analog_in)[static_cast<size_t>(m_first_channel + k)],
                            wxString::Format("i%d %d", m_port + 1, k + 1), 1, {rows[k]});
    }
    m_num_channels = NUM_CHANNELS;
    return 0;
}

int CTevraPO2Dev::PreStartSetup(int, int, std::vector<CAnalogInChannel>*, std::vector<CDacChannel>*, uint64_t, uint64_t)
{
    CTraceLog::Append("CTevraPO2Dev::PreStartSetup() entered\n");
    return 0;
}
