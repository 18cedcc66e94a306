// What the frame keeps in step with the document: the views and macro toolbars, the
// toolbar-visibility word and the view flags, the panes a view's layout restores, the meter
// tiles of the current view, and the one redraw entry.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/MemoryBlocksDocument.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CAnalysisWindow.h"
#include "CChannelChart.h"
#include "CChannelUnitsSettings.h"
#include "CMainChartPanel.h"
#include "CDisplayChannel.h"
#include "CEEGDisplay.h"
#include "CFFTWindow.h"
#include "CMacroSequence.h"
#include "CMainWinChView.h"
#include "COnlineXYpanel.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CScopeWindow.h"
#include "CZvoBaseChart.h"
#include "CzvoEyeTrackingDisplay.h"
#include "CzvoIMUDisplayGC.h"
#include "MainFrameIds.h"
#include "ZvoColourConversion.h"
#include "ZvoTestPaths.h"
#include "ZvoToolCheck.h"
#include "zvoImageDisplay.h"
#include "zvoVoltText.h"

#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../recording/ProMainWindowTestPeer.h"
#include "ZvoTestDisplayWindow.h"

namespace {

using zvotest::AppEnvironment;
using zvotest::TraceFile;
using FramePeer = CMainFrameTestPeer;
using DM = CDataModuleTestPeer;
using Names = std::vector<std::string>;

// The side panes the word covers, by name, with their bits.
const std::pair<const char*, uint64_t> kWordPanes[] = {
    {"XY", 0x4},
    {"Journal", 0x20},
    {"EEG", 0x40},
    {"Image", 0x80},
    {"EyeTracking", 0x200},
    {"Biofeedback", 0x400},
    {"IMU Display", 0x2000},
};

// Each test gets a frame built in SetUp and deleted in TearDown, while the document belongs to the
// application and outlives both. What a test changes on the document, on the shared display window
// or in CChannelChart's static is therefore copied in SetUp and put back in TearDown; a test that
// touches further shared state must add it to both.
class MainFrameViewState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        // The copies are taken before MakeFrame, so they hold the state from before this test's
        // frame existed, whatever building or showing that frame changes.
        saved_settings = std::make_unique<CAcquisitionSettings>(doc->DataModule().GetAcquisitionSettings());
        saved_display = doc->DataModule().GetDisplaySettings();
        saved_views = doc->MainWindowViews();
        saved_current = doc->CurrentViewIndex();
        saved_word = doc->ToolbarVisibility();
        saved_media_cursor = TestDisplayWindow().m_show_media_cursor;
        // The frame starts with the strips' channel bars shown, whatever a test before left.
        saved_channel_bar = CChannelChart::m_show_channel_bar;
        // Set before the frame is built. The check of the ID_TOGGLE_CHANNEL_BAR menu item in the
        // SaveToolBarsVisibility test relies on it being true from the start.
        CChannelChart::m_show_channel_bar = true;
        MakeFrame(wxSize(1200, 700));
    }
    void TearDown() override
    {
        // The frame goes first, so the steps below change the document without a live frame
        // showing its views and settings.
        DestroyFrame();
        CDataModule& module = doc->DataModule();
        // Reset here and not only in the tests, because a failed ASSERT leaves a test body early
        // and would otherwise pass the state on to the next test.
        DM::m_record(module).store(0);
        DM::m_macros(module).clear();
        // A test that saves and loads leaves no name for the tests after it.
        doc->SetFileName({});
        DM::m_file_history(module).clear();
        zvotest::EmptyMemoryBlocks(*doc, *saved_settings);
        module.GetDisplaySettings() = saved_display;
        // The list goes back before the index, because the index points into it: a test may have
        // left one view where saved_current names a later one.
        doc->SetViews(saved_views);
        doc->SetCurrentViewIndex(saved_current);
        doc->SetToolbarVisibility(saved_word);
        TestDisplayWindow().m_show_media_cursor = saved_media_cursor;
        CChannelChart::m_show_channel_bar = saved_channel_bar;
        zvotest::Settle();
    }
    void MakeFrame(const wxSize& size)
    {
        frame = zvotest::NewMainFrame(wxGetApp(), size);
        // The document has to know the new frame before it is shown and its pending events run, so
        // that calls from the document during that time reach this frame and not one of an earlier
        // test.
        wxGetApp().GetDocument()->SetFrame(frame);
        frame->Show();
        zvotest::Settle();
    }
    void DestroyFrame()
    {
        // Plain delete ends the frame at once, whereas wxWidgets' Destroy() on a top-level window
        // would only queue it for idle time and the rest of TearDown would run with it alive.
        delete frame;
        frame = nullptr;
        zvotest::Settle();
    }
    // Fresh views of the names: nothing of the views a test before left.
    void MakeViews(const Names& names, int current)
    {
        // Resizing alone would keep the flags, layout and meter entries of the elements that
        // survive; clearing first makes the new ones default-constructed. Any reference to a view
        // taken earlier is invalid afterwards, so tests call this before they bind one.
        doc->MainWindowViews().clear();
        doc->MainWindowViews().resize(names.size());
        for (size_t k = 0; k < names.size(); ++k)
            doc->MainWindowViews()[k].m_view_name = wxString::FromUTF8(names[k]);
        doc->SetCurrentViewIndex(current);
    }
    void MakeMacros(const Names& names)
    {
        std::vector<CMacroSequence>& macros = DM::m_macros(doc->DataModule());
        // Unlike MakeViews this does not clear, so surviving sequences keep their other contents
        // and only take a new name. That is enough for tests that compare names and tool counts.
        macros.resize(names.size());
        for (size_t k = 0; k < names.size(); ++k)
            macros[k].m_name = wxString::FromUTF8(names[k]);
    }
    // For a name the manager does not know, wxAUI returns its shared null pane and reports
    // nothing, so the spelling here must match the frame's pane names exactly.
    wxAuiPaneInfo& Pane(const char* name) { return frame->GetAuiManager().GetPane(wxString::FromUTF8(name)); }
    // The cast is unchecked: the caller must name the class the frame really put into that pane.
    template <class Window> Window* PaneWindow(const char* name) { return static_cast<Window*>(Pane(name).window); }
    // Shows exactly the named panes of kWordPanes and the video playback pane.
    void ShowOnly(const Names& names)
    {
        // Hiding comes first so that the result does not depend on what was shown before. Video
        // Playback is handled apart because it has no entry in kWordPanes.
        for (const auto& [name, bit] : kWordPanes)
            Pane(name).Show(false);
        Pane("Video Playback").Show(false);
        for (const std::string& name : names)
            Pane(name.c_str()).Show();
        // Show() only changes the pane records; Update() applies them to the windows. The Media
        // pane, the toolbars and the meter tiles are not touched here and keep their state.
        frame->GetAuiManager().Update();
    }
    Names ShownWordPanes()
    {
        // The names come out in the order of kWordPanes, not in the order they were shown, so an
        // expected list must follow that table: 0x20 | 0x80 gives Journal, then Image.
        Names shown;
        for (const auto& [name, bit] : kWordPanes) {
            if (Pane(name).IsShown())
                shown.push_back(name);
        }
        return shown;
    }
    // Labels of the tools in order.
    static Names ToolLabels(wxAuiToolBar* toolbar)
    {
        // The label tool at the front counts as a tool with an empty label, which is why the
        // expected lists begin with "".
        Names labels;
        for (size_t k = 0; k < toolbar->GetToolCount(); ++k)
            labels.push_back(zvotest::Utf8(toolbar->FindToolByIndex(static_cast<int>(k))->GetLabel()));
        return labels;
    }
    static std::vector<int> ToolIds(wxAuiToolBar* toolbar)
    {
        std::vector<int> ids;
        for (size_t k = 0; k < toolbar->GetToolCount(); ++k)
            ids.push_back(toolbar->FindToolByIndex(static_cast<int>(k))->GetId());
        return ids;
    }

    AppEnvironment environment;
    // Declared after environment because its initialiser asks environment for the working folder,
    // and members are built in the order of declaration.
    TraceFile trace{environment.Cwd() + wxT("/state.log")};
    CPlxDocument* doc = nullptr;
    // Null until SetUp copies the document's settings into it; TearDown dereferences it without a
    // test.
    std::unique_ptr<CAcquisitionSettings> saved_settings;
    CDisplaySettings saved_display;
    std::vector<CMainWinChView> saved_views;
    int saved_current = 0;
    uint64_t saved_word = 0;
    bool saved_media_cursor = false;
    bool saved_channel_bar = true;
    CMainFrame* frame = nullptr;
};

