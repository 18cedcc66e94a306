// The widths the dialogs give their spin controls: at least the width a dialog asks for and
// never less than the control needs for its number and both buttons.
#include "CSpinControlWidth.h"
#include "ZvoTestFrame.h"

#include <gtest/gtest.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

TEST(SpinControlWidth, AtLeastTakesTheWiderOfTheWidthAskedAndTheBestWidth)
{
    const zvotest::OwnedFrame frame = zvotest::MakeTestFrame(wxT("spins"), wxSize(600, 400));
    struct Case
    {
        const char* name;
        int extra; // the width asked, less the control's best width
        int extra_expected;
    } cases[] = {
        {"wider than the control needs", 40, 40},
        {"as wide as it needs", 0, 0},
        {"narrower than it needs", -40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (wxWindow* spin : {static_cast<wxWindow*>(new wxSpinCtrl(frame.get(), wxID_ANY)),
                               static_cast<wxWindow*>(new wxSpinCtrlDouble(frame.get(), wxID_ANY))}) {
            // A height of its own, which the minimum leaves to the sizer.
            spin->SetMinSize(wxSize(1, 30));
            const int best = spin->GetBestSize().x;
            CSpinControlWidth::AtLeast(spin, best + c.extra);
            EXPECT_EQ(spin->GetMinSize(), wxSize(best + c.extra_expected, -1));
        }
    }
}

TEST(SpinControlWidth, WidenGivesTooNarrowSpinsTheirBestWidthAndLeavesTheRest)
{
    const zvotest::OwnedFrame frame = zvotest::MakeTestFrame(wxT("spins"), wxSize(600, 400));
    auto* narrow = new wxSpinCtrl(frame.get(), wxID_ANY);
    narrow->SetMinSize(wxSize(1, 25));
    auto* wide = new wxSpinCtrlDouble(frame.get(), wxID_ANY);
    const wxSize wide_min(wide->GetBestSize().x + 30, -1);
    wide->SetMinSize(wide_min);
    auto* text = new wxTextCtrl(frame.get(), wxID_ANY);
    text->SetMinSize(wxSize(1, -1));

    CSpinControlWidth::Widen(frame.get());

    EXPECT_EQ(narrow->GetMinSize(), wxSize(narrow->GetBestSize().x, 25));
    EXPECT_GE(narrow->GetSize().x, narrow->GetBestSize().x);
    EXPECT_EQ(wide->GetMinSize(), wide_min);
    EXPECT_EQ(text->GetMinSize(), wxSize(1, -1));
}
