/*
 * Drives the scale dialog both through the AppResources calls that open it and directly as a
 * window. In the first way ScaleAnswer stands in for the user: wxTEST_DIALOG runs it in place of a
 * modal loop, and its result decides whether the typed limits reach the channel or the caller's
 * two doubles. The direct tests build the dialog on the stack, send it keys and watch which button
 * event comes out. Those need the dialog shown, and the Return test also needs real keyboard
 * focus.
 */
#include "../frame/FrameTestSupport.h"
#include "AppResources.h"
#include "CDisplayChannel.h"
#include "CSetScaleDlg.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using zvotest::ExpectDriven;

namespace {

// Answers the scale dialog: records what it shows, types the two texts and ends with the
// result.
ExpectDriven<CSetScaleDlg> ScaleAnswer(const wxString& max, const wxString& min, int result, wxString* shown = nullptr)
{
    // Captured by copy, so the two texts stay valid after ScaleAnswer has returned. Only the
    // pointer shown is copied, so its target must outlive the dialog call.
    return ExpectDriven<CSetScaleDlg>([=](CSetScaleDlg& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Set Scale Dialog");
        EXPECT_EQ(dialog.GetId(), 16548);
        // Read before anything is typed, so it holds what the dialog opened with.
        if (shown)
            *shown = dialog.m_max_text->GetValue() + "|" + dialog.m_min_text->GetValue();
        // "=" leaves the field alone, which is not the same as "", which empties it.
        if (!max.IsSameAs("="))
            dialog.m_max_text->SetValue(max);
        if (!min.IsSameAs("="))
            dialog.m_min_text->SetValue(min);
        return result;
    });
}

} // namespace

TEST(SetScaleDialog, ChannelScaleThroughTheDialog)
{
    CChannelUnitsSettings units;
    units.m_display_max = 100;
    units.m_display_min = 0;
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    wxString shown;
    bool confirmed = false;
    wxTEST_DIALOG(confirmed = AppResources::SetChannelScale(nullptr, &channel), ScaleAnswer("=", "=", wxID_OK, &shown));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(shown, "100.000000|0.000000");
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 100.0);
    EXPECT_DOUBLE_EQ(channel.GetYMin(), 0.0);

    // The leading number is enough: "2.5 V" sets 2.5.
    wxTEST_DIALOG(confirmed = AppResources::SetChannelScale(nullptr, &channel), ScaleAnswer("2.5 V", "=", wxID_OK));
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 2.5);
    // Both texts are valid numbers, so only the Cancel result can keep the maximum at 2.5.
    wxTEST_DIALOG(confirmed = AppResources::SetChannelScale(nullptr, &channel), ScaleAnswer("7", "-7", wxID_CANCEL));
    EXPECT_FALSE(confirmed);
    EXPECT_DOUBLE_EQ(channel.GetYMax(), 2.5);
    // No channel: no dialog at all.
    EXPECT_FALSE(AppResources::SetChannelScale(nullptr, nullptr));
}

TEST(SetScaleDialog, LimitsKeptAndPassedOnAsTyped)
{
    struct Case
    {
        const char* max_text;
        const char* min_text;
        int result;
        bool expect_confirmed;
        double expect_max;
        double expect_min;
    };
    // The minimum does not survive six decimals: a field left empty keeps it exactly.
    const double min = -3.14159265358979;
    // The two fields are read independently: "1e400" leaves the maximum at 8 while "-2" still
    // becomes the minimum. The limits are not put in order or compared, so 1 above 5 and 4 with 4
    // are both confirmed as typed.
    const Case cases[] = {
        {"50", "", wxID_OK, true, 50, min},    {"10", "abc", wxID_OK, true, 10, min},
        {"1", "5", wxID_OK, true, 1, 5},       {"4", "4", wxID_OK, true, 4, 4},
        {"1e400", "-2", wxID_OK, true, 8, -2}, {"9", "9", wxID_CANCEL, false, 8, min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max_text);
        // Fresh presets for each case, since an unreadable field is expected to leave them as they
        // are.
        double maximum = 8;
        double minimum = min;
        bool confirmed = false;
        wxTEST_DIALOG(confirmed = AppResources::SetScaleWithDialog(nullptr, maximum, minimum),
                      ScaleAnswer(c.max_text, c.min_text, c.result));
        EXPECT_EQ(confirmed, c.expect_confirmed);
        // Compared exactly, not nearly: a minimum read back from six decimals would be -3.141593
        // and fail here.
        EXPECT_EQ(maximum, c.expect_max);
        EXPECT_EQ(minimum, c.expect_min);
    }
}