// ---- Views and macro toolbars.

TEST_F(MainFrameViewState, ViewToolsFollowViewsAddedRenamedAndDeleted)
{
    struct Row
    {
        const char* name;
        Names views;
        int current;
        Names labels;
    };
    // The rows run in order on one toolbar, so each also tests the step from the row before:
    // growing from one view to three, renaming the middle one, then shrinking back to one.
    // Reordering them changes what is covered.
    const Row rows[] = {
        {"the default view", {"Default View"}, 0, {"", "Default View"}},
        {"two added", {"Default View", "Heart", "Lungs"}, 2, {"", "Default View", "Heart", "Lungs"}},
        {"one renamed", {"Default View", "Kidney", "Lungs"}, 1, {"", "Default View", "Kidney", "Lungs"}},
        {"two deleted", {"Default View"}, 0, {"", "Default View"}},
    };
    wxAuiToolBar* views = frame->GetViewsToolBar();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeViews(row.views, row.current);
        frame->UpdateViewToolBar();
        EXPECT_EQ(ToolLabels(views), row.labels);
        EXPECT_EQ(ToolIds(views).front(), ID_VIEW_LABEL_TOOL);
        // A view's tool has the id ID_VIEW_FIRST plus its index, and only the current view's tool
        // may be down: with current 2, ID_VIEW_FIRST + 2 is toggled and the two before it are not.
        for (size_t k = 0; k < row.views.size(); ++k)
            EXPECT_EQ(views->GetToolToggled(ID_VIEW_FIRST + static_cast<int>(k)), static_cast<int>(k) == row.current);
        // wxAUI lays out a pane from the size stored in its record, so the update has to refresh
        // that too; a width left from fewer tools would cut off the new ones.
        EXPECT_EQ(frame->GetAuiManager().GetPane(views).best_size.GetWidth(), views->GetBestSize().GetWidth());
    }
    // Both lines are matched as one string, so they must be adjacent in the trace: nothing else
    // may be written between entering and leaving.
    EXPECT_TRUE(trace.Holds("CMainFrame::UpdateViewToolBar entered\nCMainFrame::UpdateViewToolBar exit\n"));
}

TEST_F(MainFrameViewState, RenameTakesTheTextAsTypedAndCancelKeepsTheName)
{
    struct Row
    {
        // A null answer stands for cancelling the dialog, which differs from "", an accepted empty
        // name.
        const char* answer;
        const char* name_after;
    };
    MakeViews({"Default View", "Heart"}, 1);
    frame->UpdateViewToolBar();
    // The rows build on each other. After the second one the name is empty, so the cancel in the
    // third must leave it empty and not bring back "Lungs" or "Heart".
    const Row rows[] = {{"Lungs", "Lungs"}, {"", ""}, {nullptr, ""}, {"Default View", "Default View"}};
    wxAuiToolBar* views = frame->GetViewsToolBar();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer ? row.answer : "cancel");
        // A copy taken before the dialog, since RenameView changes the name; in the first row the
        // dialog must offer "Heart" although the view is called "Lungs" afterwards.
        const wxString before = doc->GetCurrentView().m_view_name;
        std::vector<wxString> seen;
        wxTEST_DIALOG(frame->RenameView(), zvotest::ExpectTextEntry(row.answer, &seen));
        EXPECT_EQ(seen, (std::vector<wxString>{"Edit View Name Dialog", before}));
        EXPECT_EQ(doc->GetCurrentView().m_view_name, row.name_after);
        // UpdateViewToolBar is not called inside the loop, so the new label and the toggled state
        // have to come from RenameView itself.
        EXPECT_EQ(views->FindTool(ID_VIEW_FIRST + 1)->GetLabel(), row.name_after);
        EXPECT_TRUE(views->GetToolToggled(ID_VIEW_FIRST + 1));
    }
}

