// The ECG analysis dialog on a document holding recorded blocks: its set-up panel, the
// settings record through the controls, the channel choice and the channel's values.
#include "ECGDialogFixture.h"

#include "CDisplayChannel.h"
#include "CECGcalculationsdialog.h"
#include "CMainFrame.h"
#include "CMobdStream.h"
#include "CZvoBaseChart.h"
#include "CZvoDerivative.h"
#include "MainFrameIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/tokenzr.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

using Dialog = CECGcalculationsdialog;
using zvotest::AddEcgRecording;
using zvotest::ECGDialogTest;
using zvotest::EcgTestWave;

// The notebook page a control stands on, or -1 outside the notebook.
int EcgTestPageOf(wxWindow* window)
{
    // Climbs from the control until the parent is a notebook, so w is then the page itself, the
    // window FindPage needs. A control nested in further panels still gives its page's index, and
    // a null window skips the loop and gives -1.
    for (wxWindow* w = window; w && w->GetParent(); w = w->GetParent())
        if (auto* book = wxDynamicCast(w->GetParent(), wxNotebook))
            return book->FindPage(w);
    return -1;
}

// Joins the choices of a combo box with a bar after each, the last one included, so two choices
// read "cycles|seconds|". Other kinds of window give an empty string, which is what their rows in
// the table below hold.
wxString EcgTestItems(wxWindow* window)
{
    wxString items;
    if (auto* combo = wxDynamicCast(window, wxComboBox))
        for (const wxString& item : combo->GetStrings())
            items << item << wxT("|");
    return items;
}

// The text of the label that follows the control in its sizer, for the unit labels.
wxString EcgTestNextLabel(wxWindow* window)
{
    wxSizer* sizer = window->GetContainingSizer();
    // A window placed without a sizer has no neighbour to look up, and the loop below would go
    // through a null pointer.
    if (!sizer)
        return wxEmptyString;
    // The flag is set at the end of a pass, so the test at the top of the next pass sees the item
    // after the control. That item must be a static text: a spacer has no window and gives an
    // empty string, as does a control that stands last.
    bool found = false;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (found)
            return item->GetWindow() && wxDynamicCast(item->GetWindow(), wxStaticText) ? item->GetWindow()->GetLabel()
                                                                                       : wxString();
        found = item->GetWindow() == window;
    }
    return wxEmptyString;
}

