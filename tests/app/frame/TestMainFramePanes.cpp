// The windows and panes the main frame builds around the main recording window: the centre
// windows, the side windows, the meter tiles and the time tile, with the names a saved
// layout refers to.
#include "FrameTestSupport.h"

#include "CAnalysisWindow.h"
#include "CFFTWindow.h"
#include "CProMainWindow.h"
#include "CPlxDocument.h"
#include "CScopeWindow.h"
#include "MainFrameIds.h"
#include "ZvoTestCatalog.h"
#include "zvoVoltText.h"

#include <wx/aui/auibar.h>

namespace {

using zvotest::AppEnvironment;

// Each test gets a frame built by MakeFrame in SetUp. A test that must change something before the
// frame exists calls DestroyFrame, sets its condition and calls MakeFrame again; TearDown then
// removes whichever frame is left.
class MainFramePanes : public ::testing::Test
{
protected:
    void SetUp() override { MakeFrame(); }
    void TearDown() override { DestroyFrame(); }

    void MakeFrame()
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1000, 700));
        // The document is given each new frame, so a test that rebuilds the frame does not leave
        // it with the earlier one.
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    void DestroyFrame()
    {
        // Deleting a null pointer does nothing, and the pointer is reset below, so a test may stop
        // between DestroyFrame and MakeFrame: TearDown then calls this a second time without a
        // double delete.
        delete frame;
        frame = nullptr;
        zvotest::Settle();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlives the
    // frames.
    AppEnvironment environment;
    CMainFrame* frame = nullptr;
};

// One expected side pane. The name is the key for GetPane and the saved layouts; the caption is
// the text shown to the user and may differ, as with "EEG" and "EEG Montage".
struct SidePaneRow
{
    const char* name;
    const char* caption;
    int window_id;
    // Class name from the wxWidgets run-time type information; null leaves the class unchecked.
    const char* class_name;
    int direction;
    int layer;
    wxSize floating;
    // Whether the pane starts out floating. It is hidden at the start in either case.
    bool floats;
};

// The side panes: best size 500 × -1, minimize and maximize buttons, no border, hidden.
const SidePaneRow kSidePanes[] = {
    {"XY", "XY", 11191, "COnlineXYpanel", wxAUI_DOCK_RIGHT, 1, wxSize(500, 700), false},
    {"Journal", "Journal", 11193, "CJournalPanel", wxAUI_DOCK_RIGHT, 2, wxSize(500, 700), false},
    {"EEG", "EEG Montage", 11194, "CEEGDisplay", wxAUI_DOCK_LEFT, 1, wxSize(500, 700), false},
    {"Image", "Image Display", 11196, nullptr, wxAUI_DOCK_LEFT, 0, wxSize(500, 700), true},
    {"Media", "Media Display", 11198, nullptr, wxAUI_DOCK_LEFT, 0, wxSize(500, 700), true},
    {"EyeTracking", "EyeTracking", 11197, nullptr, wxAUI_DOCK_LEFT, 0, wxSize(500, 700), true},
    {"Biofeedback", "BioFeedback Display", 11042, nullptr, wxAUI_DOCK_LEFT, 0, wxSize(240, 500), true},
    {"IMU Display", "IMU Display", 11195, nullptr, wxAUI_DOCK_LEFT, 0, wxSize(240, 500), true},
    {"Video Playback", "Video Playback", 11200, "CVideoPlaybackPanel", wxAUI_DOCK_LEFT, 0, wxSize(640, 480), true},
};

