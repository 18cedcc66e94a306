// The preferences dialog: which pages a mask gives with and without stimulator outputs,
// their order and ids, the scaled size, the fill and write-back order by the trace lines,
// the events mode, a cancelled dialog that leaves the document alone, and the page change.
#include "../frame/FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"
#include "CChPrefPanel.h"
#include "CDsplPrefPanel.h"
#include "CEventPref.h"
#include "CPlxDocument.h"
#include "CPrefDialog.h"
#include "CViewEditPanel.h"
#include "CZvoBaseChart.h"

#include <wx/choice.h>
#include <wx/notebook.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PrefDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        saved_views = doc->MainWindowViews();
        saved_events = doc->DataModule().GetEventVector();
        saved_display = doc->DataModule().GetDisplaySettings();
        saved_display_time = doc->DisplayTime();
        saved_chart_display = doc->GetDisplayWindow().m_display_settings;
    }
    void TearDown() override
    {
        doc->MainWindowViews() = saved_views;
        doc->DataModule().SetEventVector(saved_events);
        doc->DataModule().GetDisplaySettings() = saved_display;
        doc->SetDisplayTimeValue(saved_display_time);
        doc->GetDisplayWindow().m_display_settings = saved_chart_display;
        restore.reset();
        zvotest::Settle();
    }
    std::unique_ptr<CPrefDialog> Make(int mask, int outputs, wxWindow* parent = nullptr)
    {
        CAcquisitionSettings settings = doc->GetAcquisitionSettings();
        settings.m_num_dac_available = outputs;
        return std::make_unique<CPrefDialog>(parent, mask, settings, 13344, wxT("Preferences Dialog"),
                                             wxDefaultPosition, wxSize(900, 700),
                                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }
    static std::vector<std::string> Tabs(const CPrefDialog& dialog)
    {
        std::vector<std::string> tabs;
        for (size_t k = 0; k < dialog.m_notebook->GetPageCount(); ++k)
            tabs.push_back(std::string(dialog.m_notebook->GetPageText(k).utf8_str()) + ":" +
                           std::to_string(dialog.m_notebook->GetPage(k)->GetId()));
        return tabs;
    }

    zvotest::AppEnvironment environment;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    std::vector<CMainWinChView> saved_views;
    std::vector<CEvent> saved_events;
    CDisplaySettings saved_display;
    double saved_display_time = 0;
    CDisplaySettings saved_chart_display;
};

struct MaskCase
{
    int mask;
    int outputs;
    std::vector<std::string> tabs;
    int mask_after;
};

TEST_F(PrefDialogTest, PageMaskChoosesPagesInOrderWithTheirIds)
{
    const std::vector<MaskCase> cases = {
        {255,
         2,
         {"Channel:16038", "Stimulator:16040", "Views:16457", "Macros:16041", "Options:16039", "Events:16042"},
         255 & ~0x40},
        {255, 0, {"Channel:16038", "Views:16457", "Macros:16041", "Options:16039", "Events:16042"}, 255 & ~0x44},
        {128, 0, {"Views:16457"}, 128},
        {16, 2, {"Macros:16041"}, 16},
        {4, 2, {"Stimulator:16040"}, 4},
        // No output: the stimulator-only dialog is an empty notebook.
        {4, 0, {}, 0},
        // 0x02 and 0x40 show nothing; 0x40 is cleared.
        {0x42 | 0x08, 1, {"Options:16039"}, 0x0A},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " outputs " << c.outputs);
        std::unique_ptr<CPrefDialog> dialog = Make(c.mask, c.outputs);
        EXPECT_EQ(Tabs(*dialog), c.tabs);
        EXPECT_EQ(dialog->m_page_mask, c.mask_after);
        EXPECT_EQ(dialog->m_notebook->GetId(), 16037);
        EXPECT_EQ(dialog->m_notebook->GetSelection(), c.tabs.empty() ? wxNOT_FOUND : 0);
        EXPECT_EQ(dialog->GetId(), 13344);
        EXPECT_EQ(dialog->GetTitle(), "Preferences Dialog");
        EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
        EXPECT_NE(dialog->FindWindow(wxID_CANCEL), nullptr);
    }
}