// Compares the panel of a newly opened dialog with a table. The order of the rows is itself
// checked, so a new control needs its row at the place where the panel creates it, not at the end
// of the table.
TEST_F(ECGDialogTest, PanelHoldsEveryControlWithItsIdRangeAndInitialValue)
{
    Dialog* d = Open();
    // The limits are read for the two spin control kinds and stay 0 elsewhere. An empty unit means
    // the label after the control is not checked, and page -1 means the control stands outside the
    // notebook.
    struct Row
    {
        wxWindow* control;
        const char* kind;
        int id;
        double min, max;
        wxString value; // the spin value, the selected item or the check state
        wxString items;
        wxString unit;
        int page;
    };
    const wxString wave_one = wxT("pos IsoElec. Cross. +|");
    const wxString wave_three = wxT("pos IsoElec. Cross. +|neg IsoElec. Cross. +|Min Value|");
    const wxString names = wxT("Rate|R Amplitude|Activity|Noise|Minimum|P Amplitude|T Amplitude|");
    const Row rows[] = {
        {d->m_ecg_channel_combo, "wxComboBox", 10039, 0, 0, wxT(""), wxT(""), wxT(""), 0},
        {d->m_data_range_combo, "wxComboBox", 10047, 0, 0, wxT("Selection"),
         wxT("Selection|Current Block|Complete File|"), wxT(""), 0},
        {d->m_average_spin, "wxSpinCtrl", 10049, 1, 10000, wxT("5"), wxT(""), wxT(""), 1},
        {d->m_average_unit_combo, "wxComboBox", 10048, 0, 0, wxT("cycles"), wxT("cycles|seconds|"), wxT(""), 1},
        {d->m_qrs_width_spin, "wxSpinCtrl", 10050, 1, 1000, wxT("35"), wxT(""), wxT("ms"), 1},
        {d->m_pre_p_baseline_spin, "wxSpinCtrl", 10051, 1, 1000, wxT("20"), wxT(""), wxT("ms"), 1},
        {d->m_max_pr_spin, "wxSpinCtrl", 10052, 1, 1000, wxT("100"), wxT(""), wxT("ms"), 1},
        {d->m_min_rt_spin, "wxSpinCtrl", 10054, 0, 1000, wxT("0"), wxT(""), wxT("ms"), 1},
        {d->m_max_rt_spin, "wxSpinCtrl", 10053, 1, 1000, wxT("200"), wxT(""), wxT("ms"), 1},
        {d->m_cycle_duration_spin, "wxSpinCtrl", 10053, 1, 10000, wxT("1000"), wxT(""), wxT("ms"), 1},
        {d->m_qtc_type_combo, "wxComboBox", 10055, 0, 0, wxT("Bazett"), wxT("Bazett|Fridericia|Framingham|Hodge|"),
         wxT(""), 1},
        {d->m_st_point_spin, "wxSpinCtrl", 10056, 0, 1000, wxT("50"), wxT(""), wxT("ms after QRS"), 1},
        {d->m_isoelectric_combo, "wxComboBox", 10058, 0, 0, wxT("Mean of All points "),
         wxT("Mean of All points |Mean of PreP points only|Zero|"), wxT(""), 1},
        {d->m_p_larger_than_r_check, "wxCheckBox", 10104, 0, 0, wxT("0"), wxT(""), wxT(""), 1},
        {d->m_inverted_t_check, "wxCheckBox", 10104, 0, 0, wxT("0"), wxT(""), wxT(""), 1},
        {d->m_ignore_first_spin, "wxSpinCtrl", 10106, 0, 1000, wxT("0"), wxT(""), wxT("sec in Block"), 1},
        {d->m_threshold_sensitivity_spin, "wxSpinCtrl", 10057, 2, 100, wxT("10"), wxT(""), wxT(""), 1},
        {d->m_rate_min_spin, "wxSpinCtrlDouble", 10059, 0, 1000, wxT("10"), wxT(""), wxT("<"), 2},
        {d->m_rate_max_spin, "wxSpinCtrlDouble", 10060, 0, 10000, wxT("1000"), wxT(""), wxT(""), 2},
        {d->m_r_amp_min_spin, "wxSpinCtrlDouble", 10061, -10000, 10000, wxT("0"), wxT(""), wxT("<"), 2},
        {d->m_r_amp_max_spin, "wxSpinCtrlDouble", 10062, 0, 1000000, wxT("10000"), wxT(""), wxT(""), 2},
        {d->m_activity_min_spin, "wxSpinCtrlDouble", 10067, 0, 1000000, wxT("0"), wxT(""), wxT("<"), 2},
        {d->m_activity_max_spin, "wxSpinCtrlDouble", 10068, 0, 1000000, wxT("1000000"), wxT(""), wxT(""), 2},
        {d->m_noise_min_spin, "wxSpinCtrlDouble", 10063, 0, 1000000, wxT("0"), wxT(""), wxT("<"), 2},
        {d->m_noise_max_spin, "wxSpinCtrlDouble", 10064, 0, 1000000, wxT("1000000"), wxT(""), wxT(""), 2},
        {d->m_minimum_min_spin, "wxSpinCtrlDouble", 10065, 0, 1000000, wxT("0"), wxT(""), wxT("<"), 2},
        {d->m_minimum_max_spin, "wxSpinCtrlDouble", 10066, 0, 1000000, wxT("1000000"), wxT(""), wxT(""), 2},
        {d->m_p_amp_min_spin, "wxSpinCtrlDouble", 10069, -1000000, 1000000, wxT("-1000000"), wxT(""), wxT("<"), 2},
        {d->m_p_amp_max_spin, "wxSpinCtrlDouble", 10070, -1000000, 1000000, wxT("1000000"), wxT(""), wxT(""), 2},
        {d->m_t_amp_min_spin, "wxSpinCtrlDouble", 10071, -1000000, 1000000, wxT("-1000000"), wxT(""), wxT("<"), 2},
        {d->m_t_amp_max_spin, "wxSpinCtrlDouble", 10072, -1000000, 1000000, wxT("1000000"), wxT(""), wxT(""), 2},
        {d->m_artifact_y_combo, "wxComboBox", 10074, 0, 0, wxT("R Amplitude"), names, wxT("vs."), 2},
        {d->m_artifact_x_combo, "wxComboBox", 10075, 0, 0, wxT("Rate"), names, wxT(""), 2},
        {d->m_artifact_note_text, "wxTextCtrl", 10107, 0, 0, wxT(""), wxT(""), wxT(""), 2},
        {d->m_p_begin_method_combo, "wxComboBox", 10087, 0, 0, wxT("pos IsoElec. Cross. +"), wave_one, wxT(""), 3},
        {d->m_p_begin_percent_spin, "wxSpinCtrlDouble", 10093, -1000, 1000, wxT("0"), wxT(""), wxT("% of P Amp."), 3},
        {d->m_p_end_method_combo, "wxComboBox", 10088, 0, 0, wxT("pos IsoElec. Cross. +"), wave_one, wxT(""), 3},
        {d->m_p_end_percent_spin, "wxSpinCtrlDouble", 10094, -1000, 1000, wxT("0"), wxT(""), wxT("% of P Amp."), 3},
        {d->m_q_begin_method_combo, "wxComboBox", 10091, 0, 0, wxT("pos IsoElec. Cross. +"), wave_three, wxT(""), 3},
        {d->m_q_begin_percent_spin, "wxSpinCtrlDouble", 10097, -1000, 1000, wxT("0"), wxT(""), wxT("% of R Amp."), 3},
        {d->m_s_end_method_combo, "wxComboBox", 10092, 0, 0, wxT("pos IsoElec. Cross. +"), wave_three, wxT(""), 3},
        {d->m_s_end_percent_spin, "wxSpinCtrlDouble", 10098, -1000, 1000, wxT("0"), wxT(""), wxT("% of R Amp."), 3},
        {d->m_t_begin_method_combo, "wxComboBox", 10089, 0, 0, wxT("pos IsoElec. Cross. +"), wave_one, wxT(""), 3},
        {d->m_t_begin_percent_spin, "wxSpinCtrlDouble", 10095, -1000, 1000, wxT("0"), wxT(""), wxT("% of T Amp."), 3},
        {d->m_t_end_method_combo, "wxComboBox", 10090, 0, 0, wxT("pos IsoElec. Cross. +"), wave_one, wxT(""), 3},
        {d->m_t_end_percent_spin, "wxSpinCtrlDouble", 10096, -1000, 1000, wxT("0"), wxT(""), wxT("% of T Amp."), 3},
        {d->m_results_text, "wxTextCtrl", 10040, 0, 0, wxT(""), wxT(""), wxT(""), 4},
        {d->m_status_text, "wxStaticText", 10084, 0, 0, wxT("Status:"), wxT(""), wxT(""), -1},
        {d->m_cycle_list, "wxCheckListBox", 10009, 0, 0, wxT(""), wxT(""), wxT(""), -1},
        {d->m_cycles_list, "wxCheckListBox", 10085, 0, 0, wxT(""), wxT(""), wxT(""), -1},
    };
    // Creation order is the order of the setup panel's windows, depth first.
    std::vector<wxWindow*> order;
    // A std::function and not auto, because the lambda calls itself by name. A parent is pushed
    // before its children, which gives the depth-first order.
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        for (wxWindow* child : w->GetChildren()) {
            order.push_back(child);
            walk(child);
        }
    };
    walk(d->m_setup_panel);
    size_t last = 0;
    // The ids in the trace tell which row failed. Null is tested with an ASSERT, since the lines
    // after it go through the pointer.
    for (const Row& row : rows) {
        ASSERT_NE(row.control, nullptr) << row.id;
        SCOPED_TRACE(row.id);
        // The class is looked up by name in the wxWidgets run-time type table, and IsKindOf also
        // accepts a class derived from it.
        EXPECT_TRUE(row.control->IsKindOf(wxClassInfo::FindClass(row.kind)))
            << row.control->GetClassInfo()->GetClassName();
        EXPECT_EQ(row.control->GetId(), row.id);
        EXPECT_EQ(EcgTestPageOf(row.control), row.page);
        EXPECT_TRUE(row.control->IsEnabled());
        EXPECT_EQ(EcgTestItems(row.control), row.items);
        if (!row.unit.empty())
            EXPECT_EQ(EcgTestNextLabel(row.control), row.unit);
        // The distance from the start is the control's place in the walk. A control that is not
        // under the set-up panel gives order.size() and stops the test at the next line; one
        // created before the control of the previous row fails the comparison with last.
        const size_t at = size_t(std::find(order.begin(), order.end(), row.control) - order.begin());
        ASSERT_LT(at, order.size());
        EXPECT_GE(at, last);
        last = at;
        // One branch per kind of control. Text controls have none, so the empty value in their
        // rows is not compared; the artifact note, which does hold text, is checked after the
        // loop.
        if (auto* spin = wxDynamicCast(row.control, wxSpinCtrl)) {
            EXPECT_EQ(spin->GetMin(), row.min);
            EXPECT_EQ(spin->GetMax(), row.max);
            EXPECT_EQ(wxString::Format("%d", spin->GetValue()), row.value);
            // 60 pixels, or wider where the native control needs more for both buttons.
            EXPECT_GE(spin->GetSize().GetWidth(), 60);
            EXPECT_GE(spin->GetSize().GetWidth(), spin->GetBestSize().GetWidth());
        } else if (auto* real = wxDynamicCast(row.control, wxSpinCtrlDouble)) {
            EXPECT_EQ(real->GetMin(), row.min);
            EXPECT_EQ(real->GetMax(), row.max);
            EXPECT_EQ(real->GetIncrement(), 1.0);
            EXPECT_EQ(real->GetDigits(), 0u);
            // Formatted without decimals to match the table's text, so the limit of a million
            // reads "1000000" and not an exponent form.
            EXPECT_EQ(wxString::Format("%.0f", real->GetValue()), row.value);
            EXPECT_GE(real->GetSize().GetWidth(), row.page == 2 ? 120 : 60);
            EXPECT_GE(real->GetSize().GetWidth(), real->GetBestSize().GetWidth());
        } else if (auto* combo = wxDynamicCast(row.control, wxComboBox)) {
            EXPECT_EQ(combo->GetValue(), row.value);
            // Read-only except the unit of the averaging span.
            EXPECT_EQ(combo->HasFlag(wxCB_READONLY), row.id != 10048);
        } else if (auto* check = wxDynamicCast(row.control, wxCheckBox)) {
            EXPECT_EQ(check->GetValue() ? wxT("1") : wxT("0"), row.value);
        } else if (auto* label = wxDynamicCast(row.control, wxStaticText)) {
            EXPECT_EQ(label->GetLabel(), row.value);
        } else if (auto* list = wxDynamicCast(row.control, wxCheckListBox)) {
            EXPECT_EQ(list->GetCount(), 0u);
            EXPECT_TRUE(list->HasFlag(wxLB_ALWAYS_SB));
        }
    }
    // The pages and their titles.
    auto* book = wxDynamicCast(d->FindWindow(Dialog::ID_NOTEBOOK), wxNotebook);
    ASSERT_NE(book, nullptr);
    // The count is asserted before the loop asks for pages 0 to 4. Their order is also what the
    // page column of the table counts by, so moving a page changes both.
    ASSERT_EQ(book->GetPageCount(), 5u);
    const char* titles[] = {"Channels", "Settings", "Artifact Removal", "Detection Algorithms", "Outliers"};
    const int ids[] = {10046, 10042, 10044, 10043, 10040};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(book->GetPageText(i), titles[i]);
        EXPECT_EQ(book->GetPage(i)->GetId(), ids[i]);
    }
    EXPECT_EQ(book->GetSelection(), 0);
    // "Outliers" is the user's to edit; the artifact note is not.
    EXPECT_TRUE(d->m_results_text->IsEditable());
    EXPECT_FALSE(d->m_artifact_note_text->IsEditable());
    EXPECT_TRUE(d->m_artifact_note_text->GetValue().StartsWith(wxT("\n\nNote:\nRate: Heart Rate\n")));
    // One name for each entry of the two artifact axis lists, from "Rate" to "T Amplitude".
    EXPECT_EQ(d->m_artifact_param_names.size(), 7u);
    // The comparison signs of the limit rows, in the five-column grid.
    auto* sign = wxDynamicCast(d->m_rate_max_spin->GetContainingSizer()->GetItem(8)->GetWindow(), wxStaticText);
    // Counted from 0 in five columns, item 8 is 1 * 5 + 3: the fourth cell of the second row. A
    // column or a row added before it moves the index.
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetLabel(), "<= ");
    // The buttons.
    for (int id : {10103, 10073, 10076, 10077, 10078, 10079, 10080, 10081, 10082, 10083})
        EXPECT_NE(wxDynamicCast(d->FindWindow(id), wxButton), nullptr) << id;
    EXPECT_EQ(d->FindWindow(10078)->GetSize().GetWidth(), 50);
}