// Compares each row with the frame's pane manager. It is shared by the test of the ordinary frame
// and the one without a playback engine, so both hold the frame to the same table.
void ExpectFrameSidePanes(CMainFrame& frame)
{
    wxAuiManager& manager = frame.GetAuiManager();
    for (const SidePaneRow& row : kSidePanes) {
        SCOPED_TRACE(row.name);
        wxAuiPaneInfo& pane = manager.GetPane(wxString::FromUTF8(row.name));
        // GetPane answers an unknown name with an invalid pane, not with an error. A failed ASSERT
        // leaves this function only: the remaining rows are skipped, but the calling test goes on.
        ASSERT_TRUE(pane.IsOk());
        ASSERT_NE(pane.window, nullptr);
        EXPECT_EQ(pane.caption, row.caption);
        EXPECT_EQ(pane.window->GetId(), row.window_id);
        // A floating pane's window lives in the pane's own floating frame.
        EXPECT_EQ(pane.window->GetParent(), pane.frame ? static_cast<wxWindow*>(pane.frame) : &frame);
        if (row.class_name) {
            EXPECT_EQ(wxString(pane.window->GetClassInfo()->GetClassName()), row.class_name);
        }
        EXPECT_EQ(pane.dock_direction, row.direction);
        EXPECT_EQ(pane.dock_layer, row.layer);
        // A height of -1 is the library's default coordinate, so only the width is fixed here. The
        // floating size is separate and differs from row to row.
        EXPECT_EQ(pane.best_size, wxSize(500, -1));
        EXPECT_EQ(pane.floating_size, row.floating);
        EXPECT_TRUE(pane.HasMinimizeButton());
        EXPECT_TRUE(pane.HasMaximizeButton());
        EXPECT_TRUE(pane.HasCloseButton());
        EXPECT_TRUE(pane.HasCaption());
        EXPECT_FALSE(pane.HasBorder());
        EXPECT_TRUE(pane.IsMovable() && pane.IsFloatable() && pane.IsResizable());
        EXPECT_TRUE(pane.IsTopDockable() && pane.IsBottomDockable() && pane.IsLeftDockable() && pane.IsRightDockable());
        EXPECT_EQ(pane.IsFloating(), row.floats);
        EXPECT_FALSE(pane.IsShown());
    }
}

TEST_F(MainFramePanes, SidePanesStandAsBuilt)
{
    ExpectFrameSidePanes(*frame);
}

// With an initializer that refuses every request the frame has no media control, yet the side
// panes, the time tile and the last meter tile must still be there.
TEST_F(MainFramePanes, WithoutAnyPlaybackEngineTheFrameIsWhole)
{
    // SetUp has already built a frame with the usual initializer, so that one goes first and the
    // refusing initializer is set before the new one is built.
    DestroyFrame();
    CMainFrame::SetMediaInitializer([](wxMediaCtrl&, wxWindow*, const wxString&) { return false; });
    MakeFrame();
    EXPECT_EQ(frame->GetMediaCtrl(), nullptr);
    ExpectFrameSidePanes(*frame);
    EXPECT_TRUE(frame->GetAuiManager().GetPane(wxT("Time")).IsOk());
    EXPECT_TRUE(frame->GetAuiManager().GetPane(wxT("Volt 31")).IsOk());
}

// The four centre windows share one sizer of the main panel, and visibility decides which of them
// fills it.
TEST_F(MainFramePanes, OneCentreWindowIsShownTheMainRecordingWindow)
{
    frame->Show();
    zvotest::Settle();
    wxPanel* panel = frame->GetMainPanel();
    const std::vector<std::pair<wxWindow*, int>> centre = {{frame->GetMainWindow(), ID_MAIN_RECORDING_WINDOW},
                                                           {frame->GetAnalysisWindow(), ID_ANALYSIS_WINDOW},
                                                           {frame->GetScopeWindow(), ID_SCOPE_WINDOW},
                                                           {frame->GetFFTWindow(), ID_FFT_WINDOW}};
    const wxSizerItemList& items = panel->GetSizer()->GetChildren();
    // The loop below advances the sizer iterator once per expected window, so a shorter list has
    // to stop the test here. The walk also fixes the order of the windows in the sizer.
    ASSERT_EQ(items.size(), 4u);
    auto item = items.begin();
    for (const auto& [window, id] : centre) {
        SCOPED_TRACE(id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetId(), id);
        EXPECT_EQ(window->GetParent(), panel);
        EXPECT_EQ((*item)->GetWindow(), window);
        EXPECT_EQ((*item)->GetProportion(), 1);
        EXPECT_TRUE((*item)->GetFlag() & wxEXPAND);
        EXPECT_EQ(window->IsShown(), id == ID_MAIN_RECORDING_WINDOW);
        ++item;
    }
    EXPECT_EQ(frame->GetWindowMode(), 0);
    // A sizer gives hidden windows no room, so the one shown window takes the panel's whole client
    // area.
    EXPECT_EQ(frame->GetMainWindow()->GetSize(), panel->GetClientSize());
    frame->Hide();
}

