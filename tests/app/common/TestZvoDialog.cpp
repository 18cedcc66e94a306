// The dialog base: creation with the derived controls and the window fitted round them or
// kept at its caller's size and centred, the OK and Cancel row, the question and error
// boxes over the dialog, and the pages' base; the text question and the number readings the
// dialogs' fields and lists share.
#include "../frame/FrameTestSupport.h"

#include "CListEntryNumber.h"
#include "CNumberField.h"
#include "CPlurimondConstants.h"
#include "CTextEntryQuestion.h"
#include "CZvoDialog.h"
#include "CZvoPanel.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestFrame.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// A box of a known size and the OK and Cancel row.
class SizedDialog : public CZvoDialog
{
public:
    // CreateDialog runs in this class's own constructor body, where the virtual CreateControls
    // already resolves to the override below. Called from the base constructor, it would not reach
    // this class.
    explicit SizedDialog(wxWindow* parent)
    {
        CreateDialog(parent, wxID_ANY, wxT("Sized"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }

    // Member initialisers run before the constructor body, so the increment made in CreateControls
    // during creation is kept, not reset.
    int controls_made = 0;
    wxStdDialogButtonSizer* row = nullptr;

protected:
    void CreateControls() override
    {
        ++controls_made;
        auto* top = new wxBoxSizer(wxVERTICAL);
        SetSizer(top);
        top->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300)), 1, wxGROW | wxALL,
                 5);
        // Kept so a test can ask the row which buttons it holds. The window's sizer owns it, so it
        // is valid only while the dialog lives.
        row = AddOkCancelRow(top, wxGROW | wxALL);
    }
};

class SizedPage : public CZvoPanel
{
public:
    // As with the dialog, the controls are built from the constructor body so that the override
    // below is the one called.
    explicit SizedPage(wxWindow* parent) { CreatePanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0); }

protected:
    void CreateControls() override
    {
        auto* top = new wxBoxSizer(wxVERTICAL);
        SetSizer(top);
        top->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(250, 120)), 0, wxALL, 10);
    }
};

// Answers a message box, recording what it showed and over which window.
struct BoxSeen
{
    // The texts are copied because the message box is gone by the time the test looks at them. The
    // parent pointer serves only for comparing addresses.
    wxString message;
    wxString title;
    long style = 0;
    wxWindow* parent = nullptr;
};

// The toolkit's test hook calls OnInvoked in place of the box's modal loop, so no user is needed.
class AnswerBox : public wxExpectModalBase<wxMessageDialog, AnswerBox>
{
public:
    AnswerBox(BoxSeen* seen, int answer) : m_seen(seen), m_answer(answer) {}

protected:
    // The method is const, so what it saw goes out through the pointer into the test's own
    // BoxSeen. The returned answer becomes the result of ShowModal, as if that button had been
    // pressed.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->message = dialog->GetMessage();
        m_seen->title = dialog->GetTitle();
        m_seen->style = dialog->GetMessageDialogStyle();
        m_seen->parent = dialog->GetParent();
        return m_answer;
    }

private:
    // Not owned: the BoxSeen must outlive the expectation.
    BoxSeen* m_seen;
    int m_answer;
};

