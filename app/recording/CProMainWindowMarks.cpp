// The marks pane of the main recording window: the Mark button and its menu, the mark text
// box with the preset marks, the mark channel and the labels of the displayed marks.
#include "CProMainWindow.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CMark.h"
#include "COnlineMCPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CTextEntryQuestion.h"
#include "CTraceLog.h"
#include "mmMultiButton.h"

#include <wx/combobox.h>
#include <wx/cursor.h>
#include <wx/generic/dragimgg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <vector>

namespace {

// Go-to entries of the marks menu: entry k of the mark list answers id FIRST + k.
constexpr int GO_TO_MARK_FIRST_ID = 11571;
// Together with the first id this spans 11571 to 11670; the next id, 11671, is the "Add to Mark
// Presets" command, so a larger count would make go-to entries collide with it.
constexpr size_t GO_TO_MARK_ENTRIES = 100;
constexpr int MARK_CH_ALL_ID = 11246;
// One above the ALL id, so subtracting it turns ALL into -1 and an entry for channel 4, id 11251,
// back into 4.
constexpr int MARK_CH_FIRST_ID = 11247;
constexpr int MARK_LABEL_FIRST_ID = 13345;

// A preset text such as "Baseline    (F1)" carries its key after four blanks: the mark
// takes the label and one blank.
void CutFunctionKeyTag(wxString& text)
{
    // In "Baseline    (F1)" the tag is found at 8 and nine characters stay. Text without a tag
    // gives -1 and stays whole, as does text that begins with the tag.
    const int w = text.Find(wxT("    (F"));
    if (w >= 1)
        text.Truncate(static_cast<size_t>(w) + 1);
}

// Closing the box without OK gives an empty string; OK on an empty box gives the word "mark".
wxString AskMarkTextOkOnly()
{
    wxTextEntryDialog dialog(nullptr, _("Please enter the Mark text"), _("Edit Mark Text"), wxString(), wxOK);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    wxString text = dialog.GetValue();
    if (text.empty())
        text = _("mark");
    return text;
}

} // namespace

// Changes the caller's string: it loses its key tag or, when empty, takes the dialog's answer. The
// result tells the caller whether it may clear its box, so it is true also in the states that add
// nothing.
bool CProMainWindow::AddMark(wxString& text)
{
    // The position of the command, not of the end of the dialog below.
    const long position = static_cast<long>(m_document->DataModule().GetRecordedPointCount());
    if (!text.empty())
        CutFunctionKeyTag(text);
    else
        text = AskMarkTextOkOnly();
    switch (m_recording_state) {
    case 2:
        m_document->AddOnlineMark(text, -1, position, static_cast<MARK_TYPE>(0));
        return true;
    case 0: {
        // Zero adds the mark and asks for a redraw, a positive code is shown as an error and
        // returns false, and a negative one passes silently as true.
        const int code = m_document->AddOfflineMark(text, -1);
        if (code == 0) {
            m_redraw = true;
            return true;
        }
        if (code > 0) {
            wxMessageBox(CPlurimondConstants::GetError(code), _("Message"), wxOK | wxCENTRE);
            return false;
        }
        return true;
    }
    default:
        return true;
    }
}

void CProMainWindow::OnAddMark(wxCommandEvent&)
{
    wxString text = m_mark_text_combo->GetValue();
    // A caret in the typed text means it names its own channel, which wins over the one chosen
    // with the mark channel button.
    if (!text.Contains(wxT("^")))
        text += m_mark_ch_suffix;
    // A refused mark leaves its text in the box for another try.
    if (AddMark(text))
        m_mark_text_combo->SetValue(wxString());
    m_mark_text_combo->SetFocus();
}

void CProMainWindow::OnKeyReturn(wxCommandEvent& event)
{
    OnAddMark(event);
    // The key counts as handled here and goes no further.
    event.Skip(false);
}

void CProMainWindow::MoveMarkCursor(bool left)
{
    m_mark_text_combo->SetFocus();
    const long at = m_mark_text_combo->GetInsertionPoint();
    const long last = m_mark_text_combo->GetLastPosition();
    // A step beyond either end is dropped: at position 0 a move left gives -1 and the cursor
    // stays. The last position, behind the final character, is still allowed.
    const long to = left ? at - 1 : at + 1;
    if (to >= 0 && to <= last)
        m_mark_text_combo->SetInsertionPoint(to);
}

