// What the cycle dialogs' tests share: a main frame on a test document, the display's
// cursors as the test found them, the record the next dialog loads and the events a user
// makes on the dialog.
#pragma once

#include "../../document/DataFileDocument.h"
#include "../../frame/FrameTestSupport.h"
#include "DocumentFrameHost.h"
#include "ZvoDialogPicture.h"

#include "CCalculationsDialogBase.h"
#include "CDisplayChannel.h"
#include "CMainFrame.h"
#include "COfflineCalcData.h"
#include "MainFrameIds.h"
#include "CZvoBaseChart.h"
#include "CZvoUiHook.h"

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace zvotest {

// The document's display window from start for time seconds, as the main window shows it
// whenever it redraws.
inline void ShowDisplayWindow(CPlxDocument& doc, double start, double time)
{
    doc.SetDisplayStart(start);
    doc.SetDisplayTime(time);
}

template <class Dialog> class CycleDialogFixture : public ::testing::Test
{
protected:
    // The document takes the file name.
    explicit CycleDialogFixture(const wxString& file_name) : m_file_name(file_name) {}

    void SetUp() override
    {
        document.doc.GetDisplayWindow().GetCursorPosition(saved_cursors[0], saved_cursors[1]);
        saved_num_cursors = document.doc.GetDisplayWindow().m_num_cursors;
        frame = zvotest::NewMainFrame(host, wxSize(800, 600));
        document.doc.SetFileName(m_file_name);
    }
    void TearDown() override
    {
        delete frame;
        zvotest::Settle();
        // The display's cursors as the test found them.
        document.doc.GetDisplayWindow().m_num_cursors = saved_num_cursors;
        document.doc.GetDisplayWindow().SetCursorPositions(saved_cursors[0], saved_cursors[1]);
    }
    // The main window's cursors, which the dialog starts from, round the whole display.
    void CursorsRoundTheDisplay()
    {
        document.doc.GetDisplayWindow().m_num_cursors = 2;
        document.doc.GetDisplayWindow().SetCursorPositions(-1, -1);
    }
    // The record the next dialog loads.
    void Store(const std::vector<double>& numbers, std::vector<int32_t> channels)
    {
        COfflineCalcData record;
        record.m_analysis_type = Dialog::ANALYSIS_TYPE;
        record.m_parameters = numbers;
        record.m_channels = std::move(channels);
        document.Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, record);
    }
    Dialog* Open()
    {
        auto* dialog = new Dialog(frame, &document.doc);
        frame->SetAnalysisDialog(Dialog::ANALYSIS_TYPE, dialog);
        dialog->UpdateDialogWithData(&document.doc);
        return dialog;
    }
    // The dialog's raw-data cursors at two display points, as a drag leaves them.
    static void MoveCursors(Dialog* d, float first, float second)
    {
        d->m_data_chart->SetCursors(first, second);
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::ID_DATA_CHART);
        moved.SetEventObject(d->m_data_chart);
        d->m_data_chart->GetEventHandler()->ProcessEvent(moved);
    }
    // The item picked in a list, with the event a pick sends (wxEVT_CHOICE, wxEVT_COMBOBOX).
    template <class List> static void Pick(List* list, int item, wxEventType type)
    {
        list->SetSelection(item);
        wxCommandEvent event(type, list->GetId());
        event.SetEventObject(list);
        event.SetInt(item);
        list->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow* dialog, int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(dialog->FindWindow(id));
        dialog->GetEventHandler()->ProcessEvent(event);
    }
    static void CheckAll(wxCheckListBox* list)
    {
        for (unsigned k = 0; k < list->GetCount(); ++k)
            list->Check(k, true);
    }

    // ---- Checks every cycle dialog passes; call them through ASSERT_NO_FATAL_FAILURE.
    // The raw-data chart's second trace (the slope of a flat channel) lies all at 0, the
    // bottom of the chart.
    static void ExpectSecondTraceAtTheBottom(const Dialog* d)
    {
        const size_t n = size_t(d->m_trace_points);
        ASSERT_GT(n, 0u);
        for (size_t i = n; i < 2 * n; ++i)
            ASSERT_EQ(d->m_trace_buffer[i], 0.0f) << i;
    }
    // With every cycle unchecked the average goes, the selected cycle is still drawn and
    // every row's check mark is 0.
    static void ExpectNoAverageWithNoCycleChecked(Dialog* d)
    {
        ASSERT_GE(d->m_num_cycles, 2);
        for (unsigned k = 0; k < d->m_cycle_list->GetCount(); ++k)
            d->m_cycle_list->Check(k, false);
        d->ShowCyclesInCurrentGroup();
        zvotest::Settle();
        EXPECT_TRUE(d->m_average_points.empty());
        EXPECT_TRUE(d->m_average.empty());
        EXPECT_FALSE(d->m_cycle_points.empty());
        for (const std::vector<double>& row : d->m_cycle_values)
            EXPECT_EQ(row[0], 0.0);
    }
    // Each item of the "Show on Graph" list checked alone shows on the selected cycle only
    // the landmark by_item names for it (none for an empty name); every item checked shows
    // `all`, in that order. The dialog holds cycles, one of them selected.
    static void ExpectEachItemShowsItsLandmark(Dialog* d, const std::vector<wxString>& by_item,
                                               const std::vector<wxString>& all)
    {
        wxCheckListBox* list = d->m_display_list;
        ASSERT_EQ(list->GetCount(), by_item.size());
        for (size_t alone = 0; alone <= by_item.size(); ++alone) {
            const bool every = alone == by_item.size();
            for (unsigned k = 0; k < list->GetCount(); ++k)
                list->Check(k, every || k == alone);
            d->ShowCyclesInCurrentGroup();
            zvotest::Settle();
            std::vector<wxString> expected;
            if (every)
                expected = all;
            else if (!by_item[alone].empty())
                expected.push_back(by_item[alone]);
            EXPECT_EQ(d->m_marker_texts, expected) << (every ? wxString("every item") : list->GetString(alone));
        }
    }
    // The picture of the window on cycle `cycle` of the list, saved at path.
    static void SavePictureOnCycle(Dialog* d, int cycle, const wxString& path)
    {
        d->m_cycle_list->SetSelection(cycle);
        d->ShowCyclesInCurrentGroup();
        zvotest::Settle();
        zvotest::SaveDialogPicture(*d, path);
    }

    long saved_cursors[2] = {-1, -1};
    int saved_num_cursors = 0;
    zvotest::ToolkitChooserEnvironment environment;
    zvotest::TestDocument document{environment.UserFolder()};
    DocumentFrameHost host{document.doc};
    CMainFrame* frame = nullptr;

private:
    const wxString m_file_name;
};

} // namespace zvotest
