// What the user does on a channel strip: its pop-up menus, the clicks on the bar's labels
// and buttons and on the function grid, and the scale requests of its axis and chart.
#include "CChannelChart.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CDisplayScaling.h"
#include "CKeyStateQuery.h"
#include "CMeterTileHost.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "ChannelMenuIds.h"
#include "ZvoColourConversion.h"
#include "wxClickText.h"

#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <vector>

namespace {

// The document must hold recorded data; it tells the user when it does not.
bool StripFileHasData(CPlxDocument* document)
{
    // A null document gives false without any message, as the && stops before the document is
    // asked.
    return document && document->IsThereDataInFile(true);
}

} // namespace

// Routes the commands of the menus, the bar's buttons and labels, the axis and the chart. Clicks
// on the labels arrive as button events. Several sources share one handler: autoscaling can come
// from the axis, the bar button or the menu. A command with no entry here, or one whose handler
// skips it, goes on to the parent windows.
wxBEGIN_EVENT_TABLE(CChannelChart, wxPanel) EVT_MENU(ID_NORMALIZE_ADD_POINT, CChannelChart::OnNormalizeAddPoint)
    EVT_MENU(ID_NORMALIZE_CALCULATE, CChannelChart::OnNormalizeSetup) EVT_MENU(ID_NORMALIZE_HELP,
                                                                               CChannelChart::OnNormalizeHelp)
        EVT_BUTTON(CChannelChart::ID_NEW_FN_BUTTON,
                   CChannelChart::OnChButtonNewFnClick) EVT_BUTTON(CChannelChart::ID_MODE_TEXT,
                                                                   CChannelChart::OnChangeFnClick)
            EVT_MENU_RANGE(ID_READOUT_FIRST, ID_READOUT_LAST_RECEIVED,
                           CChannelChart::OnCursorFnChanged) EVT_MENU(ID_ADD_METER, CChannelChart::OnVoltmeterShow)
                EVT_BUTTON(CChannelChart::ID_UNITS_TEXT, CChannelChart::OnUnitClick) EVT_CHAR(CChannelChart::OnChar)
                    EVT_BUTTON(CChannelChart::ID_MENU_BUTTON, CChannelChart::OnChButtonMainMenuClick) EVT_COMMAND(
                        CChannelChart::ID_CHART, wxEVT_ZVO_CHART_OFFSET_CHANGE,
                        CChannelChart::OnOffsetChange) EVT_MENU(ID_CH_COLOR, CChannelChart::OnChangeColor)
                        EVT_MENU(ID_CH_TITLE, CChannelChart::OnChangeTitle) EVT_BUTTON(CChannelChart::ID_TITLE_TEXT,
                                                                                       CChannelChart::OnChangeTitle)
                            EVT_COMMAND(CChannelChart::ID_Y_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE,
                                        CChannelChart::OnChButtonAutoscaleClick)
                                EVT_BUTTON(CChannelChart::ID_AUTOSCALE_BUTTON, CChannelChart::OnChButtonAutoscaleClick)
                                    EVT_MENU(ID_AUTOSCALE, CChannelChart::OnChButtonAutoscaleClick)
                                        EVT_MENU(ID_AUTOSCALE_BETWEEN_CURSORS, CChannelChart::OnAutoscaleBetweenCursors)
                                            EVT_COMMAND(CChannelChart::ID_Y_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE,
                                                        CChannelChart::OnAxisScaleChanged)
                                                EVT_BUTTON(CChannelChart::ID_ZOOM_IN_BUTTON,
                                                           CChannelChart::OnChButtonZoominClick)
                                                    EVT_MENU(ID_ZOOM_IN, CChannelChart::OnChButtonZoominClick)
                                                        EVT_BUTTON(CChannelChart::ID_ZOOM_OUT_BUTTON,
                                                                   CChannelChart::OnChButtonZoomoutClick)
                                                            EVT_MENU(ID_ZOOM_OUT, CChannelChart::OnChButtonZoomoutClick)
                                                                EVT_MENU(ID_SET_SCALE, CChannelChart::OnChSetScale)
                                                                    EVT_MENU(ID_PREFERRED_SCALE,
                                                                             CChannelChart::OnChPreferedScale)
                                                                        EVT_CONTEXT_MENU(CChannelChart::OnContextMenu)
                                                                            EVT_MENU(ID_COPY_GRAPH,
                                                                                     CChannelChart::OnCopyGraph)
                                                                                EVT_GRID_LABEL_LEFT_CLICK(
                                                                                    CChannelChart::OnLeftDownFnGrid)
                                                                                    wxEND_EVENT_TABLE()

    // ---- Menus.

    void CChannelChart::AppendJournalItems(wxMenu& menu)
{
    // These ids have no entry in the event table above, so the choice travels up to the parents.
    // They can find the strip through m_current_ch_id, which is why the callers set it before the
    // popup.
    menu.Append(ID_ADD_CH_DATA_TO_JOURNAL, _("Add Ch. Data to Journal"));
    menu.Append(ID_ADD_TITLE_TO_JOURNAL, _("Add Title to Journal \tCtrl+T"));
    menu.Append(ID_ADD_ALL_DATA_TO_JOURNAL, _("Add All Data to Journal \tCtrl+D"));
}

