// CDataModule: the records it hands the data file's entries, and the piece functions,
// whose entries' writers and readers stand in base/datafile.
#include "CDataModule.h"

#include "CBlockEntries.h"
#include "CChannelFileEntries.h"
#include "CDataFileEntries.h"
#include "CListEntries.h"
#include "COutputSequenceEntry.h"
#include "CPreferencesEntry.h"

#include <wx/zipstrm.h>

// FileParts hands m_erp_topo_values to the montage entry's code, so both sides must agree on the
// count; a change on one side alone stops the build here.
static_assert(CDataModule::NUM_ERP_TOPO_VALUES == CMontageEntryParts::NUM_TOPOGRAPHIC_VALUES,
              "the montage entry stores every topographic value");
static_assert(CDataModule::NUM_ONLINE_CALCULATIONS == CPreferencesEntryParts::NUM_ONLINE_RECORDS &&
                  CDataModule::NUM_OFFLINE_ANALYSES == CPreferencesEntryParts::NUM_OFFLINE_RECORDS,
              "the preferences entry stores every online and offline record");

// Gathers the module's members for the entry writers and readers, made anew for each call. The
// initializers go by position, so their order and bracing must follow the declaration of
// CDataFileParts; two neighbours of the same type could be swapped without a compile error. The
// readers below copy nothing back, so what they load reaches the module only through parts that
// refer to its members. Some members, such as m_preset_marks and m_events, stand in several groups
// because several entries use them.
CDataFileParts CDataModule::FileParts()
{
    // Without a user folder the two folder getters would still join their fixed names into a path,
    // one that does not belong to the program, so the parts get empty strings instead.
    const bool folders = !m_user_folder.empty();
    return CDataFileParts{
        *this,
        m_setting_info,
        {m_awin_functions, m_xy_functions, m_fft_functions, m_online_xy_functions, m_preset_marks, m_sweep_groups,
         m_display_time_list, m_online_calcs, m_offline_calcs, m_stim_resp_settings, m_imu_settings},
        {m_output_states, m_output_sequences, m_preset_marks, m_events, m_changed_flags},
        {m_acquisition_settings, m_last_display_time, m_loaded_cursor1, m_loaded_cursor2, m_video_capture_data},
        {m_block_list, m_online_block_template, m_block_entries_read, m_current_file_folder, m_progress},
        m_playback_exercises,
        m_macros,
        m_preset_marks,
        m_events,
        {m_eeg_montages, m_current_montage, m_num_default_montages, m_erp_topo_values, m_erp_topo_setting,
         m_montage_reference_ch_index},
        {m_metabolic_protocols, m_num_default_protocols},
        m_metabolic_graph_setup,
        m_time_mode,
        m_user_folder,
        folders ? GetMediaFolder() : wxString(),
        folders ? GetMacroSheetFolder() : wxString(),
    };
}

// False means there are no display channels; cursor1 and cursor2 then keep what the caller put in
// them, so the result has to be looked at before they are used.
bool CDataModule::DisplayCursors(long& cursor1, long& cursor2) const
{
    if (m_display_channels.empty())
        return false;
    m_display_window.GetCursorPosition(cursor1, cursor2);
    return true;
}

// Turns the flag into the reason OnDoneReadingFile takes; file_settings is passed on as given,
// null included.
void CDataModule::DoneReadingFile(bool settings_imported, const CAcquisitionSettings* file_settings)
{
    OnDoneReadingFile(settings_imported ? DoneReading::SETTINGS_IMPORTED : DoneReading::FILE_LOADED, file_settings);
}

// The header entry of a playback file: the master device reads it when it plays files,
// then the devices publish their channels.
void CDataModule::LoadPlaybackFilePiece(wxZipInputStream& zip, wxString& entry_name)
{
    // Having no master device is allowed: the entry is then left unread here, but the settings are
    // still taken from the devices below.
    if (m_acquisition_module.m_master_device)
        m_acquisition_module.m_master_device->LoadFilePiece(zip, entry_name);
    // Has to follow the load, since a device that has just read the header may publish other
    // channels than before.
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
}

// ---- The piece functions.

int CDataModule::SaveFilePieces(CZipArchiveOutput& zip, unsigned int& checksum, int piece, bool default_cursors)
{
    CDataFileParts parts = FileParts();
    return CDataFileEntries::Save(parts, zip, checksum, piece, default_cursors);
}

// Loads one piece per call. The parts end with the call, so whatever must last until the next
// piece or until FinishReadingBlocks has to stand in a module member, not in the parts.
int CDataModule::LoadFilePiece(wxZipInputStream& zip, int piece, wxString& entry_name, bool import_settings)
{
    CDataFileParts parts = FileParts();
    return CDataFileEntries::Load(parts, zip, piece, entry_name, import_settings);
}

// Works on the block group alone, with new parts over the same m_block_list and
// m_block_entries_read that LoadFilePiece handed out.
int CDataModule::FinishReadingBlocks()
{
    CDataFileParts parts = FileParts();
    return CBlockEntries::FinishReading(parts.blocks);
}

