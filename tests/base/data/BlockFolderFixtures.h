// Blocks with a working folder on disk, for the tests and the block probe.
#pragma once

#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "FirstInputsSettings.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/wfstream.h>

#include <memory>
#include <string>
#include <vector>

namespace zvotest {

// The raw value of sample i of channel c in a folder block.
inline double FolderRaw(size_t channel, int64_t i)
{
    return static_cast<double>(channel) * 1000 + static_cast<double>(i) / 2;
}

inline wxString FileIn(const wxString& folder, const wxString& name)
{
    return folder + wxFILE_SEP_PATH + name;
}

// The text data file of a block: its acquisition header, then rows of raw values.
inline void WriteTextData(const CBlock& block, const wxString& path, int64_t rows)
{
    wxFileOutputStream file(path);
    block.m_acq_settings.WriteAcquisitionHeader(file);
    std::string text;
    for (int64_t i = 0; i < rows; ++i) {
        for (size_t c = 0; c < block.m_all_channels.size(); ++c)
            text += wxCLocaleTextOutputStream::FormatDouble(FolderRaw(c, i)).ToStdString() + "\t";
        text += "\n";
    }
    file.Write(text.data(), text.size());
}

// Block 0 in folder, recorded at speed with analog channels 0 ... channels - 1 of points
// samples each (FolderRaw) and a mark "m<index>" at each index, started on 1 March 2024 at
// 10:00. Its samples are on disk as buffer files or, with text, as the text data file;
// with files, its settings and marks files are there too.
inline std::unique_ptr<CBlock> FolderBlock(const wxString& folder, bool text, double speed, int64_t points,
                                           size_t channels, const std::vector<long>& marks, bool files = true)
{
    auto block = std::make_unique<CBlock>(0);
    CAcquisitionSettings& s = block->m_acq_settings;
    s.m_speed = speed;
    s.m_num_points = points;
    CChannelUnitsSettings units;
    units.m_slope = 1;
    units.m_offset = 0;
    s.m_ain_calibration.assign(channels, units);
    UseFirstInputs(s, channels);
    block->m_block_folder = folder;
    block->SetupDataChannels();
    for (size_t c = 0; c < channels; ++c) {
        for (int64_t i = 0; i < points; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(FolderRaw(c, i));
    }
    for (long index : marks)
        block->AddMark(wxString::Format("m%ld", index), index, -1);
    if (text) {
        WriteTextData(*block, FileIn(folder, DATA_FILE), points);
    } else {
        for (CDataChannel* channel : block->m_all_channels)
            channel->SaveChannelData(folder, false);
    }
    if (files) {
        wxFileOutputStream settings(FileIn(folder, BLK_SETTING_FILE));
        s.WriteFile(settings, -1, -1, -1);
        wxFileOutputStream marks_file(FileIn(folder, MARK_FILE));
        wxCLocaleTextOutputStream out(marks_file, wxEOL_NATIVE, wxConvUTF8);
        CMark().WriteHeader(out);
        for (const CMark& mark : block->m_marks)
            mark.WriteMark(out, 0, 1);
    }
    return block;
}

} // namespace zvotest
