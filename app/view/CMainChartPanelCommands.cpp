// The channel commands of the strips' menus and buttons that the chart panel handles for
// the strip last used.
#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CAdvancedUnitsConversionDialog.h"
#include "CChannelChart.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CHardwareChannel.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CSimpleUnitsDlg.h"
#include "CZvoBaseChart.h"
#include "ChannelMenuIds.h"
#include "Dspl_Channel_info.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <utility>

namespace {

// Mapped indices from here up are computed channels: index 130 is entry 2 of both the computed
// settings and the computed calibrations.
constexpr int PANEL_FIRST_COMPUTED_CHANNEL = 128;
// The function menu's ids: the computed functions and the online-value items.
constexpr int PANEL_FIRST_FUNCTION_ID = 20001;
constexpr int PANEL_LAST_FUNCTION_ID = 20098;
constexpr int PANEL_FIRST_ONLINE_FUNCTION_ID = 22211;
constexpr int PANEL_LAST_ONLINE_FUNCTION_ID = 22293;
// Upper end of the input mode items; SetInputMode takes an item's distance from the first id as
// the mode number.
constexpr int PANEL_LAST_INPUT_MODE_ID = 11539;
constexpr long PANEL_COMMAND_DIALOG_STYLE = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX;

// The index of a channel within its kind: the mapped index less the kind's first index.
int PanelChannelIndexInKind(const CDisplayChannel& channel)
{
    // The clamp keeps the lookup within the first four kinds whatever the type holds. For a kind
    // that starts at 128, mapped index 130 becomes 2.
    const int kind = std::clamp(channel.m_ch_type, 0, 3);
    return channel.m_mapped_index - CPlurimondConstants::CHANNEL_START_INDEX[kind];
}

} // namespace

void CMainChartPanel::BindChannelCommands()
{
    // Menu events are command events, so those a strip leaves unhandled climb to the panel. One
    // binding therefore serves all strips, and m_current_ch_id tells which strip is meant.
    Bind(wxEVT_MENU, &CMainChartPanel::AddNewFunction, this, PANEL_FIRST_FUNCTION_ID, PANEL_LAST_FUNCTION_ID);
    Bind(wxEVT_MENU, &CMainChartPanel::AddNewFunction, this, PANEL_FIRST_ONLINE_FUNCTION_ID,
         PANEL_LAST_ONLINE_FUNCTION_ID);
    Bind(wxEVT_MENU, &CMainChartPanel::OnFnSetup, this, ID_SETUP_FUNCTION);
    Bind(wxEVT_MENU, &CMainChartPanel::OnChDelete, this, ID_CH_DELETE);
    Bind(wxEVT_MENU, &CMainChartPanel::OnChHide, this, ID_CH_HIDE);
    Bind(wxEVT_MENU, &CMainChartPanel::OnChMinimise, this, ID_CH_MINIMIZE);
    Bind(wxEVT_MENU, &CMainChartPanel::OnChRestoreSize, this, ID_CH_RESTORE_SIZE);
    Bind(wxEVT_MENU, &CMainChartPanel::OnInvert, this, ID_CH_INVERT);
    Bind(wxEVT_MENU, &CMainChartPanel::OnUnitsSimple, this, ID_UNITS_SIMPLE);
    Bind(wxEVT_MENU, &CMainChartPanel::OnUnitsAdvanced, this, ID_UNITS_ADVANCED);
    Bind(wxEVT_MENU, &CMainChartPanel::OnOffsetChannel, this, ID_UNITS_SET_OFFSET);
    Bind(wxEVT_MENU, &CMainChartPanel::OnUnitsOffAllBlocks, this, ID_UNITS_OFF);
    Bind(wxEVT_MENU, &CMainChartPanel::SetInputMode, this, ID_INPUT_MODE_FIRST, PANEL_LAST_INPUT_MODE_ID);
    Bind(wxEVT_MENU, &CMainChartPanel::OnCustomInputMode, this, ID_INPUT_MANAGER);
    Bind(wxEVT_MENU, &CMainChartPanel::OnAddChDataToJournal, this, ID_ADD_CH_DATA_TO_JOURNAL);
    // One handler takes the whole range of ids; the event keeps its id, so a later handler can
    // still tell which item was chosen.
    Bind(wxEVT_MENU, &CMainChartPanel::OnCalcData, this, ID_CALC_SPIRO, ID_CALC_PEAK);
    Bind(wxEVT_MENU, &CMainChartPanel::OnAddArtifactRegion, this, ID_ARTIFACT_ADD);
    Bind(wxEVT_MENU, &CMainChartPanel::OnRemoveArtifactRegion, this, ID_ARTIFACT_REMOVE);
    Bind(wxEVT_MENU, &CMainChartPanel::OnAddAllChArtifactRegion, this, ID_ARTIFACT_ADD_ALL);
    Bind(wxEVT_MENU, &CMainChartPanel::OnRemoveAllChArtifactRegion, this, ID_ARTIFACT_REMOVE_ALL);
    Bind(wxEVT_MENU, &CMainChartPanel::OnAddChAutoArtifactRegion, this, ID_ARTIFACT_AUTO_ADD);
    Bind(wxEVT_MENU, &CMainChartPanel::OnRemoveAllArtifacts, this, ID_ARTIFACT_DELETE_ALL);
}

