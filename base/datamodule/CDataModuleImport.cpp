// Recorded data entering the program from an EDF file or a text file: new blocks at the
// end, or new channels of the last block.
#include "CDataModule.h"

#include "CEDFFile.h"
#include "CEDFImportSettings.h"
#include "CPlurimondConstants.h"
#include "CTextImportParameters.h"
#include "ZvoErrorCodes.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <memory>

wxString CDataModule::EDFImportRefusal(CEDFFile& file, const wxString& path) const
{
    return CEDFImportSettings::Refusal(file, path, m_acquisition_settings);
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
    CEDFImportSettings::Prepare(file, m_acquisition_settings);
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