// The cases fix the order of choice. A stored channel the document holds wins, even over an ECG
// title; otherwise the last title with ECG or EKG in it is taken, so "ECG I", "BP", "EKG II" gives
// "EKG II"; with no such title it is the first channel.
TEST_F(ECGDialogTest, ChannelChoiceFollowsTheStoredChannelThenTheEcgTitles)
{
    struct Case
    {
        std::vector<wxString> titles;
        // Channel 7 lies beyond each of the title lists, so it plays a stored channel that the
        // document does not hold.
        std::vector<int32_t> stored;
        wxString chosen;
    };
    const Case cases[] = {
        {{wxT("BP"), wxT("Lead ECG"), wxT("Resp")}, {2}, wxT("Resp")},
        {{wxT("BP"), wxT("Lead ECG"), wxT("Resp")}, {}, wxT("BP")}, // none stored means channel 0
        {{wxT("ECG I"), wxT("BP"), wxT("EKG II")}, {7}, wxT("EKG II")},
        {{wxT("ECG I"), wxT("BP"), wxT("Resp")}, {7}, wxT("ECG I")},
        {{wxT("BP"), wxT("Resp")}, {7}, wxT("BP")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // A new document for each case, so that the titles and the record of one case do not reach
        // the next.
        zvotest::TestDocument doc(environment.UserFolder());
        AddEcgRecording(doc.doc, 1000, 500, c.titles, EcgTestWave, 0.5);
        COfflineCalcData record;
        record.m_channels = c.stored;
        // The record and the file name must be in the document before UpdateDialogWithData, which
        // takes the channel from the one and the export name from the other.
        doc.Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, record);
        doc.doc.SetFileName(wxT("/lab/rat 7.zvo"));
        // Made directly and not through Open(), because it is bound to this case's document.
        // wxWidgets owns the window, so it is ended with Destroy and not with delete.
        auto* d = new Dialog(frame, Dialog::DIALOG_ID, wxT("ECG"), wxDefaultPosition, wxSize(800, 600),
                             wxCAPTION | wxRESIZE_BORDER);
        d->UpdateDialogWithData(&doc.doc);
        EXPECT_EQ(d->m_ecg_channel_combo->GetCount(), c.titles.size());
        EXPECT_EQ(d->m_ecg_channel_combo->GetValue(), c.chosen);
        // Channels are numbered in the order of the titles, so the position of the chosen title is
        // the channel number expected.
        const int index = int(std::find(c.titles.begin(), c.titles.end(), c.chosen) - c.titles.begin());
        EXPECT_EQ(d->m_ecg_channel, index);
        // The choice replaces what was stored: the 7 of the third case becomes 2, and the empty
        // list of the second becomes one entry, 0.
        EXPECT_EQ(d->m_calc_data.m_channels, std::vector<int32_t>{index});
        // Folder and extension are dropped from the file name, so "/lab/rat 7.zvo" with "Resp"
        // gives "rat 7_Resp.csv".
        EXPECT_EQ(d->m_data_name, wxT("rat 7_") + c.chosen + wxT(".csv"));
        EXPECT_NE(d->m_ecg_display_channel, nullptr);
        d->Destroy();
    }
}

