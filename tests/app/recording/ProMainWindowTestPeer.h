// Reads and sets the main recording window's private members in the GUI tests.
#pragma once

#include "CProMainWindow.h"

#include <wx/event.h>

#include <cmath>
#include <vector>

// Gives the GUI tests a way to the private state of CProMainWindow through static functions that
// take the window by reference and keep nothing themselves. Pointers handed out still belong to
// the window and are good only while it lives. Most functions read or write one member; SetState
// and IsReset work as a pair around a reset, and FirstHandler searches the window's static event
// table without needing a window.
class CProMainWindowTestPeer
{
public:
    // One event table entry in plain form. The name is only pointed to, so its text must outlive
    // the row.
    struct Row
    {
        wxEventType type;
        int id;
        wxObjectEventFunction handler;
        const char* name;
    };

    static wxStaticText* SpeedLabel(CProMainWindow& w) { return w.m_speed_label; }
    static wxTextCtrl* DisplayTimeText(CProMainWindow& w) { return w.m_display_time_text; }
    static wxComboBox* MarkText(CProMainWindow& w) { return w.m_mark_text_combo; }
    static wxSplitterWindow* Splitter(CProMainWindow& w) { return w.m_splitter; }
    static wxPanel* ChartHost(CProMainWindow& w) { return w.m_chart_host_panel; }
    static COnlineMCPanel* MCPanel(CProMainWindow& w) { return w.m_mc_panel; }
    static wxButton* RecordButton(CProMainWindow& w) { return w.m_record_button; }
    static int RecordingState(CProMainWindow& w) { return w.m_recording_state; }
    static CSweepGrid* SweepGrid(CProMainWindow& w) { return w.m_sweep_grid; }
    static wxScrollBar* SweepScrollbar(CProMainWindow& w) { return w.m_sweep_scrollbar; }
    static wxScrollBar* TimeScrollbar(CProMainWindow& w) { return w.m_time_scrollbar; }
    static CSweepLabelProvider* SweepLabels(CProMainWindow& w) { return w.m_sweep_labels; }
    static int SelectedSweep(CProMainWindow& w) { return w.m_selected_sweep; }
    static int MenuSweep(CProMainWindow& w) { return w.m_menu_sweep; }
    static int FirstSweepCol(CProMainWindow& w) { return w.m_first_sweep_col; }
    static void SetRedraw(CProMainWindow& w, bool redraw) { w.m_redraw = redraw; }
    static CStimToolBarPanel* StimPanel(CProMainWindow& w) { return w.m_stim_toolbar_panel; }
    static CPVLoopBarPanel* PVLoopPanel(CProMainWindow& w) { return w.m_pvloop_panel; }
    // The index is not checked here, so the caller must keep n within the window's panels.
    static CBPBarPanel* BPPanel(CProMainWindow& w, int n) { return w.m_bp_panels[size_t(n)]; }
    static CMetabolicBarPanel* MetabolicPanel(CProMainWindow& w) { return w.m_metabolic_panel; }
    static COSBBarPanel* OSBPanel(CProMainWindow& w) { return w.m_osb_panel; }
    static bool Redraw(CProMainWindow& w) { return w.m_redraw; }
    // The four values not passed in, 4, false, 2 and 3, all differ from what IsReset expects (0,
    // true, 0 and -1). If IsReset holds later, the window itself has put them back.
    static void SetState(CProMainWindow& w, int recording_state, bool save, int selected_sweep)
    {
        w.m_recording_state = recording_state;
        w.m_save_data = save;
        w.m_selected_sweep = selected_sweep;
        w.m_first_sweep_col = 4;
        w.m_redraw = false;
        w.m_drag_state = 2;
        w.m_selected_mark = 3;
    }
    // Reset means idle state 0 with saving on and a redraw due, not everything zero. No drag image
    // may be left either, which SetState does not touch.
    static bool IsReset(CProMainWindow& w)
    {
        return w.m_recording_state == 0 && w.m_save_data && w.m_selected_sweep == -1 && w.m_first_sweep_col == 0 &&
               w.m_redraw && w.m_drag_state == 0 && w.m_selected_mark == -1 && w.m_drag_image == nullptr;
    }
    static unsigned long DrawCount(CProMainWindow& w) { return w.m_draw_count; }
    static int RestartDelay(CProMainWindow& w) { return w.m_restart_delay; }
    static bool SaveData(CProMainWindow& w) { return w.m_save_data; }
    static void SetRecordingState(CProMainWindow& w, int state) { w.m_recording_state = state; }
    static bool CursorRedraw(CProMainWindow& w) { return w.m_cursor_redraw; }
    static double LastDisplayTime(CProMainWindow& w) { return w.m_last_display_time; }
    // NaN is unequal to every number, itself included, so a later comparison for equality with the
    // last time cannot match.
    static void ForgetDisplayTime(CProMainWindow& w) { w.m_last_display_time = std::nan(""); }

