// The dialog base's creation for a dialog that keeps the size its caller gives: its controls
// once, no fitting round them, and the window in the middle of its parent.
#include "CZvoDialog.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <memory>

namespace {

// Controls far smaller than the size it is given, and far larger in the other case.
class KeptSizeDialog : public CZvoDialog
{
public:
    KeptSizeDialog(wxWindow* parent, const wxSize& size, const wxSize& control) : m_control(control)
    {
        created = CreateCentred(parent, wxID_ANY, wxT("Kept"), wxDefaultPosition, size,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }

    bool created = false;
    int controls_made = 0;

protected:
    void CreateControls() override
    {
        ++controls_made;
        auto* top = new wxBoxSizer(wxVERTICAL);
        SetSizer(top);
        top->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, m_control), 1, wxGROW | wxALL, 5);
    }

private:
    wxSize m_control;
};

struct CentredParentDeleter
{
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

} // namespace

TEST(ZvoDialogCentred, TheCallersSizeStandsAndTheWindowIsInTheMiddleOfItsParent)
{
    std::unique_ptr<wxFrame, CentredParentDeleter> parent(
        new wxFrame(nullptr, wxID_ANY, wxT("parent"), wxPoint(40, 30), wxSize(900, 700)));
    const struct
    {
        wxSize size;
        wxSize control;
    } rows[] = {
        {wxSize(500, 400), wxSize(60, 20)},
        {wxSize(300, 200), wxSize(450, 350)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.size.GetWidth());
        KeptSizeDialog dialog(parent.get(), row.size, row.control);
        ASSERT_TRUE(dialog.created);
        EXPECT_EQ(dialog.controls_made, 1);
        EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
        EXPECT_EQ(dialog.GetSize(), row.size);
        const wxPoint middle = dialog.GetRect().GetPosition() + dialog.GetSize() / 2;
        const wxPoint parent_middle = parent->GetRect().GetPosition() + parent->GetSize() / 2;
        EXPECT_LE(std::abs(middle.x - parent_middle.x), 1);
        EXPECT_LE(std::abs(middle.y - parent_middle.y), 1);
    }
}
