// The sweep strip of the main recording window in the scope modes: columns, highlight,
// scrolling, deletes and titles, and the chart modes' time scroll bar in its place.
#include "../frame/FrameTestSupport.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/MemoryBlocksDocument.h"
#include "../view/ChannelStripTestSupport.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"
#include "MainFrameIds.h"
#include "mmMultiButton.h"

#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/scrolbar.h>
#include <wx/textdlg.h>

#include <cstdlib>
#include <memory>

#include "ProMainWindowTestPeer.h"
#include "CTevraChooserHook.h"

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using Peer = CProMainWindowTestPeer;

constexpr int SCOPE_MULTIPLE = 2;
constexpr int CHART = 0;

class MainWindowSweepStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlurimondApp::InstallEngineHooks();
        doc = wxGetApp().GetDocument();
        saved_settings = std::make_unique<CAcquisitionSettings>(doc->DataModule().GetAcquisitionSettings());
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1000, 700));
        wxGetApp().GetDocument()->SetFrame(frame);
        window = frame->GetMainWindow();
        frame->Show();
        zvotest::Settle();
    }
    void TearDown() override
    {
        delete frame;
        frame = nullptr;
        wxGetApp().GetDocument()->SetFrame(nullptr);
        zvotest::EmptyMemoryBlocks(*doc, *saved_settings);
        CZvoPromptHook::Uninstall();
        CZvoMessageHook::Uninstall();
        CZvoUiHook::Uninstall();
        CTevraChooserHook::Uninstall();
        zvotest::Settle();
    }

    // `count` short blocks in the acquisition mode, then the strip rebuilt.
    void Record(int count, int mode)
    {
        std::vector<zvotest::MemoryBlock> blocks(size_t(count), zvotest::MemoryBlock{1000, 50});
        zvotest::FillMemoryBlocks(*doc, blocks, 1000);
        SetMode(mode);
    }
    void SetMode(int mode)
    {
        doc->DataModule().GetAcquisitionSettings().m_acquisition_mode = mode;
        window->UpdateSweepGrid();
    }
    CSweepGrid& Grid() { return *Peer::SweepGrid(*window); }
    int Highlighted() { return Peer::SweepLabels(*window)->GetHighlightedColumn(); }
    void ClickLabel(int col, bool right)
    {
        wxGridEvent click(CProMainWindow::ID_SWEEP_GRID,
                          right ? wxEVT_GRID_LABEL_RIGHT_CLICK : wxEVT_GRID_LABEL_LEFT_CLICK, &Grid(), -1, col);
        Grid().ProcessWindowEvent(click);
    }
    void Scroll(int position)
    {
        wxScrollBar* bar = Peer::SweepScrollbar(*window);
        bar->SetThumbPosition(position);
        wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, CProMainWindow::ID_SWEEP_SCROLLBAR, position);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
    }
    // Deletes the sweep through its label's menu, answering the data module's question.
    void DeleteThroughMenu(int col, int answer)
    {
        zvotest::MenuAnswer menu;
        menu.picks = {12965};
        wxTEST_DIALOG(ClickLabel(col, true), ExpectBox(&boxes, answer));
        ASSERT_EQ(menu.menus.size(), 1u);
    }

    AppEnvironment environment;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<CAcquisitionSettings> saved_settings;
    CMainFrame* frame = nullptr;
    CProMainWindow* window = nullptr;
    DialogRecord boxes;
};

TEST_F(MainWindowSweepStrip, ScopeAndChartModesSwapTheStrips)
{
    Record(5, SCOPE_MULTIPLE);
    EXPECT_TRUE(Grid().IsShown());
    EXPECT_TRUE(Peer::SweepScrollbar(*window)->IsShown());
    EXPECT_FALSE(Peer::TimeScrollbar(*window)->IsShown());
    ASSERT_EQ(Grid().GetNumberCols(), 5);
    EXPECT_EQ(Grid().GetNumberRows(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Grid().GetColLabelValue(i), wxString::Format(wxT("%d"), i + 1));
        EXPECT_GE(Grid().ColumnWidth(i), 5);
    }
    EXPECT_EQ(Grid().GetRowLabelSize(), 1);
    EXPECT_EQ(Peer::SelectedSweep(*window), 4);
    EXPECT_EQ(Highlighted(), 4);
    EXPECT_EQ(doc->CurrentSweepIndex(), 4);
    EXPECT_EQ(Peer::SweepScrollbar(*window)->GetRange(), 5);
    EXPECT_EQ(Peer::FirstSweepCol(*window), 0);

    ClickLabel(1, false);
    SetMode(CHART);
    EXPECT_FALSE(Grid().IsShown());
    EXPECT_FALSE(Peer::SweepScrollbar(*window)->IsShown());
    EXPECT_TRUE(Peer::TimeScrollbar(*window)->IsShown());
    EXPECT_TRUE(Peer::TimeScrollbar(*window)->IsEnabled());
    EXPECT_TRUE(wxWindow::FindWindowById(CProMainWindow::ID_TIME_MODE_BUTTON, window)->IsShown());
    EXPECT_EQ(Peer::SelectedSweep(*window), -1);
    EXPECT_EQ(Peer::MenuSweep(*window), -1);

    SetMode(SCOPE_MULTIPLE);
    EXPECT_EQ(Peer::SelectedSweep(*window), 4);
    EXPECT_EQ(Highlighted(), 4);
}

