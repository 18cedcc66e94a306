// A data module with recorded blocks in its current-file folder, as a recording leaves
// them: for the file tests, the document tests and the data-file probe.
#pragma once

#include "../data/FirstInputsSettings.h"
#include "CChannelUnitsSettings.h"
#include "DataModuleTestPeer.h"
#include "PlurimondDefines.h"

#include <wx/filename.h>

#include <memory>
#include <vector>

namespace zvotest {

// The raw value of sample i of channel c of block b; halves are exact in every format on
// the way, so the samples come back equal.
inline double RecordedRaw(int block, size_t channel, int64_t i)
{
    return block * 1000.0 + static_cast<double>(channel) * 100.0 + static_cast<double>(i % 157) * 0.5 - 30.0;
}

// The user folder and its current-file folder, set without the start-up (no lock, no
// preferences read).
inline void UseUserFolder(CDataModule& module, const wxString& folder)
{
    CDataModuleTestPeer::m_user_folder(module) = folder;
    CDataModuleTestPeer::m_current_file_folder(module) = folder + wxFILE_SEP_PATH + CURRENT_TEMP_FILE_FOLDER;
    wxFileName::Mkdir(CDataModuleTestPeer::m_current_file_folder(module), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

inline wxString BlockFolder(CDataModule& module, int number)
{
    return CDataModuleTestPeer::m_current_file_folder(module) + wxFILE_SEP_PATH + wxString::Format("blk%d", number);
}

// Settings of analog channels 0 ... channels - 1 at speed, with titled units records.
inline void RecordedSettings(CAcquisitionSettings& s, double speed, int64_t points, size_t channels)
{
    s.m_speed = speed;
    s.m_num_points = points;
    s.m_ain_calibration.clear();
    for (size_t c = 0; c < channels; ++c) {
        CChannelUnitsSettings units;
        units.m_slope = 1;
        units.m_offset = 0;
        units.m_units = wxT("mV");
        units.SetTitle(wxString::Format("Input %zu", c + 1));
        s.m_ain_calibration.push_back(units);
    }
    UseFirstInputs(s, channels);
}

// Appends block `number` with its working folder "blk<number>" holding its settings,
// buffer files and marks ("m<index>" at each index).
inline COnlineBlock& AddRecordedBlock(CDataModule& module, int number, double speed, int64_t points, size_t channels,
                                      const std::vector<long>& marks)
{
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = number;
    RecordedSettings(block->m_acq_settings, speed, points, channels);
    block->m_block_folder = BlockFolder(module, number);
    wxFileName::Mkdir(block->m_block_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    block->SetupDataChannels();
    for (size_t c = 0; c < channels; ++c) {
        for (int64_t i = 0; i < points; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(RecordedRaw(number, c, i));
    }
    for (long index : marks)
        block->AddMark(wxString::Format("m%ld", index), index, -1);
    for (CDataChannel* channel : block->m_all_channels)
        channel->SaveChannelData(block->m_block_folder, false);
    CDataModuleTestPeer::m_block_list(module).push_back(std::move(block));
    return *CDataModuleTestPeer::m_block_list(module).back();
}

} // namespace zvotest
