/*
 * Sends button, menu, axis and grid events to channel strips the way their child windows do,
 * answers the dialogs and menus that open, and checks the channel, the labels, the axis and the
 * shared current channel id afterwards. Commands that a strip does not finish travel up to the
 * fixture's panel, whose list shows what was passed on and in which order. The test class supplies
 * the recorded time and the two cursors that the normalization commands ask for. Hooks, recorded
 * time and cursor counts are shared state, so they are put back after a change.
 */
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../frame/ColourDialogAnswer.h"
#include "../frame/FrameTestSupport.h"
#include "AppResources.h"
#include "CAxisPanel.h"
#include "CChannelChart.h"
#include "CNormalizationDialog.h"
#include "CPlxDocument.h"
#include "CSetScaleDlg.h"
#include "ChannelMenuIds.h"
#include "ChannelStripTestSupport.h"
#include "PlurimondApp.h"
#include "ZvoColourConversion.h"
#include "wxClickText.h"
#include "zvoBitmapButton.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/colordlg.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::HoldControl;
using zvotest::MenuAnswer;
using zvotest::StripFixture;

namespace {

// Sends a command as the named child of the strip sends it.
void CommandFrom(CChannelChart& strip, int child_id, wxEventType type, int id)
{
    // An id that no child carries makes the strip itself the sender. StripMenu relies on this by
    // passing 0.
    wxWindow* child = strip.FindWindow(child_id);
    wxWindow* sender = child ? child : &strip;
    wxCommandEvent event(type, id);
    event.SetEventObject(sender);
    // The event is processed at once and not queued, so its effects can be checked as soon as the
    // call returns. A command event that is not handled goes on to the parent windows.
    sender->ProcessWindowEvent(event);
}

void StripMenu(CChannelChart& strip, int id)
{
    CommandFrom(strip, 0, wxEVT_MENU, id);
}

// The texts of a dialog's static labels, joined.
wxString StripDialogMessage(wxWindow& dialog)
{
    wxString text;
    // Goes depth first in the order of the children and adds no separator, so a message spread
    // over several labels reads as one string. Panels inside the dialog are searched too.
    for (wxWindow* child : dialog.GetChildren()) {
        if (wxStaticText* label = wxDynamicCast(child, wxStaticText))
            text += label->GetLabelText();
        else if (!child->GetChildren().empty())
            text += StripDialogMessage(*child);
    }
    return text;
}

// Answers the title prompt with the text, or cancels it.
ExpectDriven<wxTextEntryDialog> AnswerText(const wxString& text, int result, wxString* message = nullptr)
{
    // The function runs later, when the dialog opens, so text and result are captured by value.
    // The message pointer is kept as it is, and its string must live until the dialog has closed.
    return ExpectDriven<wxTextEntryDialog>([text, result, message](wxTextEntryDialog& dialog) {
        // Taken before the new value is set, so the last part is the text the dialog offered, as
        // in "Please enter the new title|Edit Channel Title Dialog|Pressure".
        if (message)
            *message = StripDialogMessage(dialog) + "|" + dialog.GetTitle() + "|" + dialog.GetValue();
        dialog.SetValue(text);
        return result;
    });
}

// Compares the red, green and blue bytes, three per pixel, and leaves transparency out. The sizes
// must be compared first, because std::equal reads as many bytes from the second image as the
// first one has.
bool SameImage(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage x = a.ConvertToImage();
    const wxImage y = b.ConvertToImage();
    if (x.GetSize() != y.GetSize())
        return false;
    return std::equal(x.GetData(), x.GetData() + x.GetWidth() * x.GetHeight() * 3, y.GetData());
}

// Adds to the strip fixture a document with recorded time and a display window with two cursors.
// Tests that need the refusals take one of these away themselves.
class StripCommandTest : public StripFixture
{
protected:
    void SetUp() override
    {
        StripFixture::SetUp();
        m_document = wxGetApp().GetDocument();
        m_document->SetUi(nullptr);
        // Any time above zero would do; at 0.0 the normalization commands answer with a warning
        // and do not open their dialogs.
        CDataModuleTestPeer::m_total_recorded_time(m_document->DataModule()) = 12.0;
        TestDisplayWindow().m_num_cursors = 2;
    }
    void TearDown() override
    {
        // The document belongs to the application and outlives the test, so the time is reset or
        // later tests would find recorded data.
        CDataModuleTestPeer::m_total_recorded_time(m_document->DataModule()) = 0.0;
        StripFixture::TearDown();
    }
    // Borrowed from the application and not deleted here; valid once SetUp has run.
    CPlxDocument* m_document = nullptr;
};

} // namespace

