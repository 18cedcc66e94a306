#include "CTevraK7VModes.h"

#include "CAnalogInChannel.h"

#include <wx/intl.h>

#include <vector>

namespace {

enum K7VRecord
{
    STEP_12,
    STEP_25,
    STEP_50,
    STEP_100,
    STEP_200,
    STEP_400,
    STEP_800,
    STEP_1200,
    STEP_2400,
    GSR,
    RESPIRATION,
    TEMPERATURE,
    ICG,
    RESISTANCE,
    EM,
};

// Codes above 0xFFFF select the multi-purpose input.
constexpr unsigned MULTI_PURPOSE = 0x100000;

Channel_Mode K7VStep(float range, int mode, unsigned code)
{
    return {range, -range, range, 65535.0f, -range, 0.0f, mode, wxString(), wxString(), code};
}

Channel_Mode K7VRecordMode(K7VRecord record)
{
    switch (record) {
    case STEP_12:
        return K7VStep(12.5f, 0, 0x0460);
    case STEP_25:
        return K7VStep(25, 1, 0x0560);
    case STEP_50:
        return K7VStep(50, 2, 0x0660);
    case STEP_100:
        return K7VStep(100, 3, 0x0760);
    case STEP_200:
        return K7VStep(200, 4, 0x0860);
    case STEP_400:
        return K7VStep(400, 5, 0x0800);
    case STEP_800:
        return K7VStep(800, 6, 0x0830);
    case STEP_1200:
        return K7VStep(1200, 7, 0x0820);
    case STEP_2400:
        return K7VStep(2400, 8, 0x0810);
    case GSR:
        return {50, 0, 1, 1, 0, 0, 1, wxString(), wxString(), MULTI_PURPOSE + 0x0B10};
    case RESPIRATION:
        // The range of the 1200 step with the code of the 2400 step.
        return {1200, -1200, 1200, 65535, -1200, 0, 1, wxString(), wxString(), 0x0810};
    case TEMPERATURE:
        return {1200, -1200, -642.4154f, 1, -644, 0, 1, wxString(), wxString(), MULTI_PURPOSE + 0x0B10};
    case ICG:
        return {50, 0, 1, 1, 0, 0, 1, wxString(), wxString(), MULTI_PURPOSE + 0x0430};
    case RESISTANCE:
        return {25, -25, 10000, 48900, 0, 47000, 1, wxString(), wxString(), 0x0560};
    case EM:
        return {25, -25, 1, 32917, 0, 65535, 1, wxString(), wxString(), 0x0810};
    }
    return K7VStep(25, 1, 0x0560);
}

struct K7VRow
{
    const char* name;
    const char* unit;
    K7VRecord record;
    int high_pass;
    int low_pass;
    unsigned options;
    int type;
};

void PushK7VMode(CAnalogInChannel& channel, const K7VRow& row)
{
    channel.PushChannelModeSetting(K7VRecordMode(row.record), wxGetTranslation(row.unit), wxGetTranslation(row.name),
                                   row.high_pass, row.low_pass, row.options, row.type);
}

const K7VRow DC_ROWS[] = {
    {wxTRANSLATE("DC-10kHz 12mV"), wxTRANSLATE("mV"), STEP_12, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 25mV"), wxTRANSLATE("mV"), STEP_25, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 50mV"), wxTRANSLATE("mV"), STEP_50, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 100mV"), wxTRANSLATE("mV"), STEP_100, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 200mV"), wxTRANSLATE("mV"), STEP_200, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 400mV"), wxTRANSLATE("mV"), STEP_400, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 800mV"), wxTRANSLATE("mV"), STEP_800, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 1200mV"), wxTRANSLATE("mV"), STEP_1200, 0, 10000, 0, 4},
    {wxTRANSLATE("DC-10kHz 2400mV"), wxTRANSLATE("mV"), STEP_2400, 0, 10000, 0, 4},
};
const K7VRow ECG_ROW = {wxTRANSLATE("ECG"), wxTRANSLATE("mV"), STEP_25, 500, 30, 1, 4};
const K7VRow BAND_30_ROW = {wxTRANSLATE("0.5-30Hz 25mV"), wxTRANSLATE("mV"), STEP_25, 500, 30, 0, 4};
const K7VRow BAND_150_ROW = {wxTRANSLATE("0.1-150Hz 25mV"), wxTRANSLATE("mV"), STEP_25, 100, 150, 0, 4};
const K7VRow EOG_ROW = {wxTRANSLATE("EOG"), wxTRANSLATE("mV"), STEP_25, 0, 30, 0, 4};
const K7VRow RODENT_ROW = {wxTRANSLATE("Rodent ECG"), wxTRANSLATE("mV"), STEP_25, 500, 1000, 0, 4};
const K7VRow RM_VYR_ROW = {wxTRANSLATE("RM-VYR"), wxTRANSLATE("#"), STEP_25, 0, 3, 0, 107};

} // namespace