TEST_F(MainFrameViewState, MacroToolsWithTheOffRule)
{
    struct Row
    {
        const char* name;
        Names macros;
        std::vector<int> ids;
        Names labels;
    };
    // The Off tool exists only while there is at least one macro. The sequence goes none, one,
    // three, two, none, so tools have to be removed as well as added, and a kept position has to
    // take its new name.
    const Row rows[] = {
        {"no macros", {}, {ID_EDIT_MACRO}, {""}},
        {"one", {"Warm-up"}, {ID_EDIT_MACRO, ID_MACRO_OFF, ID_MACRO_FIRST}, {"", "Off", "Warm-up"}},
        {"three",
         {"Warm-up", "Ramp", "Rest"},
         {ID_EDIT_MACRO, ID_MACRO_OFF, ID_MACRO_FIRST, ID_MACRO_FIRST + 1, ID_MACRO_FIRST + 2},
         {"", "Off", "Warm-up", "Ramp", "Rest"}},
        {"renamed and one fewer",
         {"Sprint", "Ramp"},
         {ID_EDIT_MACRO, ID_MACRO_OFF, ID_MACRO_FIRST, ID_MACRO_FIRST + 1},
         {"", "Off", "Sprint", "Ramp"}},
        {"the last removed", {}, {ID_EDIT_MACRO}, {""}},
    };
    wxAuiToolBar* macro = frame->GetMacroToolBar();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeMacros(row.macros);
        frame->UpdateMacroToolBar();
        EXPECT_EQ(ToolIds(macro), row.ids);
        EXPECT_EQ(ToolLabels(macro), row.labels);
        EXPECT_EQ(frame->GetAuiManager().GetPane(macro).best_size.GetWidth(), macro->GetEffectiveMinSize().GetWidth());
    }
}

TEST_F(MainFrameViewState, Bit17DecidesTheMacroBarWhateverItsTools)
{
    MakeMacros({"Warm-up"});
    frame->UpdateMacroToolBar();
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(frame->GetMacroToolBar());
    // Bits 14 and 15 are set and bit 17 (0x20000) is clear, so the bar must hide even though it
    // holds a macro.
    doc->SetToolbarVisibility(0x4000 | 0x8000);
    frame->RepositionToolbarsIfNeeded();
    EXPECT_FALSE(pane.IsShown());
    // This sets the toolbar bits in the word, bit 17 among them, and shows the bar; the call to
    // RepositionToolbarsIfNeeded that follows must then leave it shown.
    frame->UpdateToolBarsVisibility();
    EXPECT_TRUE(doc->ToolbarVisibility() & 0x20000);
    EXPECT_TRUE(pane.IsShown());
    frame->RepositionToolbarsIfNeeded();
    EXPECT_TRUE(pane.IsShown());
}

TEST_F(MainFrameViewState, AMacroBarPastTheRightEdgeMovesToRowThree)
{
    MakeMacros({"Warm-up", "Ramp"});
    // Sets bit 17 first. Without it RepositionToolbarsIfNeeded would hide the bar and there would
    // be no position to judge.
    frame->UpdateToolBarsVisibility();
    frame->UpdateMacroToolBar();
    zvotest::Settle();
    wxAuiToolBar* macro = frame->GetMacroToolBar();
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(macro);
    const int width = frame->GetSize().GetWidth();
    // The frame's outer left edge in its own client coordinates: zero or negative by the width of
    // the border. SetSize takes client coordinates, so with a 4 pixel border left is -4, and x 100
    // is placed at 96 to lie 100 from the outer edge.
    const int left = frame->ScreenToClient(frame->GetScreenPosition()).x;
    wxAuiPaneInfo& main_pane = frame->GetAuiManager().GetPane(frame->GetMainToolBar());
    struct Row
    {
        int x;
        bool own_row;
    };
    // The bar's last column at the frame's x + width stays in the first row; one past it
    // moves to row 3, position 1, which the pane manager renumbers as the row after the
    // main toolbar's.
    const int frame_x = frame->GetScreenPosition().x;
    // The bar is 200 wide. In a frame 1200 wide, x = 1001 puts its last column at 1001 + 199 =
    // 1200, which stays; x = 1002 puts it at 1201, which moves. The moving row comes last, so the
    // two that stay are not judged from a bar already on its own row.
    for (const Row& row : {Row{100, false}, Row{width - 199, false}, Row{width - 198, true}}) {
        SCOPED_TRACE(row.x);
        macro->SetSize(left + row.x, 0, 200, 30);
        // Confirms that the placement took effect in screen coordinates before the rule is tested;
        // otherwise a wrong border offset would look like a wrong decision.
        ASSERT_EQ(macro->GetScreenPosition().x - frame_x, row.x);
        frame->RepositionToolbarsIfNeeded();
        EXPECT_TRUE(pane.IsShown());
        EXPECT_EQ(pane.dock_row > main_pane.dock_row, row.own_row);
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
    }
}

// No menu or tool is bound to it: the frame's member switches the main window's panel.
TEST_F(MainFrameViewState, TheMixingChamberToggleSwitchesThePanel)
{
    CProMainWindow* window = frame->GetMainWindow();
    wxCommandEvent event(wxEVT_MENU, wxID_ANY);
    // The panel starts hidden and the event carries no checked state, so the handler has to flip
    // what the panel shows: three calls give shown, hidden, shown.
    for (bool shown : {true, false, true}) {
        frame->OnMetabolicMCPanel(event);
        EXPECT_EQ(window->IsMetabolicMCPanelVisible(), shown);
    }
    window->OnDefaultSettings();
}

// ---- The word and the view flags.

