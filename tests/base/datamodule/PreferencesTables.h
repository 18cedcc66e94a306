// A data module whose document-wide tables of the preferences block all hold something,
// for the tests of that block and of the data file.
#pragma once

#include "DataModuleTestPeer.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace zvotest {

// The block the module writes after the views.
inline std::string SavedPreferences(CDataModule& module)
{
    // Collects the block in memory, so two modules can be compared byte by byte without a file.
    wxMemoryOutputStream out;
    CDataModuleTestPeer::SavePreferencesPiece(module, out);
    return BytesOf(out);
}

inline FN_STRUCT Fn(int category, int function, int width, const char* name)
{
    FN_STRUCT entry;
    entry.category_index = category;
    entry.subtype_index = function;
    entry.column_width = width;
    // The names are UTF-8 literals, and one of them begins with a letter outside ASCII; converting
    // explicitly keeps it independent of the locale.
    entry.function_name = wxString::FromUTF8(name);
    return entry;
}

// Adds the sweeps one by one in the order given, which need not be ascending. An empty list gives
// a group with a name and no sweeps.
inline CSweepGroup Group(const char* name, std::initializer_list<int> sweeps)
{
    CSweepGroup group;
    group.m_name = name;
    for (int sweep : sweeps)
        group.AddSweep(sweep);
    return group;
}

// Returns the module's own record, not a copy, so what Fill writes through it lands in the module.
// The index runs from 0 to NUM_ONLINE_CALCULATIONS - 1.
inline CZvoOnlineCalcData& Online(CDataModule& module, int record)
{
    return CDataModuleTestPeer::m_online_calcs(module)[record];
}

// Every table of the block holds something of its own.
inline void Fill(CDataModule& module)
{
    CDataModuleTestPeer::m_awin_functions(module) = {Fn(1, 2, 70, "Mean"), Fn(3, 0, 120, "Heart rate (bpm)")};
    CDataModuleTestPeer::m_xy_functions(module) = {Fn(0, 4, 60, "X max")};
    CDataModuleTestPeer::m_fft_functions(module) = {Fn(2, 1, 80, "Peak"), Fn(2, 2, 80, "Über")};
    // Left without entries, so an empty list is covered next to the filled ones.
    CDataModuleTestPeer::m_online_xy_functions(module) = {};
    CDataModuleTestPeer::m_preset_marks(module) = wxArrayString();
    CDataModuleTestPeer::m_preset_marks(module).Add("Drug A");
    // The leading spaces and the comma belong to the text and must not be trimmed or split.
    CDataModuleTestPeer::m_preset_marks(module).Add("  washout, 5 min");
    CDataModuleTestPeer::m_sweep_groups(module) = {Group("Control", {5, 0, 2}), Group("Drug", {3, 7}),
                                                   Group("Group3", {})};
    CDataModuleTestPeer::m_display_time_list(module) = {0.5, 10, 123.25};
    // The values follow from r, so records that trade places are noticed. For r = 3 the type is 4,
    // the export mode 0, the average -30, the channels 3 and 131, and the parameters 0.75, -3.5
    // and 3/1024, all exact in binary.
    for (int r = 0; r < CDataModule::NUM_ONLINE_CALCULATIONS; ++r) {
        CZvoOnlineCalcData& record = Online(module, r);
        record.m_type = r + 1;
        record.m_export_mode = r % 3;
        record.m_average = r % 2 ? -30 : 4;
        record.m_channels = {r, 128 + r};
        record.m_params = {0.25 * r, -3.5, r / 1024.0};
        for (int32_t& width : record.m_widths)
            width = 40 + r;
        // Same entries in the opposite order, so the number of values stays as the module set it
        // up.
        std::reverse(record.m_values_used.begin(), record.m_values_used.end());
    }
    for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t) {
        COfflineCalcData& record = CDataModuleTestPeer::m_offline_calcs(module)[t];
        record.m_channels = {t, -1};
        record.m_parameters = {t * 0.5};
        // Clears a different bit in each record: bit 40 for t = 0, bit 43 for t = 3.
        record.m_column_mask.reset(40 + t);
        // Just these two records get a text parameter, and it spans two lines.
        if (t == 11 || t == 14)
            record.m_text_parameters.Add(wxString::Format("type %d\nsecond line", t));
        // The length differs per record too, from 3 entries at t = 0 upwards.
        record.m_sweep_selection.assign(static_cast<size_t>(t) + 3, true);
    }
    CStimRespMeasurementSettings& stim = CDataModuleTestPeer::m_stim_resp_settings(module);
    stim.m_marker_channel = 2;
    stim.m_marker_threshold = 0.75;
    stim.m_max_offset = 0.0625;
    // The list must have two entries before the second is written; the first keeps its initial
    // values.
    stim.m_stimuli.resize(2);
    stim.m_stimuli[1].m_name = "Tone";
    stim.m_stimuli[1].m_mark_mask = "T?ne*";
    stim.m_stimuli[1].m_correct_response_channel = 3;
    stim.m_responses.resize(1);
    stim.m_responses[0].m_measurement = 5;
    stim.m_responses[0].m_threshold = 1.5;
    CIMUSettings& imu = CDataModuleTestPeer::m_imu_settings(module);
    imu.m_max_acceleration = 4;
    imu.m_imu_vector.resize(2);
    // Gives every slot of the second unit its own channel, counting up from 96, so swapped slots
    // show.
    for (int slot = 0; slot < IMU_Setup::NUM_CHANNELS; ++slot)
        imu.m_imu_vector[1].m_channel_index[slot] = 96 + slot;
}

} // namespace zvotest
