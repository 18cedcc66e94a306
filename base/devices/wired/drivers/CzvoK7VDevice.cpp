#include "CzvoK7VDevice.h"

#include "CK7VModeTable.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int LINE_MODELS[] = {24, 25, 26, 27, 34, 36};
constexpr int FIRST_MODEL = 24;

struct ModelRow
{
    int model;
    const char* name;
    uint8_t lead_off;    // image byte 4
    uint8_t bias;        // image bytes 13 and 14
    uint8_t respiration; // image byte 22
    uint8_t config_more; // image byte 23
};

constexpr ModelRow MODEL_ROWS[] = {
    {24, "ZV-K7V", 0x03, 0x00, 0xF2, 0x20},    {25, "ZV-ECG12v2", 0x03, 0x03, 0x00, 0x00},
    {26, "ZV-VYR8v2", 0x02, 0x00, 0x00, 0x00}, {27, "ZV-VYR4v2", 0x02, 0x00, 0x00, 0x00},
    {34, "ZV-GSR", 0x03, 0x00, 0xF2, 0x20},    {36, "ZV-ECG6", 0x03, 0x03, 0x00, 0x00},
};

CzvoAfeDevice::Profile LineProfile(const ModelRow& row)
{
    CzvoAfeDevice::Profile profile{
        row.model,
        "CzvoK7VDevice",
        row.name,
        4,  // identification text from byte 4 on,
        13, // 13 characters
        CK7VModeTable::ForModel(row.model),
        {0xC3, 0x22, 0xCE, row.lead_off, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60, 0x60},
        {0x0F, 0x00, row.respiration, row.config_more, 0x08, 0xD1, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
        2,        // synchronisation family, the EEG unit's
        10000.0f, // top speed
        1000.0f,  // converter rate alone
        1000.0f,  // converter rate in a chain
        100,      // settling after the stream ends (ms)
        false,    // not the EEG unit
        true,     // lead-off detection on the resistance modes
    };
    profile.sync_line = true;
    profile.sample_bytes = 2;
    profile.lead_off_mode_type = 105;
    profile.bias_from_options = true;
    profile.bias_default = row.bias;
    return profile;
}

} // namespace

CzvoK7VDevice::CzvoK7VDevice(int device_index, int model) : CzvoAfeDevice(device_index, ModelProfile(FIRST_MODEL))
{
    BuildUnit(model);
}

bool CzvoK7VDevice::IsLineModel(int model)
{
    return std::find(std::begin(LINE_MODELS), std::end(LINE_MODELS), model) != std::end(LINE_MODELS);
}

const CzvoAfeDevice::Profile& CzvoK7VDevice::ModelProfile(int model)
{
    static const Profile profiles[] = {LineProfile(MODEL_ROWS[0]), LineProfile(MODEL_ROWS[1]),
                                       LineProfile(MODEL_ROWS[2]), LineProfile(MODEL_ROWS[3]),
                                       LineProfile(MODEL_ROWS[4]), LineProfile(MODEL_ROWS[5])};
    for (const Profile& profile : profiles) {
        if (profile.model == model)
            return profile;
    }
    return profiles[0];
}

int CzvoK7VDevice::CommonInitialization(int model)
{
    SelectProfile(ModelProfile(model));
    return CzvoAfeDevice::CommonInitialization(model);
}

int CzvoK7VDevice::TestDevice()
{
    // No self-test of its own: nothing runs and nothing is reported.
    return 0;
}
