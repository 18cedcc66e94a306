// The go-to-time dialog (fields read as whole numbers, the total in seconds) and the
// display-time dialog (presets shown, added, deleted and handed back sorted).
#include "CDisplayTimeSetupDialog.h"
#include "CGoToTimeDialog.h"

#include "ZvoDialogPicture.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/utils.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Sends the click by id straight to the dialog, so the dialog need not be shown and no button
// needs the focus.
void PressDisplayTimeButton(CDisplayTimeSetupDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    dialog.ProcessWindowEvent(click);
}

// Keeps the order of the list box, so a test can see where a line was placed and not only that it
// exists.
std::vector<wxString> DisplayTimeLines(const CDisplayTimeSetupDialog& dialog)
{
    std::vector<wxString> lines;
    for (unsigned i = 0; i < dialog.m_time_list->GetCount(); ++i)
        lines.push_back(dialog.m_time_list->GetString(i));
    return lines;
}

} // namespace

TEST(GoToTimeDialog, FieldsGiveOneCountOfSeconds)
{
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    constexpr int64_t MIN = std::numeric_limits<int64_t>::min();
    struct Case
    {
        const char *days, *hours, *minutes, *seconds;
        int64_t want;
    };
    // The first case is 86400 + 7200 + 180 + 4 = 93784. Fields have no upper range, so 30 hours
    // and 90 minutes simply add up. Reading stops at the first character that does not fit a whole
    // number: "1.5" gives 1 and "12h" gives 12. The limit for days lies just below
    // 106751991167301, as that many times 86400 no longer fits in 64 bits.
    const Case cases[] = {
        {"1", "2", "3", "4", 93784},
        {"0", "0", "0", "0", 0},
        {"", "abc", "0", "1.5", 1},
        {"0", "12h", "0", "0", 43200},
        {"0", "0", "0", "-30", -30},
        {" 0", "30", "90", "0", 108000 + 5400},
        {"0", "0", "+2", "x5", 120},
        {"106751991167301", "0", "0", "0", MAX}, // beyond 64 bits: held at the limit
        {"-106751991167301", "0", "0", "0", MIN},
        {"9223372036854775807", "1", "0", "0", MAX},
        {"99999999999999999999", "0", "0", "7", 7}, // a number beyond 64 bits is no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << "|" << c.hours << "|" << c.minutes << "|" << c.seconds);
        // A new dialog for each case, because an unreadable field keeps its former number and
        // would carry the last case's value into the next.
        CGoToTimeDialog dialog(nullptr);
        EXPECT_EQ(dialog.GetTitle(), "GoToTime Dialog");
        EXPECT_EQ(dialog.m_days_text->GetValue(), "0");
        // Nothing typed yet, so the total starts at 0, the number that unreadable fields then fall
        // back to.
        EXPECT_EQ(dialog.GetTime(), 0);
        dialog.m_days_text->SetValue(c.days);
        dialog.m_hours_text->SetValue(c.hours);
        dialog.m_minutes_text->SetValue(c.minutes);
        dialog.m_seconds_text->SetValue(c.seconds);
        EXPECT_EQ(dialog.GetTime(), c.want);
    }
    // A field that cannot be read keeps the number it held before.
    CGoToTimeDialog dialog(nullptr);
    dialog.m_minutes_text->SetValue("2");
    EXPECT_EQ(dialog.GetTime(), 120);
    dialog.m_minutes_text->SetValue("two");
    EXPECT_EQ(dialog.GetTime(), 120);
}