// Editing the title of a strip with two channels concerns the first channel only. The menu item
// and a click on the title text lead to the same prompt, so one is confirmed and the other
// cancelled.
TEST_F(StripCommandTest, TitleOfAStripWithTwoChannels)
{
    CChannelChart* strip = AddStrip(0, 9000);
    CDisplayChannel& first = AddChannel(0, 0, wxT("Pressure"));
    CDisplayChannel& second = AddChannel(1, 0, wxT("Flow"));
    strip->SetDsplChannel(&first, &second);
    {
        wxString shown;
        // The dialog's answer has to be given along with the command, since the command returns
        // only after the modal dialog has closed.
        wxTEST_DIALOG(StripMenu(*strip, ID_CH_TITLE), AnswerText("Aorta", wxID_OK, &shown));
        EXPECT_EQ(shown, "Please enter the new title|Edit Channel Title Dialog|Pressure");
    }
    EXPECT_EQ(first.GetTitle(), "Aorta");
    // Right after the edit the label holds the first channel's title alone. The joined form with "
    // & " returns with UpdateCh further down.
    EXPECT_EQ(strip->m_title_text->GetLabelText(), first.GetTitleAndPrefix());
    wxTEST_DIALOG(CommandFrom(*strip, CChannelChart::ID_TITLE_TEXT, wxEVT_BUTTON, CChannelChart::ID_TITLE_TEXT),
                  AnswerText("Vein", wxID_CANCEL));
    EXPECT_EQ(first.GetTitle(), "Aorta");
    strip->UpdateCh();
    EXPECT_EQ(strip->m_title_text->GetLabelText(), first.GetTitleAndPrefix() + " & " + second.GetTitleAndPrefix());
    // The strip finishes the title commands itself, so nothing may arrive at the panel.
    EXPECT_TRUE(m_panel->commands.empty());
}