// The entries and inflated are plain pointers that this call passes on, so the caller keeps what
// they point to alive until it returns.
int CDataModule::LoadChannelFileEntries(const wxString& path, const std::vector<const wxZipEntry*>& entries,
                                        wxString& refusal, CInflatedEntries* inflated)
{
    CDataFileParts parts = FileParts();
    return CChannelFileEntries::Read(parts.blocks, path, entries, refusal, inflated);
}

// ---- The preferences, the output sequences and the list entries.

int CDataModule::WriteSequenceFile(wxOutputStream& out)
{
    CDataFileParts parts = FileParts();
    return COutputSequenceEntry::Write(parts.output_sequences, out);
}

int CDataModule::ReadSequenceFile(wxInputStream& in)
{
    CDataFileParts parts = FileParts();
    return COutputSequenceEntry::Read(parts.output_sequences, in);
}

// Reads m_output_states alone, without building the parts; ReadSequenceFile is the one that hands
// over the whole output sequence group.
int CDataModule::ReadStates(wxInputStream& in, bool seek_begin)
{
    return COutputSequenceEntry::ReadStates(m_output_states, in, seek_begin);
}

// Gives no result code, so a caller that must know whether the write succeeded has the stream's
// state to go by.
void CDataModule::SavePreferencesPiece(wxOutputStream& stream)
{
    CDataFileParts parts = FileParts();
    CPreferencesEntry::Write(parts.preferences, stream);
}

void CDataModule::LoadPreferencesPiece(wxInputStream& stream)
{
    CDataFileParts parts = FileParts();
    CPreferencesEntry::Read(parts.preferences, stream);
}

// Covers only the preset marks and the sweep groups, in the same argument order as
// ReadGenPrefFile; the full preferences go through SavePreferencesPiece.
int CDataModule::WriteGenPrefFile(wxOutputStream& stream)
{
    return CPreferencesEntry::WriteMarksAndGroups(m_preset_marks, m_sweep_groups, stream);
}

int CDataModule::ReadGenPrefFile(wxInputStream& stream)
{
    return CPreferencesEntry::ReadMarksAndGroups(m_preset_marks, m_sweep_groups, stream);
}

int CDataModule::WriteMacroFile(wxOutputStream& out)
{
    return CListEntries::WriteMacros(m_macros, out);
}

int CDataModule::ReadMacroFile(wxInputStream& in)
{
    return CListEntries::ReadMacros(m_macros, in);
}

int CDataModule::WriteEventFile(wxOutputStream& out)
{
    return CListEntries::WriteEvents(m_preset_marks, m_events, out);
}

int CDataModule::ReadEventFile(wxInputStream& in)
{
    return CListEntries::ReadEvents(m_preset_marks, m_events, in);
}

int CDataModule::WriteEEGMontageFile(wxOutputStream& out)
{
    return CListEntries::WriteMontages(FileParts().montages, out);
}

int CDataModule::ReadEEGMontageFile(wxInputStream& in)
{
    // Kept in a named variable because a member of a temporary could not bind to a non-const
    // reference.
    CDataFileParts parts = FileParts();
    return CListEntries::ReadMontages(parts.montages, *this, in);
}

int CDataModule::WriteMetabolicProtocolFile(wxOutputStream& out)
{
    return CListEntries::WriteProtocols(FileParts().protocols, out);
}

int CDataModule::ReadMetabolicProtocolFile(wxInputStream& in)
{
    CDataFileParts parts = FileParts();
    return CListEntries::ReadProtocols(parts.protocols, *this, in);
}

int CDataModule::WriteMetabolicGraphDataFile(wxOutputStream& out)
{
    return m_metabolic_graph_setup.WriteFile(out);
}

int CDataModule::ReadMetabolicGraphDataFile(wxInputStream& in)
{
    return m_metabolic_graph_setup.ReadFile(in);
}

// ---- The topographic display values the montage entry keeps.

CERPTopographicMapping CDataModule::GetERPTopographicMapping() const
{
    CERPTopographicMapping mapping;
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        mapping.m_start[k] = m_erp_topo_values[k];
        // Starts fill the first half of the array and stops the second. With 8 values, window 1
        // has its start at index 1 and its stop at 4 + 1 = 5. NUM_WINDOWS may not exceed half the
        // count, or starts and stops would overlap.
        mapping.m_stop[k] = m_erp_topo_values[NUM_ERP_TOPO_VALUES / 2 + k];
    }
    mapping.m_display_type = m_erp_topo_setting;
    return mapping;
}

// Must keep the same layout as GetERPTopographicMapping, or a mapping set here would come back
// with its times mixed up.
void CDataModule::SetERPTopographicMapping(const CERPTopographicMapping& mapping)
{
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        m_erp_topo_values[k] = mapping.m_start[k];
        m_erp_topo_values[NUM_ERP_TOPO_VALUES / 2 + k] = mapping.m_stop[k];
    }
    m_erp_topo_setting = mapping.m_display_type;
}