// The dialog takes the scaling of the window it belongs to; two owners side by side scale
// each their own dialog, and a dialog that belongs to no window keeps the normal size.
TEST_F(PrefDialogTest, SizeIsScaledByTheDisplayScaling)
{
    auto* normal = new zvotest::ScalingFrame(1.0f, wxT("normal"));
    auto* large = new zvotest::ScalingFrame(1.5f, wxT("large"));
    {
        std::unique_ptr<CPrefDialog> in_large = Make(255, 1, large);
        std::unique_ptr<CPrefDialog> in_normal = Make(255, 1, normal);
        std::unique_ptr<CPrefDialog> alone = Make(255, 1);
        EXPECT_EQ(in_large->GetSize(), wxSize(1350, 1050));
        EXPECT_EQ(in_normal->GetSize(), wxSize(900, 700));
        EXPECT_EQ(alone->GetSize(), wxSize(900, 700));
    }
    normal->Destroy();
    large->Destroy();
    zvotest::Settle();
}

// The pages are filled and written back in the documented order, whichever exist; the
// trace shows each step.
TEST_F(PrefDialogTest, FillAndWriteBackFollowTheirOrder)
{
    zvotest::TraceFile trace(environment.Home() + wxT("/trace.txt"));
    std::unique_ptr<CPrefDialog> dialog = Make(255, 1);
    dialog->ReadSettingsFromDocument(doc);
    dialog->SaveSettingsToDocument(doc);
    const std::string text = trace.Text();
    const std::vector<std::string> order = {
        "CPrefDialog::CreateControls entered\tCh_pref\tstim_pref\tview_pref\tmacro_pref\tuser_pref\tevent_pref\texit\n",
        "CPrefDialog::ReadSettingsFromDocument entered\n",
        "ReadSettingsFromDocument : CHANNEL_PREFERENCES exited\n",
        "ReadSettingsFromDocument : USER_PREFERENCES exited\n",
        "ReadSettingsFromDocument : STIMULATOR_PREFERENCES exited\n",
        "ReadSettingsFromDocument : VIEW_PREFERENCES exited\n",
        "ReadSettingsFromDocument : OUTPUT_SEQ_PREFERENCES exited\n",
        "ReadSettingsFromDocument : EVENTS_PREFERENCES exited\n",
        "ReadSettingsFromDocument : STIMULATOR_PREFERENCES exited\n",
        "CPrefDialog::SaveSettingsToDocument entered\n",
        "SaveSettingsToDocument : VIEW_PREFERENCES exited\n",
        "SaveSettingsToDocument : CHANNEL_PREFERENCES exited\n",
        "SaveSettingsToDocument : USER_PREFERENCES exited\n",
        "SaveSettingsToDocument : STIMULATOR_PREFERENCES exited\n",
        "SaveSettingsToDocument : OUTPUT_SEQ_PREFERENCES exited\n",
        "SaveSettingsToDocument : EVENTS_PREFERENCES exited\n",
        "SaveSettingsToDocument : SetDisplaySettings exited\n",
        "CPrefDialog::SaveSettingsToDocument exited\n",
    };
    size_t at = 0;
    for (const std::string& line : order) {
        const size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found + line.size();
    }
}