// One confirmed colour must reach the channel, both texts and the chart line, while a cancelled
// choice must leave the channel as it was.
TEST_F(StripCommandTest, ColourChosenAndCancelled)
{
    CChannelChart* strip = AddStrip(0, 9010);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("EMG"));
    strip->SetDsplChannel(&channel, nullptr);
    wxTEST_DIALOG(StripMenu(*strip, ID_CH_COLOR), ExpectDriven<wxColourDialog>([](wxColourDialog& dialog) {
                      // The dialog has to open with the channel's present colour, not with a
                      // default.
                      EXPECT_EQ(dialog.GetColourData().GetColour(), wxColour(200, 0, 0));
                      zvotest::ChooseColourInDialog(dialog, wxColour(0, 128, 255));
                      return wxID_OK;
                  }));
    EXPECT_EQ(ToWxColour(channel.GetLineColor()), wxColour(0, 128, 255));
    EXPECT_EQ(strip->m_title_text->GetForegroundColour(), wxColour(0, 128, 255));
    EXPECT_EQ(strip->m_units_text->GetForegroundColour(), wxColour(0, 128, 255));
    EXPECT_EQ(strip->m_chart->m_line_colour, wxColour(0, 128, 255));
    EXPECT_EQ(CChannelChart::m_current_ch_id, 9010);
    wxTEST_DIALOG(StripMenu(*strip, ID_CH_COLOR), ExpectDriven<wxColourDialog>([](wxColourDialog& dialog) {
                      // The dialog's data is changed before cancelling, so a strip that read the
                      // colour without looking at the result would be caught.
                      dialog.GetColourData().SetColour(wxColour(1, 2, 3));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(ToWxColour(channel.GetLineColor()), wxColour(0, 128, 255));
}

// Runs the ways of changing a channel's range one after the other on the same strip. Each step
// starts from the range the previous one left, so the order of the blocks matters.
TEST_F(StripCommandTest, AutoscaleZoomScalesAndAxisEvents)
{
    CChannelChart* strip = AddStrip(0, 9020);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Force"));
    strip->SetDsplChannel(&channel, nullptr);

    // Zoom in and out about the centre.
    CommandFrom(*strip, CChannelChart::ID_ZOOM_IN_BUTTON, wxEVT_BUTTON, CChannelChart::ID_ZOOM_IN_BUTTON);
    // Zooming in leaves a range of 10 and zooming out doubles it to 20 again, which shows that the
    // button and the menu item work as opposites.
    EXPECT_DOUBLE_EQ(channel.GetYMax() - channel.GetYMin(), 10.0);
    StripMenu(*strip, ID_ZOOM_OUT);
    EXPECT_DOUBLE_EQ(channel.GetYMax() - channel.GetYMin(), 20.0);
    EXPECT_DOUBLE_EQ(strip->m_y_axis->m_max, channel.GetYMax());

    // The axis panel's own range becomes the channel's.
    strip->m_y_axis->m_max = 3;
    strip->m_y_axis->m_min = -2;
    // The event itself carries no range, so the panel's limits are set before it is sent and the
    // strip reads them from there.
    CommandFrom(*strip, CChannelChart::ID_Y_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE, CChannelChart::ID_Y_AXIS);
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 3.0);
    EXPECT_DOUBLE_EQ(channel.GetYMin(), -2.0);

    // Control held: the autoscale button's event goes on and the channel keeps its range.
    {
        // Control counts as held while this object lives; the end of the block releases it for the
        // steps that follow.
        HoldControl control;
        // No strip has the id -1, so the value shows whether the strip made itself current. It
        // must still be -1 after both commands.
        CChannelChart::m_current_ch_id = -1;
        CommandFrom(*strip, CChannelChart::ID_AUTOSCALE_BUTTON, wxEVT_BUTTON, CChannelChart::ID_AUTOSCALE_BUTTON);
        StripMenu(*strip, ID_AUTOSCALE);
        EXPECT_DOUBLE_EQ(channel.GetYMax(), 3.0);
        EXPECT_EQ(CChannelChart::m_current_ch_id, -1);
        // The button's id and the menu item's id both arrive, in the order sent, because the strip
        // passes them on instead of scaling.
        EXPECT_EQ(m_panel->commands, (std::vector<int>{13432, 11216}));
    }
    // Without it the channel fits its values -1 .. 1.
    CommandFrom(*strip, CChannelChart::ID_AUTOSCALE_BUTTON, wxEVT_BUTTON, CChannelChart::ID_AUTOSCALE_BUTTON);
    // Limits are used instead of exact numbers: the new range must be narrower than before and
    // still contain all values from -1 to 1, whatever margin the scaling adds.
    EXPECT_LT(channel.GetYMax(), 3.0);
    EXPECT_GE(channel.GetYMax(), 1.0);
    EXPECT_LE(channel.GetYMin(), -1.0);
    EXPECT_EQ(CChannelChart::m_current_ch_id, 9020);
    EXPECT_DOUBLE_EQ(strip->m_y_axis->m_max, channel.GetYMax());
    // Widened to 5 and -5 first, so that the autoscale request from the axis has something to
    // shrink.
    channel.SetScale(5, -5);
    CommandFrom(*strip, CChannelChart::ID_Y_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE, CChannelChart::ID_Y_AXIS);
    EXPECT_LT(channel.GetYMax(), 5.0);
    StripMenu(*strip, ID_PREFERRED_SCALE);
    EXPECT_DOUBLE_EQ(channel.GetYMax(), channel.m_pref_ymax);

    // "Set Scale..." through the dialog.
    wxTEST_DIALOG(StripMenu(*strip, ID_SET_SCALE), ExpectDriven<CSetScaleDlg>([](CSetScaleDlg& dialog) {
                      // One text carries a unit and the other does not; "2.5 V" must be read as
                      // 2.5.
                      dialog.m_max_text->SetValue("2.5 V");
                      dialog.m_min_text->SetValue("-1.5");
                      return wxID_OK;
                  }));
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 2.5);
    EXPECT_DOUBLE_EQ(channel.GetYMin(), -1.5);
    EXPECT_DOUBLE_EQ(strip->m_y_axis->m_max, 2.5);
    // Still the two commands from the Control block, so none of the later scale commands went up
    // to the panel.
    EXPECT_EQ(m_panel->commands.size(), 2u);

    // Without a channel nothing changes, but the strip is still recorded.
    strip->SetDsplChannel(nullptr, nullptr);
    CChannelChart::m_current_ch_id = -1;
    StripMenu(*strip, ID_ZOOM_IN);
    // No dialog answer is prepared here, so without a channel the command has to return without
    // opening one.
    StripMenu(*strip, ID_SET_SCALE);
    EXPECT_EQ(CChannelChart::m_current_ch_id, 9020);
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 2.5);
}