TEST_F(MainFrameViewState, SaveToolBarsVisibilitySetsItsBitsAndKeepsTheOthers)
{
    struct Row
    {
        const char* name;
        Names panes;
        uint32_t view_flags;
        uint64_t word_before;
        uint64_t word_after;
    };
    // The pane bits add up in the second row: 0x4 + 0x20 + 0x40 + 0x80 + 0x100 (video playback) +
    // 0x200 + 0x400 + 0x2000 = 0x27E4. In the first, bits 0 to 10 and 13 are rewritten as 0 and
    // the upper 32 bits are dropped, which turns all ones into 0xFFFFD800.
    const Row rows[] = {
        {"nothing shown keeps bits 11, 12 and 14 to 31", {}, 0, ~uint64_t(0), 0xFFFFD800u},
        {"every pane",
         {"XY", "Journal", "EEG", "Image", "Video Playback", "EyeTracking", "Biofeedback", "IMU Display"},
         0,
         0,
         0x27E4},
        {"the meters", {}, 0x2, 0x1000, 0x1002},
        {"the PV loop bar", {"Journal"}, 0x8, 0x800, 0x828},
        {"only the low 32 bits", {"Image"}, 0, 0x300000080ull, 0x80},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        doc->GetCurrentView().m_show_flags = row.view_flags;
        // The view's flags reach the main window's bars through OnViewChanged and the meters
        // through UpdateVoltmeterVisibility. The latter also shows or hides the XY pane by flag
        // 0x1, so ShowOnly has to come after it.
        frame->GetMainWindow()->OnViewChanged();
        frame->UpdateVoltmeterVisibility();
        ShowOnly(row.panes);
        // Set directly before the save, so nothing the calls above do to the word can disturb the
        // starting value of the row.
        doc->SetToolbarVisibility(row.word_before);
        frame->SaveToolBarsVisibility();
        EXPECT_EQ(doc->ToolbarVisibility(), row.word_after);
        // Saving also brings the frame's own pane flags and the menu checks into line with the
        // panes. UpdateGraph goes by what was saved, which is why later tests call
        // SaveToolBarsVisibility after ShowOnly before they redraw.
        const std::map<std::string, bool> flags = {
            {"EEG", frame->IsEEGPaneShown()},
            {"Image", frame->IsImagePaneShown()},
            {"EyeTracking", frame->IsEyeTrackingPaneShown()},
            {"Video Playback", frame->IsVideoPlaybackPaneShown()},
            {"Biofeedback", frame->IsBioFeedbackPaneShown()},
            {"IMU Display", frame->IsIMUPaneShown()},
        };
        for (const auto& [name, flag] : flags)
            EXPECT_EQ(flag, Pane(name.c_str()).IsShown()) << name;
        wxMenu* view_menu = frame->GetViewMenu();
        EXPECT_TRUE(view_menu->IsChecked(ID_TOGGLE_CHANNEL_BAR));
        EXPECT_EQ(view_menu->IsChecked(ID_VOLTMETER_PANEL), (row.word_after & 0x2) != 0);
        EXPECT_EQ(view_menu->IsChecked(ID_IMU_DISPLAY), frame->IsIMUPaneShown());
        EXPECT_EQ(frame->GetMenuBar()->IsChecked(ID_PVLOOP_PANEL), (row.word_after & 0x8) != 0);
    }
}

TEST_F(MainFrameViewState, LoadToolBarsVisibilityShowsThePanesOfTheWord)
{
    struct Row
    {
        const char* name;
        uint64_t word;
        Names shown;
    };
    const Row rows[] = {
        {"none", 0, {}},
        {"XY", 0x4, {"XY"}},
        {"Journal and Image", 0x20 | 0x80, {"Journal", "Image"}},
        {"the left panes", 0x200 | 0x400 | 0x2000 | 0x40, {"EEG", "EyeTracking", "Biofeedback", "IMU Display"}},
        {"every bit", 0xFFFFFFFF, {"XY", "Journal", "EEG", "Image", "EyeTracking", "Biofeedback", "IMU Display"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Everything is shown first, so a pane missing from the word has to be hidden by the load
        // and cannot pass by having been hidden already.
        ShowOnly({"XY", "Journal", "EEG", "Image", "EyeTracking", "Biofeedback", "IMU Display", "Video Playback"});
        Pane("Media").Show();
        doc->SetToolbarVisibility(row.word);
        frame->LoadToolBarsVisibility();
        EXPECT_EQ(ShownWordPanes(), row.shown);
        // Neither bit 8 nor any other bit decides the media and video playback panes.
        EXPECT_TRUE(Pane("Media").IsShown());
        EXPECT_TRUE(Pane("Video Playback").IsShown());
        // The toolbars share the word with the panes: bit 14 is the main toolbar, bit 15 the
        // views. Only the "every bit" row has them set, so in the other rows the toolbars must be
        // hidden.
        EXPECT_EQ(frame->GetAuiManager().GetPane(frame->GetMainToolBar()).IsShown(), (row.word & 0x4000) != 0);
        EXPECT_EQ(frame->GetAuiManager().GetPane(frame->GetViewsToolBar()).IsShown(), (row.word & 0x8000) != 0);
        // The macro bar holds its label tool, so bit 17 alone decides.
        EXPECT_EQ(frame->GetAuiManager().GetPane(frame->GetMacroToolBar()).IsShown(), (row.word & 0x20000) != 0);
    }
}

TEST_F(MainFrameViewState, TheEEGDisplayIsBoundOnlyWhenItsPaneComesUp)
{
    CEEGDisplay* eeg = PaneWindow<CEEGDisplay>("EEG");
    for (bool shown_before : {true, false}) {
        SCOPED_TRACE(shown_before);
        ShowOnly(shown_before ? Names{"EEG"} : Names{});
        // Clearing the pointer makes a new binding visible. With the pane already up the load
        // leaves it null; when the pane goes from hidden to shown the load sets it to the
        // document.
        eeg->m_document = nullptr;
        doc->SetToolbarVisibility(0x40);
        frame->LoadToolBarsVisibility();
        EXPECT_TRUE(Pane("EEG").IsShown());
        EXPECT_EQ(eeg->m_document, shown_before ? nullptr : doc);
    }
}

TEST_F(MainFrameViewState, UpdateToolBarsVisibilityTurnsTheToolbarsOnAndClampsTheAnalysisIndex)
{
    struct Row
    {
        long index;
        int taken;
    };
    CDisplaySettings& settings = doc->DataModule().GetDisplaySettings();
    // An index outside 0 to 14 becomes 0, not the nearest bound: 15 gives 0 and not 14, and -1 and
    // 1000 give 0 as well.
    for (const Row& row : {Row{-1, 0}, Row{0, 0}, Row{7, 7}, Row{14, 14}, Row{15, 0}, Row{1000, 0}}) {
        SCOPED_TRACE(row.index);
        settings.m_analysis_button_index = row.index;
        // Bits 32 to 34 must be dropped, the journal's bit 5 kept and the toolbar bits 14 to 17
        // added, so 0x700000020 becomes 0x3C020. The journal pane then shows because its bit is
        // applied too.
        doc->SetToolbarVisibility(0x700000000ull | 0x20);
        frame->UpdateToolBarsVisibility();
        EXPECT_EQ(frame->GetAnalysisButtonIndex(), row.taken);
        EXPECT_EQ(doc->ToolbarVisibility(), 0x3C000u | 0x20u);
        EXPECT_TRUE(Pane("Journal").IsShown());
        EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->GetMainToolBar()).IsShown());
        EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->GetViewsToolBar()).IsShown());
    }
}