// ---- The strip and entry the command is for -----------------------------------------------

CChannelChart* CMainChartPanel::CurrentStrip() const
{
    // The static id is a window id, not an index: 13445 is strip 3. An id outside the created
    // strips gives a negative or too large number and so null.
    const int s = CChannelChart::m_current_ch_id - FIRST_STRIP_ID;
    if (s < 0 || s >= m_num_channels)
        return nullptr;
    return m_channel_charts[static_cast<size_t>(s)];
}

Dspl_Channel_info* CMainChartPanel::CurrentEntry() const
{
    const int s = CChannelChart::m_current_ch_id - FIRST_STRIP_ID;
    // Strips are kept when a view with fewer entries comes, so a strip can exist without an entry;
    // both counts have to be checked.
    if (!m_view_channels || s < 0 || s >= m_num_channels || static_cast<size_t>(s) >= m_view_channels->size())
        return nullptr;
    // Points into the view's vector, so it must not be kept across anything that adds, removes or
    // replaces entries.
    return &(*m_view_channels)[static_cast<size_t>(s)];
}

int CMainChartPanel::CurrentStripChannel() const
{
    const CChannelChart* strip = CurrentStrip();
    return strip && strip->m_p_display_channel ? strip->m_p_display_channel->m_mapped_index : -1;
}

void CMainChartPanel::GetCommandCursors(long& first, long& second)
{
    // Set before the test, so callers get -1 for both when there is no strip or strip 0 has no
    // chart.
    first = -1;
    second = -1;
    if (m_num_channels > 0 && m_channel_charts[0]->m_chart)
        m_channel_charts[0]->m_chart->GetCursorPosition(first, second);
}

