// CDataModule: the document-wide entries of data and settings files.
#include "CDataModule.h"
#include "ZvoErrorCodes.h"
#include "DataModulePath.h"

#include "CSafeFileSave.h"
#include "CStreamCopy.h"
#include "CZipArchiveOutput.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace {

using datamodule_path::Join;

// The blank rich-text document a new journal starts from.
void WriteBlankJournal(const wxString& path)
{
    CSafeFileSave save(path);
    if (!save.IsOk())
        return;
    {
        wxCLocaleTextOutputStream text(save.GetStream(), wxEOL_UNIX, wxConvUTF8);
        text << wxT("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?> \n");
        text << wxT("<richtext version=\"1.0.0.0\" >\n");
        text << wxT("<paragraphlayout textcolor=\"#000000\" bgcolor=\"#FFFFFF\" fontsize=\"12\" fontfamily=\"72\" ")
                wxT("fontstyle=\"90\" fontweight=\"90\" fontunderlined=\"0\" fontface=\"Times New Roman\" ")
                    wxT("alignment=\"1\" leftindent=\"0\" leftsubindent=\"0\" rightindent=\"0\" parspacingafter=\"0\" ")
                        wxT("parspacingbefore=\"0\" linespacing=\"0\" bulletstyle=\"0\" bulletnumber=\"0\" ")
                            wxT("bulletsymbol=\"*\">\n");
        text << wxT("</paragraphlayout>\n");
        text << wxT("</richtext>\n");
    }
    save.Commit();
}

// The whole file when it exists: 0 (also when it does not), 16 when it cannot be read, 15
// when the entry cannot be written.
int CopyExistingFile(const wxString& path, wxOutputStream& out)
{
    if (path.empty() || !wxFileExists(path))
        return 0;
    return CStreamCopy::CopyFileInto(path, out);
}

// The rest of the entry replaces the file, which stays as it was when the entry cannot be
// read to its end.
void ReplaceFileWithEntry(wxInputStream& entry, const wxString& path)
{
    if (path.empty())
        return;
    CSafeFileSave save(path);
    if (save.IsOk() && CStreamCopy::Copy(entry, save.GetStream()))
        save.Commit();
}

} // namespace

// ---- Saving.

int CDataModule::SaveFilePieces(CZipArchiveOutput& zip, unsigned int& checksum, int piece, bool default_cursors)
{
    switch (piece) {
    case PIECE_ACQ_SETTINGS:
        return SaveAcquisitionSettingsPiece(zip, default_cursors);
    case PIECE_BLOCKS:
        return SaveBlocksPiece(zip, checksum);
    case PIECE_INFO:
        return m_setting_info.WriteFile(zip) == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
    case PIECE_JOURNAL:
        return SaveJournalPiece(zip);
    case PIECE_PLAYBACK_LIST:
        SavePlaybackListPiece(zip);
        return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
    case PIECE_AUDIT:
        return CopyExistingFile(GetAuditFilename(), zip);
    case PIECE_JOURNAL_TABLE:
        return m_user_folder.empty() ? 0 : CopyExistingFile(Join(m_user_folder, JOURNAL_TABLE_FILE), zip);
    case PIECE_METABOLIC_GRAPH:
        return m_metabolic_graph_setup.WriteFile(zip);
    case PIECE_PREFERENCES:
        SavePreferencesPiece(zip);
        return zip.IsOk() ? 0 : ERROR_OPENING_FOR_WRITING;
    case PIECE_EEG_MONTAGES:
        return WriteEEGMontageFile(zip);
    case PIECE_METABOLIC_PROTOCOLS:
        return WriteMetabolicProtocolFile(zip);
    case PIECE_MACROS:
        return WriteMacroFile(zip);
    case PIECE_EVENTS:
        return WriteEventFile(zip);
    case PIECE_OUTPUT_SEQUENCES:
        return WriteSequenceFile(zip) == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
    default:
        return 0;
    }
}