TEST_F(MainFrameViewState, SaveViewPerspectiveWritesTheFiveFlagsAndTheLayout)
{
    struct Row
    {
        const char* name;
        uint32_t applied;
        Names panes;
        uint32_t saved;
    };
    // Bit 0 is read from the XY pane, not from the old flags: the last row applies only 0x8, shows
    // XY and must save 0x9. The journal belongs to the word and adds nothing here.
    const Row rows[] = {
        {"nothing", 0, {}, 0},
        {"XY pane", 0, {"XY"}, 0x1},
        {"meters and metabolic bar", 0x2 | 0x4, {}, 0x6},
        {"PV loop bar and XY", 0x8, {"XY", "Journal"}, 0x9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CMainWinChView& view = doc->GetCurrentView();
        view.m_show_flags = row.applied;
        frame->GetMainWindow()->OnViewChanged();
        frame->UpdateVoltmeterVisibility();
        ShowOnly(row.panes);
        // Bits 5 to 31 are filled to show that the flags are written afresh and not merged: in the
        // third row 0xFFFFFFE6 goes in and 0x6 must come out. Done after the flags were applied,
        // so the filling does not reach the windows.
        view.m_show_flags = 0xFFFFFFE0u | row.applied;
        frame->SaveViewPerspective();
        EXPECT_EQ(view.m_show_flags, row.saved);
        EXPECT_EQ(view.m_voltmeter_perspective, frame->GetAuiManager().SavePerspective());
    }
}

TEST_F(MainFrameViewState, AViewsLayoutRestoresItsPanesAndAnEmptyOneKeepsThem)
{
    MakeViews({"Default View", "Heart"}, 1);
    CMainWinChView& view = doc->MainWindowViews()[1];
    // One meter entry, so that with flag 0x2 further down tile 0 shows and tile 1 stays hidden.
    view.m_voltmeter_channels.resize(1);
    ShowOnly({"Video Playback"});
    Pane("Media").Show();
    frame->GetAuiManager().Update();
    frame->SaveViewPerspective();
    // A copy, because the view's own string is cleared and replaced below while this one still
    // serves to build the shortened layout.
    const wxString layout = view.m_voltmeter_perspective;

    ShowOnly({});
    Pane("Media").Show(false);
    frame->ViewChanged();
    EXPECT_TRUE(Pane("Media").IsShown());
    EXPECT_TRUE(Pane("Video Playback").IsShown());

    // An empty layout leaves the layout, but the word and the tiles still apply.
    Pane("Media").Show(false);
    // With no layout to apply, Media stays hidden and Video Playback stays shown, just as they
    // were. The journal comes from bit 0x20 and tile 0 from flag 0x2, and the toolbar bits are
    // added although the word was set without them.
    view.m_voltmeter_perspective.clear();
    view.m_show_flags = 0x2;
    doc->SetToolbarVisibility(0x20);
    frame->ViewChanged();
    EXPECT_FALSE(Pane("Media").IsShown());
    EXPECT_TRUE(Pane("Video Playback").IsShown());
    EXPECT_TRUE(Pane("Journal").IsShown());
    EXPECT_TRUE(frame->GetAuiManager().GetPane(frame->GetMeterTile(0)).IsShown());
    EXPECT_FALSE(frame->GetAuiManager().GetPane(frame->GetMeterTile(1)).IsShown());
    EXPECT_TRUE(doc->ToolbarVisibility() & 0x3C000);

    // A layout that does not name the media pane hides it; the journal, which it does not
    // name either, comes back through the word.
    Pane("Media").Show();
    // A wxAUI layout string is a list of entries separated by '|', one for each pane. Applying one
    // first hides the managed panes and then sets up those it names, so leaving out an entry is
    // enough to hide its pane. Split drops the separator, hence it is added again.
    wxString without_media;
    for (const wxString& part : wxSplit(layout, '|')) {
        if (!part.StartsWith(wxT("name=Media;")) && !part.StartsWith(wxT("name=Journal;")))
            without_media += part + wxT("|");
    }
    view.m_voltmeter_perspective = without_media;
    frame->ViewChanged();
    EXPECT_FALSE(Pane("Media").IsShown());
    EXPECT_TRUE(Pane("Journal").IsShown());
    EXPECT_TRUE(Pane("Video Playback").IsShown());
}

// ---- Meter tiles.

TEST_F(MainFrameViewState, MeterTilesFollowTheViewsEntries)
{
    CChannelUnitsSettings units;
    units.m_title = wxT("Pressure");
    units.m_colour = CZvoColour(200, 10, 20);
    // Lives on the stack while the view's meter entry below holds a plain pointer to it, so the
    // entry must be gone before this test returns.
    CDisplayChannel channel(TestDisplayWindow(), 3, 0, &units, nullptr);
    CMainWinChView& view = doc->GetCurrentView();
    // The reference in the return type matters: without it the lambda would return a copy of the
    // pane record, and hiding and floating tile 0 below would change only that copy.
    auto tile_pane = [this](int k) -> wxAuiPaneInfo& { return frame->GetAuiManager().GetPane(frame->GetMeterTile(k)); };

    // More than 32 entries: every tile shows, none is hidden.
    view.m_voltmeter_channels.assign(40, Dspl_Channel_info());
    view.m_show_flags = 0x2;
    frame->UpdateVoltmeterVisibility();
    EXPECT_TRUE(frame->IsVoltmeterShown());
    for (int k = 0; k < CMainFrame::NUM_METER_TILES; ++k)
        EXPECT_TRUE(tile_pane(k).IsShown()) << k;

    // Three entries: the one with a channel takes its colour, title and style; an entry
    // without a channel index and one without a display channel leave their tile as it is.
    view.m_voltmeter_channels.assign(3, Dspl_Channel_info());
    // Entry 1 has both an index and a display channel and is the only one able to fill its tile.
    // Entry 0 keeps the default index, and entry 2 has index 5 but no channel pointer, so both are
    // still shown but with their plain captions.
    view.m_voltmeter_channels[1].m_ch_index = 3;
    view.m_voltmeter_channels[1].m_p_dspl_channel = &channel;
    view.m_voltmeter_channels[1].m_meter_function = 2;
    view.m_voltmeter_channels[1].m_meter_style = zvoVoltText::METER_COLOUR_BAR;
    view.m_voltmeter_channels[2].m_ch_index = 5;
    // Tile 0 is hidden and floated so that the update has to show it and dock it again, even
    // though its entry has no channel to take a caption or colour from.
    tile_pane(0).Hide().Float();
    const wxColour before = frame->GetMeterTile(0)->GetForegroundColour();
    frame->UpdateVoltmeterVisibility();
    for (int k = 0; k < CMainFrame::NUM_METER_TILES; ++k)
        EXPECT_EQ(tile_pane(k).IsShown(), k < 3) << k;
    EXPECT_TRUE(tile_pane(0).IsDocked());
    EXPECT_EQ(tile_pane(0).caption, "Volt 0");
    EXPECT_EQ(frame->GetMeterTile(0)->GetForegroundColour(), before);
    EXPECT_EQ(tile_pane(1).caption, channel.GetVoltmeterTitle(2));
    EXPECT_EQ(frame->GetMeterTile(1)->GetForegroundColour(), wxColour(200, 10, 20));
    EXPECT_EQ(frame->GetMeterTile(1)->m_display_style, zvoVoltText::METER_COLOUR_BAR);
    EXPECT_EQ(tile_pane(2).caption, "Volt 2");
    EXPECT_EQ(frame->GetMeterTile(2)->m_display_style, zvoVoltText::METER_NUMBER);

    // The XY flag shows the XY pane; without the meter flag every tile hides.
    view.m_show_flags = 0x1;
    frame->UpdateVoltmeterVisibility();
    EXPECT_FALSE(frame->IsVoltmeterShown());
    EXPECT_TRUE(Pane("XY").IsShown());
    for (int k = 0; k < CMainFrame::NUM_METER_TILES; ++k)
        EXPECT_FALSE(tile_pane(k).IsShown()) << k;
    view.m_show_flags = 0;
    frame->UpdateVoltmeterVisibility();
    EXPECT_FALSE(Pane("XY").IsShown());
    // Removes the pointer to the local channel before it is destroyed; TearDown still works with
    // the frame and the document's views after that.
    view.m_voltmeter_channels.clear();
}

TEST_F(MainFrameViewState, ViewChangeBindsTheXYPairOfTheView)
{
    zvotest::FillMemoryBlocks(*doc, {{1000, 100}}, 1000);
    CMainWinChView& view = doc->GetCurrentView();
    // The panel keeps both indices as the view gives them and looks up the channels separately, so
    // an index can stay stored while its channel is null, as 9999 shows.
    view.m_xy_channel_x = -1;
    view.m_xy_channel_y = 9999;
    frame->ViewChanged();
    auto* xy = PaneWindow<COnlineXYpanel>("XY");
    EXPECT_EQ(xy->m_view, &view);
    EXPECT_EQ(xy->m_x_ch_index, -1);
    EXPECT_EQ(xy->m_y_ch_index, 9999);
    // A negative index gives the first display channel, an unknown one none.
    EXPECT_EQ(xy->m_x_channel, doc->FindDsplChannelByMappedIndex(-1));
    EXPECT_NE(xy->m_x_channel, nullptr);
    EXPECT_EQ(xy->m_y_channel, nullptr);
}

TEST_F(MainFrameViewState, ChoosingAnXYChannelKeepsItInTheViewForThatAxisOnly)
{
    zvotest::FillMemoryBlocks(*doc, {{1000, 100}}, 1000);
    frame->ViewChanged();
    auto* xy = PaneWindow<COnlineXYpanel>("XY");
    // The redraw fills the two lists from the document's channels, so it has to run before entries
    // are counted or added.
    xy->RedrawWindow();
    // The record's one channel, and a second entry carrying another mapped index.
    ASSERT_EQ(xy->m_x_combo->GetCount(), 1u);
    ASSERT_EQ(xy->m_y_combo->GetCount(), 1u);
    for (wxComboBox* list : {xy->m_x_combo, xy->m_y_combo})
        list->Append(wxT("Other"), reinterpret_cast<void*>(intptr_t(7)));
    CMainWinChView& view = doc->GetCurrentView();
    // The item's client data is the mapped index itself stored in the pointer, not the address of
    // anything, so it must be cast back and never dereferenced or freed. The added entry carries 7
    // the same way.
    const auto mapped = [](wxComboBox* list, unsigned item) {
        return int(reinterpret_cast<intptr_t>(list->GetClientData(item)));
    };
    // wxWidgets sends no event for SetSelection, so the choice is made by hand: select the item,
    // then send the event a user's click would cause. It passes through the list's handlers and,
    // as a command event, on to its parents.
    const auto choose = [](wxComboBox* list, int item) {
        list->SetSelection(item);
        wxCommandEvent chosen(wxEVT_COMBOBOX, list->GetId());
        chosen.SetEventObject(list);
        chosen.SetInt(item);
        list->ProcessWindowEvent(chosen);
    };
    const int first_y = mapped(xy->m_y_combo, 0);
    // Seeds the Y index with a known value, so that a choice on the X list that also wrote Y would
    // be noticed.
    view.m_xy_channel_y = first_y;

    choose(xy->m_x_combo, 1);
    EXPECT_EQ(view.m_xy_channel_x, mapped(xy->m_x_combo, 1));
    EXPECT_EQ(xy->m_x_ch_index, view.m_xy_channel_x);
    EXPECT_EQ(xy->m_x_channel, doc->FindDsplChannelByMappedIndex(view.m_xy_channel_x));
    EXPECT_EQ(view.m_xy_channel_y, first_y);

    choose(xy->m_y_combo, 1);
    EXPECT_EQ(view.m_xy_channel_y, mapped(xy->m_y_combo, 1));
    EXPECT_EQ(xy->m_y_ch_index, view.m_xy_channel_y);
    EXPECT_EQ(xy->m_y_channel, doc->FindDsplChannelByMappedIndex(view.m_xy_channel_y));
    EXPECT_EQ(view.m_xy_channel_x, mapped(xy->m_x_combo, 1));
}

// ---- The redraw entry.

struct CentreCounts
{
    // The main window is checked by its pending flag alone; the other three are also checked by
    // how far their draw counters move.
    bool main_pending;
    bool analysis, scope, fft;
};

TEST_F(MainFrameViewState, UpdateGraphRedrawsOnlyTheCentreWindowOfTheMode)
{
    CProMainWindow* main = frame->GetMainWindow();
    CAnalysisWindow* analysis = frame->GetAnalysisWindow();
    CScopeWindow* scope = frame->GetScopeWindow();
    CFFTWindow* fft = frame->GetFFTWindow();
    ShowOnly({"EEG", "EyeTracking", "IMU Display"});
    // Passes the three shown panes on to the frame's own flags; UpdateGraph would otherwise go by
    // the state from before ShowOnly.
    frame->SaveToolBarsVisibility();
    auto* eeg = PaneWindow<CEEGDisplay>("EEG");
    auto* eye = PaneWindow<CzvoEyeTrackingDisplay>("EyeTracking");
    auto* imu = PaneWindow<CzvoIMUDisplayGC>("IMU Display");
    struct Row
    {
        int mode;
        CentreCounts redrawn;
    };
    // Modes 0, 1, 2 and 4 stand for the main, analysis, scope and FFT windows. Modes 3 and -1
    // belong to none of the four, so nothing in the centre may be marked.
    const Row rows[] = {{0, {true, false, false, false}},  {1, {false, true, false, false}},
                        {2, {false, false, true, false}},  {4, {false, false, false, true}},
                        {3, {false, false, false, false}}, {-1, {false, false, false, false}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        FramePeer::SetWindowMode(*frame, row.mode);
        CProMainWindowTestPeer::SetRedraw(*main, false);
        analysis->m_redraw_needed = scope->m_redraw_needed = fft->m_redraw_needed = false;
        eeg->m_update_graph = false;
        // A value the display would not set itself, so any change shows that it was updated. The
        // IMU flag works the same way: it is set to true while the frame is not recording, and the
        // update must bring it back to false.
        eye->m_last_display_time = -7;
        imu->m_recording = true;
        frame->UpdateGraph(false);
        EXPECT_EQ(main->IsRedrawPending(), row.redrawn.main_pending);
        EXPECT_EQ(analysis->m_redraw_needed, row.redrawn.analysis);
        EXPECT_EQ(scope->m_redraw_needed, row.redrawn.scope);
        EXPECT_EQ(fft->m_redraw_needed, row.redrawn.fft);
        // The shown side displays follow in every mode.
        EXPECT_TRUE(eeg->m_update_graph);
        EXPECT_NE(eye->m_last_display_time, -7);
        EXPECT_FALSE(imu->m_recording);

        // Taken after the marking call and before the drawing call, so the differences belong to
        // UpdateGraph(true) alone. No events run in between: the window of the mode has to draw
        // within the call.
        const unsigned long counts[] = {analysis->m_draw_count, scope->m_draw_count, fft->m_draw_count};
        frame->UpdateGraph(true);
        EXPECT_EQ(analysis->m_draw_count - counts[0], row.redrawn.analysis ? 1u : 0u);
        EXPECT_EQ(scope->m_draw_count - counts[1], row.redrawn.scope ? 1u : 0u);
        EXPECT_EQ(fft->m_draw_count - counts[2], row.redrawn.fft ? 1u : 0u);
    }
    FramePeer::SetWindowMode(*frame, 0);

    // The idle pass draws what was marked and lowers the flag.
    analysis->m_redraw_needed = false;
    analysis->UpdateGraph(false);
    // Read after the window was marked, so the one extra draw found later comes from the idle pass
    // in Settle and not from the marking.
    const unsigned long drawn = analysis->m_draw_count;
    zvotest::Settle();
    EXPECT_FALSE(analysis->m_redraw_needed);
    EXPECT_EQ(analysis->m_draw_count, drawn + 1);
}

TEST_F(MainFrameViewState, HiddenSideDisplaysAreLeftAlone)
{
    ShowOnly({});
    frame->SaveToolBarsVisibility();
    auto* eeg = PaneWindow<CEEGDisplay>("EEG");
    auto* eye = PaneWindow<CzvoEyeTrackingDisplay>("EyeTracking");
    auto* imu = PaneWindow<CzvoIMUDisplayGC>("IMU Display");
    // The same starting values as in the test above, but here they must survive, since none of the
    // three panes is shown.
    eeg->m_update_graph = false;
    eye->m_last_display_time = -7;
    imu->m_recording = true;
    frame->UpdateGraph(false);
    EXPECT_FALSE(eeg->m_update_graph);
    EXPECT_EQ(eye->m_last_display_time, -7);
    EXPECT_TRUE(imu->m_recording);
    // Data ticks reach the EEG window, which redraws only while it is on the screen.
    frame->OnDataAcquired();
    EXPECT_FALSE(eeg->m_update_graph);
}

TEST_F(MainFrameViewState, DataTicksReachTheShownEEGDisplay)
{
    ShowOnly({"EEG"});
    auto* eeg = PaneWindow<CEEGDisplay>("EEG");
    // A tick is ignored by a window that is not on the screen, so without this condition a failure
    // below could mean a layout that never came up and not a lost tick.
    ASSERT_TRUE(eeg->IsShownOnScreen());
    eeg->m_update_graph = false;
    frame->OnDataAcquired();
    EXPECT_TRUE(eeg->m_update_graph);
}

// The image window keeps its picture while recording, and when no image mark lies at the
// media cursor.
TEST_F(MainFrameViewState, TheImageWindowIsUntouchedWhileRecordingOrWithoutAPicture)
{
    ShowOnly({"Image"});
    frame->SaveToolBarsVisibility();
    auto* image = PaneWindow<zvoImageDisplay>("Image");
    const wxBitmap picture(8, 6);
    image->SetImage(picture);
    for (bool recording : {true, false}) {
        SCOPED_TRACE(recording);
        FramePeer::SetRecording(*frame, recording);
        frame->UpdateGraph(false);
        // IsSameAs compares the shared bitmap data, not the pixels, so even an identical picture
        // set anew would fail here. With recording off the picture stays because the document has
        // no image mark at the cursor.
        EXPECT_TRUE(image->m_bitmap.IsSameAs(picture));
    }
    FramePeer::SetRecording(*frame, false);
}

TEST_F(MainFrameViewState, TheMediaCursorShowsExactlyWithTheImageEyeTrackingOrVideoPane)
{
    zvotest::FillMemoryBlocks(*doc, {{1000, 100}}, 1000);
    frame->GetMainWindow()->OnAcqSettingsChanged();
    ASSERT_GT(frame->GetMainWindow()->GetChartPanel()->GetNumChannels(), 0);
    struct Row
    {
        Names panes;
        bool cursor;
    };
    const Row rows[] = {{{}, false},
                        {{"Image"}, true},
                        {{"EyeTracking"}, true},
                        {{"Video Playback"}, true},
                        {{"XY", "Journal", "EEG", "Biofeedback", "IMU Display"}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.panes.empty() ? "none" : row.panes.front());
        ShowOnly(row.panes);
        frame->SaveToolBarsVisibility();
        // Starts from the opposite of the expected value, so UpdateGraph has to write the flag
        // both when it should be on and when it should be off.
        TestDisplayWindow().m_show_media_cursor = !row.cursor;
        frame->UpdateGraph(false);
        EXPECT_EQ(TestDisplayWindow().m_show_media_cursor, row.cursor);
    }
    // Another centre window leaves the main window's cursor as it is.
    FramePeer::SetWindowMode(*frame, 1);
    TestDisplayWindow().m_show_media_cursor = false;
    frame->UpdateGraph(false);
    EXPECT_FALSE(TestDisplayWindow().m_show_media_cursor);
    FramePeer::SetWindowMode(*frame, 0);
}

// ---- The saved data file.

// The three keys as python3's zipfile reads them from the saved file's views entry.
wxArrayString ReadViewsEntry(const wxString& archive, long& code)
{
    // The file is read by a separate script, so a mistake made alike in the document's saving and
    // loading cannot hide. The printed lines come back as the result, and code must be 0 for them
    // to count.
    return zvotest::RunToolCheck(wxT("views_entry_check.py"), archive, code);
}

TEST_F(MainFrameViewState, TheSavedFileCarriesTheWordTheFlagsAndTheLayout)
{
    MakeViews({"Default View", "Heart"}, 1);
    doc->GetCurrentView().m_show_flags = 0x2;
    frame->UpdateVoltmeterVisibility();
    ShowOnly({"Journal", "Image", "Video Playback"});
    doc->SetToolbarVisibility(0x3C000);
    // The word is saved from the panes just shown, with 0x3C000 set beforehand because saving
    // keeps the toolbar bits but does not add them. The result is 0x3C000 + 0x2 + 0x20 + 0x80 +
    // 0x100 = 0x3C1A2, printed by the script as 246178.
    frame->SaveToolBarsVisibility();
    frame->SaveViewPerspective();
    const uint64_t word = doc->ToolbarVisibility();
    const wxString layout = doc->GetCurrentView().m_voltmeter_perspective;
    ASSERT_EQ(word, 0x3C000u | 0x2u | 0x20u | 0x80u | 0x100u);

    const wxString path = environment.Cwd() + wxT("/views.zvodata");
    ASSERT_EQ(doc->SaveFile(path, false, false), 0);
    long code = -1;
    const wxArrayString lines = ReadViewsEntry(path, code);
    EXPECT_EQ(code, 0) << wxJoin(lines, '\n');
    ASSERT_EQ(lines.size(), 5u) << wxJoin(lines, '\n');
    EXPECT_EQ(lines[0], wxString::Format(wxT("word %u"), static_cast<unsigned>(word)));
    EXPECT_EQ(lines[1], "flags 0");
    EXPECT_EQ(lines[3], "flags 2");
    EXPECT_EQ(lines[4], wxT("layout ") + layout);

    // Loaded back, the view change restores the panes.
    ShowOnly({});
    // The panes are hidden and the word is zeroed, so what comes back can only stem from the file.
    doc->SetToolbarVisibility(0);
    bool mismatch = false;
    ASSERT_EQ(doc->LoadFile(path, mismatch, false, false), 0);
    EXPECT_EQ(doc->ToolbarVisibility(), word);
    EXPECT_EQ(doc->CurrentViewIndex(), 1);
    // Loading restores the document's word and views; it is this call that applies them to the
    // frame's panes.
    frame->ViewChanged();
    EXPECT_TRUE(Pane("Journal").IsShown());
    EXPECT_TRUE(Pane("Image").IsShown());
    EXPECT_TRUE(Pane("Video Playback").IsShown());
    EXPECT_FALSE(Pane("EEG").IsShown());
    EXPECT_TRUE(frame->IsVoltmeterShown());
}

} // namespace