void CChannelChart::ShowContextMenu(bool from_keyboard)
{
    // The menu is built from the channel's type, inversion and settings, so without a channel
    // there is nothing to show.
    if (!m_p_display_channel)
        return;
    m_current_ch_id = GetId();
    wxMenu menu;
    if (m_host_type == 1 || m_host_type == 2) {
        AppendJournalItems(menu);
        menu.AppendSeparator();
    }
    if (m_host_type == 1) {
        // The parent menu takes ownership of the submenu through AppendSubMenu, so it is not
        // deleted here, while the outer menu is a local object.
        wxMenu* calculations = new wxMenu;
        calculations->Append(ID_CALC_SPIRO, _("Spirometry"));
        calculations->Append(ID_CALC_ECG, _("ECG"));
        calculations->Append(ID_CALC_BP, _("Blood Pressure"));
        calculations->Append(ID_CALC_PEAK, _("Peak Analysis"));
        menu.AppendSubMenu(calculations, _("Calculations"))->SetId(ID_CALCULATIONS_MENU);
        menu.AppendSeparator();
    }
    const bool bar_shown = from_keyboard ? false : m_show_channel_bar;
    AppResources::CreateChannelMenu(&menu, m_p_display_channel->m_ch_type, m_recording,
                                    m_p_display_channel->IsInverted(), true, bar_shown,
                                    m_p_display_channel->Window().p_display_settings);
    const float s = CDisplayScaling::Of(this);
    const wxPoint at = from_keyboard ? wxPoint(static_cast<int>(70 * s), static_cast<int>(22 * s)) : wxDefaultPosition;
    AppResources::ShowPopupMenu(this, menu, at);
}

void CChannelChart::OnKeyboardChMenu()
{
    ShowContextMenu(false);
}

void CChannelChart::OnChButtonMainMenuClick(wxCommandEvent&)
{
    ShowContextMenu(false);
}

void CChannelChart::OnContextMenu(wxContextMenuEvent&)
{
    ShowContextMenu(false);
}

void CChannelChart::OnChar(wxKeyEvent& event)
{
    // Skipping lets the key go on to its normal handling instead of ending here.
    event.Skip();
}

// ---- Labels and buttons of the bar.

void CChannelChart::ShowBarMenu(wxMenu* menu)
{
    m_current_ch_id = GetId();
    m_ch_fn_add = 0;
    AppResources::ShowPopupMenu(this, *menu);
    // The callers hand over ownership of the menu they had built, so it is deleted once the popup
    // call has returned. They must not use the pointer afterwards.
    delete menu;
}

void CChannelChart::OnChangeFnClick(wxCommandEvent& event)
{
    // Skipped ahead of the checks, so the click reaches the parent windows even when no menu
    // opens. They get it after this handler has returned, that is, after the menu has been dealt
    // with.
    event.Skip();
    if (!m_p_display_channel || m_recording)
        return;
    // The menu is made from the channel's current settings on every click, so nothing has to be
    // kept in step between clicks.
    ShowBarMenu(AppResources::CreateModeMenu(m_p_display_channel->m_comp_settings,
                                             m_p_display_channel->m_units_settings,
                                             m_p_display_channel->Window().p_display_settings));
}

void CChannelChart::OnChButtonNewFnClick(wxCommandEvent&)
{
    // Marks the coming choice as a new channel's function; ShowBarMenu sets 0 for a choice that
    // concerns the existing channel.
    m_ch_fn_add = 1;
    m_current_ch_id = GetId();
    if (!m_p_display_channel || m_recording)
        return;
    AppResources::ShowFunctionMenu(this, m_p_display_channel->Window().p_display_settings);
}

