// CDataModule: bringing the document into one consistent state after a file was read or
// blocks were edited, the old output sequences as macros, and the two cursors.
#include "CDataModule.h"

#include "CProgressSink.h"

#include <algorithm>

namespace {

// The electroretinogram analysis: its sweep and group choices refer to recorded blocks.
constexpr int ERG_ANALYSIS = 8;
constexpr int DATA_CHANGED = 0x1;
constexpr unsigned int SWEEP_GROUP_SHIFT = 16;

} // namespace

void CDataModule::OnDoneReadingFile(DoneReading cause, const CAcquisitionSettings* file_settings)
{
    ConvertSequencetoMacro();
    UpdateBlockList();
    if (m_block_list.empty()) {
        m_sweep_groups.clear();
        COfflineCalcData& erg = m_offline_calcs[ERG_ANALYSIS];
        if (erg.m_channels.size() > 1)
            erg.m_channels.resize(1);
        erg.m_sweep_selection.clear();
        erg.m_group_selection.clear();
        erg.m_text_parameters.Clear();
    }
    // The next recording continues the sweep numbering of the groups already recorded.
    uint32_t last_group = 0;
    for (const std::unique_ptr<COnlineBlock>& block : m_block_list)
        last_group = std::max(last_group, block->m_acq_settings.m_recording_group >> SWEEP_GROUP_SHIFT);
    m_acquisition_settings.m_recording_group = last_group << SWEEP_GROUP_SHIFT;

    if (m_progress)
        m_progress->Step(0);
    m_acquisition_module.GetDeviceAcquisitionSettings(m_acquisition_settings);
    if (file_settings)
        KeepFileAnalogInputs(*file_settings);
    OnAcquisitionSettingsChanged(false);
    if (!m_display_channels.empty())
        SetCursorPositions(static_cast<long>(m_loaded_cursor1), static_cast<long>(m_loaded_cursor2));
    OnFileRawDataChanged();
    // Last, since applying the settings above marks them changed: a loaded file counts as
    // unchanged, while edited blocks are unsaved data and imported settings add their change
    // to the open document's.
    switch (cause) {
    case DoneReading::FILE_LOADED:
        m_changed_flags = 0;
        break;
    case DoneReading::SETTINGS_IMPORTED:
        break;
    case DoneReading::BLOCKS_EDITED:
        m_changed_flags |= DATA_CHANGED;
        break;
    }
}

void CDataModule::KeepFileAnalogInputs(const CAcquisitionSettings& file_settings)
{
    CAcquisitionSettings& settings = m_acquisition_settings;
    const std::vector<CChannelUnitsSettings>& inputs = file_settings.m_ain_calibration;
    for (size_t i = 0; i < inputs.size(); ++i) {
        if (i < settings.m_ain_calibration.size()) {
            // An input the unit has: the unit's channel stays bound, the file's names stay.
            CChannelUnitsSettings& entry = settings.m_ain_calibration[i];
            entry.m_default_title = inputs[i].m_default_title;
            entry.m_title = inputs[i].m_title;
            entry.m_units = inputs[i].m_units;
            entry.m_mode_index = inputs[i].m_mode_index;
        } else {
            settings.m_ain_calibration.push_back(inputs[i]);
            settings.m_ain_calibration.back().SetHardwareChannel(nullptr);
        }
        if (i < settings.m_ain_used.size())
            settings.m_ain_used.set(i, file_settings.m_ain_used.test(i));
        if (i < settings.m_displayed.size())
            settings.m_displayed.set(i, file_settings.m_displayed.test(i));
    }
}

bool CDataModule::HasInputsBeyondTheDevices() const
{
    const CAcquisitionSettings& settings = m_acquisition_settings;
    return m_acquisition_module.m_master_device &&
           settings.m_ain_calibration.size() > static_cast<size_t>(std::max(settings.m_num_ain_available, 0));
}

int CDataModule::ConvertSequencetoMacro()
{
    if (!m_macros.empty())
        return 0;
    for (const COutputSequence& sequence : m_output_sequences) {
        CMacroSequence macro;
        macro.ImportOutputSequence(sequence, m_output_states, m_acquisition_settings.DacToolbarSteps());
        macro.m_name = sequence.m_name;
        m_macros.push_back(macro);
    }
    return 0;
}

void CDataModule::SetCursorPositions(long cursor1, long cursor2)
{
    m_display_window.SetBothCursorsPointIndex(cursor1, cursor2, IsLive());
}