TEST_F(MainWindowSweepStrip, WithoutBlocksTheGridHasNoColumns)
{
    Record(0, SCOPE_MULTIPLE);
    EXPECT_TRUE(Grid().IsShown());
    EXPECT_EQ(Grid().GetNumberCols(), 0);
    EXPECT_EQ(Peer::SelectedSweep(*window), -1);
    EXPECT_EQ(Highlighted(), -1);
}

TEST_F(MainWindowSweepStrip, ClicksMoveTheHighlightOnlyWhileIdle)
{
    Record(5, SCOPE_MULTIPLE);
    Peer::SetRedraw(*window, false);
    ClickLabel(2, false);
    EXPECT_EQ(Peer::SelectedSweep(*window), 2);
    EXPECT_EQ(Highlighted(), 2);
    EXPECT_EQ(doc->CurrentSweepIndex(), 2);
    EXPECT_TRUE(Peer::Redraw(*window));

    // The highlighted label again: nothing happens.
    Peer::SetRedraw(*window, false);
    ClickLabel(2, false);
    EXPECT_FALSE(Peer::Redraw(*window));

    Peer::SetRecordingState(*window, 2);
    zvotest::MenuAnswer menu;
    ClickLabel(0, false);
    ClickLabel(0, true);
    EXPECT_EQ(Peer::SelectedSweep(*window), 2);
    EXPECT_TRUE(menu.menus.empty());
    EXPECT_EQ(Peer::MenuSweep(*window), -1);

    // A finished sweep while running becomes the highlighted one, the display stays.
    doc->SetCurrentSweepIndex(2);
    window->OnAcquiredSweep();
    EXPECT_EQ(Highlighted(), 4);
    EXPECT_EQ(doc->CurrentSweepIndex(), 2);
    Peer::SetRecordingState(*window, 0);
}

TEST_F(MainWindowSweepStrip, MenuOffersDeleteAndTitle)
{
    Record(3, SCOPE_MULTIPLE);
    zvotest::MenuAnswer menu;
    ClickLabel(1, true);
    ASSERT_EQ(menu.menus.size(), 1u);
    EXPECT_EQ(menu.menus[0].ids, (std::vector<int>{12965, 12966}));
    EXPECT_EQ(menu.menus[0].labels, (std::vector<wxString>{wxT("Delete"), wxT("Title...")}));
    EXPECT_EQ(Peer::MenuSweep(*window), 1);
}

struct SweepDeleteRow
{
    int highlighted;
    int deleted;
    int answer;
    int columns_after;
    int highlighted_after;
};

TEST_F(MainWindowSweepStrip, DeletesMoveTheHighlightWithItsBlock)
{
    const SweepDeleteRow rows[] = {
        {5, 3, wxYES, 6, 4}, // before the highlight: the same block, one column earlier
        {3, 3, wxYES, 6, 2}, // the highlighted one: the one before it
        {0, 0, wxYES, 6, 5}, // the first while highlighted: the newest
        {2, 4, wxYES, 6, 2}, // after the highlight: unchanged
        {5, 3, wxNO, 7, 5},  // refused: strip and highlight as they were
    };
    for (const SweepDeleteRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << "highlight " << row.highlighted << " delete " << row.deleted);
        Record(7, SCOPE_MULTIPLE);
        ClickLabel(row.highlighted, false);
        ASSERT_EQ(Highlighted(), row.highlighted);
        DeleteThroughMenu(row.deleted, row.answer);
        EXPECT_EQ(Grid().GetNumberCols(), row.columns_after);
        EXPECT_EQ(Peer::SelectedSweep(*window), row.highlighted_after);
        EXPECT_EQ(Highlighted(), row.highlighted_after);
        EXPECT_EQ(Peer::MenuSweep(*window), -1);
    }
}