// Pages left untouched hand back what they were given: OK keeps the views, the events, the
// display settings and the display time; only the events mode is the user's.
TEST_F(PrefDialogTest, OkWritesTheEventsModeAndKeepsWhatThePagesWereGiven)
{
    std::vector<CEvent> events(2);
    doc->DataModule().SetEventVector(events);
    doc->DataModule().GetDisplaySettings().m_data_separator = 3;
    // The views page always holds the default view: a document left without views by an
    // earlier test would get one from the page.
    if (doc->MainWindowViews().empty())
        doc->SetViews(std::vector<CMainWinChView>(1));
    const size_t views = doc->MainWindowViews().size();
    const double display_time = doc->DisplayTime();
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<CPrefDialog> dialog = Make(255, 1);
        dialog->ReadSettingsFromDocument(doc);
        ASSERT_NE(dialog->m_events_page, nullptr);
        EXPECT_EQ(dialog->m_events_page->m_events.size(), 2u);
        EXPECT_EQ(dialog->m_events_page->m_macros, dialog->m_macros_page);
        EXPECT_EQ(dialog->m_views_page->m_views.size(), views);
        EXPECT_EQ(dialog->m_views_page->m_current_view, doc->CurrentViewIndex());
        EXPECT_EQ(dialog->m_display_settings.m_data_separator, 3);
        dialog->m_events_page->m_event_mode->SetSelection(mode);
        dialog->SaveSettingsToDocument(doc);
        EXPECT_EQ(doc->GetAcquisitionSettings().m_advanced_event_setup, mode == 1);
        EXPECT_EQ(doc->DataModule().GetEventVector().size(), 2u);
        EXPECT_EQ(doc->MainWindowViews().size(), views);
        EXPECT_EQ(doc->DataModule().GetDisplaySettings().m_data_separator, 3);
        EXPECT_EQ(doc->GetDisplayWindow().m_display_settings.m_data_separator, 3);
        EXPECT_DOUBLE_EQ(doc->DisplayTime(), display_time);
        // The next dialog shows the mode the document now holds.
        std::unique_ptr<CPrefDialog> again = Make(0x20, 1);
        again->ReadSettingsFromDocument(doc);
        EXPECT_EQ(again->m_events_page->m_event_mode->GetSelection(), mode);
    }
}

// Cancel: the caller never writes back, whatever the pages hold.
TEST_F(PrefDialogTest, CancelLeavesTheDocumentUnchanged)
{
    const bool advanced = doc->GetAcquisitionSettings().m_advanced_event_setup;
    const size_t views = doc->MainWindowViews().size();
    std::unique_ptr<CPrefDialog> dialog = Make(255, 1);
    dialog->ReadSettingsFromDocument(doc);
    dialog->m_views_page->m_views.clear();
    dialog->m_events_page->m_event_mode->SetSelection(advanced ? 0 : 1);
    dialog->m_events_page->m_events.resize(5);
    wxTEST_DIALOG(EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL),
                  zvotest::ExpectDriven<CPrefDialog>([](CPrefDialog&) { return wxID_CANCEL; }));
    EXPECT_EQ(doc->MainWindowViews().size(), views);
    EXPECT_EQ(doc->GetAcquisitionSettings().m_advanced_event_setup, advanced);
    EXPECT_EQ(doc->DataModule().GetEventVector().size(), saved_events.size());
}

// Changing the page refreshes the events page; with a stimulator page the second tab is
// the stimulator's and nothing else breaks when the views are second.
TEST_F(PrefDialogTest, PageChangeRunsWithAndWithoutTheStimulatorPage)
{
    for (const int outputs : {1, 0}) {
        std::unique_ptr<CPrefDialog> dialog = Make(255, outputs);
        dialog->ReadSettingsFromDocument(doc);
        dialog->m_notebook->SetSelection(1);
        wxBookCtrlEvent changed(wxEVT_NOTEBOOK_PAGE_CHANGED, 16037, 1, 0);
        changed.SetEventObject(dialog->m_notebook);
        dialog->GetEventHandler()->ProcessEvent(changed);
        EXPECT_EQ(dialog->m_notebook->GetPage(1)->GetId(), outputs ? 16040 : 16457);
    }
}

} // namespace
