// Document commands that pass straight to the data module, some with the busy cursor.
#include "CPlxDocument.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// The devices take new stimulator protocols in their own time: the caller waits this long.
constexpr unsigned long DAC_SETTINGS_WAIT_MS = 10;

} // namespace

// The pointer belongs to the current set of display channels. A rebuild, as a hardware search can
// cause, may remove the channel, so keep the mapped index and look it up again.
CDisplayChannel* CPlxDocument::FindDsplChannelByMappedIndex(const int& mapped_index)
{
    return m_data_module.FindDsplChannelByMappedIndex(mapped_index);
}

std::vector<CDisplayChannel*> CPlxDocument::GetDisplayChPointerVector()
{
    return m_data_module.GetDisplayChPointerVector();
}

float CPlxDocument::GetSamplingSpeed()
{
    return static_cast<float>(m_data_module.GetAcquisitionSettings().m_speed);
}

wxString CPlxDocument::GetTimeLabel(wxString& label, wxString& value)
{
    return m_data_module.GetTimeLabel(label, value);
}

int CPlxDocument::AddOfflineMark(const wxString& text, int channel)
{
    return m_data_module.AddOfflineMark(text, channel);
}

void CPlxDocument::InvertChannel(int ch_type, int mapped_index)
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.InvertChannel(ch_type, mapped_index);
}

wxArrayString& CPlxDocument::GetPresetMarksVector()
{
    CDocumentUi::Busy busy(*m_ui);
    // The busy object ends with this method, while the returned reference lets the caller work on
    // the module's own list.
    return m_data_module.GetPresetMarksVector();
}

wxArrayString CPlxDocument::GetBlockNameVector()
{
    return m_data_module.GetBlockNameVector();
}

// ch_number counts within ch_type and is not a mapped index: CalibrateGasChannels subtracts the
// type's start index before it calls this.
int CPlxDocument::SetCalibrationFunction(const CChannelUnitsSettings& units, int ch_type, int ch_number, long cursor1,
                                         long cursor2, bool all_blocks, bool next_block)
{
    CDocumentUi::Busy busy(*m_ui);
    return m_data_module.SetCalibrationFunction(units, ch_type, ch_number, cursor1, cursor2, all_blocks, next_block);
}

CCompChannelSettings CPlxDocument::GetCompChannelSettings(int command_id, int source_channel,
                                                          CChannelUnitsSettings* units)
{
    CDocumentUi::Busy busy(*m_ui);
    return m_data_module.GetCompChannelSettings(command_id, source_channel, units);
}

std::vector<CMark>& CPlxDocument::GetMarkContainer()
{
    // No copy is made, so what the caller changes in the returned vector changes the marks the
    // module handed out.
    return m_data_module.GetMarkContainer();
}

std::vector<MarkValueTime>& CPlxDocument::GetMarkTimeVector(bool recompute)
{
    CDocumentUi::Busy busy(*m_ui);
    // The module returns a pointer and this method a reference, so it relies on the pointer not
    // being null.
    return *m_data_module.GetMarkTimeVector(recompute);
}

int CPlxDocument::SetMarkPosition(int mark_index, int mapped_channel, double y_position)
{
    CDocumentUi::Busy busy(*m_ui);
    return m_data_module.SetMarkPosition(mark_index, mapped_channel, y_position);
}

void CPlxDocument::ResetDisplayedMarksLocation()
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.ResetDisplayedMarksLocation();
}

// Edits made through this reference bypass SetDacSettingsVector, and with it the mask and the wait
// that follows.
std::vector<CDacChannelSettings>& CPlxDocument::GetDacSettingsVector()
{
    return m_data_module.GetDacSettingsVector();
}

void CPlxDocument::SetDacSettingsVector(std::vector<CDacChannelSettings>& settings, unsigned int mask, bool flag)
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.SetDacSettingsVector(settings, mask, flag);
    // The sleep blocks the calling thread after the settings are handed over, so three calls in a
    // row spend at least about 30 ms here.
    wxMilliSleep(DAC_SETTINGS_WAIT_MS);
}

void CPlxDocument::GetChTitlesMap(std::map<int, wxString>& titles)
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.GetChTitlesMap(titles);
}

void CPlxDocument::UpdateMarksinBlocks()
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.UpdateMarksinBlocks();
}

int CPlxDocument::DeleteMark(int mark_index)
{
    CDocumentUi::Busy busy(*m_ui);
    // The result is kept while the blocks are updated, which happens whatever the deletion
    // returned; the nested call opens a second busy object inside this one.
    const int result = m_data_module.DeleteMark(mark_index);
    UpdateMarksinBlocks();
    return result;
}

std::vector<FN_STRUCT>& CPlxDocument::GetAwinFnMap()
{
    return m_data_module.GetAwinFnMap();
}

void CPlxDocument::AddReplaceAwinFn(int column, int fn_id)
{
    // The two arguments change places here: column 2 with function 7 goes on as (7, 2). Both are
    // int, so the compiler would not notice a mix-up.
    m_data_module.AddReplaceAwinFn(fn_id, column);
}

void CPlxDocument::SetInputMode(int raw_channel, int mode)
{
    m_data_module.SetInputMode(raw_channel, mode);
}

std::vector<CSweepGroup> CPlxDocument::GetSweepGroupVector()
{
    CDocumentUi::Busy busy(*m_ui);
    // The groups come back by value; changes to them reach the module only through
    // SetSweepGroupVector.
    return m_data_module.GetSweepGroupVector();
}

void CPlxDocument::SetSweepGroupVector(std::vector<CSweepGroup> groups)
{
    CDocumentUi::Busy busy(*m_ui);
    m_data_module.SetSweepGroupVector(groups);
}

int CPlxDocument::AddAutomarks(CAutoMarkData& data, wxString& report)
{
    CDocumentUi::Busy busy(*m_ui);
    return m_data_module.AddAutomarks(data, report);
}

wxString CPlxDocument::GetFileNameOnly() const
{
    wxString name;
    // An unnamed document gives an empty text. Otherwise the null arguments drop folder and
    // extension, so "/data/run1.ext" gives "run1".
    if (!m_filename.empty())
        wxFileName::SplitPath(m_filename, nullptr, &name, nullptr);
    return name;
}