int CDataModule::SaveAcquisitionSettingsPiece(CZipArchiveOutput& zip, bool default_cursors)
{
    const double display_time = m_last_display_time;
    long cursor1 = static_cast<long>(display_time / 3);
    long cursor2 = static_cast<long>(2 * display_time / 3);
    if (!m_display_channels.empty() && !default_cursors)
        m_display_window.GetCursorPosition(cursor1, cursor2);
    return m_acquisition_settings.WriteFile(zip, display_time, cursor1, cursor2) == 0 ? 0 : ERROR_OPENING_FOR_WRITING;
}

// One folder per block, numbered by its place in the list; the first failure ends it.
int CDataModule::SaveBlocksPiece(CZipArchiveOutput& zip, unsigned int& checksum)
{
    int n = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        const wxString prefix = BLOCK_FOLDER_PREFIX + wxString::Format(wxT("%d"), n) + wxT("/");
        const int result = block->WriteDataToZippedFile(zip, prefix, checksum);
        if (result != 0)
            return result;
        ++n;
    }
    return 0;
}

uint64_t CDataModule::GetBlockFileBytes() const
{
    uint64_t bytes = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        bytes += block->GetZippedFileBytes();
    return bytes;
}

int CDataModule::SaveJournalPiece(CZipArchiveOutput& zip)
{
    if (m_user_folder.empty())
        return 0;
    const wxString path = Join(m_user_folder, JOURNAL_FILE);
    if (!wxFileExists(path))
        WriteBlankJournal(path);
    return CopyExistingFile(path, zip);
}

void CDataModule::SavePlaybackListPiece(CZipArchiveOutput& zip)
{
    {
        wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("BEGIN_PLAYBACK_SETTINGS: \n");
    }
    for (const CPlaybackExerciseSettings& record : m_playback_exercises)
        record.WriteFile(zip);
    wxCLocaleTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
    text << wxT("END_PLAYBACK_SETTINGS\n");
}

// ---- Loading.

int CDataModule::LoadFilePiece(wxZipInputStream& zip, int piece, wxString& entry_name, bool import_settings)
{
    switch (piece) {
    case PIECE_ACQ_SETTINGS:
        LoadAcquisitionSettingsPiece(zip, import_settings);
        return 0;
    case PIECE_BLOCKS:
        return LoadBlockPiece(zip, entry_name);
    case PIECE_INFO:
        m_setting_info.ReadFile(zip);
        return 0;
    case PIECE_JOURNAL:
        ReplaceFileWithEntry(zip, m_user_folder.empty() ? wxString() : Join(m_user_folder, JOURNAL_FILE));
        return 0;
    case PIECE_PLAYBACK_LIST:
        LoadPlaybackListPiece(zip);
        return 0;
    case PIECE_AUDIT:
        UpdateAuditFilename();
        ReplaceFileWithEntry(zip, m_audit_filename);
        return 0;
    case PIECE_PLAYBACK_FILE:
        LoadPlaybackFilePiece(zip, entry_name);
        return 0;
    case PIECE_JOURNAL_TABLE:
        ReplaceFileWithEntry(zip, m_user_folder.empty() ? wxString() : Join(m_user_folder, JOURNAL_TABLE_FILE));
        return 0;
    case PIECE_METABOLIC_GRAPH:
        return m_metabolic_graph_setup.ReadFile(zip);
    case PIECE_PREFERENCES:
        LoadPreferencesPiece(zip);
        return 0;
    case PIECE_EEG_MONTAGES:
        return ReadEEGMontageFile(zip);
    case PIECE_METABOLIC_PROTOCOLS:
        return ReadMetabolicProtocolFile(zip);
    case PIECE_MACROS:
        return ReadMacroFile(zip);
    case PIECE_EVENTS:
        return ReadEventFile(zip);
    case PIECE_OUTPUT_SEQUENCES:
        return ReadSequenceFile(zip);
    default:
        return 0;
    }
}