TEST_F(MainWindowSweepStrip, TitleEditRenamesTheLabel)
{
    Record(3, SCOPE_MULTIPLE);
    zvotest::MenuAnswer menu;
    menu.picks = {12966};
    wxString caption;
    wxTEST_DIALOG(ClickLabel(1, true), zvotest::ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& dialog) {
                      caption = dialog.GetTitle();
                      dialog.SetValue(wxT("Warm-up"));
                      return wxID_OK;
                  }));
    EXPECT_EQ(caption, wxT("Edit Sweep Title"));
    EXPECT_EQ(Grid().GetColLabelValue(1), wxT("Warm-up"));
    EXPECT_EQ(Peer::MenuSweep(*window), -1);
}

TEST_F(MainWindowSweepStrip, ManySweepsShowTheNewestOrScrollFromAnOlderOne)
{
    const int n = 300;
    Record(n, SCOPE_MULTIPLE);
    const int first = Peer::FirstSweepCol(*window);
    ASSERT_GT(first, 0);
    EXPECT_EQ(Highlighted(), n - 1);
    EXPECT_EQ(Grid().ColumnWidth(first - 1), 0);
    EXPECT_GT(Grid().ColumnWidth(first), 0);
    // The visible columns end inside the grid.
    const int visible = Grid().GetSize().GetWidth();
    EXPECT_LE(Grid().ColumnRight(n - 1) - Grid().ColumnRight(first - 1), visible);
    wxScrollBar* bar = Peer::SweepScrollbar(*window);
    EXPECT_EQ(bar->GetThumbPosition(), first);
    EXPECT_EQ(bar->GetThumbSize(), n - first);
    EXPECT_EQ(bar->GetRange(), n);

    // With the newest highlighted the strip snaps back to the end.
    Scroll(0);
    EXPECT_EQ(Peer::FirstSweepCol(*window), first);

    // With an older one it follows the scroll bar.
    ClickLabel(first + 2, false);
    Scroll(10);
    EXPECT_EQ(Peer::FirstSweepCol(*window), 10);
    EXPECT_EQ(Grid().ColumnWidth(9), 0);
    EXPECT_GT(Grid().ColumnWidth(10), 0);
    EXPECT_EQ(Highlighted(), first + 2);

    // A new sweep is highlighted and shown at the end.
    window->OnAcquiredSweep();
    EXPECT_EQ(Highlighted(), n - 1);
    EXPECT_EQ(Peer::FirstSweepCol(*window), first);
}

TEST_F(MainWindowSweepStrip, TheHighlightedLabelIsDrawnLightGreen)
{
    Record(3, SCOPE_MULTIPLE);
    CSweepLabelProvider& labels = *Peer::SweepLabels(*window);
    const wxGridColumnHeaderRenderer& highlighted = labels.GetColumnHeaderRenderer(2);
    const wxGridColumnHeaderRenderer& plain = labels.GetColumnHeaderRenderer(1);
    EXPECT_NE(&highlighted, &plain);
    wxBitmap picture(40, 16);
    wxMemoryDC dc(picture);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxRect rect(0, 0, 40, 16);
    highlighted.DrawBorder(Grid(), dc, rect);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = picture.ConvertToImage();
    EXPECT_EQ(wxColour(image.GetRed(20, 8), image.GetGreen(20, 8), image.GetBlue(20, 8)), wxColour(100, 255, 100));
}

// Shows a strip of many sweeps for a while when ZVO_SWEEP_STRIP_SCREENSHOT is set, so that
// the screen can be taken meanwhile.
TEST_F(MainWindowSweepStrip, ScreenshotOfTheStrip)
{
    if (!std::getenv("ZVO_SWEEP_STRIP_SCREENSHOT"))
        GTEST_SKIP() << "no screenshot asked for";
    Record(120, SCOPE_MULTIPLE);
    ClickLabel(110, false);
    frame->Raise();
    const wxLongLong end = wxGetLocalTimeMillis() + 6000;
    while (wxGetLocalTimeMillis() < end) {
        wxYield();
        wxMilliSleep(20);
    }
}

} // namespace