// A selection needs no work of its own, as OnAddMark reads the box when the mark is added.
void CProMainWindow::OnPresetMarkSelected(wxCommandEvent&) {}

// The document's array is the source of the list. Code that changes the presets calls this
// afterwards, which also brings the metabolic-cart panel's list up to date.
void CProMainWindow::UpdatePresetMarkDropdown()
{
    CTraceLog::Append(wxT("CProMainWindow::UpdatePresetMarkDropdown Enter\n"));
    const wxArrayString& presets = m_document->GetPresetMarksVector();
    const wxString typed = m_mark_text_combo->GetValue();
    m_mark_text_combo->Clear();
    if (!presets.empty())
        m_mark_text_combo->Append(presets);
    // Emptying the list empties the box too; what the user was typing stays.
    m_mark_text_combo->ChangeValue(typed);
    if (m_mc_panel)
        m_mc_panel->UpdatePresetMarkDropdown();
    CTraceLog::Append(wxT("CProMainWindow::UpdatePresetMarkDropdown Exit\n"));
}

void CProMainWindow::AddToPresetMarks(wxCommandEvent&)
{
    const wxString text = m_mark_text_combo->GetValue();
    // Has to come before the update below, which puts back whatever text it finds in the box.
    m_mark_text_combo->SetValue(wxString());
    m_document->GetPresetMarksVector().Add(text);
    UpdatePresetMarkDropdown();
}

void CProMainWindow::DeleteFromPresetMarks(wxCommandEvent&)
{
    // The selection is used directly as an index into the presets, which relies on the box listing
    // them in the document's order. Nothing selected gives a negative value and deletes nothing.
    const int selected = m_mark_text_combo->GetSelection();
    wxArrayString& presets = m_document->GetPresetMarksVector();
    if (selected < 0 || static_cast<size_t>(selected) >= presets.size())
        return;
    presets.RemoveAt(static_cast<size_t>(selected));
    UpdatePresetMarkDropdown();
}

void CProMainWindow::ResetMarkLocation(wxCommandEvent&)
{
    m_document->ResetDisplayedMarksLocation();
    m_redraw = true;
}

void CProMainWindow::FilterMarkList(wxCommandEvent&)
{
    // Cancel returns an empty string just as an empty entry does, so both remove the filter.
    // AppendGoToMarks applies it as a case-sensitive search within the mark text.
    m_mark_filter = wxGetTextFromUser(_("Find Marks Containing:"), _("Marks filter"), wxString(), nullptr);
}

void CProMainWindow::OnMarkMenu(wxCommandEvent&)
{
    // The menu can live on the stack because PopupMenu returns once it has closed.
    wxMenu menu;
    menu.Append(11024, _("Marks"));
    menu.Append(11671, _("Add to Mark Presets"));
    menu.Append(11672, _("Delete from Mark Presets"));
    menu.Append(11675, _("Filter Displayed Marks"));
    menu.Append(11673, _("Reset Location of Displayed Marks"));
    AppendGoToMarks(menu);
    PopupMenu(&menu);
}

void CProMainWindow::AppendGoToMarks(wxMenu& menu)
{
    if (m_recording_state != 0)
        return;
    const std::vector<MarkValueTime>& list = m_document->GetMarkTimeVector(false);
    if (list.empty())
        return;
    menu.AppendSeparator();
    // Here k is the place in the mark list, not the count of entries shown, so skipped marks use
    // up their ids. With the first two filtered out, the third still gets 11573 and OnGoToMark
    // finds it at 2. Marks from the 101st on get no entry.
    for (size_t k = 0; k < list.size() && k < GO_TO_MARK_ENTRIES; ++k) {
        const MarkValueTime& entry = list[k];
        if (!entry.Isvisible(m_document->GetDisplayWindow().m_show_image_marks))
            continue;
        if (!m_mark_filter.empty() && !entry.m_text.Contains(m_mark_filter))
            continue;
        menu.Append(GO_TO_MARK_FIRST_ID + static_cast<int>(k), entry.m_text);
    }
}