// Recomputes what the dialog derives from the displayed samples and compares it exactly. Equality
// of floats holds here because both sides run the same arithmetic on the same values in the same
// order.
TEST_F(ECGDialogTest, ChannelChangeReadsTheDisplayedValues)
{
    Record({wxT("ECG"), wxT("BP")});
    // Given with the larger position first; the chart is expected to report them in ascending
    // order further down.
    document.doc.GetDisplayWindow().SetCursorPositions(300, 120);
    Dialog* d = Open();
    ASSERT_NE(d->m_ecg_display_channel, nullptr);
    const size_t n = size_t(document.doc.GetDisplayWindow().m_num_data_points);
    ASSERT_GT(n, 100u);
    EXPECT_EQ(d->m_trace_points, int64_t(n));
    EXPECT_EQ(d->m_trace_buffer.size(), n);
    EXPECT_EQ(d->m_r_markers, std::vector<float>(n, 0.0f));
    ASSERT_EQ(d->m_ecg_data.size(), n);
    ASSERT_EQ(d->m_ecg_derivative.size(), n);
    // The stream keeps state from sample to sample, so a new one is fed from sample 0 on, with the
    // dialog's own sample rate, to reach the same maximum.
    CMobdStream mobd(d->m_sample_rate);
    double mobd_max = 0;
    for (size_t i = 0; i < n; ++i) {
        // Two readings of the same sample: the offline value narrowed to float goes to the
        // calculations, the scaled one to the drawn trace.
        EXPECT_EQ(d->m_ecg_data[i], float(d->m_ecg_display_channel->GetOfflineValueAtCursor(long(i))));
        EXPECT_EQ(d->m_trace_buffer[i], d->m_ecg_display_channel->GetScaledDataForGraph(int(i)));
        mobd_max = std::max(mobd_max, double(mobd.Consume(d->m_ecg_data[i])));
    }
    // Without this, a stream that gave nothing but zeros on both sides would pass the comparison
    // that follows.
    EXPECT_GT(mobd_max, 0.0);
    EXPECT_EQ(d->m_mobd_max, mobd_max);
    std::deque<float> derivative(n, 0.0f);
    CZvoDerivative pass;
    // The output is sized to n beforehand. The pass also leaves its largest and smallest slope in
    // its members, which the dialog must have taken over.
    pass.CalcDerivative(d->m_ecg_data, derivative, d->m_sample_rate, 3, unsigned(n), 0);
    EXPECT_EQ(d->m_ecg_derivative, derivative);
    EXPECT_EQ(d->m_deriv_max, pass.m_max_derivative);
    EXPECT_EQ(d->m_deriv_min, pass.m_min_derivative);
    EXPECT_EQ(d->m_sample_rate, document.doc.GetDisplayWindow().m_current_display_speed);
    EXPECT_EQ(d->m_ch_y_max, d->m_ecg_display_channel->GetYMax());
    EXPECT_EQ(d->m_ch_y_min, d->m_ecg_display_channel->GetYMin());
    // The graph's vertical range follows the channel while it scales itself.
    EXPECT_EQ(d->m_y_max, d->m_ch_y_max);
    EXPECT_EQ(d->m_y_min, d->m_ch_y_min);
    EXPECT_TRUE(d->m_classifier_changed);
    EXPECT_TRUE(d->m_raw_data_changed);
    int mode = 0;
    int points = 0;
    std::vector<float> cursors;
    // All three arguments are filled by the call, so their starting values do not matter.
    d->m_data_chart->GetCursorLocations(mode, cursors, points);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(points, int(n));
    EXPECT_EQ(cursors, (std::vector<float>{120, 300}));
    EXPECT_TRUE(d->m_x_axis_panel->m_lock_minor_divisions);
    EXPECT_TRUE(d->m_y_axis_panel->m_enable_menu);

    // The second channel, and a fixed vertical range kept.
    d->m_ecg_autoscale_y = false;
    // A value set by hand, to show that it survives the change of channel once autoscaling is off.
    d->m_y_max = 9;
    // Cleared first, so that finding it true at the end proves that the second change set it
    // again.
    d->m_classifier_changed = false;
    // SetSelection sends no event in wxWidgets, so the handler is called by hand.
    d->m_ecg_channel_combo->SetSelection(1);
    d->OnChChanged();
    EXPECT_EQ(d->m_ecg_channel, 1);
    EXPECT_EQ(d->m_data_name, wxT("rat 7_BP.csv"));
    // The wave gives the second channel half the height of the first, so this value tells that the
    // samples come from the new channel.
    EXPECT_EQ(d->m_ecg_data[0], 0.5f * EcgTestWave(0, 0));
    EXPECT_EQ(d->m_y_max, 9);
    EXPECT_TRUE(d->m_classifier_changed);
}

