// Fifteen analysis settings records that all differ, for the document tests and the probe
// of the outside check of the analysis section.
#pragma once

#include "CDataModule.h"
#include "COfflineCalcData.h"

#include <wx/string.h>

namespace zvotest {

// Record t: mask bit 7t (and 255 for odd t) clear, channels t and -1 (none for type 11),
// parameters t + 0.25 and -1 / (t + 1), reserved word 1000 + t, texts for every third type
// and type 14 (one with a line end, one empty), t + 30 sweeps alternating (32 for type 2)
// and t % 4 groups of which the second is checked.
inline void FillAnalysisSettings(CDataModule& module)
{
    for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t) {
        COfflineCalcData& record = module.GetAdvAnalysisTableSettings(t);
        record.m_column_mask.reset(static_cast<size_t>(7 * t));
        if (t % 2)
            record.m_column_mask.reset(255);
        if (t != 11)
            record.m_channels = {t, -1};
        record.m_parameters = {t + 0.25, -1.0 / (t + 1)};
        record.m_reserved = 1000u + static_cast<unsigned>(t);
        if (t % 3 == 0 || t == 14) {
            record.m_text_parameters.Add(wxString::Format("type %d\nsecond line", t));
            record.m_text_parameters.Add(wxString());
            record.m_text_parameters.Add(wxString::FromUTF8("\xC3\x9C" "ber"));
        }
        record.m_sweep_selection.resize(static_cast<size_t>(t) + 30);
        for (size_t i = 0; i < record.m_sweep_selection.size(); ++i)
            record.m_sweep_selection[i] = i % 2 == 0;
        record.m_group_selection.assign(static_cast<size_t>(t % 4), false);
        if (t % 4 > 1)
            record.m_group_selection[1] = true;
    }
}

} // namespace zvotest