void CTevraK7VModes::AddBioAmplifierModes(CAnalogInChannel& channel, bool vyr_form)
{
    PushK7VMode(channel, BAND_30_ROW);
    PushK7VMode(channel, BAND_150_ROW);
    PushK7VMode(channel, {wxTRANSLATE("10-10kHz 25mV"), wxTRANSLATE("mV"), STEP_25, 10000, 10000, 0, 4});
    PushK7VMode(channel, {wxTRANSLATE("100-10kHz 25mV"), wxTRANSLATE("mV"), STEP_25, 100000, 10000, 0, 4});
    for (const K7VRow& row : DC_ROWS)
        PushK7VMode(channel, row);
    PushK7VMode(channel, ECG_ROW);
    PushK7VMode(channel, {vyr_form ? wxTRANSLATE("300-5kHz 25mV") : wxTRANSLATE("Spikes"), wxTRANSLATE("mV"), STEP_25,
                          300000, 5000, 0, 4});
    PushK7VMode(channel, {wxTRANSLATE("TM-VYR ohm"), wxTRANSLATE("ohm"), RESISTANCE, 0, 10, 2, 105});
    PushK7VMode(channel, {wxTRANSLATE("EM-VYR"), wxTRANSLATE("#"), EM, 0, 10000, 2, 105});
    if (vyr_form) {
        PushK7VMode(channel, RM_VYR_ROW);
        PushK7VMode(channel, EOG_ROW);
        PushK7VMode(channel, RODENT_ROW);
    } else {
        PushK7VMode(channel, EOG_ROW);
        PushK7VMode(channel, RODENT_ROW);
        PushK7VMode(channel, RM_VYR_ROW);
    }
    PushK7VMode(channel, {wxTRANSLATE("EMG"), wxTRANSLATE("mV"), STEP_25, 10000, 10000, 3, 4});
}

void CTevraK7VModes::AddEcgModes(CAnalogInChannel& channel)
{
    PushK7VMode(channel, ECG_ROW);
    PushK7VMode(channel, BAND_30_ROW);
    PushK7VMode(channel, BAND_150_ROW);
    for (const K7VRow& row : DC_ROWS)
        PushK7VMode(channel, row);
    PushK7VMode(channel, EOG_ROW);
    PushK7VMode(channel, RODENT_ROW);
}

void CTevraK7VModes::AddMultiPurposeModes(CAnalogInChannel& channel)
{
    const K7VRow rows[] = {
        {wxTRANSLATE("GSR"), wxTRANSLATE("uS"), GSR, -1, 8, 0, 102},
        {wxTRANSLATE("Resp1 "), wxTRANSLATE("mV"), RESPIRATION, 10, 10, 1, 107},
        {wxTRANSLATE("Resp2"), wxTRANSLATE("mV"), RESPIRATION, 20, 10, 1, 107},
        {wxTRANSLATE("Resp3"), wxTRANSLATE("mV"), RESPIRATION, 50, 10, 1, 107},
        {wxTRANSLATE("Resp4"), wxTRANSLATE("mV"), RESPIRATION, 100, 10, 1, 107},
        {wxTRANSLATE("TM-VYR"), wxTRANSLATE("deg C"), TEMPERATURE, -1, 8, 2, 104},
        {wxTRANSLATE("ICG"), wxTRANSLATE("mV"), ICG, -1, 1000, 1, 108},
    };
    for (const K7VRow& row : rows)
        PushK7VMode(channel, row);
}

void CTevraK7VModes::AddAudioModes(CAnalogInChannel& channel, const char* word)
{
    const struct
    {
        const char* range;
        K7VRecord record;
    } ranges[] = {
        {"25mV", STEP_25}, {"100mV", STEP_100}, {"400mV", STEP_400}, {"1.2V", STEP_1200}, {"2.4V", STEP_2400}};
    for (const auto& r : ranges) {
        const wxString name = wxString::FromUTF8(word) + " " + r.range;
        channel.PushChannelModeSetting(K7VRecordMode(r.record), _("mV"), wxGetTranslation(name), 0, 10000, 0, 0);
    }
}