TEST_F(ECGDialogTest, FlatSignalHasNoThresholdMaximum)
{
    // With a constant 0.75 the steps are 0.75, 0, 0, 0 and so on, so a product of four of them
    // holds at least one zero and the maximum stays 0.
    Record({wxT("ECG")}, [](size_t, int64_t) { return 0.75f; });
    Dialog* d = Open();
    // An empty channel might leave the maximum at 0 as well, which would prove nothing about a
    // flat one.
    ASSERT_FALSE(d->m_ecg_data.empty());
    // The first sample steps up from the stream's start of 0; four steps are needed for a product.
    EXPECT_EQ(d->m_mobd_max, 0.0);
}

// The channel number is stored before its display is looked up. When there is none, the pointer
// becomes null and the rest of the change, such as resetting the markers, does not take place.
TEST_F(ECGDialogTest, ChannelWithoutDisplayStopsAfterStoringIt)
{
    Record({wxT("ECG")});
    Dialog* d = Open();
    // A copy and not a reference, since it is compared with the same member after the change.
    const std::vector<float> before = d->m_r_markers;
    // A title map entry the display does not hold.
    d->m_ecg_channel_combo->Append(wxT("Gone"), reinterpret_cast<void*>(intptr_t(40)));
    // The new entry stands at position 1 but carries 40 as its client data, so the 40 expected
    // below shows that the channel is read from the data and not from the position.
    d->m_ecg_channel_combo->SetSelection(1);
    d->m_info_text = wxT("before");
    d->OnChChanged();
    EXPECT_EQ(d->m_ecg_channel, 40);
    EXPECT_EQ(d->m_calc_data.m_channels[0], 40);
    EXPECT_EQ(d->m_ecg_display_channel, nullptr);
    EXPECT_EQ(d->m_r_markers, before);
    // Saving must work without a display channel: the full set of 42 parameters is still collected
    // from the controls, while the text is left alone.
    d->SaveParameterData();
    EXPECT_EQ(d->m_info_text, wxT("before")); // no settings lines without a channel
    EXPECT_EQ(d->m_calc_data.m_parameters.size(), 42u);
}