void CProMainWindow::OnGoToMark(wxCommandEvent& event)
{
    if (m_recording_state != 0)
        return;
    const int k = event.GetId() - GO_TO_MARK_FIRST_ID;
    const std::vector<MarkValueTime>& list = m_document->GetMarkTimeVector(false);
    // The list may have shrunk since the menu was built.
    if (k < 0 || static_cast<size_t>(k) >= list.size())
        return;
    // Centres the mark: one at 30 with a display time of 10 starts the display at 25. A mark close
    // to the beginning gives a negative start, which is passed on as it is.
    m_document->SetDisplayStart(list[static_cast<size_t>(k)].m_time - m_document->DisplayTime() * 0.5);
    m_redraw = true;
}

void CProMainWindow::OnMarkChClicked(wxCommandEvent&)
{
    wxMenu menu;
    menu.Append(MARK_CH_ALL_ID, _("ALL"));
    for (const Dspl_Channel_info& entry : m_document->GetCurrentView().m_chart_channels) {
        const CDisplayChannel* channel = entry.m_p_dspl_channel;
        if (!channel || !channel->m_units_settings)
            continue;
        // The id carries the channel index itself, so OnMarkChChanged needs no copy of this list.
        menu.Append(MARK_CH_FIRST_ID + entry.m_ch_index, channel->m_units_settings->m_hardware_label);
    }
    PopupMenu(&menu);
}

void CProMainWindow::OnMarkChChanged(wxCommandEvent& event)
{
    m_mark_ch_index = event.GetId() - MARK_CH_FIRST_ID;
    // Cleared before the lookup, so ALL and a channel that is not found both leave new marks
    // without a suffix.
    m_mark_ch_suffix.clear();
    if (m_mark_ch_index < 0) {
        m_mark_ch_button->SetLabel(_("ALL"));
        return;
    }
    const CDisplayChannel* channel = m_document->FindDsplChannelByMappedIndex(m_mark_ch_index);
    if (!channel || !channel->m_units_settings)
        return;
    const wxString label = channel->m_units_settings->m_hardware_label;
    m_mark_ch_button->SetLabel(label);
    // The caret is the sign OnAddMark looks for: with the label "ECG", the text "Start" becomes
    // "Start^ECG".
    m_mark_ch_suffix = wxT("^") + label;
}

// Works in two passes: places are copied under the lock, then the labels are updated without it.
// Labels are kept from one call to the next and reused by number; a label's number says nothing
// about which mark it shows.
void CProMainWindow::DisplayMarks()
{
    if (!m_mark_container || !m_chart_host_panel || !m_mark_strip_panel)
        return;
    const float s = GetDisplayScaling();
    const long samples =
        static_cast<long>(static_cast<double>(m_document->GetSamplingSpeed()) * m_document->DisplayTime());
    // The scaled left margin, left out of the width over which the samples are spread and added
    // back when a label is placed.
    const int left = static_cast<int>(70.0f * s);
    const long width = m_chart_host_panel->GetClientSize().GetWidth() - left;
    const wxPoint origin = m_mark_strip_panel->GetPosition();
    // The labels are laid out after the marks are read: the worker appends to them meanwhile.
    struct LabelPlace
    {
        wxString text;
        long x;
        int document_index;
    };
    std::vector<LabelPlace> places;
    // Less than one sample in the display places no mark anywhere.
    if (samples > 0) {
        std::unique_lock<std::mutex> lock = m_document->DataModule().LockDisplayedMarks();
        // Starts at -1 so the first counted mark gets 0. Counting comes before the visibility
        // tests, so a hidden mark still takes a number: of three such marks with the second
        // hidden, the labels carry 0 and 2. EditMarkText repeats this count and must follow the
        // same rule.
        int document_index = -1;
        wxString text;
        for (const CMark& mark : *m_mark_container) {
            const bool all_channels = mark.m_y_position < 0;
            // The document addresses a displayed mark by this count.
            if (all_channels && mark.m_display_length > 0)
                ++document_index;
            if (mark.m_display_index < 0 || !all_channels ||
                !mark.IsVisible(m_document->GetDisplayWindow().m_show_image_marks))
                continue;
            // With a width of 800 and 10000 samples on display, a mark at sample 2500 lands at
            // 200. A panel narrower than the margin makes the width negative, and the next test
            // drops negative results.
            const long x = static_cast<long>(static_cast<float>(width * static_cast<long>(mark.m_display_index)) /
                                             static_cast<float>(samples));
            if (x < 0 || mark.GetMarkDisplayText(text) <= 0 || text.empty())
                continue;
            places.push_back({text, x, document_index});
            // The place number indexes the label arrays below, so it has to stay under this limit.
            // Later marks get no label.
            if (places.size() == MAX_MARK_LABELS)
                break;
        }
    }
    int n = 0;
    for (const LabelPlace& place : places) {
        ShowMarkLabel(n, place.text, wxPoint(static_cast<int>(place.x) + origin.x + left, origin.y));
        // Links the label's number to the document's number for the mark;
        // SelectedMarkDocumentIndex reads it when a label is edited, deleted or dropped.
        m_mark_label_index[static_cast<size_t>(n)] = place.document_index;
        ++n;
    }
    // Labels left over from a fuller display are hidden, not destroyed, and serve again when more
    // marks come into view.
    for (int k = n; k < m_num_mark_labels; ++k)
        m_mark_labels[static_cast<size_t>(k)]->Hide();
}