bool CMainChartPanel::ApplyCalibration(const CChannelUnitsSettings& units, const CDisplayChannel& channel, long cursor1,
                                       long cursor2, bool all_blocks, bool new_data)
{
    // The document takes the channel as its type and its index within that kind, not as a mapped
    // index. Code 0 means the calibration was accepted.
    const int code = m_document->SetCalibrationFunction(units, channel.m_ch_type, PanelChannelIndexInKind(channel),
                                                        cursor1, cursor2, all_blocks, new_data);
    // A refused calibration (no cursors over a block, no such channel) is not applied:
    // the user is told instead of seeing the old units as if they were the new ones.
    if (code != 0) {
        wxMessageBox(CPlurimondConstants::GetError(code), _("Error Dialog"), wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}

void CMainChartPanel::OnCalibrationApplied(CDisplayChannel& channel)
{
    // The channel is told first, so that the labels are not drawn from a range kept for the old
    // units.
    channel.OnChannelSettingsChanged();
    if (CChannelChart* strip = CurrentStrip())
        strip->UpdateYAxisLabels();
}

// ---- Computed functions ---------------------------------------------------------------------

void CMainChartPanel::AddNewFunction(wxCommandEvent& event)
{
    // The current strip's channel plays one of two parts: with m_ch_fn_add at 0 it is the computed
    // channel to change, otherwise it is the source of a new one.
    const int a = CurrentStripChannel();
    if (!m_document || a < 0)
        return;
    // The changes are made on a copy and handed over as a whole, so the early returns below leave
    // the document's settings as they were.
    CAcquisitionSettings copy = m_document->GetAcquisitionSettings();
    if (CChannelChart::m_ch_fn_add == 0) {
        // The strip's computed channel takes the chosen function on its first source.
        const int j = a - PANEL_FIRST_COMPUTED_CHANNEL;
        // A strip of a channel that is not computed ends here: mapped index 5 gives j = -123. The
        // two vectors are checked separately because both are indexed with j.
        if (j < 0 || static_cast<size_t>(j) >= copy.m_comp_settings.size() ||
            static_cast<size_t>(j) >= copy.m_comp_calibration.size())
            return;
        const int source = copy.m_comp_settings[static_cast<size_t>(j)].m_source_channels[0];
        // Starts from the channel's present calibration and goes to the document by pointer, so
        // that the definition and the units stored below belong together.
        CChannelUnitsSettings units = copy.m_comp_calibration[static_cast<size_t>(j)];
        const CCompChannelSettings definition = m_document->GetCompChannelSettings(event.GetId(), source, &units);
        const CCompChannelSettings& current = copy.m_comp_settings[static_cast<size_t>(j)];
        // Choosing the function the channel already has keeps its settings; the set-up opens in
        // either case.
        if (definition.m_function_type != current.m_function_type || definition.m_subtype != current.m_subtype) {
            copy.m_comp_settings[static_cast<size_t>(j)] = definition;
            copy.m_comp_calibration[static_cast<size_t>(j)] = units;
            copy.m_displayed.set(static_cast<size_t>(a));
            m_document->SetAcquisitionSettings(copy, false, true);
        }
        // OnFnSetup reads the settings from the document again, so it must come after they have
        // been handed over.
        OnFnSetup(event);
        return;
    }

    m_p_current_view = &m_document->GetCurrentView();
    m_view_channels = &m_p_current_view->m_chart_channels;
    // With two computed channels present k is 2: the new one gets mapped index 130, the title
    // number 3 and the label C3.
    const int k = static_cast<int>(copy.m_comp_calibration.size());
    const int added = PANEL_FIRST_COMPUTED_CHANNEL + k;
    // Tested before the view or the settings are touched, so a full channel table leaves both
    // unchanged.
    if (added >= CAcquisitionSettings::NUM_MAPPED_CHANNELS)
        return;
    CChannelUnitsSettings units;
    units.m_default_title = wxString::Format("%s %d", _("Comp Ch"), k + 1);
    const CCompChannelSettings definition = m_document->GetCompChannelSettings(event.GetId(), a, &units);
    Dspl_Channel_info entry(added);
    entry.m_height_weight = 1.0f;
    m_view_channels->push_back(entry);
    units.m_hardware_label = wxString::Format("C%d", k + 1);
    // Both vectors grow together, as the same index must name the same computed channel in each.
    copy.m_comp_calibration.push_back(units);
    copy.m_comp_settings.push_back(definition);
    copy.m_displayed.set(static_cast<size_t>(added));
    m_document->SetAcquisitionSettings(copy, false, true);

    // A user view also gains the newly shown channel from the document: one strip of it
    // is enough.
    CMainWinChView& view = m_document->GetCurrentView();
    bool seen = false;
    std::vector<Dspl_Channel_info>& entries = view.m_chart_channels;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Dspl_Channel_info& e) {
                                     if (e.m_ch_index != added)
                                         return false;
                                     // std::exchange returns the old value: the first match gives
                                     // false and stays, each later one gives true and is removed.
                                     return std::exchange(seen, true);
                                 }),
                  entries.end());
    // Fetches the view again and makes a strip for the new entry, which the loop below then looks
    // up by its channel index.
    ChangeView();
    for (int i = 0; i < ShownEntries(); ++i) {
        if ((*m_view_channels)[static_cast<size_t>(i)].m_ch_index != added)
            continue;
        // OnFnSetup finds its channel through this id, so the id is moved to the new strip first.
        // It stays there afterwards, and later commands apply to that strip.
        CChannelChart::m_current_ch_id = FIRST_STRIP_ID + i;
        OnFnSetup(event);
        m_channel_charts[static_cast<size_t>(i)]->OnChButtonAutoscaleClick(event);
    }
    // All strips return to the usual share, minimised ones included, so the new strip gets as much
    // height as the others.
    for (Dspl_Channel_info& e : *m_view_channels)
        e.m_height_weight = 1.0f;
    ResizeChannels();
    Refresh();
}