// Tiles are laid out in groups of eight: k / 8 chooses the dock layer, counted down from 4, and k
// % 8 the place within it. Tile 10 gets layer 4 - 1 = 3 and position 2.
TEST_F(MainFramePanes, MeterPanesFollowTheLayerRule)
{
    wxAuiManager& manager = frame->GetAuiManager();
    for (int k = 0; k < CMainFrame::NUM_METER_TILES; ++k) {
        SCOPED_TRACE(k);
        zvoVoltText* tile = frame->GetMeterTile(k);
        EXPECT_EQ(tile->m_button_id, ID_METER_TILE_FIRST);
        ASSERT_NE(tile, nullptr);
        wxAuiPaneInfo& pane = manager.GetPane(tile);
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(pane.name, wxString::Format("Volt %d", k));
        EXPECT_EQ(pane.caption, wxString::Format("Volt %d", k));
        EXPECT_EQ(tile->GetId(), ID_METER_TILE_FIRST + k);
        // The pane manager moves the window of a floating pane into a frame of its own; until that
        // frame exists the parent is the main panel.
        EXPECT_EQ(tile->GetParent(), pane.frame ? static_cast<wxWindow*>(pane.frame) : frame->GetMainPanel());
        EXPECT_EQ(tile->m_text, "0.000 ");
        EXPECT_EQ(tile->GetBackgroundColour(), *wxWHITE);
        EXPECT_TRUE(tile->UseBgCol());
        EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_LEFT);
        EXPECT_EQ(pane.dock_layer, 4 - k / 8);
        EXPECT_EQ(pane.dock_pos, k % 8);
        EXPECT_EQ(pane.best_size, wxSize(150, 50));
        EXPECT_EQ(pane.floating_size, wxSize(200, 100));
        EXPECT_FALSE(pane.HasBorder());
        EXPECT_TRUE(pane.IsFloating());
        EXPECT_FALSE(pane.IsShown());
    }
    // The Part's three named cases.
    EXPECT_EQ(manager.GetPane(wxT("Volt 7")).dock_layer, 4);
    // 8 / 8 = 1 and 8 % 8 = 0, so tile 8 opens a new layer at position 0, while tile 31 falls in
    // the last group, 4 - 3 = 1.
    EXPECT_EQ(manager.GetPane(wxT("Volt 8")).dock_pos, 0);
    EXPECT_EQ(manager.GetPane(wxT("Volt 31")).dock_layer, 1);
    // An index past the last tile or below zero yields null, so callers have to test the result.
    EXPECT_EQ(frame->GetMeterTile(32), nullptr);
    EXPECT_EQ(frame->GetMeterTile(-1), nullptr);
}

// The pane carries a dock direction and row although docking is refused on all four sides, so both
// are checked here.
TEST_F(MainFramePanes, TheTimeTileOnlyFloats)
{
    zvoVoltText* tile = frame->GetTimeTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetId(), ID_TIME_TILE);
    EXPECT_EQ(tile->m_text, "Time 2 - Time 1 = time in msec");
    EXPECT_EQ(tile->m_display_style, zvoVoltText::METER_TIME);
    EXPECT_EQ(tile->GetBackgroundColour(), *wxWHITE);
    wxAuiPaneInfo& pane = frame->GetAuiManager().GetPane(wxT("Time"));
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.window, tile);
    EXPECT_EQ(pane.caption, "Time");
    EXPECT_EQ(pane.best_size, wxSize(450, 100));
    EXPECT_EQ(pane.floating_size, wxSize(450, 100));
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(pane.dock_row, 1);
    EXPECT_FALSE(pane.IsTopDockable() || pane.IsBottomDockable() || pane.IsLeftDockable() || pane.IsRightDockable());
    EXPECT_TRUE(pane.IsFloating());
    EXPECT_FALSE(pane.IsShown());
    EXPECT_FALSE(pane.HasBorder());
}

