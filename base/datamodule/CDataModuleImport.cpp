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

#include <algorithm>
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

wxString CDataModule::EDFImportRefusal(CEDFFile& file, const wxString& path) const
{
    if (!file.IsOpen() && file.openEDFFile(path) != 0)
        return file.GetOpenFailure();
    const int signals = file.GetnoOfSignals();
    if (signals <= 0)
        return _("the file holds no signals");
    for (int i = 0; i < signals; ++i) {
        if (file.GetSamplingSpeed(i) < 0)
            return _("the sampling rate of a signal is out of range");
    }
    // One analog input per signal: the used set is as wide as the engine's inputs go.
    const int most = static_cast<int>(m_acquisition_settings.m_ain_used.size());
    if (signals > most) {
        wxString left;
        for (int i = most; i < signals; ++i)
            left += (left.empty() ? wxString() : wxString(wxT(", "))) + file.GetsignalName(i).Strip(wxString::both);
        return wxString::Format(_("the file holds %d signals and at most %d can be imported; left over: %s"),
                                signals, most, left);
    }
    if (file.AnnotationsDamaged())
        return _("the EDF+ annotations of the file break the format");
    return wxString();
}

// One analog input per signal, added where the settings hold fewer, with the signal's
// label and units; the inputs after the file's signals switched off. The speed is the
// first of the list at or above the fastest signal, so that no signal loses samples.
void CDataModule::PrepareEDFImportSettings(const CEDFFile& file)
{
    CAcquisitionSettings& settings = m_acquisition_settings;
    const int signals = file.GetnoOfSignals();
    int fastest = 0;
    for (int i = 0; i < signals; ++i)
        fastest = std::max(fastest, file.GetSamplingSpeed(i));
    if (const double speed = EDFImportSpeed(fastest); speed > 0)
        settings.m_speed = speed;
    if (settings.m_ain_calibration.size() < static_cast<size_t>(signals))
        settings.m_ain_calibration.resize(static_cast<size_t>(signals));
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
    // The file's signals are the block's inputs, whatever units are connected: the units'
    // ranges would cut them to the first unit's inputs.
    settings.m_ain_boundaries.reset();
    settings.m_dac_boundaries.reset();
    settings.m_din_boundaries.reset();
}

void CDataModule::DropBlocksFrom(size_t count)
{
    wxLogNull quiet;
    while (m_block_list.size() > count) {
        const wxString folder = m_block_list.back()->m_block_folder;
        m_block_list.pop_back();
        if (!folder.empty() && folder.StartsWith(m_current_file_folder) && wxDirExists(folder))
            wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    }
}

bool CDataModule::ImportEDFFile(const wxString& path)
{
    const int number = static_cast<int>(m_block_list.size());
    const wxString folder = m_current_file_folder + wxFILE_SEP_PATH + wxString::Format(wxT("blk%d"), number);
    auto refuse = [&path](const wxString& reason) {
        wxLogError(wxT("%s %s (%s)"), _("Error! Importing file:"), path, reason);
        return false;
    };
    CEDFFile file;
    const wxString refusal = EDFImportRefusal(file, path);
    if (!refusal.empty())
        return refuse(refusal);
    // The settings and the block list as they were, for an import that fails on the way:
    // nothing of the file stays.
    const CAcquisitionSettings kept = m_acquisition_settings;
    PrepareEDFImportSettings(file);
    auto block = std::make_unique<COnlineBlock>(m_online_block_template);
    block->m_block_number = number;
    m_block_list.push_back(std::move(block));
    const int result = m_block_list.back()->ImportEDFFile(m_acquisition_settings, &file, folder, m_progress);
    file.closeEDFFile();
    if (result != 0) {
        m_block_list.back()->m_block_folder = folder;
        DropBlocksFrom(static_cast<size_t>(number));
        m_acquisition_settings = kept;
    }
    UpdateBlockList();
    if (result != 0)
        return refuse(CPlurimondConstants::GetError(result).Strip(wxString::both));
    // The display channels follow the inputs the file brought.
    OnAcquisitionSettingsChanged(false);
    return true;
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
        const size_t blocks_before = m_block_list.size();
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
        // A file that fails on the way leaves none of its blocks.
        if (result != 0)
            DropBlocksFrom(blocks_before);
    }
    UpdateBlockList();
    return result;
}