TEST(SetScaleDialog, ControlsEscapeAndTabOrder)
{
    CSetScaleDlg dialog(nullptr, 16548, "Set Scale Dialog");
    EXPECT_EQ(dialog.m_max_text->GetValue(), "5");
    EXPECT_EQ(dialog.m_min_text->GetValue(), "-5");
    wxWindow* ok = dialog.FindWindow(wxID_OK);
    wxWindow* cancel = dialog.FindWindow(wxID_CANCEL);
    // The test must stop here if a button is not found, because both pointers are dereferenced
    // next.
    ASSERT_TRUE(ok && cancel);
    // Cancel stands left of OK, but the tab order goes Min, OK, Cancel.
    EXPECT_LT(cancel->GetPosition().x, ok->GetPosition().x);
    // Siblings follow the order of creation, which is also the tab order, whatever the positions
    // on screen.
    EXPECT_EQ(dialog.m_min_text->GetNextSibling(), ok);
    EXPECT_EQ(ok->GetNextSibling(), cancel);
    EXPECT_EQ(dialog.m_max_text->GetPrevSibling()->GetId(), wxID_STATIC);
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));

    // Escape ends the dialog as Cancel does.
    dialog.Show();
    int pressed = 0;
    // Skip passes the click on to the dialog's own handling. Without it this handler would swallow
    // the event and the dialog would stay open.
    dialog.Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& e) {
        pressed = e.GetId();
        e.Skip();
    });
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(&dialog);
    dialog.ProcessWindowEvent(escape);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(pressed, wxID_CANCEL);
    EXPECT_FALSE(dialog.IsShown());

    // A dialog made by class name has no fields until it is created.
    CSetScaleDlg later;
    EXPECT_EQ(later.m_max_text, nullptr);
    EXPECT_EQ(later.m_min_text, nullptr);
    // Creation by name works only through the wxWidgets run-time class information. The object has
    // no window yet, so a plain delete is enough.
    wxObject* made = wxCreateDynamicObject("CSetScaleDlg");
    EXPECT_NE(wxDynamicCast(made, CSetScaleDlg), nullptr);
    delete made;
}

// Return typed in either field ends the dialog as OK does, with the field's text kept.
TEST(SetScaleDialog, ReturnInAFieldPressesOK)
{
    for (const bool in_min : {true, false}) {
        SCOPED_TRACE(in_min ? "Min" : "Max");
        CSetScaleDlg dialog(nullptr, 16548, "Set Scale Dialog");
        int pressed = wxID_NONE;
        dialog.Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& event) {
            pressed = event.GetId();
            event.Skip();
        });
        dialog.Show();
        wxTextCtrl* field = in_min ? dialog.m_min_text : dialog.m_max_text;
        field->SetValue("0.25");
        field->SetFocus();
        dialog.Raise();
        // One watch serves both loops: focus may take until 3 s and closing until 6 s after the
        // same start, so the second wait has at least 3 s.
        const wxStopWatch waited;
        while (wxWindow::FindFocus() != field && waited.Time() < 3000) {
            wxYield();
            wxMilliSleep(5);
        }
        // The simulated key goes to whatever holds the focus, so the test stops here rather than
        // type into another window.
        ASSERT_EQ(wxWindow::FindFocus(), field);
        wxUIActionSimulator user;
        user.Char(WXK_RETURN);
        while (dialog.IsShown() && waited.Time() < 6000) {
            wxYield();
            wxMilliSleep(5);
        }
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_EQ(pressed, wxID_OK);
        EXPECT_EQ(field->GetValue(), "0.25");
    }
}