// Follows a record from the document into the controls, through the user's edits and back on
// closing. What is saved is what the controls hold, so a value clamped on the way in comes back
// clamped.
TEST_F(ECGDialogTest, RecordGoesThroughTheControls)
{
    Record({wxT("ECG")});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> stored = {2,    9, -10,  20,   600, 40, 25, 120, 250, 60, 3,   -5, 900, 1,
                                  5000, 2, 8000, 0.25, 0.1, 2,  3,  2,   4,   2,  5,   1,  6,   0,
                                  7,    0, 8,    3,    700, 1,  1,  4,   800, 30, -50, 60, -70};
    // The lines below replace entries by index, and the checks rest on those positions.
    ASSERT_EQ(stored.size(), 41u);
    stored[5] = nan;    // QRS width: not a number shows as 0, clamped to 1
    stored[36] = 1e300; // cycle duration: clamped to its maximum
    stored[21] = 7;     // a method the list does not hold
    // Stored before Open(), because the dialog loads its controls from the document while it is
    // being opened.
    Store(stored, {0});
    Dialog* d = Open();
    EXPECT_EQ(d->m_data_range_combo->GetSelection(), 2);
    EXPECT_EQ(d->m_threshold_sensitivity_spin->GetValue(), 9);
    // The sign of entry 2 carries the unit: -10 shows as 10 with "seconds", while a positive
    // number means cycles, as the 7 saved further down.
    EXPECT_EQ(d->m_average_spin->GetValue(), 10);
    EXPECT_EQ(d->m_average_unit_combo->GetValue(), "seconds");
    EXPECT_EQ(d->m_qrs_width_spin->GetValue(), 1);
    EXPECT_EQ(d->m_cycle_duration_spin->GetValue(), 10000);
    EXPECT_EQ(d->m_min_rt_spin->GetValue(), 30);
    EXPECT_EQ(d->m_qtc_type_combo->GetValue(), "Hodge");
    EXPECT_EQ(d->m_isoelectric_combo->GetSelection(), 2);
    // The list of the P end method has one item, so the stored 7 falls back to the first.
    EXPECT_EQ(d->m_p_end_method_combo->GetSelection(), 0);
    EXPECT_EQ(d->m_q_begin_method_combo->GetValue(), "Min Value");
    EXPECT_TRUE(d->m_p_larger_than_r_check->GetValue());
    EXPECT_TRUE(d->m_inverted_t_check->GetValue());
    EXPECT_EQ(d->m_rate_min_spin->GetValue(), 20);
    EXPECT_EQ(d->m_r_amp_min_spin->GetValue(), -5);
    EXPECT_EQ(d->m_p_amp_min_spin->GetValue(), -50);
    EXPECT_EQ(d->m_t_amp_min_spin->GetValue(), -70);
    // The record of 41 was completed: the T amplitude maximum it lacked.
    EXPECT_EQ(d->m_t_amp_max_spin->GetValue(), 100000);
    // The 41 stored values and the one added make 42. The added 100000 comes from the completed
    // record and differs from the 1000000 the control itself starts with.
    ASSERT_EQ(d->m_calc_data.m_parameters.size(), 42u);

    // The user's edits go back in on closing; the thresholds 17 and 18 stay.
    d->m_average_unit_combo->SetSelection(0);
    d->m_average_spin->SetValue(7);
    d->m_max_rt_spin->SetValue(333);
    d->m_inverted_t_check->SetValue(false);
    d->m_t_end_percent_spin->SetValue(12);
    d->Close();
    // The closed dialog goes away here, so the checks from this point on read the record in the
    // document and no longer touch d.
    zvotest::Settle();
    EXPECT_EQ(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), nullptr);
    const COfflineCalcData& saved = document.Module().GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE);
    ASSERT_EQ(saved.m_parameters.size(), 42u);
    EXPECT_EQ(saved.m_parameters[2], 7);
    EXPECT_EQ(saved.m_parameters[8], 333);
    EXPECT_EQ(saved.m_parameters[34], 0);
    EXPECT_EQ(saved.m_parameters[30], 12);
    // The not-a-number was shown as 1, so 1 is what was written back.
    EXPECT_EQ(saved.m_parameters[5], 1);
    EXPECT_EQ(saved.m_parameters[17], 0.25);
    EXPECT_EQ(saved.m_parameters[18], 0.1);
    EXPECT_EQ(saved.m_parameters[41], 100000);
    ASSERT_EQ(saved.m_text_parameters.size(), 3u);
    EXPECT_TRUE(saved.m_text_parameters[0].EndsWith(wxT("^0^\n")));
}