// Controls far smaller than the size it is given, and far larger in the other case.
class KeptSizeDialog : public CZvoDialog
{
public:
    // The control size must be set in the initialiser list, because CreateCentred in the body
    // leads to CreateControls, which reads it.
    KeptSizeDialog(wxWindow* parent, const wxSize& size, const wxSize& control) : m_control(control)
    {
        created = CreateCentred(parent, wxID_ANY, wxT("Kept"), wxDefaultPosition, size,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    }

    // Holds the result of CreateCentred, since a constructor cannot return it.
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

} // namespace

TEST(ZvoDialog, CreationBuildsTheControlsOnceAndFitsTheWindowRoundThem)
{
    const zvotest::OwnedFrame parent = zvotest::MakeTestFrame(wxT("parent"), wxSize(1000, 800));
    // Declared after the parent and so destroyed before it. A parent that went first would delete
    // its remaining children, and this one is on the stack.
    SizedDialog dialog(parent.get());
    EXPECT_EQ(dialog.controls_made, 1);
    EXPECT_EQ(dialog.GetTitle(), "Sized");
    // With this style the command events of the controls stop at the dialog instead of travelling
    // on to the parent window's handlers.
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    const wxSize needed = dialog.GetSizer()->GetMinSize();
    EXPECT_GE(dialog.GetClientSize().GetWidth(), needed.GetWidth());
    EXPECT_GE(dialog.GetClientSize().GetHeight(), needed.GetHeight());
    // The minimum keeps the controls whole when the user shrinks the window.
    EXPECT_GE(dialog.GetMinClientSize().GetWidth(), 410);
    // The bounds are the text box plus its border of 5 on both sides: 400 + 10 wide and 300 + 10
    // high. The button row comes on top of that height.
    EXPECT_GE(dialog.GetMinClientSize().GetHeight(), 310);
    EXPECT_TRUE(CZvoDialog::ShowToolTips());
    EXPECT_FALSE(CZvoDialog::GetBitmapResource(wxT("any")).IsOk());
    EXPECT_FALSE(CZvoDialog::GetIconResource(wxT("any")).IsOk());
}

TEST(ZvoDialog, OkAndCancelRowEndsTheModalRunWithItsButton)
{
    SizedDialog dialog(nullptr);
    // A fatal check, because the row is dereferenced further down.
    ASSERT_NE(dialog.row, nullptr);
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    // A fatal failure inside a helper returns only from the helper. The wrapper ends this test
    // too, before the button pointers are compared while still null.
    ASSERT_NO_FATAL_FAILURE(zvotest::ExpectOkAndCancelButtons(dialog, ok, cancel));
    EXPECT_EQ(dialog.row->GetAffirmativeButton(), ok);
    EXPECT_EQ(dialog.row->GetCancelButton(), cancel);
}

TEST(ZvoDialog, QuestionIsAskedOverTheDialogAndOnlyYesAgrees)
{
    struct Case
    {
        int answer;
        bool want;
    };
    // Cancel stands for an answer that is neither button; it must count as not agreeing.
    const Case cases[] = {{wxID_YES, true}, {wxID_NO, false}, {wxID_CANCEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        SizedDialog dialog(nullptr);
        // A box goes over its parent only while the parent is on the screen.
        dialog.Show();
        BoxSeen seen;
        // Starts as the opposite of the wanted answer, so a call that never assigns it fails the
        // check: for Yes it starts false and must become true.
        bool agreed = !c.want;
        wxTEST_DIALOG(agreed = dialog.AskYesNo(wxT("Delete Rows"), wxT("Delete the selected rows?")),
                      AnswerBox(&seen, c.answer));
        EXPECT_EQ(agreed, c.want);
        EXPECT_EQ(seen.title, "Delete Rows");
        EXPECT_EQ(seen.message, "Delete the selected rows?");
        EXPECT_EQ(seen.parent, &dialog);
        EXPECT_TRUE(seen.style & wxYES_NO);
        EXPECT_FALSE(seen.style & wxCANCEL);
        EXPECT_TRUE(seen.style & wxICON_QUESTION);
    }
}

TEST(ZvoDialog, ErrorShowsTheProgramsTextForTheCode)
{
    SizedDialog dialog(nullptr);
    dialog.Show();
    BoxSeen seen;
    wxTEST_DIALOG(dialog.ShowError(ERROR_OPENING_FOR_WRITING), AnswerBox(&seen, wxID_OK));
    // The expected text comes from the program's own table, so rewording a message does not break
    // the test.
    EXPECT_EQ(seen.message, CPlurimondConstants::GetError(ERROR_OPENING_FOR_WRITING));
    EXPECT_EQ(seen.title, "Error Dialog");
    EXPECT_EQ(seen.parent, &dialog);
    EXPECT_TRUE(seen.style & wxICON_ERROR);
}

TEST(ZvoPanel, CreationBuildsTheControlsAndKeepsThemWhole)
{
    const zvotest::OwnedFrame parent = zvotest::MakeTestFrame(wxT("parent"), wxDefaultSize, wxDefaultPosition);
    // Made with new and never deleted here: the parent window owns its children and deletes them.
    auto* page = new SizedPage(parent.get());
    EXPECT_EQ(page->GetParent(), parent.get());
    // The text box plus its border of 10 on both sides: 250 + 20 = 270 wide and 120 + 20 = 140
    // high.
    EXPECT_GE(page->GetMinSize().GetWidth(), 270);
    EXPECT_GE(page->GetMinSize().GetHeight(), 140);
    EXPECT_GE(page->GetSize().GetWidth(), 270);
}

TEST(TextEntryQuestion, OkTakesWhatWasTypedAndCancelKeepsTheText)
{
    const zvotest::OwnedFrame parent = zvotest::MakeTestFrame(wxT("parent"), wxSize(400, 300));
    parent->Show();
    const struct
    {
        wxWindow* over;
        int answer;
        bool agreed;
        const char* text_after;
    } cases[] = {
        {parent.get(), wxID_OK, true, "typed"},
        {parent.get(), wxID_CANCEL, false, "shown"},
        {nullptr, wxID_OK, true, "typed"},
        {nullptr, wxID_CANCEL, false, "shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        wxString text = wxT("shown");
        wxString caption;
        wxString value;
        wxWindow* shown_over = parent.get();
        bool agreed = !c.agreed;
        wxTEST_DIALOG(agreed = CTextEntryQuestion::Ask(c.over, wxT("Name of the thing"), wxT("Name Dialog"), text),
                      zvotest::ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& dialog) {
                          // Runs in place of the modal loop. The value is read before SetValue
                          // replaces it, so it shows what the question put into the field.
                          caption = dialog.GetTitle();
                          value = dialog.GetValue();
                          shown_over = dialog.GetParent();
                          // Text is typed in the Cancel cases as well, so they prove that it is
                          // thrown away and the caller's string stays "shown".
                          dialog.SetValue(wxT("typed"));
                          return c.answer;
                      }));
        EXPECT_EQ(agreed, c.agreed);
        EXPECT_EQ(text, c.text_after);
        EXPECT_EQ(caption, "Name Dialog");
        EXPECT_EQ(value, "shown");
        // Without a parent the toolkit places the box over the program's top window.
        if (c.over)
            EXPECT_EQ(shown_over, c.over);
    }
}

TEST(ListEntryNumber, TheSelectedEntrysOwnNumberInASortedListOrTheFallback)
{
    const zvotest::OwnedFrame parent = zvotest::MakeTestFrame(wxT("parent"), wxSize(400, 300));
    auto* list = new wxComboBox(parent.get(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_READONLY | wxCB_SORT);
    // Appended out of order: the sorted positions are not the numbers.
    CListEntryNumber::Append(list, wxT("c"), 30);
    // Negative and zero numbers are ordinary entries, so neither can double as a sign for "nothing
    // selected"; the caller names the fallback instead.
    CListEntryNumber::Append(list, wxT("a"), -7);
    CListEntryNumber::Append(list, wxT("b"), 0);
    // Nothing is selected yet, and 99 belongs to no entry, so it can only be the fallback.
    EXPECT_EQ(CListEntryNumber::Selected(list, 99), 99);
    const struct
    {
        const char* text;
        int number;
    } cases[] = {{"a", -7}, {"b", 0}, {"c", 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(list->SetStringSelection(c.text));
        // Position and number differ: "a" sorts to position 0 but gives -7, and "c" at position 2
        // gives 30.
        EXPECT_EQ(CListEntryNumber::Selected(list, 99), c.number);
        // And back: the entry of the number is the sorted entry of its text.
        EXPECT_EQ(CListEntryNumber::EntryOf(list, c.number), list->FindString(c.text));
    }
    EXPECT_EQ(CListEntryNumber::EntryOf(list, 99), wxNOT_FOUND);
    // Clears the selection again. A different fallback shows that the caller's value is handed
    // back, not a fixed one.
    list->SetSelection(wxNOT_FOUND);
    EXPECT_EQ(CListEntryNumber::Selected(list, -1), -1);
}

TEST(NumberField, LeadingNumberOrTheOldValue)
{
    struct Case
    {
        const char* text;
        double want;
    };
    // Equal to none of the numbers in the texts, so an untouched value can be told from a read
    // one.
    const double old = 7.25;
    // Reading stops at the first character that does not fit: "-3e2x" gives -300. A text without a
    // number, one too large for a double such as "1e999", and the words for infinity and
    // not-a-number leave the value alone.
    const Case cases[] = {
        {"12.5", 12.5}, {"12.5 mV", 12.5}, {"-3e2x", -300}, {"  4", 4},   {"", old},
        {"abc", old},   {"1e999", old},    {"inf", old},    {"nan", old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = old;
        CNumberField::ReadLeading(wxString(c.text), value);
        EXPECT_EQ(value, c.want);
    }
}

TEST(NumberField, WholeTextAsOneFiniteNumber)
{
    struct Case
    {
        const char* text;
        bool read;
        double want;
    };
    const double old = -1;
    // Stricter than ReadLeading: even the trailing space in "12.5 " refuses the text, and a
    // refused text leaves the value at -1.
    const Case cases[] = {
        {"12.5", true, 12.5}, {"0", true, 0},    {"-2e3", true, -2000}, {"12.5 ", false, old}, {"12.5s", false, old},
        {"", false, old},     {"x", false, old}, {"1e999", false, old}, {"inf", false, old},   {"nan", false, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = old;
        EXPECT_EQ(CNumberField::ReadWhole(wxString(c.text), value), c.read);
        EXPECT_EQ(value, c.want);
    }
}

TEST(NumberField, WholeNumberAtTheStart)
{
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max();
    struct Case
    {
        const char* text;
        bool read;
        int64_t want;
    };
    const int64_t old = 5;
    // "1.9" gives 1 because reading stops at the point, without rounding. The largest 64-bit
    // number must come through exactly, which a detour through double would not allow, and a
    // longer one is refused, not cut down to that maximum.
    const Case cases[] = {
        {"42", true, 42},
        {"42abc", true, 42},
        {"-7", true, -7},
        {"+2", true, 2},
        {" 3", true, 3},
        {"1.9", true, 1},
        {"", false, old},
        {"abc", false, old},
        {"9223372036854775807", true, MAX},
        {"99999999999999999999", false, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int64_t number = old;
        EXPECT_EQ(CNumberField::ReadWholeNumber(wxString(c.text), number), c.read);
        EXPECT_EQ(number, c.want);
    }
}

TEST(ZvoDialogCentred, TheCallersSizeStandsAndTheWindowIsInTheMiddleOfItsParent)
{
    const zvotest::OwnedFrame parent = zvotest::MakeTestFrame(wxT("parent"), wxSize(900, 700), wxPoint(40, 30));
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
        // This is the outer size, borders and title included, not the client area.
        EXPECT_EQ(dialog.GetSize(), row.size);
        // Both rectangles are in screen coordinates, so the middles compare directly. A parent at
        // (40, 30) of 900 by 700 has its middle at (490, 380), which puts the 500 by 400 dialog at
        // (240, 180).
        const wxPoint middle = dialog.GetRect().GetPosition() + dialog.GetSize() / 2;
        const wxPoint parent_middle = parent->GetRect().GetPosition() + parent->GetSize() / 2;
        // One pixel of slack allows for halving odd sizes in whole numbers.
        EXPECT_LE(std::abs(middle.x - parent_middle.x), 1);
        EXPECT_LE(std::abs(middle.y - parent_middle.y), 1);
    }
}
