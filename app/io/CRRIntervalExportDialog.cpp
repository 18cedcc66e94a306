/*
 * Lets the user choose a channel and two levels for an RR-interval export and passes them to the
 * document's data module. SetDialogParameters fills the channel list and sets m_ch_index;
 * SettingsChanged then looks that channel up, caches its display range and points the chart at it.
 * The levels are not stored: GetThresholds works them out from the chart's cursors and the cached
 * range when ExportData runs. The dialog object and its chart must therefore outlive the modal
 * loop until the export is done.
 */
#include "CRRIntervalExportDialog.h"

#include "CDisplayChannel.h"
#include "CFileChooser.h"
#include "CFixedChoice.h"
#include "CFormRow.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CRRIntervalExportDialog, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CRRIntervalExportDialog, CZvoDialog)
    EVT_CHOICE(ID_CH_CHOICE, CRRIntervalExportDialog::OnChChoiceSelected)
    EVT_CHOICE(ID_TYPE_CHOICE, CRRIntervalExportDialog::OnTypeChoiceSelected)
    EVT_BUTTON(wxID_OK, CRRIntervalExportDialog::OnOk)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    // Where the cursors start, from -1 (bottom) to +1 (top): 85 % and 30 % of the range.
    constexpr float FIRST_CURSOR_START = 0.7f;
    constexpr float SECOND_CURSOR_START = -0.4f;
    constexpr int HORIZONTAL_CURSORS = 2;

} // namespace

CRRIntervalExportDialog::CRRIntervalExportDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    // Init sets to null the pointers that CreateControls fills, so it has to come before the
    // controls are built.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CRRIntervalExportDialog::Init()
{
    m_chart = nullptr;
    m_ch_choice = nullptr;
    m_type_choice = nullptr;
    m_y_max = 100.0;
    m_y_min = 0.0;
}

void CRRIntervalExportDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CFormRow row(this, top, wxEXPAND | wxALL);
    row.AddLabel(_("Input  channel"));
    m_ch_choice = row.Add(new wxChoice(this, ID_CH_CHOICE));
    row.AddLabel(_("Type"));
    m_type_choice =
        row.Add(CFixedChoice::Make(this, ID_TYPE_CHOICE, {_("Heart Rate"), _("ECG, Pulse, BP")}, HEART_RATE));

    m_cursor_text = new wxStaticText(this, ID_CURSOR_TEXT,
                                     _("Place the Horizontal cursors so that each cycle crosses both the cursors"));
    top->Add(m_cursor_text, 0, wxALL, 5);
    m_chart = new CZvoBaseChart(this, ID_CHART, wxDefaultPosition, wxSize(700, 200), wxSUNKEN_BORDER | wxTAB_TRAVERSAL,
                                wxEmptyString, 0);
    top->Add(m_chart, 1, wxEXPAND | wxALL, 5);
    AddOkCancelRow(top, wxALL | wxALIGN_CENTER_HORIZONTAL);
}

void CRRIntervalExportDialog::SetDialogParameters(CPlxDocument* doc)
{
    m_doc = doc;
    m_ch_index = -1;
    // The map sorts by channel index, which gives the list its order and makes the first entry the
    // lowest index. Without a document it stays empty, m_ch_index remains -1 and OnOk refuses.
    std::map<int, wxString> titles;
    if (m_doc)
        m_doc->GetChTitlesMap(titles);
    m_ch_choice->Clear();
    m_type_choice->SetSelection(WAVEFORM);
    for (const auto& [index, title] : titles) {
        // The channel index itself is stored in the pointer-sized client data, so there is nothing
        // to allocate or free. It is needed because list position and index can differ: channels 2
        // and 5 sit at positions 0 and 1.
        m_ch_choice->Append(title, reinterpret_cast<void*>(static_cast<intptr_t>(index)));
        if (m_ch_index < 0) {
            m_ch_index = index;
            m_ch_choice->SetSelection(0);
        }
    }
    SettingsChanged();
}

bool CRRIntervalExportDialog::PreviewWanted() const
{
    return m_type_choice->GetSelection() != HEART_RATE;
}