// The settings with the display time and cursors; without import they replace the
// document's blocks, which the block entries after them rebuild. A copy goes to the
// current-file folder.
void CDataModule::LoadAcquisitionSettingsPiece(wxZipInputStream& zip, bool import_settings)
{
    m_loaded_cursor1 = -1;
    m_loaded_cursor2 = -1;
    double display_time = m_last_display_time;
    long cursor1 = -1;
    long cursor2 = -1;
    m_acquisition_settings.ReadFile(zip, display_time, cursor1, cursor2);
    m_last_display_time = display_time;
    m_loaded_cursor1 = cursor1;
    m_loaded_cursor2 = cursor2;
    m_acquisition_settings.m_num_points = 0;
    // Blocks that this file's entries have begun stay: another writer may put the
    // settings after the block folders.
    if (!import_settings && !m_blocks_read_from_file) {
        m_block_list.clear();
        m_video_capture_data.clear();
    }
    if (m_current_file_folder.empty())
        return;
    CSafeFileSave save(Join(m_current_file_folder, ACQ_SETTING_FILE));
    if (save.IsOk() && m_acquisition_settings.WriteFile(save.GetStream(), display_time, cursor1, cursor2) == 0)
        save.Commit();
}

int CDataModule::LoadBlockPiece(wxZipInputStream& zip, wxString& entry_name)
{
    wxString folder;
    COnlineBlock* found = BlockOfEntry(entry_name, folder);
    // Without a current-file folder the block folder would land in the root folder.
    if (!found)
        return ERROR_CREATING_ONLINE_FOLDER;
    COnlineBlock& block = *found;
    const int number_read = block.m_block_number;
    if (CBlock::IsChannelFileEntry(entry_name) && block.m_all_channels.empty() &&
        std::find(m_blocks_read_before_settings.begin(), m_blocks_read_before_settings.end(), number_read) ==
            m_blocks_read_before_settings.end())
        m_blocks_read_before_settings.push_back(number_read);
    return block.ReadDataFromZippedFile(zip, entry_name, folder, m_progress);
}

// "x/blk3/CH001.dat" becomes "blk3/CH001.dat" and goes to block 3 in the folder "blk3" of
// the current-file folder.
COnlineBlock* CDataModule::BlockOfEntry(wxString& entry_name, wxString& folder)
{
    const int start = entry_name.Find(BLOCK_FOLDER_PREFIX);
    if (start != wxNOT_FOUND)
        entry_name = entry_name.Mid(static_cast<size_t>(start));
    const wxString token = entry_name.BeforeFirst(wxFileName::GetPathSeparator());
    long number = -1;
    if (!token.Mid(BLOCK_FOLDER_PREFIX.length()).ToLong(&number, 10))
        number = -1;
    if (m_current_file_folder.empty())
        return nullptr;
    m_blocks_read_from_file = true;
    folder = Join(m_current_file_folder, token);
    return &BlockNumbered(static_cast<int>(number));
}

COnlineBlock& CDataModule::BlockNumbered(int number)
{
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
        if (block->m_block_number == number)
            return *block;
    }
    auto block = std::make_unique<COnlineBlock>(m_online_block_template);
    block->m_block_number = number;
    m_block_list.push_back(std::move(block));
    return *m_block_list.back();
}

int CDataModule::FinishReadingBlocks()
{
    int result = 0;
    for (int number : m_blocks_read_before_settings) {
        for (const std::unique_ptr<COnlineBlock>& block : m_block_list) {
            if (block->m_block_number != number || block->m_all_channels.empty())
                continue;
            const int read = block->ReadDataFromFolder(m_progress, wxString(), -1);
            if (result == 0)
                result = read;
            break;
        }
    }
    m_blocks_read_before_settings.clear();
    m_blocks_read_from_file = false;
    return result;
}

void CDataModule::LoadPlaybackListPiece(wxZipInputStream& zip)
{
    m_playback_exercises.clear();
    while (zip.IsOk()) {
        CPlaybackExerciseSettings record;
        if (!record.ReadFile(zip))
            break;
        m_playback_exercises.push_back(record);
    }
}

// The header entry of a playback file: the master device reads it when it plays files,
// then the devices publish their channels.
void CDataModule::LoadPlaybackFilePiece(wxZipInputStream& zip, wxString& entry_name)
{
    if (m_acquisition_module.m_master_device)
        m_acquisition_module.m_master_device->LoadFilePiece(zip, entry_name);
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
}