void CMainChartPanel::OnFnSetup(wxCommandEvent&)
{
    const int a = CurrentStripChannel();
    if (!m_document || a < 0)
        return;
    CAcquisitionSettings copy = m_document->GetAcquisitionSettings();
    AppResources::OnFnSetup(&copy, a, this, m_document);
    // Handed back whatever the user chose: the set-up always takes the sampling speed.
    m_document->SetAcquisitionSettings(copy, false, true);
}

// ---- Strip sizes, visibility and sign -------------------------------------------------------

void CMainChartPanel::OnChDelete(wxCommandEvent& event)
{
    const int a = CurrentStripChannel();
    // Other channels cannot be deleted, only hidden. The document counts computed channels from 0,
    // so mapped index 130 is passed as 2; the event goes on even when nothing was deleted.
    if (m_document && a >= PANEL_FIRST_COMPUTED_CHANNEL)
        m_document->DeleteCompChannel(a - PANEL_FIRST_COMPUTED_CHANNEL);
    event.Skip();
}

void CMainChartPanel::OnChHide(wxCommandEvent&)
{
    const int a = CurrentStripChannel();
    if (!m_document || a < 0)
        return;
    // The document changes first; ChangeView then attaches the remaining entries to the strips
    // from the top and hides any strip left over.
    m_document->HideChannel(a);
    ChangeView();
    Refresh();
}

void CMainChartPanel::SetCurrentStripWeight(float weight)
{
    if (Dspl_Channel_info* entry = CurrentEntry()) {
        entry->m_height_weight = weight;
        ResizeChannels();
        Refresh();
    }
}

void CMainChartPanel::OnChMinimise(wxCommandEvent&)
{
    // The entry stays in the view with weight 0, so restoring the strip or resetting all sizes
    // brings it back.
    SetCurrentStripWeight(0.0f);
}

void CMainChartPanel::OnChRestoreSize(wxCommandEvent&)
{
    SetCurrentStripWeight(1.0f);
}

void CMainChartPanel::OnInvert(wxCommandEvent&)
{
    Dspl_Channel_info* entry = CurrentEntry();
    if (!m_document || !entry || !entry->m_p_dspl_channel)
        return;
    // The document and the display channel on show are each told of the change, and the labels are
    // renewed after both.
    m_document->InvertChannel(entry->m_p_dspl_channel->m_ch_type, entry->m_ch_index);
    entry->m_p_dspl_channel->Invert();
    if (CChannelChart* strip = CurrentStrip())
        strip->UpdateYAxisLabels();
}

// ---- Calibration ----------------------------------------------------------------------------

CDisplayChannel* CMainChartPanel::CalibratedStripChannel() const
{
    // The units settings are part of the test because the callers copy them through the pointer
    // without asking again.
    Dspl_Channel_info* entry = CurrentEntry();
    if (!m_document || !entry || !entry->m_p_dspl_channel || !entry->m_p_dspl_channel->m_units_settings)
        return nullptr;
    return entry->m_p_dspl_channel;
}

void CMainChartPanel::GetCalibrationCursors(long& first, long& second)
{
    GetCommandCursors(first, second);
    if (!HasRecordedData())
        first = second = -1;
}