    // The handler of the first entry of the table that takes the event: the order in which
    // the toolkit searches the entries of one event type.
    static wxObjectEventFunction FirstHandler(wxEventType type, int id)
    {
        // The table ends with an entry whose m_fn is null, which stops the loop. Only this class's
        // own entries are searched, not those of its base classes.
        for (const wxEventTableEntry* entry = CProMainWindow::sm_eventTableEntries; entry->m_fn; ++entry) {
            if (entry->m_eventType != type)
                continue;
            const bool any = entry->m_id == wxID_ANY;
            const bool single = entry->m_lastId == wxID_ANY && entry->m_id == id;
            // Both ends belong to the range: an entry from 10 to 20 takes 10 and 20 but not 21. A
            // last id of wxID_ANY marks an entry for a single id.
            const bool range = entry->m_lastId != wxID_ANY && id >= entry->m_id && id <= entry->m_lastId;
            if (any || single || range)
                return static_cast<wxObjectEventFunctor*>(entry->m_fn)->GetEvtMethod();
        }
        // Null means that no entry of this type takes the id.
        return nullptr;
    }

    // ---- Marks pane.
    static int NumMarkLabels(CProMainWindow& w) { return w.m_num_mark_labels; }
    static wxStaticText* MarkLabel(CProMainWindow& w, int n) { return w.m_mark_labels[size_t(n)]; }
    // Neither the label's number nor the mark's place in the container: TestMainWindowMarks
    // expects 2 for label 0, whose mark is at position 3.
    static int MarkLabelIndex(CProMainWindow& w, int n) { return w.m_mark_label_index[size_t(n)]; }
    static void SelectMark(CProMainWindow& w, int n) { w.m_selected_mark = n; }
    static int SelectedMark(CProMainWindow& w) { return w.m_selected_mark; }
    static wxPanel* MarkStrip(CProMainWindow& w) { return w.m_mark_strip_panel; }
    // A reference to the member itself, so a kept one shows later changes; copy it to compare
    // before and after.
    static const wxString& MarkFilter(CProMainWindow& w) { return w.m_mark_filter; }
    static void SetMarkFilter(CProMainWindow& w, const wxString& filter) { w.m_mark_filter = filter; }
    static const wxString& MarkSuffix(CProMainWindow& w) { return w.m_mark_ch_suffix; }
    static int MarkChIndex(CProMainWindow& w) { return w.m_mark_ch_index; }
    static void AppendGoToMarks(CProMainWindow& w, wxMenu& menu) { w.AppendGoToMarks(menu); }
    static void ClearRedraw(CProMainWindow& w) { w.m_redraw = false; }
    static int NumClients(CProMainWindow& w) { return w.m_num_clients; }
    static bool HasServer(CProMainWindow& w) { return w.m_server != nullptr; }
    static long TcpStartSample(CProMainWindow& w) { return w.m_tcp_start_sample; }

    static std::vector<Row> Rows();
};
