// The document's text import: the record turned into acquisition settings, the file read
// by the data module, an entry in the audit trail.
#include "CPlxDocument.h"

#include "CTraceLog.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include <algorithm>

int CPlxDocument::ImportFile(CTextImportParameters parameters)
{
    wxBusyCursor busy;
    m_text_import_parameters = parameters;
    CTraceLog::Append(wxT("CPlxDocument::Import File \n"));
    CAcquisitionSettings settings = m_data_module.GetAcquisitionSettings();
    settings.m_speed = parameters.m_block_speed;
    settings.m_displayed.reset();
    if (parameters.m_import_mode != CTextImportParameters::APPEND_CHANNELS) {
        // The file's columns are the block's inputs, whatever unit is connected: the unit's
        // inputs and ranges would cut them to its own count, as they would an EDF file's.
        const size_t columns = static_cast<size_t>(std::max(parameters.m_num_import_channels, 0));
        if (settings.m_ain_calibration.size() < columns)
            settings.m_ain_calibration.resize(columns);
        settings.m_ain_boundaries.reset();
        settings.m_dac_boundaries.reset();
        settings.m_din_boundaries.reset();
    }
    const int inputs = static_cast<int>(settings.m_ain_calibration.size());
    int first = 0;
    if (parameters.m_import_mode == CTextImportParameters::APPEND_CHANNELS) {
        for (int i = 0; i < inputs && i < static_cast<int>(settings.m_ain_used.size()); ++i) {
            if (settings.m_ain_used.test(static_cast<size_t>(i)))
                first = i + 1;
        }
        parameters.m_first_channel = first;
    }
    for (int i = first; i < inputs; ++i) {
        CChannelUnitsSettings& units = settings.m_ain_calibration[static_cast<size_t>(i)];
        const size_t k = static_cast<size_t>(i - first);
        if (i < first + parameters.m_num_import_channels) {
            // The dialog gives one title and one units text per channel; a shorter record
            // leaves the rest without.
            units.SetTitle(k < parameters.m_titles.size() ? parameters.m_titles[k] : wxString());
            const wxString unit = k < parameters.m_units.size() ? parameters.m_units[k] : wxString();
            units.m_units = unit;
            units.m_default_units = unit;
            if (static_cast<size_t>(i) < settings.m_displayed.size())
                settings.m_displayed.set(static_cast<size_t>(i));
            units.m_mode_index = 0;
        } else {
            units.m_mode_index = -1;
        }
    }
    // A failed import gives the settings and the change flags back with the blocks.
    const CAcquisitionSettings kept = m_data_module.GetAcquisitionSettings();
    const int flags = m_data_module.GetChangedFlags();
    SetAcquisitionSettings(settings, false, true);
    const int result = m_data_module.ImportFile(parameters);
    if (result != 0 && parameters.m_import_mode != CTextImportParameters::APPEND_CHANNELS) {
        SetAcquisitionSettings(kept, false, true);
        RestoreChangedFlags(flags);
    }
    WriteAuditData(0, wxGetTranslation("Import File: ") + parameters.m_file_name);
    return result;
}