void CProMainWindow::ShowMarkLabel(int n, const wxString& text, const wxPoint& at)
{
    // Labels are created one at a time in order, so n may be at most the number that already
    // exist.
    if (n == m_num_mark_labels) {
        auto* label = new wxStaticText(m_chart_host_panel, MARK_LABEL_FIRST_ID + n, text);
        // Sends the label's mouse events to this window, where MarkLabelOfEvent recognises them by
        // id. Their positions are still relative to the label.
        label->SetEventHandler(this);
        m_mark_labels[static_cast<size_t>(n)] = label;
        ++m_num_mark_labels;
    }
    wxStaticText* label = m_mark_labels[static_cast<size_t>(n)];
    if (label->GetLabel() != text)
        label->SetLabel(text);
    // Every redraw lays the labels out: only what changed goes to the toolkit.
    if (label->GetPosition() != at)
        label->Move(at);
    if (!label->IsShown())
        label->Show();
}

void CProMainWindow::EditMarkText(wxCommandEvent&)
{
    const int index = SelectedMarkDocumentIndex();
    wxString value;
    {
        // The lock covers the copying of the text alone, so the worker is not held up while the
        // dialog is open.
        std::unique_lock<std::mutex> lock = m_document->DataModule().LockDisplayedMarks();
        int count = -1;
        for (const CMark& mark : *m_mark_container) {
            // The increment stands last so that it runs just for marks the document counts. With
            // no label selected the index is -1, which the count never equals, and no dialog
            // opens.
            if (mark.m_y_position < 0 && mark.m_display_length > 0 && ++count == index) {
                mark.GetMarkDisplayText(value);
                break;
            }
        }
    }
    if (index >= 0 && CTextEntryQuestion::Ask(nullptr, _("Please enter the Mark text"), _("Edit Mark Text"), value))
        m_document->DataModule().SetMarkText(index, value);
    m_selected_mark = -1;
    m_redraw = true;
}

void CProMainWindow::DeleteMark(wxCommandEvent&)
{
    // Read before the question, so the answer applies to the mark that was clicked even if the
    // labels are laid out again meanwhile.
    const int index = SelectedMarkDocumentIndex();
    const int answer =
        wxMessageBox(_("Are you sure you want to delete the Mark?"), _("Delete Marks"), wxYES_NO | wxICON_QUESTION);
    if (answer == wxYES && index >= 0) {
        m_document->DeleteMark(index);
        m_redraw = true;
    }
    m_selected_mark = -1;
}

int CProMainWindow::SelectedMarkDocumentIndex() const
{
    if (m_selected_mark < 0 || m_selected_mark >= m_num_mark_labels)
        return -1;
    return m_mark_label_index[static_cast<size_t>(m_selected_mark)];
}