// "Set Scale..." of the strip's value axis opens the application's set-scale dialog: the
// confirmed range becomes the axis's and the channel's; Cancel keeps both.
TEST_F(StripCommandTest, TheValueAxisSetScaleOpensTheDialog)
{
    // Here the event goes to the axis panel itself and not to the strip, so the new range has to
    // travel from the axis to the channel.
    CChannelChart* strip = AddStrip(0, 9025);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Force"));
    strip->SetDsplChannel(&channel, nullptr);
    CAxisPanel& axis = *strip->m_y_axis;
    // The application connects its set-scale dialog when it starts.
    const CAxisPanel::SetScaleHook saved_hook = CAxisPanel::InstallSetScaleHook(&AppResources::SetScaleWithDialog);
    // Sends the menu command to the axis, fills in both texts and closes the dialog with the given
    // answer. The captures are references, which is fine because the dialog closes before the call
    // returns.
    const auto set_scale = [&](const char* max, const char* min, int answer) {
        wxCommandEvent menu(wxEVT_MENU, ID_SET_SCALE);
        menu.SetEventObject(&axis);
        wxTEST_DIALOG(axis.ProcessWindowEvent(menu), ExpectDriven<CSetScaleDlg>([&](CSetScaleDlg& dialog) {
                          dialog.m_max_text->SetValue(max);
                          dialog.m_min_text->SetValue(min);
                          return answer;
                      }));
        // Lets queued events run, so that the range is compared only after the axis and the strip
        // have finished with the change.
        zvotest::Settle();
    };
    set_scale("4", "-3", wxID_OK);
    EXPECT_DOUBLE_EQ(axis.m_max, 4.0);
    EXPECT_DOUBLE_EQ(axis.m_min, -3.0);
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 4.0);
    EXPECT_DOUBLE_EQ(channel.GetYMin(), -3.0);
    // 90 and 80 lie far from the current range, so a cancelled dialog that still had an effect
    // would show clearly.
    set_scale("90", "80", wxID_CANCEL);
    EXPECT_DOUBLE_EQ(axis.m_max, 4.0);
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 4.0);
    EXPECT_DOUBLE_EQ(channel.GetYMin(), -3.0);
    // The hook is shared by all axis panels, so the earlier one goes back in for the tests that
    // follow.
    CAxisPanel::InstallSetScaleHook(saved_hook);
}