void CRRIntervalExportDialog::SettingsChanged()
{
    CDisplayChannel* channel = m_doc ? m_doc->FindDsplChannelByMappedIndex(m_ch_index) : nullptr;
    if (channel) {
        m_y_max = channel->GetYMax();
        m_y_min = channel->GetYMin();
        m_chart->SetNumCursors(2, true, HORIZONTAL_CURSORS, false);
        m_chart->SetDsplChannelAndMarker(channel, nullptr);
        // Runs on every change of channel, so cursor positions set for the previous channel are
        // not carried over.
        m_chart->SetCursors(FIRST_CURSOR_START, SECOND_CURSOR_START);
        // A preview hidden for an earlier channel without a display comes back for this one.
        m_chart->Show(PreviewWanted());
    } else {
        m_chart->Hide();
    }
    Layout();
    FitToSizer();
    Refresh();
}

void CRRIntervalExportDialog::OnChChoiceSelected(wxCommandEvent&)
{
    const int item = m_ch_choice->GetSelection();
    // Client data can be read only for an existing item, so an empty selection leaves the current
    // channel in place.
    if (item == wxNOT_FOUND)
        return;
    m_ch_index = static_cast<int>(reinterpret_cast<intptr_t>(m_ch_choice->GetClientData(item)));
    SettingsChanged();
}

// Changes visibility only; the channel, the cached range and the cursors stay as they are, and
// ExportData passes the levels for either type.
void CRRIntervalExportDialog::OnTypeChoiceSelected(wxCommandEvent&)
{
    const bool show = PreviewWanted();
    m_chart->Show(show);
    m_cursor_text->Show(show);
}

void CRRIntervalExportDialog::OnOk(wxCommandEvent& event)
{
    if (m_ch_index < 0) {
        wxMessageBox(_("There is no channel to export."), GetTitle(), wxOK | wxICON_EXCLAMATION, this);
        return;
    }
    // Skip hands the event on to wxDialog's own OK handling, which closes the dialog. The return
    // above leaves it out, and that is what keeps the dialog open.
    event.Skip();
}

double CRRIntervalExportDialog::ThresholdAt(float position, double y_min, double y_max)
{
    // Turns -1..+1 into 0..100 percent, then into channel units. For a range of 0 to 200, position
    // 0.7 gives 85 percent and a level of 170. Position -1 gives 0 percent, which becomes 1 and a
    // level of 2; position +1 gives 100, which becomes 99 and a level of 198.
    float percent = (position + 1.0f) * 50.0f;
    if (percent <= 0.0f)
        percent = 1.0f;
    else if (percent > 99.0f)
        percent = 99.0f;
    return static_cast<double>(percent) * (y_max - y_min) / 100.0 + y_min;
}

void CRRIntervalExportDialog::GetThresholds(double& first, double& second) const
{
    first = ThresholdAt(m_chart->m_cursor_location[0], m_y_min, m_y_max);
    second = ThresholdAt(m_chart->m_cursor_location[1], m_y_min, m_y_max);
}

wxString CRRIntervalExportDialog::ProposedFileName() const
{
    const wxString path = m_doc ? m_doc->GetFileName() : wxString();
    // A document at "/data/run1.dat" proposes "run1_RR"; without a document the path is empty and
    // the proposal is just "_RR".
    return wxFileName(path).GetName() + wxT("_RR");
}

int CRRIntervalExportDialog::ExportData()
{
    double first = 0;
    double second = 0;
    GetThresholds(first, second);
    const int type = m_type_choice->GetSelection();
    // The export replaces the file it is given, so the user says so first; the name is used
    // as typed.
    const CFileChooser::Answer answer = CFileChooser::Choose(
        this,
        CFileChooser::FileRequest(_("Choose a file"), ProposedFileName(), _("Comma Separated Text File (*.csv)|*.csv"),
                                  wxFD_SAVE | wxFD_OVERWRITE_PROMPT, CFileChooser::Extension::KEEP));
    // A cancelled chooser and a missing document both return 0, so the caller cannot tell them
    // from a finished export.
    if (answer.result != wxID_OK || !m_doc)
        return 0;
    wxString path = answer.path;
    return m_doc->DataModule().ExportRRIntervals(first, second, m_ch_index, path, type);
}
