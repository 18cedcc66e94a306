// Recorded data entering the program from an EDF file or a text file: new blocks at the
// end, or new channels of the last block.
#include "CDataModule.h"

#include "CEDFFile.h"
#include "CPlurimondConstants.h"
#include "CTextImportParameters.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <memory>

namespace {

// The first speed of the list at or above the signal's rate; 0 when none is.
double EDFImportSpeed(int rate)
{
    for (int k = 0; k < CPlurimondConstants::MAX_NUM_SPEEDS; ++k) {
        if (CPlurimondConstants::m_speed_combo_values[k] >= rate)
            return CPlurimondConstants::m_speed_combo_values[k];
    }
    return 0;
}

} // namespace

bool CDataModule::ImportEDFFile(const wxString& path)
{
    const int number = static_cast<int>(m_block_list.size());
    const wxString folder = m_current_file_folder + wxFILE_SEP_PATH + wxString::Format(wxT("blk%d"), number);
    CEDFFile file;
    if (file.openEDFFile(path) != 0) {
        wxLogError(wxT("%s %s (%s)"), _("Error! Importing file:"), path, file.GetOpenFailure());
        return false;
    }
    const int signals = file.GetnoOfSignals();
    if (signals <= 0) {
        wxLogError(wxT("%s %s (%s)"), _("Error! Importing file:"), path, _("the file holds no signals"));
        return false;
    }
    for (int i = 0; i < signals; ++i) {
        if (file.GetSamplingSpeed(i) < 0) {
            wxLogError(wxT("%s %s (%s)"), _("Error! Importing file:"), path,
                       _("the sampling rate of a signal is out of range"));
            return false;
        }
    }
    CAcquisitionSettings& settings = m_acquisition_settings;
    if (const double speed = EDFImportSpeed(file.GetSamplingSpeed(0)); speed > 0)
        settings.m_speed = speed;
    for (size_t i = 0; i < settings.m_ain_calibration.size(); ++i) {
        CChannelUnitsSettings& units = settings.m_ain_calibration[i];
        const bool imported = static_cast<int>(i) < signals;
        if (imported) {
            units.Reset();
            wxString title = file.GetsignalName(static_cast<int>(i));
            title.Trim(true);
            units.SetTitle(title);
            // The header pads the dimension with blanks as it pads the label.
            units.m_default_units = file.GetphysicalDimension(static_cast<int>(i)).Strip(wxString::trailing);
            units.m_units = units.m_default_units;
            units.m_mode_index = 0;
        } else {
            units.m_mode_index = -1;
        }
        if (i < settings.m_ain_used.size())
            settings.m_ain_used.set(i, imported);
        if (i < settings.m_displayed.size())
            settings.m_displayed.set(i, imported);
    }
    auto block = std::make_unique<COnlineBlock>(m_online_block_template);
    block->m_block_number = number;
    m_block_list.push_back(std::move(block));
    const int result = m_block_list.back()->ImportEDFFile(settings, &file, folder, m_progress);
    file.closeEDFFile();
    UpdateBlockList();
    if (result != 0)
        wxLogError(wxT("%s %s (%s)"), _("Error! Importing file:"), path,
                   CPlurimondConstants::GetError(result).Strip(wxString::both));
    return result == 0;
}

int CDataModule::ImportFile(CTextImportParameters parameters)
{
    int result = 0;
    if (parameters.m_import_mode == CTextImportParameters::APPEND_CHANNELS) {
        // New channels need a block to join.
        if (m_block_list.empty())
            return CODE_NO_DATA;
        result = m_block_list.back()->ImportAppendFile(m_acquisition_settings, parameters, m_progress);
    } else {
        // A file that cannot be read gives one empty block, as a file without data does.
        std::unique_ptr<wxFFileInputStream> opened;
        {
            wxLogNull quiet;
            opened = std::make_unique<wxFFileInputStream>(parameters.m_file_name, wxT("rb"));
        }
        wxFFileInputStream& file = *opened;
        wxDateTime start = wxDateTime::UNow();
        wxString carried;
        bool more = true;
        while (more && result == 0) {
            const int number = static_cast<int>(m_block_list.size());
            const wxString folder = m_current_file_folder + wxFILE_SEP_PATH + wxString::Format(wxT("blk%d"), number);
            auto block = std::make_unique<COnlineBlock>(m_online_block_template);
            block->m_block_number = number;
            m_block_list.push_back(std::move(block));
            result = m_block_list.back()->ImportFile(m_acquisition_settings, parameters, folder, m_progress, file,
                                                     carried, more, start);
        }
    }
    UpdateBlockList();
    return result;
}
