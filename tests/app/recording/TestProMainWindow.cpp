// The main recording window as the frame builds it: its controls, splitter and bars, the
// two labels, the keys typed into it and the rows of its event table.
#include "../frame/FrameTestSupport.h"

#include "CBPBarPanel.h"
#include "CMainChartPanel.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineMCPanel.h"
#include "CPVLoopBarPanel.h"
#include "CPlxDocument.h"
#include "CPlurimondConstants.h"
#include "CPrefDialog.h"
#include "CProMainWindow.h"
#include "CStimToolBarPanel.h"
#include "CZvoBaseChart.h"
#include "MainFrameIds.h"
#include "ZvoTestCatalog.h"
#include "mmMultiButton.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/scrolbar.h>
#include <wx/socket.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ProMainWindowTestPeer.h"

// Expands to the braced initializer of one Row: event type, id, the handler cast to the toolkit's
// generic handler type by the macro passed as cast, and the handler's name as text for failure
// messages. The cast puts handlers with different event arguments into one field, so they can be
// compared as equal types.
#define ZVO_ROW(type, id, cast, name)                                                                                  \
    {                                                                                                                  \
        type, id, cast(CProMainWindow::name), #name                                                                    \
    }

// Builds the expected event table that EveryRowGoesToItsHandler looks up row by row through
// FirstHandler. The order of the rows carries no meaning here, because each is looked up on its
// own by event type and id. A handler that moves to another id or event type needs its row changed
// here too.
std::vector<CProMainWindowTestPeer::Row> CProMainWindowTestPeer::Rows()
{
    // A row is identified by type and id together, so an id may stand more than once: 13304 as a
    // plain button press goes to OnAddMark, while its drop toggle goes to OnMarkMenu. Where two
    // ids share a handler, such as 11246 and 11502, just these two are looked up and not the ids
    // between them.
    std::vector<Row> rows = {
        ZVO_ROW(wxEVT_BUTTON, 11961, wxCommandEventHandler, OnMCpanelButtonSetupClick),
        ZVO_ROW(wxEVT_COMBOBOX, 11960, wxCommandEventHandler, OnAddMcPanelMark),
        ZVO_ROW(wxEVT_TEXT_ENTER, 11960, wxCommandEventHandler, OnAddMcPanelMark),
        ZVO_ROW(wxEVT_BUTTON, 11959, wxCommandEventHandler, OnAddMcPanelMark),
        ZVO_ROW(wxEVT_BUTTON, 11958, wxCommandEventHandler, OnAddLactateMark),
        ZVO_ROW(wxEVT_MENU, 16596, wxCommandEventHandler, OnStimEdit),
        ZVO_ROW(wxEVT_TEXT_ENTER, 13303, wxCommandEventHandler, OnDsplTimeTextChanged),
        ZVO_ROW(wxEVT_BUTTON, 13313, wxCommandEventHandler, OnTimeTypeClicked),
        ZVO_ROW(wxEVT_BUTTON, 13306, wxCommandEventHandler, OnMarkChClicked),
        ZVO_ROW(wxEVT_MENU, 11246, wxCommandEventHandler, OnMarkChChanged),
        ZVO_ROW(wxEVT_MENU, 11502, wxCommandEventHandler, OnMarkChChanged),
        ZVO_ROW(wxEVT_MENU, 11504, wxCommandEventHandler, OnTimeModeChanged),
        ZVO_ROW(wxEVT_MENU, 11506, wxCommandEventHandler, OnTimeModeChanged),
        ZVO_ROW(wxEVT_MENU, 11240, wxCommandEventHandler, OnCursorTimeFnChanged),
        ZVO_ROW(wxEVT_MENU, 11244, wxCommandEventHandler, OnCursorTimeFnChanged),
        ZVO_ROW(wxEVT_SOCKET, 13424, wxSocketEventHandler, OnSocketEvent),
        ZVO_ROW(wxEVT_SOCKET, 13423, wxSocketEventHandler, OnServerEvent),
        ZVO_ROW(wxEVT_BUTTON, 13432, wxCommandEventHandler, OnAutoScaleAll),
        ZVO_ROW(wxEVT_BUTTON, 13304, wxCommandEventHandler, OnAddMark),
        ZVO_ROW(wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, 13304, wxCommandEventHandler, OnMarkMenu),
        ZVO_ROW(wxEVT_BUTTON, 13321, wxCommandEventHandler, OnButtonMwinSaveToDiskClick),
        ZVO_ROW(wxEVT_BUTTON, 13308, wxCommandEventHandler, OnStart),
        ZVO_ROW(wxEVT_BUTTON, 13309, wxCommandEventHandler, OnPreviewStart),
        ZVO_ROW(wxEVT_BUTTON, 13340, wxCommandEventHandler, OnPauseDisplay),
        ZVO_ROW(wxEVT_MENU, 11222, wxCommandEventHandler, OnChDelete),
        ZVO_ROW(wxEVT_ZVO_CHART_CURSORS_MOVE, 13440, wxCommandEventHandler, OnCursorsChange),
        ZVO_ROW(wxEVT_MENU, 11671, wxCommandEventHandler, AddToPresetMarks),
        ZVO_ROW(wxEVT_MENU, 11672, wxCommandEventHandler, DeleteFromPresetMarks),
        ZVO_ROW(wxEVT_MENU, 11673, wxCommandEventHandler, ResetMarkLocation),
        ZVO_ROW(wxEVT_MENU, 11675, wxCommandEventHandler, FilterMarkList),
        ZVO_ROW(wxEVT_MENU, 11676, wxCommandEventHandler, EditMarkText),
        ZVO_ROW(wxEVT_MENU, 11677, wxCommandEventHandler, DeleteMark),
        ZVO_ROW(wxEVT_MENU, 11571, wxCommandEventHandler, OnGoToMark),
        ZVO_ROW(wxEVT_MENU, 11670, wxCommandEventHandler, OnGoToMark),
        ZVO_ROW(wxEVT_MENU, 13411, wxCommandEventHandler, OnSetDisplayTimeFromMenu),
        ZVO_ROW(wxEVT_MENU, 13421, wxCommandEventHandler, OnSetDisplayTimeFromMenu),
        ZVO_ROW(wxEVT_IDLE, 11187, wxIdleEventHandler, OnIdle),
        ZVO_ROW(wxEVT_BUTTON, 16590, wxCommandEventHandler, OnStimApply),
        ZVO_ROW(wxEVT_MENU, 16591, wxCommandEventHandler, OnStimStop),
        ZVO_ROW(wxEVT_MENU, 16592, wxCommandEventHandler, OnStimApplyAll),
        ZVO_ROW(wxEVT_MENU, 16593, wxCommandEventHandler, OnStimStopAll),
        ZVO_ROW(wxEVT_MENU, 16594, wxCommandEventHandler, OnStimApplyNow),
        ZVO_ROW(wxEVT_MENU, 16595, wxCommandEventHandler, OnStimApplyAllNow),
        ZVO_ROW(wxEVT_MENU, 12965, wxCommandEventHandler, OnDeleteSweep),
        ZVO_ROW(wxEVT_MENU, 12966, wxCommandEventHandler, OnEditSweep),
        ZVO_ROW(wxEVT_GRID_LABEL_RIGHT_CLICK, 13320, wxGridEventHandler, OnSweepMenu),
        ZVO_ROW(wxEVT_GRID_LABEL_LEFT_CLICK, 13320, wxGridEventHandler, OnSweepSelected),
        ZVO_ROW(wxEVT_TEXT_ENTER, 13305, wxCommandEventHandler, OnAddMark),
        ZVO_ROW(wxEVT_COMBOBOX, 13305, wxCommandEventHandler, OnPresetMarkSelected),
        ZVO_ROW(wxEVT_BUTTON, 13302, wxCommandEventHandler, OnClickDisplayTime),
        ZVO_ROW(wxEVT_MENU, 13422, wxCommandEventHandler, OnManageDisplayTimeMenu),
        ZVO_ROW(wxEVT_BUTTON, 13307, wxCommandEventHandler, OnClickTimeLabel),
        ZVO_ROW(wxEVT_MENU, 11223, wxCommandEventHandler, OnUpdateVoltmeterLabel),
        ZVO_ROW(wxEVT_MENU, 11208, wxCommandEventHandler, OnUpdateVoltmeterLabel),
        ZVO_ROW(wxEVT_CHAR, 11187, wxCharEventHandler, OnTextInput),
        ZVO_ROW(wxEVT_MENU, 13086, wxCommandEventHandler, OnOnlineCalcToolBarResized),
        ZVO_ROW(wxEVT_MENU, 13087, wxCommandEventHandler, OnOnlineCalcToolBarResized),
        ZVO_ROW(wxEVT_SPLITTER_SASH_POS_CHANGED, 13310, wxSplitterEventHandler, OnSplitterChange),
    };
    for (int id : {11230, 11226, 11227, 11228, 11229, 11231})
        rows.push_back(ZVO_ROW(wxEVT_MENU, id, wxCommandEventHandler, RedrawGraph));
    // The toolkit reports each kind of scroll movement as its own event type, so one scroll bar
    // needs nine rows. With the two bars 13341 and 15008 the loop below adds 18 rows.
    const wxEventType scrolls[] = {wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
                                   wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
                                   wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    for (wxEventType type : scrolls) {
        rows.push_back(ZVO_ROW(type, 13341, wxScrollEventHandler, OnScroll));
        rows.push_back(ZVO_ROW(type, 15008, wxScrollEventHandler, OnSweepScrollChanged));
    }
    // Twenty mouse event types, all expected at the same handler under id 11187. A type left out
    // of this list would go unchecked rather than fail.
    const wxEventType mouse[] = {wxEVT_LEFT_DOWN,    wxEVT_LEFT_UP,       wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN,
                                 wxEVT_MIDDLE_UP,    wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN,  wxEVT_RIGHT_UP,
                                 wxEVT_RIGHT_DCLICK, wxEVT_AUX1_DOWN,     wxEVT_AUX1_UP,     wxEVT_AUX1_DCLICK,
                                 wxEVT_AUX2_DOWN,    wxEVT_AUX2_UP,       wxEVT_AUX2_DCLICK, wxEVT_MOTION,
                                 wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW,  wxEVT_MOUSEWHEEL,  wxEVT_MAGNIFY};
    for (wxEventType type : mouse)
        rows.push_back(ZVO_ROW(type, 11187, wxMouseEventHandler, OnMouseEvent));
    return rows;
}

#undef ZVO_ROW

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::TraceFile;
using Peer = CProMainWindowTestPeer;

// Gives each test a newly built frame and takes it down afterwards. TearDown runs before the
// members are destroyed, so the frame is gone while the environment and the trace file still
// exist.
class ProMainWindow : public ::testing::Test
{
protected:
    void SetUp() override { MakeFrame(false); }
    void TearDown() override { DestroyFrame(); }

    // The analysis-only flag is set before the frame is built, so the controls are created under
    // it; a test that needs the other value must destroy the frame and build it again. The
    // document is then told of the frame. The window pointer is borrowed from the frame and is
    // valid only as long as the frame lives.
    void MakeFrame(bool analysis_only)
    {
        wxGetApp().GetDocument()->SetAnalysisOnly(analysis_only);
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1000, 700));
        wxGetApp().GetDocument()->SetFrame(frame);
        window = frame->GetMainWindow();
    }
    // Deleting the frame also deletes the windows inside it, so both pointers are cleared
    // together. The flag goes back to false because the document belongs to the application object
    // and outlives the frame; otherwise an analysis-only test would leave its setting to the next
    // one. A test may call this itself, as TearDown's second call then meets either a new frame or
    // a null pointer.
    void DestroyFrame()
    {
        delete frame;
        frame = nullptr;
        window = nullptr;
        wxGetApp().GetDocument()->SetAnalysisOnly(false);
        zvotest::Settle();
    }
    // Searches only this window and its descendants, so an equal id elsewhere in the program is
    // not found. The result is null when no control has the id.
    wxWindow* Child(int id) const { return wxWindow::FindWindowById(id, window); }

    AppEnvironment environment;
    // Must stay declared after the environment: members are initialized in the order of
    // declaration, and this path is made from the environment's folder.
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    CMainFrame* frame = nullptr;
    CProMainWindow* window = nullptr;
};