TEST_F(ECGDialogTest, ShortRecordKeepsTheControlsAndSavesAFullOne)
{
    Record({wxT("ECG")});
    // With 32 values the record is too short to be completed like the one of 41 and is passed over
    // whole: the range stays at its first item and the QRS width at 35, where a loaded record
    // would have given 3.
    Store(std::vector<double>(32, 3.0));
    Dialog* d = Open();
    EXPECT_EQ(d->m_data_range_combo->GetSelection(), 0);
    EXPECT_EQ(d->m_qrs_width_spin->GetValue(), 35);
    d->m_data_range_combo->SetSelection(1);
    d->SaveParameterData();
    // The save builds a full record from the controls, whatever the length of the stored one.
    // Entry 0 is the edit made here; 5 and 36 are the starting values of their controls.
    ASSERT_EQ(d->m_calc_data.m_parameters.size(), 42u);
    EXPECT_EQ(d->m_calc_data.m_parameters[0], 1);
    EXPECT_EQ(d->m_calc_data.m_parameters[5], 35);
    EXPECT_EQ(d->m_calc_data.m_parameters[36], 1000);
    // The average window of a cycle around its R wave, and the graph's range with it.
    EXPECT_DOUBLE_EQ(d->m_avg_window_start, -0.12);
    // In seconds relative to the R wave: the window is 1 second long, from 0.12 before the wave to
    // 0.88 after it.
    EXPECT_DOUBLE_EQ(d->m_avg_window_end, -0.12 + double(1.0f));
    EXPECT_EQ(d->m_x_min, d->m_avg_window_start);
    EXPECT_EQ(d->m_x_max, d->m_avg_window_end);
    // The settings lines head the exports.
    EXPECT_TRUE(d->m_info_text.StartsWith(wxT("Plurimond ECG Analysis\n\nChannel: \t ECG \nSettings:\n")));
    EXPECT_NE(d->m_info_text.Find(wxT("\t Selection Type: Block \n")), wxNOT_FOUND);
}

// The frame's command on the application's document, which the frame holds.
TEST_F(ECGDialogTest, FrameCommandMakesOneDialogAndANewOneAfterClosing)
{
    // This document belongs to the application and is shared with other tests. Its file name,
    // settings and folders are therefore kept at the start and put back at the end.
    CPlxDocument& app_document = *wxGetApp().GetDocument();
    CDataModule& dm = app_document.DataModule();
    const wxString file_name = app_document.GetFileName();
    // Without recorded data the command only warns.
    zvotest::DialogRecord boxes;
    wxCommandEvent command(wxEVT_MENU, ID_OFFLINE_ECG_CALC);
    if (dm.GetTotalRecordedTime() <= 0) {
        // The warning is modal and would wait for a user; the macro answers it with OK and fails
        // the test if no box appears.
        wxTEST_DIALOG(frame->ProcessWindowEvent(command), zvotest::ExpectBox(&boxes, wxOK));
        EXPECT_EQ(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), nullptr);
    }

    // A copy by value, because adding the recording replaces the settings in the module.
    const CAcquisitionSettings settings = dm.GetAcquisitionSettings();
    const wxString user_folder = CDataModuleTestPeer::m_user_folder(dm);
    const wxString file_folder = CDataModuleTestPeer::m_current_file_folder(dm);
    zvotest::UseUserFolder(dm, environment.UserFolder());
    app_document.SetFileName(wxT("/lab/rat 7.zvo"));
    AddEcgRecording(app_document, 1000, 3000, {wxT("ECG")}, EcgTestWave, 2.0);
    // The document's views follow the module's new display channels, as after every change
    // of the settings; else the frame's meters would read the channels just replaced.
    app_document.OnAcquisitionSettingsChanged();
    frame->ProcessWindowEvent(command);
    auto* first = wxDynamicCast(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), Dialog);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetId(), 11030);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(first->GetTitle(), "ECG Calculations : rat 7");
    // Binding again reloads from the data module: an edit not stored is gone.
    COfflineCalcData record;
    // 42 zeros make a record of full length, so it is loaded and not passed over. Its QRS width of
    // 0 is clamped to 1, which differs both from the edit of 77 and from the starting value of 35.
    record.m_parameters.assign(42, 0.0);
    dm.SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, record);
    first->m_qrs_width_spin->SetValue(77);
    frame->ProcessWindowEvent(command);
    // The same pointer: while a dialog is open, the command binds it again and makes no second
    // one.
    EXPECT_EQ(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), first);
    EXPECT_EQ(first->m_qrs_width_spin->GetValue(), 1);
    first->Close();
    zvotest::Settle();
    EXPECT_EQ(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), nullptr);
    // Closing stored the clamped 1 over the 0 that was put into the record.
    EXPECT_EQ(dm.GetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE).m_parameters[5], 1);
    frame->ProcessWindowEvent(command);
    EXPECT_NE(frame->GetAnalysisDialog(Dialog::ANALYSIS_TYPE), nullptr);

    // The application's document as it was.
    CDataModuleTestPeer::m_block_list(dm).clear();
    // The list was emptied directly, past the module's own functions, so the module is told to
    // bring its block data up to date.
    dm.UpdateBlockList();
    dm.SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, COfflineCalcData());
    dm.SetAcquisitionSettings(settings, false);
    app_document.OnAcquisitionSettingsChanged();
    // The peer returns references to the module's members, which is why they can be assigned to.
    CDataModuleTestPeer::m_user_folder(dm) = user_folder;
    CDataModuleTestPeer::m_current_file_folder(dm) = file_folder;
    app_document.SetFileName(file_name);
}

