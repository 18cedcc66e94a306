// The online XY panel: the view's pair bound to the chart, the channel choices writing the
// view's pair, the axes' titles and ranges, "Show Vector", and the plotted line.
#include "../frame/FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"
#include "CAcquisitionSettings.h"
#include "CAxisPanel.h"
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "CMainWinChView.h"
#include "COnlineXYpanel.h"
#include "CPlxDocument.h"
#include "CZvoColour.h"
#include "CzvoOnlineXYChart.h"
#include "PlurimondApp.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <memory>

namespace {

// Drives the panel with hand-made combo box and check box events and with direct calls, on a
// document holding one ramp block, then compares the panel's bound channels, lists and axes with
// what the document's own lookup returns. SetUp fills the document before it makes the panel,
// since the panel reads its channels from there. Most tests write a pair of mapped indices into
// the current view, call RedrawWindow or ChangeView, and count trace-coloured pixels to tell a
// drawn line from an empty chart. The document belongs to the application and outlives each test,
// so TearDown puts its blocks and the view's pair back.
class OnlineXYpanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        // Made before the blocks are filled, because it stands for the document's earlier state,
        // which TearDown brings back by resetting it.
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        zvotest::FillMemoryBlocks(*doc, {{1000, 400, 0, {}, zvotest::MemoryBlock::RAMP}}, 1000);
        // 400 samples at 1000 per second last 0.4 s, so the display window covers the whole ramp.
        doc->SetDisplayTime(0.4);
        view = &doc->GetCurrentView();
        saved_pair = {view->m_xy_channel_x, view->m_xy_channel_y};
        frame = new wxFrame(nullptr, wxID_ANY, wxT("XY"), wxDefaultPosition, wxSize(500, 500));
        panel = new COnlineXYpanel(doc, frame, 11191);
        frame->Show();
        zvotest::Settle();
    }
    void TearDown() override
    {
        // Deleting the frame destroys the panel inside it, so no panel is left holding channel
        // pointers when the blocks are restored below.
        delete frame;
        // Fetched again, because a test may have added views to the document's list and so moved
        // the ones already there.
        view = &doc->GetCurrentView();
        view->m_xy_channel_x = saved_pair.first;
        view->m_xy_channel_y = saved_pair.second;
        restore.reset();
        zvotest::Settle();
    }
    // SetSelection sends no event when called from code, so the event of a user's pick is built
    // here. It goes out through the combo box, from where it can reach the panel's handler as a
    // real one would.
    void Choose(wxComboBox* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent pick(wxEVT_COMBOBOX, choice->GetId());
        pick.SetEventObject(choice);
        pick.SetInt(item);
        choice->ProcessWindowEvent(pick);
    }
    // Pixels of the chart's picture in the channel's trace colour.
    int TracePixels()
    {
        const CZvoColour line = doc->FindDsplChannelByMappedIndex(-1)->GetLineColor();
        const wxImage image = panel->m_xy_chart->GetBitmap().ConvertToImage();
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y) {
            for (int x = 0; x < image.GetWidth(); ++x) {
                // Each colour part may differ by up to 39, so blended pixels at the line's edge
                // count too: a red of 200 accepts 161 to 239.
                if (std::abs(image.GetRed(x, y) - line.Red()) < 40 &&
                    std::abs(image.GetGreen(x, y) - line.Green()) < 40 &&
                    std::abs(image.GetBlue(x, y) - line.Blue()) < 40)
                    ++count;
            }
        }
        return count;
    }

    // Declared first, so it is built before the other members and destroyed after them.
    zvotest::AppEnvironment environment;
    CPlxDocument* doc = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    CMainWinChView* view = nullptr;
    std::pair<int, int> saved_pair;
    wxFrame* frame = nullptr;
    // Owned by the frame, like other child windows, so it is never deleted on its own.
    COnlineXYpanel* panel = nullptr;
};