// A range set after a deep zoom gets the labels and the grid of that range, not the dense
// ones of the zoom.
TEST_F(StripCommandTest, TheGridFollowsTheScaleSetAfterAZoom)
{
    CChannelChart* strip = AddStrip(0, 9026);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Force"));
    strip->SetDsplChannel(&channel, nullptr);
    CAxisPanel& axis = *strip->m_y_axis;
    const CAxisPanel::SetScaleHook saved_hook = CAxisPanel::InstallSetScaleHook(&AppResources::SetScaleWithDialog);
    const auto set_scale = [&](const char* max, const char* min) {
        wxCommandEvent menu(wxEVT_MENU, ID_SET_SCALE);
        menu.SetEventObject(&axis);
        wxTEST_DIALOG(axis.ProcessWindowEvent(menu), ExpectDriven<CSetScaleDlg>([&](CSetScaleDlg& dialog) {
                          dialog.m_max_text->SetValue(max);
                          dialog.m_min_text->SetValue(min);
                          return wxID_OK;
                      }));
        zvotest::Settle();
    };
    // A very narrow range of 2.760 - 2.758 = 0.002 to begin with, which the three zooms narrow
    // further. The axis then has to work with a tiny step.
    set_scale("2.760", "2.758");
    for (int zoom = 0; zoom < 3; ++zoom) {
        wxCommandEvent in(wxEVT_MENU, ID_ZOOM_IN);
        in.SetEventObject(&axis);
        axis.ProcessWindowEvent(in);
        zvotest::Settle();
    }
    // Counted before the range is changed, and used at the end to make sure that the zoomed axis
    // really had minor ticks.
    const size_t zoomed_minor = axis.m_minor_ticks.size();
    set_scale("4", "0");
    // The reference is computed from nothing but the final range, with the panel's own size, text
    // height and divisions. If the axis kept the step of the zoom, its ticks would differ from
    // these.
    CAxisTickRequest fresh;
    fresh.axis_type = AXIS_VERTICAL;
    fresh.width = axis.GetClientSize().x;
    fresh.height = axis.GetClientSize().y;
    fresh.max = 4;
    fresh.min = 0;
    // The step search starts from the length of the range, 4 - 0 = 4, and not from a step used
    // earlier.
    fresh.step = CAxisPanel::StartStep(4, false);
    fresh.text_height = axis.m_text_height;
    fresh.num_minor_divisions = axis.m_num_minor_divisions;
    const CAxisTicks expected = CAxisPanel::ComputeTicks(fresh);
    // Label positions and minor ticks are compared in full, so a wrong place is noticed as well as
    // a wrong count.
    EXPECT_EQ(axis.m_label_positions, expected.m_label_positions);
    EXPECT_EQ(axis.m_minor_ticks, expected.m_minor_ticks);
    EXPECT_GT(zoomed_minor, 0u);
    CAxisPanel::InstallSetScaleHook(saved_hook);
}

TEST_F(StripCommandTest, CopyGraphPutsTheStripImageOnTheClipboard)
{
    CChannelChart* strip = AddStrip(0, 9030);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("ECG"));
    strip->SetDsplChannel(&channel, nullptr);
    StripMenu(*strip, ID_COPY_GRAPH);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    const bool got = wxTheClipboard->GetData(data);
    // Closed before the result is checked, because a failing ASSERT leaves the test at once and
    // would keep the clipboard open.
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_EQ(data.GetBitmap().GetSize(), strip->GetClientSize());
    // Drawing the strip again must give the same pixels, so the strip may not change between the
    // command and this comparison.
    EXPECT_TRUE(SameImage(data.GetBitmap(), strip->CopyToBitmap()));
}

// Covers two things: the menu on the function grid's column labels, and commands the strip hands
// on to its parent. All three strips show the same channel.
TEST_F(StripCommandTest, FunctionGridMenuAndForeignCommands)
{
    SetFunctions({{0, 0}, {0, 6}});
    CChannelChart* analysis = AddStrip(1, 9040);
    CChannelChart* scope = AddStrip(2, 9041);
    CChannelChart* main_strip = AddStrip(0, 9042);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("BP"));
    for (CChannelChart* s : {analysis, scope, main_strip})
        s->SetDsplChannel(&channel, nullptr);
    // Answers each popup menu with the next id from picks and records the menu's items, so no menu
    // waits for a user.
    MenuAnswer answer;
    for (CChannelChart* s : {analysis, scope}) {
        answer.picks = {ID_ADD_CH_DATA_TO_JOURNAL};
        CChannelChart::m_current_ch_id = -1;
        // Row -1 with column 1 stands for a click on the label of the second column. Setting the
        // current id to -1 beforehand shows that the click makes this strip current.
        wxGridEvent click(CChannelChart::ID_FN_GRID, wxEVT_GRID_LABEL_LEFT_CLICK, s->m_fn_grid, -1, 1);
        s->m_fn_grid->ProcessWindowEvent(click);
        EXPECT_EQ(CChannelChart::m_current_ch_id, s->GetId());
    }
    ASSERT_EQ(answer.menus.size(), 2u);
    // The items are compared in their order in the menu. Only the picked one, 11107, goes up to
    // the panel, once for each of the two strips.
    EXPECT_EQ(answer.menus[1].ids, (std::vector<int>{11107, 11109, 11108}));
    // The click is not passed on to the grid, the chosen journal item goes on.
    EXPECT_EQ(m_panel->commands, (std::vector<int>{11107, 11107}));
    wxGridEvent click(CChannelChart::ID_FN_GRID, wxEVT_GRID_LABEL_LEFT_CLICK, nullptr, -1, 1);
    // Called directly for the host 0 strip. The number of recorded menus stays at two, so no menu
    // may open there.
    main_strip->OnLeftDownFnGrid(click);
    EXPECT_EQ(answer.menus.size(), 2u);

    // Menu items the strip does not finish travel on up, in order.
    m_panel->commands.clear();
    // Five picks for five clicks on the menu button; each opened menu uses up one. The panel's
    // list must then match them item by item.
    answer.picks = {ID_CH_HIDE, ID_ARTIFACT_ADD, ID_CALC_ECG, ID_ADD_METER, ID_CH_INVERT};
    for (int k = 0; k < 5; ++k)
        CommandFrom(*analysis, CChannelChart::ID_MENU_BUTTON, wxEVT_BUTTON, CChannelChart::ID_MENU_BUTTON);
    EXPECT_EQ(m_panel->commands,
              (std::vector<int>{ID_CH_HIDE, ID_ARTIFACT_ADD, ID_CALC_ECG, ID_ADD_METER, ID_CH_INVERT}));
    EXPECT_EQ(CChannelChart::m_current_ch_id, 9040);
    // The do-nothing normalization help id stops at the strip.
    StripMenu(*analysis, ID_NORMALIZE_HELP);
    // The count stays at the five from above, so the help command did not travel on.
    EXPECT_EQ(m_panel->commands.size(), 5u);
}