// Shows the dialog on the first ten seconds of a real two-lead recording for a while when
// ZVO_ECG_SCREENSHOT is set, so that the screen can be taken meanwhile; its value is the
// set-up page shown.
TEST_F(ECGDialogTest, ScreenshotOnARealRecording)
{
    const char* page = std::getenv("ZVO_ECG_SCREENSHOT");
    // GTEST_SKIP returns from the test body, so page is not null from here on.
    if (!page)
        GTEST_SKIP() << "no screenshot asked for";
    std::vector<std::vector<float>> leads(2);
    {
        wxFFile file(wxString(ZVO_TEST_SOURCE_DIR) + wxT("/data/ecg/mitbih-100-0-10min.csv"), wxT("r"));
        ASSERT_TRUE(file.IsOpened());
        wxString text;
        file.ReadAll(&text);
        wxStringTokenizer lines(text, wxT("\n"));
        // Each line holds the time and then one value for each lead.
        lines.GetNextToken(); // the column names
        // Ten seconds at 360 samples per second are 3600 rows. Both leads grow together, so
        // testing the first is enough.
        while (lines.HasMoreTokens() && leads[0].size() < 3600) {
            wxStringTokenizer fields(lines.GetNextToken(), wxT(","));
            double t = 0, a = 0, b = 0;
            // ToCDouble reads a decimal point whatever the locale of the machine. The time is
            // parsed to step over its field and is not used; a row that does not parse ends the
            // reading.
            if (!fields.GetNextToken().ToCDouble(&t) || !fields.GetNextToken().ToCDouble(&a) ||
                !fields.GetNextToken().ToCDouble(&b))
                break;
            leads[0].push_back(float(a));
            leads[1].push_back(float(b));
        }
    }
    // The wave function below indexes the leads without a bounds check, so a short file must stop
    // the test here.
    ASSERT_EQ(leads[0].size(), 3600u);
    AddEcgRecording(
        document.doc, 360, 3600, {wxT("MLII ECG"), wxT("V5 ECG")},
        [&](size_t c, int64_t i) { return leads[c][size_t(i)]; }, 10.0);
    Dialog* d = Open();
    d->SetSize(0, 0, 1024, 700);
    // The five pages are reached by the remainder, so "7" shows page 2; text that is not a number
    // counts as 0.
    wxDynamicCast(d->FindWindow(Dialog::ID_NOTEBOOK), wxNotebook)->SetSelection(size_t(std::atoi(page)) % 5);
    zvotest::ShowForAPicture(d);
}

// For the outside check of the data file: when ZVO_ECG_SAVED_FILE names a path, the dialog's
// record, with a few controls changed, is closed into the document, which is saved there.
TEST_F(ECGDialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_ECG_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    zvotest::FillDocument(document.doc, environment.UserFolder());
    Dialog* d = Open();
    // Item 1 is "seconds", so together with the 10 set next the record holds -10.
    d->m_average_unit_combo->SetSelection(1);
    d->m_average_spin->SetValue(10);
    d->m_data_range_combo->SetSelection(2);
    d->m_t_amp_max_spin->SetValue(2500);
    d->m_q_begin_method_combo->SetSelection(2);
    // The edits reach the document when the dialog closes, so this must come before SaveFile.
    d->Close();
    zvotest::Settle();
    // The path comes from the environment as UTF-8 bytes, and a return value of 0 means the file
    // was written.
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

} // namespace