TEST_F(OnlineXYpanelTest, NewViewPlotsTheFirstChannelAgainstItself)
{
    view->m_xy_channel_x = -1;
    view->m_xy_channel_y = -1;
    panel->RedrawWindow();
    CDisplayChannel* first = doc->FindDsplChannelByMappedIndex(-1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(panel->m_x_channel, first);
    EXPECT_EQ(panel->m_y_channel, first);
    // The lookup turns -1 into the first channel, yet neither list selects an entry for it.
    EXPECT_EQ(panel->m_y_combo->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(panel->m_x_combo->GetSelection(), wxNOT_FOUND);
    ASSERT_GT(panel->m_x_combo->GetCount(), 0u);
    EXPECT_EQ(panel->m_x_combo->GetCount(), panel->m_y_combo->GetCount());
    EXPECT_TRUE(panel->m_xy_chart->IsShown());
    // Both axes are titled and scaled from the channel.
    const wxString title = wxString::Format(wxT("%s (%s)"), first->GetTitle(), first->m_units);
    EXPECT_EQ(panel->m_y_axis->m_title, title);
    EXPECT_EQ(panel->m_x_axis->m_title, title);
    EXPECT_DOUBLE_EQ(panel->m_x_axis->m_max, first->GetYMax());
    EXPECT_DOUBLE_EQ(panel->m_y_axis->m_min, first->GetYMin());
    EXPECT_GT(TracePixels(), 0);
}

TEST_F(OnlineXYpanelTest, APairNoChannelHasDrawsNothingAndKeepsTheAxes)
{
    view->m_xy_channel_x = -1;
    view->m_xy_channel_y = -1;
    panel->RedrawWindow();
    const wxString title = panel->m_x_axis->m_title;
    ASSERT_FALSE(title.empty());
    const int selected = panel->m_x_combo->GetSelection();
    // Only X loses its channel while Y keeps a valid one; a single missing half of the pair is
    // enough to leave the chart empty.
    view->m_xy_channel_x = 77;
    panel->ChangeView();
    EXPECT_EQ(panel->m_x_channel, nullptr);
    EXPECT_EQ(panel->m_x_combo->GetSelection(), selected);
    // A new scale on the channel that Y still has. Had the update gone on to the axes, the Y
    // maximum would now be 50.
    doc->FindDsplChannelByMappedIndex(-1)->SetScale(50, -50);
    panel->UpdateDataDisplayed();
    EXPECT_EQ(panel->m_x_axis->m_title, title);
    EXPECT_NE(panel->m_y_axis->m_max, 50);
    EXPECT_EQ(TracePixels(), 0);
}

TEST_F(OnlineXYpanelTest, ChosenChannelsGoIntoTheViewAndItsSavedLine)
{
    // A computed channel besides the analog one, for the duration of the test.
    struct ComputedChannel
    {
        explicit ComputedChannel(CDataModule& module) : module(module), saved(module.GetAcquisitionSettings())
        {
            CAcquisitionSettings& settings = module.GetAcquisitionSettings();
            // Both lists get exactly one entry, so that the computed channel has its settings and
            // its calibration at the same index, 0.
            settings.m_comp_settings.assign(1, CCompChannelSettings());
            settings.m_comp_calibration.assign(1, CChannelUnitsSettings());
            settings.m_comp_calibration[0].SetTitle(wxT("Rate"));
            module.OnAcquisitionSettingsChanged(false);
        }
        // Done in a destructor so that the settings also come back when a failed ASSERT leaves the
        // test body early.
        ~ComputedChannel()
        {
            module.GetAcquisitionSettings() = saved;
            module.OnAcquisitionSettingsChanged(false);
        }
        CDataModule& module;
        // A full copy, not a reference, since the constructor goes on to change the settings it
        // was taken from.
        const CAcquisitionSettings saved;
    } computed(doc->DataModule());
    view->m_xy_channel_x = -1;
    view->m_xy_channel_y = -1;
    panel->RedrawWindow();
    // Each entry stands for its own channel: the second one chosen on X, then the first.
    ASSERT_EQ(panel->m_x_combo->GetCount(), 2u);
    // The list stores the mapped index itself in the entry's client data pointer, hence the cast
    // back through an integer.
    const int second = int(reinterpret_cast<intptr_t>(panel->m_x_combo->GetClientData(1)));
    Choose(panel->m_x_combo, 1);
    EXPECT_EQ(view->m_xy_channel_x, second);
    EXPECT_EQ(panel->m_x_channel, doc->FindDsplChannelByMappedIndex(second));
    const int mapped = int(reinterpret_cast<intptr_t>(panel->m_x_combo->GetClientData(0)));
    EXPECT_NE(mapped, second);
    Choose(panel->m_x_combo, 0);
    Choose(panel->m_y_combo, 0);
    EXPECT_EQ(view->m_xy_channel_x, mapped);
    EXPECT_EQ(view->m_xy_channel_y, mapped);
    EXPECT_EQ(panel->m_x_channel, doc->FindDsplChannelByMappedIndex(mapped));

    wxStringOutputStream out;
    ASSERT_EQ(view->WriteFile(out), 0);
    EXPECT_NE(out.GetString().Find(wxString::Format(wxT("XY_CHANNEL: %d: %d: "), mapped, mapped)), wxNOT_FOUND);
    // The memory stream reads these bytes in place without copying them, so the buffer needs a
    // name that lives as long as the stream.
    const wxScopedCharBuffer bytes = out.GetString().utf8_str();
    wxMemoryInputStream in(bytes.data(), bytes.length());
    CMainWinChView read;
    read.ReadFile(in);
    EXPECT_EQ(read.m_xy_channel_x, mapped);
    EXPECT_EQ(read.m_xy_channel_y, mapped);

    // A new current view brings its own pair.
    doc->MainWindowViews().push_back(CMainWinChView());
    // Adding a view may move the others, so `view` is not used from here until it is fetched again
    // at the end.
    doc->SetCurrentViewIndex(int(doc->MainWindowViews().size()) - 1);
    doc->GetCurrentView().m_xy_channel_x = 55;
    panel->ChangeView();
    EXPECT_EQ(panel->m_view, &doc->GetCurrentView());
    EXPECT_EQ(panel->m_x_ch_index, 55);
    EXPECT_EQ(panel->m_x_channel, nullptr);
    doc->MainWindowViews().pop_back();
    doc->SetCurrentViewIndex(0);
    view = &doc->GetCurrentView();
}

TEST_F(OnlineXYpanelTest, ShowVectorSetsTheChartsFlagOnly)
{
    panel->RedrawWindow();
    panel->m_show_vector_check->SetValue(true);
    // The box's value and the event's number are set alike each time, so the handler sees the same
    // state whichever it reads.
    wxCommandEvent click(wxEVT_CHECKBOX, COnlineXYpanel::ID_SHOW_VECTOR);
    click.SetEventObject(panel->m_show_vector_check);
    click.SetInt(1);
    panel->m_show_vector_check->ProcessWindowEvent(click);
    EXPECT_TRUE(panel->m_xy_chart->m_show_vector);
    panel->m_show_vector_check->SetValue(false);
    click.SetInt(0);
    panel->m_show_vector_check->ProcessWindowEvent(click);
    EXPECT_FALSE(panel->m_xy_chart->m_show_vector);
}

TEST_F(OnlineXYpanelTest, UpdateBeforeAnyChannelIsBoundDoesNothing)
{
    // Neither index has a channel, so the update has nothing to take titles or ranges from and
    // must leave the axes alone.
    view->m_xy_channel_x = 90;
    view->m_xy_channel_y = 91;
    panel->ChangeView();
    const wxString title = panel->m_y_axis->m_title;
    panel->UpdateDataDisplayed();
    EXPECT_EQ(panel->m_y_axis->m_title, title);
    EXPECT_EQ(TracePixels(), 0);
}

} // namespace