int CProMainWindow::MarkLabelOfEvent(const wxMouseEvent& event) const
{
    const int n = event.GetId() - MARK_LABEL_FIRST_ID;
    if (n < 0 || n >= m_num_mark_labels || !m_mark_container || static_cast<size_t>(n) >= m_mark_container->size())
        return -1;
    // The id alone could belong to some other window, so the sender must also be the label itself.
    if (event.GetEventObject() != m_mark_labels[static_cast<size_t>(n)])
        return -1;
    return n;
}

void CProMainWindow::OnMouseEvent(wxMouseEvent& event)
{
    const int n = MarkLabelOfEvent(event);
    // The pointer in this window's coordinates, also for an event of a label.
    wxPoint pointer = event.GetPosition();
    if (n >= 0)
        pointer += m_chart_host_panel->GetPosition() + m_mark_labels[static_cast<size_t>(n)]->GetPosition();
    if (event.LeftDown()) {
        // A press beside the labels therefore drops the selection.
        m_selected_mark = -1;
        m_drag_state = 0;
        if (n >= 0) {
            m_drag_origin = pointer;
            BeginMarkLabelDrag(n, event.GetPosition());
        }
    } else if (event.Dragging() && m_drag_state == 2) {
        // The image follows the pointer up and down only, since a drop sets the mark's channel and
        // height but not its time.
        if (m_drag_image)
            m_drag_image->Move(wxPoint(m_drag_origin.x, pointer.y));
    } else if (event.LeftUp() && m_drag_state != 0) {
        m_drag_state = 0;
        EndMarkLabelDrag(pointer);
    } else if (event.RightDown() && n >= 0) {
        // Edit and Delete take their mark from this selection, so it is set before the menu opens.
        m_selected_mark = n;
        wxMenu menu;
        menu.Append(11676, _("Edit"));
        menu.Append(11677, _("Delete"));
        PopupMenu(&menu, pointer);
    }
}

void CProMainWindow::BeginMarkLabelDrag(int n, const wxPoint& in_label)
{
    wxStaticText* label = m_mark_labels[static_cast<size_t>(n)];
    m_selected_mark = n;
    m_drag_state = 2;
    // An image may remain from a drag whose release never arrived; deleting a null pointer does
    // nothing.
    delete m_drag_image;
    m_drag_image = new wxGenericDragImage(label->GetLabel(), wxCursor(wxCURSOR_HAND));
    m_drag_hotspot = in_label;
    // On success the mouse is captured for this window, so the moves and the release arrive in its
    // own coordinates. On failure the label has not been hidden yet and stays as it was.
    if (!m_drag_image->BeginDrag(m_drag_hotspot, this, m_chart_host_panel)) {
        delete m_drag_image;
        m_drag_image = nullptr;
        m_drag_state = 0;
        return;
    }
    // The drag image stands in for the label until DisplayMarks shows it again.
    label->Hide();
    m_drag_image->Move(m_drag_origin);
    m_drag_image->Show();
}

void CProMainWindow::EndMarkLabelDrag(const wxPoint& pointer)
{
    if (!m_drag_image)
        return;
    m_drag_image->Hide();
    m_drag_image->EndDrag();
    delete m_drag_image;
    m_drag_image = nullptr;
    SetCursor(wxNullCursor);
    // The label's top-left corner in the chart panel's coordinates.
    const wxPoint corner = pointer - m_splitter->GetPosition() - m_chart_host_panel->GetPosition() -
                           m_chart_panel->GetPosition() - m_drag_hotspot;
    int channel = -1;
    double height = 0.5;
    // Must be read before the selection is cleared below.
    const int index = SelectedMarkDocumentIndex();
    // Zero means the point lies on a channel, with its number and the height filled in. A drop
    // elsewhere leaves the mark unchanged, and the redraw returns its label to the old place.
    if (m_chart_panel->GetChannelAtPoint(corner, channel, height) == 0 && index >= 0)
        m_document->SetMarkPosition(index, channel, height);
    CTraceLog::Append(
        wxString::Format(wxT("CProMainWindow::OnMouseEvent drop: mark = %d, channel = %d\n"), index, channel));
    m_selected_mark = -1;
    m_drag_hotspot = wxPoint(0, 0);
    m_redraw = true;
    // Starts idle processing without waiting for the next user event.
    wxWakeUpIdle();
}