// "Calculate" opens the normalization dialog on the strip's display channel; Cancel after a
// deletion and a fit leaves the record, OK stores the table and the four fields.
TEST_F(StripCommandTest, NormalizationCalculateEditsTheChannelsRecord)
{
    // Opens the dialog twice on the same record: first with edits that are cancelled, then with a
    // smaller edit that is confirmed. The second pass therefore starts from three points again.
    CChannelChart* strip = AddStrip(0, 9051);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Vessel"), 101);
    strip->SetDsplChannel(&channel, nullptr);
    CNormalizationData& record = channel.m_units_settings->m_normalization;
    record.m_micrometer = {100, 150, 200};
    record.m_force = {1, 2, 4};
    // A true copy is needed, as record refers to the channel's own data and would change along
    // with it.
    const CNormalizationData before = record;

    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_CALCULATE),
                  ExpectDriven<CNormalizationDialog>([](CNormalizationDialog& dialog) {
                      EXPECT_EQ(dialog.GetTitle(), "Normalization Dialog");
                      EXPECT_EQ(dialog.GetId(), 10000);
                      EXPECT_EQ(dialog.m_table->GetNumberRows(), 3);
                      // Rows count from 0, so this selects the third point. The delete button's
                      // event then works on the selected row, which is why the selection comes
                      // first.
                      dialog.m_table->SelectRow(2);
                      wxCommandEvent erase(wxEVT_BUTTON, CNormalizationDialog::ID_NORM_DELETE_POINT);
                      dialog.ProcessWindowEvent(erase);
                      wxCommandEvent fit(wxEVT_BUTTON, CNormalizationDialog::ID_NORM_FIT_BUTTON);
                      dialog.ProcessWindowEvent(fit);
                      return wxID_CANCEL;
                  }));
    // The dialog must work on its own copy of the points: neither the deleted row nor the fit's
    // result may be found in the channel after Cancel.
    EXPECT_EQ(record.m_micrometer, before.m_micrometer);
    EXPECT_TRUE(record.m_parameters.empty());

    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_CALCULATE),
                  ExpectDriven<CNormalizationDialog>([](CNormalizationDialog& dialog) {
                      // Removes the middle point, 150 with force 2, which leaves 100 and 200 with
                      // the forces 1 and 4. Both lists must lose the same entry or the pairs would
                      // no longer match.
                      dialog.m_table->SelectRow(1);
                      wxCommandEvent erase(wxEVT_BUTTON, CNormalizationDialog::ID_NORM_DELETE_POINT);
                      dialog.ProcessWindowEvent(erase);
                      dialog.m_tissue_length_spin->SetValue(2);
                      return wxID_OK;
                  }));
    EXPECT_EQ(record.m_micrometer, (std::vector<float>{100, 200}));
    EXPECT_EQ(record.m_force, (std::vector<float>{1, 4}));
    // The 2 entered in the spin control comes back as the third value; the test does not set the
    // others.
    EXPECT_EQ(record.m_parameters, (std::vector<float>{13.3f, 40, 2, 90, 0}));
}