TEST(DisplayTimeSetupDialog, PresetsShownSortedAndAddedAsOneNumber)
{
    CDisplayTimeSetupDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), "DisplayTime Setup Dialog");
    // Deliberately unsorted, so that the sorted list and the unchanged order of the caller's
    // vector can both be checked.
    const std::vector<double> presets{60, 1, 10};
    dialog.SetDsplTimeVector(presets);
    EXPECT_EQ(DisplayTimeLines(dialog), (std::vector<wxString>{"1.000000", "10.000000", "60.000000"}));

    struct Case
    {
        const char* text;
        const char* added; // null: nothing added
    };
    // Here the whole text must be one finite number, so "5 s" is refused, although the go-to-time
    // fields accept "12h". Leading blanks are allowed, and so are zero and negative times.
    const Case cases[] = {
        {"5", "5.000000"},   {"5 s", nullptr},    {"", nullptr},       {"inf", nullptr},
        {"nan", nullptr},    {"-inf", nullptr},   {"1e999", nullptr},  {"2e1", "20.000000"},
        {"  0", "0.000000"}, {"-3", "-3.000000"}, {"10", "10.000000"}, // already there: kept twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Taken anew on each pass, since the lines added by earlier cases stay in the list.
        const std::vector<wxString> before = DisplayTimeLines(dialog);
        dialog.m_time_text->SetValue(c.text);
        PressDisplayTimeButton(dialog, CDisplayTimeSetupDialog::ID_DSPL_ADD_BUTTON);
        std::vector<wxString> want = before;
        if (c.added)
            want.push_back(c.added);
        // A new line goes to the end. The list is not sorted again until the values are handed
        // back.
        EXPECT_EQ(DisplayTimeLines(dialog), want);
        // The typed text stays in the field whether it was added or refused.
        EXPECT_EQ(dialog.m_time_text->GetValue(), c.text);
    }
    // Sorted as numbers, with 10 present twice: once as a preset and once as typed.
    EXPECT_EQ(dialog.GetDsplTimeVector(), (std::vector<double>{-3, 0, 1, 5, 10, 10, 20, 60}));
    EXPECT_EQ(presets, (std::vector<double>{60, 1, 10}));
}

TEST(DisplayTimeSetupDialog, ValuesComeBackRoundedToSixDecimals)
{
    CDisplayTimeSetupDialog dialog(nullptr);
    // The lines of text are what is kept, so digits beyond the sixth decimal are lost: 0.0000001
    // becomes "0.000000" and comes back as 0.
    dialog.SetDsplTimeVector({0.1234567, 0.0000001});
    EXPECT_EQ(DisplayTimeLines(dialog), (std::vector<wxString>{"0.000000", "0.123457"}));
    EXPECT_EQ(dialog.GetDsplTimeVector(), (std::vector<double>{0, 0.123457}));
}

TEST(DisplayTimeSetupDialog, DeleteRemovesTheSelectedLineOnly)
{
    CDisplayTimeSetupDialog dialog(nullptr);
    dialog.SetDsplTimeVector({1, 5, 10});
    // With no line selected, Delete must do nothing.
    dialog.m_time_list->SetSelection(wxNOT_FOUND);
    PressDisplayTimeButton(dialog, CDisplayTimeSetupDialog::ID_DSPL_DELETE_BUTTON);
    EXPECT_EQ(dialog.GetDsplTimeVector(), (std::vector<double>{1, 5, 10}));
    dialog.m_time_list->SetSelection(1);
    PressDisplayTimeButton(dialog, CDisplayTimeSetupDialog::ID_DSPL_DELETE_BUTTON);
    EXPECT_EQ(dialog.GetDsplTimeVector(), (std::vector<double>{1, 10}));
    // The remaining lines move up after each deletion, so index 0 is valid both times and the list
    // ends empty.
    for (int i = 0; i < 2; ++i) {
        dialog.m_time_list->SetSelection(0);
        PressDisplayTimeButton(dialog, CDisplayTimeSetupDialog::ID_DSPL_DELETE_BUTTON);
    }
    EXPECT_TRUE(dialog.GetDsplTimeVector().empty());
    // Filling again replaces the lines.
    dialog.SetDsplTimeVector({2});
    EXPECT_EQ(DisplayTimeLines(dialog), (std::vector<wxString>{"2.000000"}));
}

TEST(DisplayTimeSetupDialog, ScreenshotsOfTheTimeDialogs)
{
    // The pictures are made only on request, through this environment variable. When it is unset,
    // GTEST_SKIP leaves the test at once and no dialog is created.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    const auto save = [&](wxDialog& dialog, const char* name) {
        zvotest::SaveDialogPicture(dialog, wxString(folder) + "/" + name + ".png");
    };
    CGoToTimeDialog go_to(nullptr);
    save(go_to, "gototime");
    CDisplayTimeSetupDialog times(nullptr);
    times.SetDsplTimeVector({1, 10, 60});
    save(times, "displaytime");
}