void CMainChartPanel::OnUnitsSimple(wxCommandEvent& event)
{
    CDisplayChannel* const channel = CalibratedStripChannel();
    if (!channel)
        return;
    long c1 = -1, c2 = -1;
    GetCalibrationCursors(c1, c2);
    // The dialog's result goes into a copy, so closing it without OK, or a refusal by the
    // document, leaves the channel's own record alone.
    CChannelUnitsSettings units = *channel->m_units_settings;
    CSimpleUnitsDlg dialog(this, channel, c1, c2, CSimpleUnitsDlg::ID_CSIMPLEUNITSDLG, _("Simple Units Conversion"),
                           wxDefaultPosition, wxSize(400, 300), PANEL_COMMAND_DIALOG_STYLE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog is still alive after ShowModal returns, being on the stack; its fields are read
    // here before the getters below are used.
    dialog.ReadDataFromDialog(false);
    units.SetSlopeOffset(dialog.GetSlope(), dialog.GetOffset(), dialog.GetUnits());
    if (!ApplyCalibration(units, *channel, c1, c2, dialog.IsApplyToAllBlocks(), dialog.IsApplyToNewData()))
        return;
    OnCalibrationApplied(*channel);
    // Reached only when the calibration was applied, so handlers further up do not hear of a
    // cancelled or refused one.
    event.Skip();
}

void CMainChartPanel::OnUnitsAdvanced(wxCommandEvent&)
{
    CDisplayChannel* const channel = CalibratedStripChannel();
    if (!channel)
        return;
    long c1 = -1, c2 = -1;
    GetCalibrationCursors(c1, c2);
    CChannelUnitsSettings units = *channel->m_units_settings;
    CAdvancedUnitsConversionDialog dialog(this, CAdvancedUnitsConversionDialog::ID_CADVANCEDUNITSCONVERSIONDIALOG,
                                          _("Advanced Units Conversion Dialog"), wxDefaultPosition, wxSize(400, 300),
                                          PANEL_COMMAND_DIALOG_STYLE);
    // The channel and cursors must be set before the dialog is shown.
    dialog.SetDialogParameters(channel, c1, c2);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.UpdateDisplayChannelFromDialog(units);
    if (ApplyCalibration(units, *channel, c1, c2, dialog.m_all_blocks_checkbox->GetValue(),
                         dialog.m_next_block_checkbox->GetValue()))
        OnCalibrationApplied(*channel);
}

void CMainChartPanel::OnOffsetChannel(wxCommandEvent&)
{
    Dspl_Channel_info* entry = CurrentEntry();
    long c1 = -1, c2 = -1;
    // Takes the cursors as they are, not through GetCalibrationCursors, so that the message about
    // a missing region depends on the cursors alone and not on whether the file holds recorded
    // time.
    GetCommandCursors(c1, c2);
    if (c1 < 0 || c2 < 0) {
        wxLogMessage(_("Please Select a region with 2 cursors"));
        return;
    }
    if (!m_document || !entry || !entry->m_p_dspl_channel || !(m_document->GetTotalTimeInFile() > 0))
        return;
    m_document->SetBaseline(entry->m_p_dspl_channel, entry->m_ch_index, c1, c2);
    OnCalibrationApplied(*entry->m_p_dspl_channel);
}

void CMainChartPanel::OnUnitsOffAllBlocks(wxCommandEvent&)
{
    CDisplayChannel* const channel = CalibratedStripChannel();
    if (!channel)
        return;
    CChannelUnitsSettings units = *channel->m_units_settings;
    // Trim changes the string it is called on, so it works on a separate one and m_default_units
    // stays as it is; false trims the left end.
    wxString plain = units.m_default_units;
    units.m_units = plain.Trim(false);
    // Back to raw values through the old line; a slope of 0 has no inverse, so the range
    // then stays as it is.
    if (units.m_slope != 0.0) {
        // With slope 2 and offset 10, a display range of 10 to 110 goes back to 0 to 50.
        double top = (units.m_display_max - units.m_offset) / units.m_slope;
        double bottom = (units.m_display_min - units.m_offset) / units.m_slope;
        // A negative slope turns the range over: slope -2 and offset 10 make 10 to 110 into a top
        // of -50 and a bottom of 0, which are then swapped.
        if (top < bottom)
            std::swap(top, bottom);
        units.m_display_max = top;
        units.m_display_min = bottom;
    }
    // Reset only now, since the inverse above needs the old slope and offset.
    units.m_slope = 1.0;
    units.m_offset = 0.0;
    // No cursors are needed for a plain line of slope 1 and offset 0; the two flags extend it to
    // all blocks and to new data.
    if (ApplyCalibration(units, *channel, -1, -1, true, true))
        OnCalibrationApplied(*channel);
}

// ---- Input modes ----------------------------------------------------------------------------

void CMainChartPanel::SetInputMode(wxCommandEvent& event)
{
    const int a = CurrentStripChannel();
    // The first item gives mode number 0 and the fourth gives 3. The stored m_mode_index counts
    // without "Off", which is why OnCustomInputMode adds 1 to it.
    if (m_document && a >= 0 && event.GetId() >= ID_INPUT_MODE_FIRST)
        m_document->SetInputMode(a, event.GetId() - ID_INPUT_MODE_FIRST);
}

void CMainChartPanel::OnCustomInputMode(wxCommandEvent&)
{
    const int a = CurrentStripChannel();
    if (!m_document || a < 0)
        return;
    // A reference, not a copy as in OnFnSetup: what the manager changes through the two pointers
    // below is changed in the document's own settings.
    CAcquisitionSettings& settings = m_document->GetAcquisitionSettings();
    CChannelUnitsSettings* channel = settings.GetChannelUnitsSettings(a);
    CChannelUnitsSettings* presets = settings.GetChannelUnitsSettings(0);
    if (!channel)
        return;
    const CHardwareChannel* hardware = channel->GetHardwareChannel();
    const int mode_type = hardware ? hardware->GetChModeType() : 0;
    // Channel 5 with mode type 6 takes its presets from channel 2, while channel 1 with the same
    // type stays with channel 0. A channel without hardware counts as type 0.
    if (a >= 2 && mode_type == 6)
        presets = settings.GetChannelUnitsSettings(2);
    AppResources::CustomInputMode(this, mode_type, channel, presets);
    // The manager leaves the hardware inputs' mode tables alone; the next recording sets its
    // inputs up from them, so they take the lists as they now are.
    for (CChannelUnitsSettings* edited : {channel, presets})
        if (edited)
            edited->SetChannelModeVector(edited->m_channel_modes, true);
    // The mode is applied again whatever the manager did: mode number 0 is "Off".
    m_document->SetInputMode(a, channel->m_mode_index + 1);
}

// ---- Hand-over to the main frame ------------------------------------------------------------

void CMainChartPanel::HandOverCurrentChannel(wxCommandEvent& event)
{
    // Passes -1 when the current strip has no channel, so that an earlier selection does not stand
    // in for it.
    if (m_document)
        m_document->SetSelectedChannel(CurrentStripChannel());
    event.Skip();
}

void CMainChartPanel::OnAddChDataToJournal(wxCommandEvent& event)
{
    HandOverCurrentChannel(event);
}

void CMainChartPanel::OnCalcData(wxCommandEvent& event)
{
    HandOverCurrentChannel(event);
}

// ---- Artifact regions -----------------------------------------------------------------------

bool CMainChartPanel::HasRecordedData() const
{
    return m_document && m_document->GetTotalTimeInFile() != 0;
}

void CMainChartPanel::ChangeStripArtifactRegion(int (CDataModule::*change)(int), wxCommandEvent& event)
{
    Dspl_Channel_info* entry = CurrentEntry();
    // Ending here also ends the event: it is passed on only after a change was made.
    if (!HasRecordedData() || !entry)
        return;
    (m_document->DataModule().*change)(entry->m_ch_index);
    // Only the strip the command came from is redrawn, as only its channel's regions were changed.
    if (CChannelChart* strip = CurrentStrip())
        strip->UpdateOfflineGraphData();
    event.Skip();
}

void CMainChartPanel::OnAddArtifactRegion(wxCommandEvent& event)
{
    ChangeStripArtifactRegion(&CDataModule::AddArtifactRegion, event);
}

void CMainChartPanel::OnRemoveArtifactRegion(wxCommandEvent& event)
{
    ChangeStripArtifactRegion(&CDataModule::DeleteArtifactRegion, event);
}

void CMainChartPanel::ChangeAllArtifactRegions(const std::function<void(CDataModule&)>& change, wxCommandEvent& event)
{
    if (!HasRecordedData())
        return;
    change(m_document->DataModule());
    event.Skip();
}

void CMainChartPanel::OnAddAllChArtifactRegion(wxCommandEvent& event)
{
    // The index -1 stands for all channels, in adding as in deleting.
    ChangeAllArtifactRegions([](CDataModule& data) { data.AddArtifactRegion(-1); }, event);
}

void CMainChartPanel::OnRemoveAllChArtifactRegion(wxCommandEvent& event)
{
    ChangeAllArtifactRegions([](CDataModule& data) { data.DeleteArtifactRegion(-1); }, event);
}

void CMainChartPanel::OnRemoveAllArtifacts(wxCommandEvent& event)
{
    ChangeAllArtifactRegions([](CDataModule& data) { data.DeleteAllArtifacts(); }, event);
}

void CMainChartPanel::OnAddChAutoArtifactRegion(wxCommandEvent& event)
{
    Dspl_Channel_info* entry = CurrentEntry();
    if (!HasRecordedData() || !entry || !entry->m_p_dspl_channel)
        return;
    // The dialog starts from the channel's present Y range. If it returns false, no region is
    // added and the event is not passed on.
    float upper = static_cast<float>(entry->m_p_dspl_channel->GetYMax());
    float lower = static_cast<float>(entry->m_p_dspl_channel->GetYMin());
    if (!AppResources::ArtifactLimits(this, upper, lower))
        return;
    m_document->DataModule().AddAutoChannelArtifactRegion(upper, lower, entry->m_ch_index);
    event.Skip();
}