// In another language the captions are translated and the names stay, so that a layout
// saved there is read in English.
TEST_F(MainFramePanes, GermanCaptionsKeepTheNamesOfSavedLayouts)
{
    // Captions are looked up while a frame is built, so the frame from SetUp cannot be used and a
    // new one is made under the German catalog.
    DestroyFrame();
    wxString layout;
    {
        zvotest::ScopedTestCatalog german;
        ASSERT_TRUE(german.Loaded());
        MakeFrame();
        wxAuiManager& manager = frame->GetAuiManager();
        const struct
        {
            const char* name;
            const char* caption;
        } panes[] = {
            {"Volt 3", "Spannung 3"},           {"Time", "Zeit"},
            {"Main Toolbar", "Werkzeugleiste"}, {"Viewbar", "Ansichtenleiste"},
            {"Macro bar", "Makroleiste"},       {"Journal", "Journal"},
        };
        for (const auto& row : panes) {
            SCOPED_TRACE(row.name);
            wxAuiPaneInfo& pane = manager.GetPane(wxString::FromUTF8(row.name));
            ASSERT_TRUE(pane.IsOk());
            EXPECT_EQ(pane.caption, wxString::FromUTF8(row.caption));
        }
        // Both panes are hidden in a new frame. Showing them gives the saved layout something that
        // can be recognised after loading.
        manager.GetPane(wxT("Volt 3")).Show();
        manager.GetPane(wxT("Journal")).Show();
        manager.Update();
        layout = manager.SavePerspective();
        // The German frame goes while its catalog is still in force; only the layout string leaves
        // this block.
        DestroyFrame();
    }
    MakeFrame();
    wxAuiManager& manager = frame->GetAuiManager();
    // Shows that the new frame starts with the pane hidden, so that its later visibility can only
    // come from the layout.
    EXPECT_FALSE(manager.GetPane(wxT("Volt 3")).IsShown());
    // Panes are matched by name. Had the names been translated, "Volt 3" would find no partner in
    // the German layout and stay hidden.
    ASSERT_TRUE(manager.LoadPerspective(layout));
    EXPECT_TRUE(manager.GetPane(wxT("Volt 3")).IsShown());
    EXPECT_TRUE(manager.GetPane(wxT("Journal")).IsShown());
    EXPECT_FALSE(manager.GetPane(wxT("Volt 4")).IsShown());
    EXPECT_TRUE(manager.GetPane(wxT("Main Toolbar")).IsShown());
    // The captions come from the running language, not from the saved layout.
    frame->ApplyPaneCaptions();
    EXPECT_EQ(manager.GetPane(wxT("Volt 3")).caption, "Volt 3");
    EXPECT_EQ(manager.GetPane(wxT("Time")).caption, "Time");
    EXPECT_EQ(manager.GetPane(wxT("Main Toolbar")).caption, "Toolbar");
    // Applying a view's layout does the same.
    CPlxDocument& document = *wxGetApp().GetDocument();
    // The German layout is put into the current view, so ViewChanged has to load it and then set
    // the captions again.
    document.GetCurrentView().m_voltmeter_perspective = layout;
    frame->ViewChanged();
    EXPECT_EQ(manager.GetPane(wxT("Time")).caption, "Time");
    EXPECT_EQ(manager.GetPane(wxT("Viewbar")).caption, "Views bar");
    document.GetCurrentView().m_voltmeter_perspective.clear();
}

} // namespace