void CChannelChart::OnUnitClick(wxCommandEvent& event)
{
    event.Skip();
    // The units cannot be changed while recording, the same rule as for the mode label.
    if (!m_p_display_channel || m_recording)
        return;
    ShowBarMenu(AppResources::CreateUnitsMenu(m_p_display_channel->IsInverted(), false));
}

void CChannelChart::OnCursorFnChanged(wxCommandEvent& event)
{
    // The read-out function is the distance from the first id: ID_READOUT_FIRST + 2 gives 2. The
    // id range in the event table may be wider than the number of functions, so a k beyond the
    // last one is ignored.
    const int k = event.GetId() - ID_READOUT_FIRST;
    if (k < 0 || k >= CDisplayChannel::NUM_READOUT_FUNCTIONS || !m_p_display_channel)
        return;
    // A channel without units settings keeps its read-out function, but the read-outs are still
    // written again.
    if (m_p_display_channel->m_units_settings)
        m_p_display_channel->m_units_settings->m_cursor_value_type = k;
    OnCursorsChange();
}

void CChannelChart::OnVoltmeterShow(wxCommandEvent& event)
{
    // The cast gives null when the top-level window does not host meters; the command then has no
    // effect here and is only passed on.
    auto* host = dynamic_cast<CMeterTileHost*>(wxGetTopLevelParent(this));
    if (m_p_display_channel && host)
        host->AddVoltmeter(m_p_display_channel->m_mapped_index);
    event.Skip();
}

// ---- Title and colour.

void CChannelChart::OnChangeTitle(wxCommandEvent&)
{
    if (!m_p_display_channel)
        return;
    // The dialog is filled with the bare title, without the prefix that the label shows, so the
    // prefix does not end up in the stored title.
    wxTextEntryDialog dialog(this, _("Please enter the new title"), _("Edit Channel Title Dialog"),
                             m_p_display_channel->GetTitle(), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_p_display_channel->SetTitle(dialog.GetValue());
    // Only this channel's title; a second channel's comes back with the next UpdateCh.
    m_title_text->SetLabelText(m_p_display_channel->GetTitleAndPrefix());
    // On host 0 the title label grows with its text, so its neighbours must move. On the other
    // strips it has a fixed size and needs no layout.
    if (m_host_type == 0) {
        m_channel_bar->Layout();
        Refresh();
    }
}

void CChannelChart::OnChangeColor(wxCommandEvent&)
{
    if (!m_p_display_channel)
        return;
    m_current_ch_id = GetId();
    const wxColour colour = AppResources::ChangeColor(this, ToWxColour(m_p_display_channel->GetLineColor()));
    // The colour is stored in the channel first, because the chart and UpdateCh below both take it
    // from there.
    m_p_display_channel->SetLineColor(ToZvoColour(colour));
    // Goes to the chart directly and not through the strip's own SetDsplChannel, as the attached
    // channels stay the same and only their look has changed.
    m_chart->SetDsplChannel(m_p_display_channel, m_p_second_channel);
    UpdateCh();
}

// ---- Scale.

template <class Change> void CChannelChart::ChangeScale(Change change)
{
    // The one check for a missing channel on behalf of the scale handlers, whose lambdas get a
    // reference and need no test. As a template with its body in this source file, it can be used
    // only from here.
    if (!m_p_display_channel)
        return;
    change(*m_p_display_channel);
    // Comes after the change, since the axis reads its limits back from the channel.
    UpdateYAxisLabels();
}

void CChannelChart::OnChButtonAutoscaleClick(wxCommandEvent& event)
{
    // With Control held the host autoscales every channel instead (the main recording
    // window binds the same button id).
    if (CKeyStateQuery::IsKeyDown(WXK_CONTROL)) {
        event.Skip();
        return;
    }
    m_current_ch_id = GetId();
    // The recording state is passed when the command runs, so the channel can scale differently
    // while data is still arriving.
    ChangeScale([this](CDisplayChannel& channel) { channel.AutoScale(m_recording); });
}

void CChannelChart::OnAutoscaleBetweenCursors(wxCommandEvent&)
{
    m_current_ch_id = GetId();
    ChangeScale([this](CDisplayChannel& channel) { channel.AutoScaleBetweenCursors(m_recording); });
}

void CChannelChart::OnChButtonZoominClick(wxCommandEvent&)
{
    m_current_ch_id = GetId();
    ChangeScale([](CDisplayChannel& channel) { channel.ZoomIn(); });
}

void CChannelChart::OnChButtonZoomoutClick(wxCommandEvent&)
{
    m_current_ch_id = GetId();
    ChangeScale([](CDisplayChannel& channel) { channel.ZoomOut(); });
}

void CChannelChart::OnChSetScale(wxCommandEvent&)
{
    if (!m_p_display_channel)
        return;
    // The axis and chart are brought up to date only when the call reports a change; otherwise the
    // strip stays as it is.
    if (AppResources::SetChannelScale(this, m_p_display_channel))
        UpdateYAxisLabels();
}

void CChannelChart::OnChPreferedScale(wxCommandEvent&)
{
    ChangeScale([](CDisplayChannel& channel) { channel.SetPreferedScale(); });
}

void CChannelChart::OnAxisScaleChanged(wxCommandEvent&)
{
    // The new limits are read from the axis panel's m_max and m_min, not from the event, so the
    // panel must have stored them before it sends it. Afterwards the axis is labelled with the
    // limits the channel reports, which puts both in agreement.
    ChangeScale([this](CDisplayChannel& channel) { channel.SetScale(m_y_axis->m_max, m_y_axis->m_min); });
}

void CChannelChart::OnOffsetChange(wxCommandEvent&)
{
    // The handler changes no limits itself; it brings the axis into line with what the channel
    // holds when the chart reports a new offset.
    UpdateYAxisLabels();
}

// ---- Copy and the function grid.

void CChannelChart::OnCopyGraph(wxCommandEvent&)
{
    // The clipboard carries images as PNG.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // Another program may hold the clipboard. Nothing is copied then, and Close is not called for
    // a clipboard that was never opened.
    if (!wxTheClipboard->Open())
        return;
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxBitmapDataObject(CopyToBitmap()));
    wxTheClipboard->Close();
}