// Adds points through the prompt and then walks through the cases in which nothing may be added: a
// cancelled prompt, a missing second cursor and a file without recorded data.
TEST_F(StripCommandTest, NormalizationPoints)
{
    CChannelChart* strip = AddStrip(0, 9050);
    CDisplayChannel& channel = AddChannel(0, 0, wxT("Vessel"), 101);
    strip->SetDsplChannel(&channel, nullptr);
    TestDisplayWindow().m_cursor1_point_index = 0;
    TestDisplayWindow().m_cursor2_point_index = 100;
    // A reference to the channel's live record, so the sizes and values checked below follow every
    // command without being fetched again.
    const CNormalizationData& points = channel.m_units_settings->m_normalization;

    // Two points in the order of entry; the prompt shows the mean force.
    wxString shown;
    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_ADD_POINT), AnswerText("12.5 um", wxID_OK, &shown));
    // %f prints six decimals, which is also why the offered reading appears as 0.000000. The force
    // is the channel's mean between the cursors at 0 and 100.
    EXPECT_EQ(shown, wxString::Format("Mean Force = %f , Micrometer Reading:|Normalization: Add Point|0.000000",
                                      channel.GetMeanValue(0, 100)));
    // A shorter region, 0 to 50, gives the second point its own mean, so a force kept from the
    // first prompt would be noticed.
    TestDisplayWindow().m_cursor2_point_index = 50;
    // Text that is no number is still accepted and stored as 0, whereas "12.5 um" above gives 12.5
    // with the unit ignored.
    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_ADD_POINT), AnswerText("abc", wxID_OK));
    ASSERT_EQ(points.m_micrometer.size(), 2u);
    ASSERT_EQ(points.m_force.size(), 2u);
    EXPECT_FLOAT_EQ(points.m_micrometer[0], 12.5f);
    EXPECT_FLOAT_EQ(points.m_micrometer[1], 0.0f);
    // The record keeps single precision, so the mean is narrowed before the comparison.
    EXPECT_FLOAT_EQ(points.m_force[0], static_cast<float>(channel.GetMeanValue(0, 100)));
    EXPECT_FLOAT_EQ(points.m_force[1], static_cast<float>(channel.GetMeanValue(0, 50)));

    // A cancelled prompt adds nothing.
    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_ADD_POINT), AnswerText("7", wxID_CANCEL));
    EXPECT_EQ(points.m_micrometer.size(), 2u);

    // Without two cursors the user is told, and nothing is added.
    DialogRecord record;
    TestDisplayWindow().m_num_cursors = 1;
    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_ADD_POINT), ExpectBox(&record, wxOK));
    // Back to two cursors, so the warnings that follow can only come from the missing recorded
    // time.
    TestDisplayWindow().m_num_cursors = 2;
    EXPECT_EQ(points.m_micrometer.size(), 2u);

    // Without recorded data the document's warning, for both normalization commands.
    CDataModuleTestPeer::m_total_recorded_time(m_document->DataModule()) = 0.0;
    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_ADD_POINT), ExpectBox(&record, wxOK));
    wxTEST_DIALOG(StripMenu(*strip, ID_NORMALIZE_CALCULATE), ExpectBox(&record, wxOK));
    EXPECT_EQ(points.m_micrometer.size(), 2u);
    // The one record collects all three message boxes in the order they appeared: first the
    // missing cursor, then one warning for each normalization command.
    EXPECT_EQ(record.messages,
              (std::vector<wxString>{"Please Select a region with 2 cursors", "Warning!!!. No data recorded in file.",
                                     "Warning!!!. No data recorded in file."}));
    EXPECT_EQ(record.captions, (std::vector<wxString>{"Message", "Message", "Message"}));
}
