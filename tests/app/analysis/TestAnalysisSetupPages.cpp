// Stored settings into the set-up controls: a record read from a file may hold any number, and
// a control takes only what it can show.
#include "AnalysisSetupPages.h"
#include "ZvoTestFrame.h"

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// The tests make their controls with new as children of this frame, and none deletes them: a
// wxWidgets parent window destroys its children with itself.
zvotest::OwnedFrame TestFrame()
{
    return zvotest::MakeTestFrame(wxT("set-up"), wxSize(400, 300));
}

TEST(AnalysisSetupPages, AStoredIndexTheListDoesNotHoldKeepsTheSelection)
{
    auto frame = TestFrame();
    const wxArrayString items = AnalysisSetupPages::TranslatedItems({"One", "Two", "Three"});
    auto* choice = new wxChoice(frame.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
    wxComboBox* combo = AnalysisSetupPages::ReadOnlyList(frame.get(), wxID_ANY, items);
    const struct
    {
        int stored;
        int selected;
    } cases[] = {{2, 2}, {0, 0}, {-1, 1}, {3, 1}, {INT_MIN, 1}, {INT_MAX, 1}};
    // wxChoice and wxComboBox share the wxItemContainerImmutable base, so one loop puts both
    // through the same stored indices.
    for (wxItemContainerImmutable* list :
         {static_cast<wxItemContainerImmutable*>(choice), static_cast<wxItemContainerImmutable*>(combo)}) {
        for (const auto& c : cases) {
            // Selecting 1 first makes a refused index visible. The list holds 0 to 2, so a stored
            // 3 must leave 1 standing, while 2 and 0 must move away from it.
            list->SetSelection(1);
            AnalysisSetupPages::SelectStored(list, c.stored);
            EXPECT_EQ(list->GetSelection(), c.selected) << "stored " << c.stored;
        }
    }
}

TEST(AnalysisSetupPages, AStoredValueIsHeldInTheSpinsRange)
{
    auto frame = TestFrame();
    // The range is 5 to 50 with 10 at the start, so 100 shows as 50 and -3 as 5, the nearer limit
    // each time.
    auto* whole = AnalysisSetupPages::WholeSpin(frame.get(), wxID_ANY, 5, 50, 10);
    const struct
    {
        int stored;
        int shown;
    } whole_cases[] = {{20, 20}, {5, 5}, {100, 50}, {-3, 5}, {INT_MIN, 5}};
    for (const auto& c : whole_cases) {
        AnalysisSetupPages::SetStored(whole, c.stored);
        EXPECT_EQ(whole->GetValue(), c.shown) << "stored " << c.stored;
    }

    auto* decimal = new wxSpinCtrlDouble(frame.get(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                         wxSP_ARROW_KEYS, 0.5, 2.5, 1.0, 0.25);
    // An infinity still orders against the limits, so it lands on one of them: minus infinity on
    // 0.5, plus infinity on 2.5.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct
    {
        double stored;
        double shown;
    } decimal_cases[] = {{1.5, 1.5}, {9.0, 2.5}, {-infinity, 0.5}, {infinity, 2.5}};
    for (const auto& c : decimal_cases) {
        AnalysisSetupPages::SetStored(decimal, c.stored);
        EXPECT_DOUBLE_EQ(decimal->GetValue(), c.shown) << "stored " << c.stored;
    }
    // Not a number keeps the value the spin had.
    AnalysisSetupPages::SetStored(decimal, 2.0);
    // NaN is neither below nor above a limit, so no nearer end exists. The 2.0 set just before is
    // neither limit nor the starting 1.0, so finding it again shows that the spin was left alone.
    AnalysisSetupPages::SetStored(decimal, std::nan(""));
    EXPECT_DOUBLE_EQ(decimal->GetValue(), 2.0);
}

} // namespace