// Not skipped: a click on a value selects no column.
void CChannelChart::OnLeftDownFnGrid(wxGridEvent&)
{
    // Only the strips of hosts 1 and 2 have a function grid, and with it these journal commands.
    if (m_host_type != 1 && m_host_type != 2)
        return;
    m_current_ch_id = GetId();
    wxMenu menu;
    AppendJournalItems(menu);
    AppResources::ShowPopupMenu(this, menu);
}

// ---- Vessel normalization.

void CChannelChart::OnNormalizeAddPoint(wxCommandEvent&)
{
    // The data check stands last because it can show a message; a strip without a channel or units
    // settings returns silently before that.
    if (!m_p_display_channel || !m_p_display_channel->m_units_settings || !StripFileHasData(m_document))
        return;
    // Both positions start at -1, so a cursor that is not set counts as missing in the test below.
    long first = -1;
    long second = -1;
    m_p_display_channel->Window().GetCursorPosition(first, second);
    // One missing cursor is enough to refuse, since the mean needs both ends of the region.
    if (first < 0 || second < 0) {
        wxMessageBox(_("Please Select a region with 2 cursors"), _("Message"), wxOK | wxCENTRE);
        return;
    }
    // Taken before the prompt because its text shows the value, and the same number is stored
    // later, so the user confirms what is saved.
    const double mean = m_p_display_channel->GetMeanValue(first, second);
    wxTextEntryDialog prompt(nullptr, wxString::Format(_("Mean Force = %f , Micrometer Reading:"), mean),
                             _("Normalization: Add Point"), wxString::Format("%f", 0.0), wxOK | wxCANCEL | wxCENTRE);
    // Cancelling leaves both lists as they were.
    if (prompt.ShowModal() != wxID_OK)
        return;
    // The number the reply begins with; 0 when it begins with none.
    double reading = 0;
    prompt.GetValue().ToCDouble(&reading);
    CChannelUnitsSettings* units = m_p_display_channel->m_units_settings;
    // The two lists are parallel: entry i of one belongs to entry i of the other, so a value must
    // be added to both. A reading of 120 at a mean force of 2.5 appends 120 here and 2.5 below,
    // each stored as a float.
    units->m_normalization.m_micrometer.push_back(static_cast<float>(reading));
    units->m_normalization.m_force.push_back(static_cast<float>(mean));
}

void CChannelChart::OnNormalizeSetup(wxCommandEvent&)
{
    // The points belong to recorded data, so the setup opens only when the file has some; the
    // document reports it otherwise.
    if (!m_p_display_channel || !StripFileHasData(m_document))
        return;
    AppResources::NormalizationSetup(this, m_p_display_channel);
}

void CChannelChart::OnNormalizeHelp(wxCommandEvent&) {}