// The expected state of one control, read by EveryControlStandsAsBuilt. Each axis of the minimum
// size is checked by itself, so wxSize(-1, 20) checks the height alone. An empty label is still
// compared; only a null one is passed over. A style of 0 checks nothing.
struct ControlRow
{
    int id;
    // Compared with the toolkit's run-time class name, so it names the most derived class that
    // declares class information.
    const char* class_name;
    const char* label; // nullptr: not checked
    wxSize min_size;   // -1 × -1: not checked
    long style;        // bits that must be set
    int parent;        // 0: the window itself
    bool shown;
};

// Every control as built; the self-sizing multi-buttons are checked on their own below.
const ControlRow kControls[] = {
    {13326, "CStimToolBarPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL, 0, false},
    {13327, "CPVLoopBarPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL, 0, false},
    {13337, "CMetabolicBarPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL, 0, false},
    {13338, "CMetabolicBarPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL, 0, false},
    {13339, "COSBBarPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL, 0, false},
    {13301, "wxStaticText", "Speed: 100 s/sec", wxSize(-1, -1), 0, 0, true},
    {13302, "mmMultiButton", "Display Time:", wxSize(-1, 20), mmMultiButton::FLAT, 0, true},
    {13303, "wxTextCtrl", nullptr, wxSize(100, 20), wxTE_PROCESS_ENTER | wxTE_MULTILINE, 0, true},
    {13304, "mmMultiButton", "Mark", wxSize(-1, 20), mmMultiButton::FLAT | mmMultiButton::DROP_DOWN, 0, true},
    {13305, "wxComboBox", "", wxSize(-1, -1), wxCB_DROPDOWN | wxTE_PROCESS_ENTER, 0, true},
    {13306, "mmMultiButton", "ALL", wxSize(40, 20), mmMultiButton::FLAT | mmMultiButton::FIXED_SIZE, 0, true},
    {13307, "mmMultiButton", "T2 -T1 = 0.0000000 sec", wxSize(-1, 20), mmMultiButton::FLAT, 0, true},
    {13308, "wxButton", "Record", wxSize(-1, -1), 0, 0, false},
    {13310, "wxSplitterWindow", nullptr, wxSize(-1, -1), wxSP_3D | wxSP_LIVE_UPDATE, 0, true},
    {13311, "wxPanel", nullptr, wxSize(-1, -1), 0, 13310, true},
    {13312, "CMainChartPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL | wxWANTS_CHARS, 13311, true},
    {13321, "wxBitmapButton", nullptr, wxSize(-1, -1), 0, 13311, false},
    {13319, "wxPanel", nullptr, wxSize(-1, 15), 0, 13311, true},
    {13314, "wxStaticText", "", wxSize(90, -1), wxST_NO_AUTORESIZE | wxALIGN_LEFT, 13311, true},
    {13315, "wxStaticText", "", wxSize(90, -1), wxST_NO_AUTORESIZE | wxALIGN_CENTRE, 13311, true},
    {13316, "wxStaticText", "", wxSize(180, -1), wxST_NO_AUTORESIZE | wxALIGN_CENTRE, 13311, true},
    {13317, "wxStaticText", "", wxSize(90, -1), wxST_NO_AUTORESIZE | wxALIGN_CENTRE, 13311, true},
    {13318, "wxStaticText", "", wxSize(90, -1), wxST_NO_AUTORESIZE | wxALIGN_RIGHT, 13311, true},
    {13325, "COnlineMCPanel", nullptr, wxSize(-1, -1), wxTAB_TRAVERSAL | wxBORDER_RAISED, 13310, false},
    {13313, "mmMultiButton", "TimeOfBlock", wxSize(-1, -1), mmMultiButton::FLAT, 0, true},
    {13341, "wxScrollBar", nullptr, wxSize(-1, -1), wxSB_HORIZONTAL, 0, true},
    {15008, "wxScrollBar", nullptr, wxSize(40, 16), wxSB_HORIZONTAL, 0, false},
    {13320, "wxGrid", nullptr, wxSize(-1, 16), 0, 0, false},
};

// Goes through kControls and then checks what the table cannot express: the numbered pressure
// bars, the data numbers of the two metabolic bars, the scroll ranges and the empty grid.
TEST_F(ProMainWindow, EveryControlStandsAsBuilt)
{
    EXPECT_EQ(window->GetId(), ID_MAIN_RECORDING_WINDOW);
    EXPECT_EQ(window->GetName(), "panel");
    EXPECT_TRUE(window->HasFlag(wxWANTS_CHARS));
    EXPECT_EQ(wxString(window->GetClassInfo()->GetClassName()), "CProMainWindow");
    EXPECT_EQ(window->GetDisplayScaling(), 1.0f);
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.id);
        wxWindow* control = Child(row.id);
        // Asserted rather than expected, because the lines below dereference the pointer; a
        // missing control ends the test here.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(wxString(control->GetClassInfo()->GetClassName()), row.class_name);
        if (row.label) {
            EXPECT_EQ(control->GetLabel(), row.label);
        }
        if (row.min_size.x > 0) {
            EXPECT_EQ(control->GetMinSize().x, row.min_size.x);
        }
        if (row.min_size.y > 0) {
            EXPECT_EQ(control->GetMinSize().y, row.min_size.y);
        }
        // Masking with the wanted bits ignores extra styles but demands every listed one. For
        // 13303 both wxTE_PROCESS_ENTER and wxTE_MULTILINE must be set; one alone leaves the
        // masked value unequal.
        EXPECT_EQ(control->GetWindowStyleFlag() & row.style, row.style);
        EXPECT_EQ(control->GetParent()->GetId(), row.parent ? row.parent : window->GetId());
        EXPECT_EQ(control->IsShown(), row.shown);
    }
    // The pressure bars have consecutive ids from 13328, and a bar's number is its distance from
    // that id: 13331 must report bar 3. The cast gives null for a window of another class, which
    // the assertion catches.
    for (int n = 0; n < CProMainWindow::NUM_BP_PANELS; ++n) {
        auto* bar = wxDynamicCast(Child(13328 + n), CBPBarPanel);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetBar(), n);
        EXPECT_FALSE(bar->IsShown());
    }
    // Both metabolic bars have the same class, so their data numbers, 10 and 11, tell them apart.
    // The static casts here and below rely on the class names compared in the loop above.
    EXPECT_EQ(static_cast<CMetabolicBarPanel*>(Child(13337))->GetOnlineData(), 10);
    EXPECT_EQ(static_cast<CMetabolicBarPanel*>(Child(13338))->GetOnlineData(), 11);
    EXPECT_EQ(window->GetChartPanel()->GetHostType(), 0);
    EXPECT_EQ(Child(13310)->GetName(), "splitter");
    auto* grid = static_cast<wxGrid*>(Child(13320));
    EXPECT_EQ(grid->GetName(), "wxSheet");
    EXPECT_EQ(grid->GetNumberRows(), 0);
    auto* time_bar = static_cast<wxScrollBar*>(Child(13341));
    EXPECT_EQ(time_bar->GetRange(), 10000);
    EXPECT_EQ(time_bar->GetThumbSize(), 1);
    EXPECT_EQ(time_bar->GetPageSize(), 1);
    EXPECT_EQ(time_bar->GetThumbPosition(), 0);
    EXPECT_EQ(static_cast<wxScrollBar*>(Child(15008))->GetRange(), 100);
    EXPECT_TRUE(static_cast<wxBitmapButton*>(Child(13321))->GetBitmapPressed().IsOk());
}

// The rows of the window's sizer and of the control row, in order.
TEST_F(ProMainWindow, SizersHoldTheRowsInOrder)
{
    const wxSizerItemList& rows = window->GetSizer()->GetChildren();
    std::vector<int> bar_ids;
    std::vector<wxSizerItem*> items(rows.begin(), rows.end());
    // Thirteen bars, the control row, the splitter and the bottom row make 16 items. The assertion
    // protects the fixed indices up to 15 used below.
    ASSERT_EQ(items.size(), 16u);
    for (size_t i = 0; i < 13; ++i)
        bar_ids.push_back(items[i]->GetWindow()->GetId());
    EXPECT_EQ(bar_ids, (std::vector<int>{13326, 13327, 13328, 13329, 13330, 13331, 13332, 13333, 13334, 13335, 13337,
                                         13338, 13339}));
    // The first strip keeps its own width while the bar after it is stretched; only these two are
    // checked for the flag.
    EXPECT_FALSE(items[0]->GetFlag() & wxEXPAND);
    EXPECT_TRUE(items[1]->GetFlag() & wxEXPAND);
    ASSERT_TRUE(items[13]->IsSizer());
    std::vector<int> row_ids;
    for (wxSizerItem* item : items[13]->GetSizer()->GetChildren())
        row_ids.push_back(item->GetWindow()->GetId());
    EXPECT_EQ(row_ids, (std::vector<int>{13301, 13302, 13303, 13304, 13305, 13306, 13307, 13308}));
    EXPECT_EQ(items[14]->GetWindow(), Peer::Splitter(*window));
    // A proportion of 1 lets the splitter take part in sharing out spare room when the window
    // grows.
    EXPECT_EQ(items[14]->GetProportion(), 1);
    std::vector<int> bottom_ids;
    for (wxSizerItem* item : items[15]->GetSizer()->GetChildren())
        bottom_ids.push_back(item->GetWindow()->GetId());
    EXPECT_EQ(bottom_ids, (std::vector<int>{13313, 13341, 15008, 13320}));
}

TEST_F(ProMainWindow, TheChartHostFillsTheUnsplitSplitter)
{
    // Sizes are final only after layout has run, so the frame is shown, sent a size event and
    // given time to handle it before anything is measured.
    frame->Show();
    frame->SendSizeEvent();
    zvotest::Settle();
    wxSplitterWindow* splitter = Peer::Splitter(*window);
    // An unsplit splitter shows its first window alone. The chart host must therefore be that
    // window and fill the whole client area, with the metabolic-cart panel hidden.
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetWindow1(), Peer::ChartHost(*window));
    EXPECT_FALSE(Peer::MCPanel(*window)->IsShown());
    EXPECT_TRUE(splitter->IsSashInvisible());
    // With gravity 0 a resize of a split splitter goes entirely to the second window, and the
    // first keeps its size.
    EXPECT_EQ(splitter->GetSashGravity(), 0.0);
    EXPECT_EQ(Peer::ChartHost(*window)->GetSize(), splitter->GetClientSize());
    EXPECT_GT(window->GetChartPanel()->GetSize().GetHeight(), 0);
    // None of the bars, the strip or the metabolic-cart panel is visible.
    EXPECT_FALSE(window->IsPVLoopPanelVisible());
    EXPECT_EQ(window->IsBPPanelVisible(), 0u);
    EXPECT_FALSE(window->IsMetabolicPanelVisible());
    EXPECT_FALSE(window->IsMetabolicMCPanelVisible());
    EXPECT_FALSE(window->IsOSBPanelVisible());
    EXPECT_FALSE(window->IsStimPanelVisible());
    frame->Hide();
}

// Builds the frame anew for each flag value, starting by removing the one SetUp made. The button
// is enabled only when the flag is false, yet it stays hidden either way, so being enabled and
// being shown are separate matters. TearDown removes the last frame.
TEST_F(ProMainWindow, RecordButtonFollowsTheAnalysisOnlyFlag)
{
    for (bool analysis_only : {false, true}) {
        SCOPED_TRACE(analysis_only);
        DestroyFrame();
        MakeFrame(analysis_only);
        EXPECT_EQ(Peer::RecordButton(*window)->IsEnabled(), !analysis_only);
        EXPECT_FALSE(Peer::RecordButton(*window)->IsShown());
    }
}

TEST_F(ProMainWindow, VisibilityQueriesReadTheBars)
{
    Child(13328)->Show();
    Child(13331)->Show();
    // The result is a bit mask with one bit for each bar number: 13328 is bar 0 and 13331 is bar
    // 3, so 1 + 8 = 9. The frame itself is not shown in this test; the bars' own show flags
    // decide.
    EXPECT_EQ(window->IsBPPanelVisible(), 9u);
    Child(13327)->Show();
    EXPECT_TRUE(window->IsPVLoopPanelVisible());
    // The metabolic display is the cart panel with analysis type 0, the bar otherwise.
    CDisplaySettings& display = wxGetApp().GetDocument()->DataModule().GetDisplaySettings();
    // Showing the bar is not enough while the analysis type is 0, because the query then looks at
    // the cart panel, which is hidden. Changing the type to 1 turns the same query true without
    // touching any window.
    Child(13337)->Show();
    EXPECT_FALSE(window->IsMetabolicPanelVisible());
    display.m_metabolic_analysis_type = 1;
    EXPECT_TRUE(window->IsMetabolicPanelVisible());
    display.m_metabolic_analysis_type = 0;
    // Default settings hide the loop bar and the metabolic bar but leave the pressure bars alone,
    // so the mask below is still 9.
    window->OnDefaultSettings();
    EXPECT_FALSE(window->IsPVLoopPanelVisible());
    EXPECT_FALSE(Child(13337)->IsShown());
    EXPECT_EQ(window->IsBPPanelVisible(), 9u);
}

TEST_F(ProMainWindow, LabelsShowSpeedAndDisplayTime)
{
    CPlxDocument& document = *wxGetApp().GetDocument();
    EXPECT_EQ(document.DisplayTime(), 10.0);
    EXPECT_EQ(Peer::DisplayTimeText(*window)->GetValue(), document.GetDisplayTimeTextLabel());
    EXPECT_EQ(Peer::LastDisplayTime(*window), 10.0);
    // Only a changed display time is written again.
    Peer::DisplayTimeText(*window)->ChangeValue(wxT("typed"));
    // The document still has the display time that was last written, 10.0, so the call must leave
    // the typed text standing.
    window->SetDisplayTimeLabel(false);
    EXPECT_EQ(Peer::DisplayTimeText(*window)->GetValue(), "typed");
    // Clearing the remembered time makes the stored value differ from the document's, so the
    // following call writes the label over the typed text.
    Peer::ForgetDisplayTime(*window);
    window->SetDisplayTimeLabel(true);
    EXPECT_EQ(Peer::DisplayTimeText(*window)->GetValue(), document.GetDisplayTimeTextLabel());
    window->SetSpeedLabel(1000);
    EXPECT_EQ(Peer::SpeedLabel(*window)->GetLabel(), "Speed: 1000 s/sec");
}

struct SpeedRow
{
    float speed;
    const char* text;
};

// SpeedText is static, so no frame is needed. From 1 upwards the speed is given in samples per
// second without a fraction, so 2.5 shows 2. Below 1 the quotient is turned round into seconds per
// sample: 0.25 gives 1 / 0.25 = 4. For 1e-20 that would be 1e20, beyond int, so the largest int
// stands there.
TEST(ProMainWindowSpeed, SpeedTextsIncludingDamagedSpeeds)
{
    const SpeedRow rows[] = {
        {100, "Speed: 100 s/sec"},
        {2.5f, "Speed: 2 s/sec"},
        {0.25f, "Speed: 4 sec/s"},
        {1000, "Speed: 1000 s/sec"},
        {1, "Speed: 1 s/sec"},
        {0.5f, "Speed: 2 sec/s"},
        // No positive number: 0 samples a second.
        {0, "Speed: 0 s/sec"},
        {-1, "Speed: 0 s/sec"},
        {std::numeric_limits<float>::quiet_NaN(), "Speed: 0 s/sec"},
        {std::numeric_limits<float>::infinity(), "Speed: 0 s/sec"},
        // Quotients beyond the int range saturate.
        {1e-20f, "Speed: 2147483647 sec/s"},
        {1e20f, "Speed: 2147483647 s/sec"},
    };
    for (const SpeedRow& row : rows) {
        SCOPED_TRACE(row.speed);
        EXPECT_EQ(CProMainWindow::SpeedText(row.speed), row.text);
    }
    // Loaded only after the table has been compared, since the rows expect the untranslated texts.
    // One speed below 1 and one above cover both translated forms.
    zvotest::ScopedTestCatalog german;
    ASSERT_TRUE(german.Loaded());
    EXPECT_EQ(CProMainWindow::SpeedText(0.25f), "Abtastrate: 4 s/W");
    EXPECT_EQ(CProMainWindow::SpeedText(200), "Abtastrate: 200 W/s");
}

TEST_F(ProMainWindow, ResetGivesTheStartState)
{
    // Moves the state away from its start values first, so that the check afterwards depends on
    // what Reset does and not on a newly built window.
    Peer::SetState(*window, 2, false, 5);
    window->Reset();
    EXPECT_TRUE(Peer::IsReset(*window));
}

// A key event as the window itself receives it.
void SendCharacter(CProMainWindow& window, int key_code, wxChar unicode)
{
    // Fills the event's fields directly and hands it to the window's own handlers, so the result
    // does not depend on which control has the focus. Keys without a character are passed with
    // WXK_NONE as unicode.
    wxKeyEvent key(wxEVT_CHAR);
    key.SetEventObject(&window);
    key.m_keyCode = key_code;
    key.m_uniChar = unicode;
    window.ProcessWindowEvent(key);
}

// Keys as the window itself receives them (the toolkit hands a focused panel's focus on to
// its first child, so they are sent to the window): a character goes to the end of the
// mark text, which takes the focus; keys without a character add nothing.
TEST_F(ProMainWindow, TypedCharactersGoToTheMarkText)
{
    frame->Show();
    // Runs the event loop for at least 20 × 5 = 100 ms, because showing a window and moving the
    // focus may complete only through later events from the window system.
    auto settle = [] {
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
    };
    settle();
    wxComboBox* text = Peer::MarkText(*window);
    // Letters, a letter beyond Latin-1, keys without a character and control characters.
    text->SetValue(wxT("a"));
    SendCharacter(*window, 'b', 'b');
    SendCharacter(*window, 0x416, 0x416);
    // Home and Up carry no character at all, while Backspace and Escape below carry control codes.
    // Testing for a missing character alone would therefore let the last two into the text.
    SendCharacter(*window, WXK_HOME, WXK_NONE);
    SendCharacter(*window, WXK_UP, WXK_NONE);
    SendCharacter(*window, WXK_BACK, WXK_BACK);
    SendCharacter(*window, WXK_ESCAPE, WXK_ESCAPE);
    EXPECT_EQ(text->GetValue(), wxString::FromUTF8("ab\xD0\x96"));
    // The position counts characters and not bytes: a, b and the Cyrillic letter make 3, though
    // the letter takes two bytes in UTF-8.
    EXPECT_EQ(text->GetInsertionPoint(), 3);
    // The focus change needs its events handled before FindFocus can report it.
    settle();
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(text));
    frame->Hide();
}

// Each row: the first entry that takes the event is the named handler.
TEST(ProMainWindowEvents, EveryRowGoesToItsHandler)
{
    for (const Peer::Row& row : Peer::Rows()) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.id));
        // Entries are searched in table order and the first match wins, so an earlier entry that
        // covers the same type and id would show up here as the wrong handler.
        EXPECT_EQ(Peer::FirstHandler(row.type, row.id), row.handler);
    }
    // 13309 and 13340 have entries but no control; 11671 is taken by the preset entry.
    EXPECT_NE(Peer::FirstHandler(wxEVT_MENU, 11671), Peer::FirstHandler(wxEVT_MENU, 11670));
    // The id 11503 lies between two used ids, 11502 and 11504, which have different handlers; a
    // range stretched by one at either end would give it a handler. The last line checks that size
    // events have no entry under 11187.
    EXPECT_EQ(Peer::FirstHandler(wxEVT_MENU, 11503), nullptr);
    EXPECT_EQ(Peer::FirstHandler(wxEVT_SIZE, 11187), nullptr);
}

// "Edit..." of the stimulator strip's menu rises from the strip to the window, which opens
// the preferences on the stimulator page; a cancelled dialog leaves the trace line only.
TEST_F(ProMainWindow, StimulatorEditRisesFromTheStripToThePreferences)
{
    // The event is sent to the strip and not to the window, so the test also covers the way up:
    // command events that a child does not handle pass on to its parents.
    wxWindow* strip = window->FindWindow(13326);
    ASSERT_NE(strip, nullptr);
    int opened = 0;
    wxCommandEvent event(wxEVT_MENU, 16596);
    event.SetEventObject(strip);
    // The test hook answers the modal dialog in place of a user: the lambda checks the dialog, and
    // its return value becomes the result of the modal call. The counter shows that the lambda ran
    // exactly once.
    wxTEST_DIALOG(strip->ProcessWindowEvent(event), zvotest::ExpectDriven<CPrefDialog>([&](CPrefDialog& dialog) {
                      ++opened;
                      EXPECT_EQ(dialog.GetTitle(), "Preferences Dialog");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(trace.Holds("CProMainWindow::OnStimEdit"));
}

TEST_F(ProMainWindow, QuietHandlersRaiseTheRedrawAndLetEventsGoOn)
{
    // A strip's auto-scale button rises to the window, which rescales through the document
    // without a report.
    wxButton strip_button(window->GetChartPanel(), CProMainWindow::ID_STRIP_AUTOSCALE_BUTTON, wxT("A"));
    // The button lives on the stack as a child of the chart panel. It is destroyed at the end of
    // the test and so leaves its parent before TearDown deletes the frame.
    wxCommandEvent autoscale(wxEVT_BUTTON, CProMainWindow::ID_STRIP_AUTOSCALE_BUTTON);
    autoscale.SetEventObject(&strip_button);
    EXPECT_TRUE(strip_button.ProcessWindowEvent(autoscale));
    // The state is set again before the second event, so the redraw flag left by the first cannot
    // be what the second check sees.
    Peer::SetState(*window, 0, true, -1);
    wxCommandEvent redraw(wxEVT_MENU, 11228);
    EXPECT_TRUE(window->ProcessWindowEvent(redraw));
    EXPECT_TRUE(Peer::Redraw(*window));
    Peer::SetState(*window, 0, true, -1);
    wxCommandEvent cursors(wxEVT_ZVO_CHART_CURSORS_MOVE, CProMainWindow::ID_CHART_CURSORS);
    window->ProcessWindowEvent(cursors);
    EXPECT_TRUE(Peer::Redraw(*window));
    for (int id : {13340, 13321, 11223, 11208, 13086}) {
        // Ids 13086, 11223 and 11208 are menu entries and the other two are buttons; with the
        // wrong event type no handler would match and the call would return false.
        wxCommandEvent quiet(id == 13086 || id == 11223 || id == 11208 ? wxEVT_MENU : wxEVT_BUTTON, id);
        EXPECT_TRUE(window->ProcessWindowEvent(quiet)) << id;
    }
    EXPECT_FALSE(trace.Holds("is not built yet"));
}

TEST_F(ProMainWindow, ViewChangeBuildsTheStripsAndLabels)
{
    CPlxDocument& document = *wxGetApp().GetDocument();
    // Only the settings change is called here. The trace line checked at the end shows that it led
    // into OnViewChanged and that this ran through to its exit.
    window->OnAcqSettingsChanged();
    const size_t entries = document.GetCurrentView().m_chart_channels.size();
    // The panel holds at most 256 strips, so a view with 300 channel entries would be expected to
    // give 256.
    EXPECT_EQ(window->GetChartPanel()->GetNumChannels(), static_cast<int>(std::min<size_t>(entries, 256)));
    EXPECT_EQ(static_cast<mmMultiButton*>(Child(13313))->GetLabel(),
              CPlurimondConstants::TimeModeStrings[document.DataModule().GetTimeMode()]);
    EXPECT_TRUE(trace.Holds("CProMainWindow::OnViewChanged() exit \n"));
}

} // namespace

namespace {

// Starts the program as a first run with the emulated unit and shows it for a while when
// ZVO_MAIN_WINDOW_SCREENSHOT is set, so that the screen can be taken meanwhile.
TEST(ProMainWindowStarted, ScreenshotOfTheStartedProgram)
{
    // Skipped in ordinary runs, since it starts the whole program and holds it on the screen for
    // eight seconds. It does not use the fixture, because StartUp builds the frame itself.
    if (!std::getenv("ZVO_MAIN_WINDOW_SCREENSHOT"))
        GTEST_SKIP() << "no screenshot asked for";
    AppEnvironment environment;
    DialogRecord answers;
    wxArrayString args;
    args.Add(environment.Cwd() + wxT("/bin/plurimond"));
    bool started = false;
    // Lists the dialogs expected during the start. Those marked optional may stay away, but the
    // hardware search must appear, and its answer selects the emulated unit.
    wxTEST_DIALOG(started = wxGetApp().StartUp(args),
                  zvotest::ExpectChoice(&answers, 0).Describe("Configuration").Optional(),
                  ExpectBox(&answers, wxOK).Describe("Loaded Settings Group").Optional(),
                  zvotest::ExpectChoice(&answers, 0).Describe("Language").Optional(),
                  zvotest::ExpectChoice(&answers, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware"),
                  ExpectBox(&answers, wxOK).Optional(), ExpectBox(&answers, wxOK).Optional());
    ASSERT_TRUE(started);
    ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
    wxGetApp().GetDocument()->GetFrame()->SetSize(0, 0, 1280, 900);
    std::printf("strips: %d\n",
                wxGetApp().GetDocument()->GetFrame()->GetMainWindow()->GetChartPanel()->GetNumChannels());
    // Keeps handling events until the deadline so that the window goes on painting; the short
    // sleep stops the loop from using a whole processor core.
    const wxLongLong end = wxGetLocalTimeMillis() + 8000;
    while (wxGetLocalTimeMillis() < end) {
        wxYield();
        wxMilliSleep(20);
    }
    // Destroy may put off the deletion of a top-level window until the event loop is idle, so the
    // events are settled before the application is shut down.
    wxGetApp().GetDocument()->GetFrame()->Destroy();
    zvotest::Settle();
    wxGetApp().ShutDown();
    // The name is global and outlives this test, so it is emptied to keep this run's log file from
    // being carried over into later tests.
    log_filename.clear();
}

} // namespace
