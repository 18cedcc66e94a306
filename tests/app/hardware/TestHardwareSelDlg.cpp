// The hardware order dialog: its controls, the moves of the caller's list, and its end.
#include "HardwareDialogTestSupport.h"

#include "CHardwareSelDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <memory>
#include <string>

namespace {

wxArrayString UnitsOf(const char* letters)
{
    wxArrayString units;
    for (const char* c = letters; *c; ++c)
        units.Add(wxString::Format(wxT("ZVO560 %c:SIM%c"), *c, *c));
    return units;
}

std::string LettersOf(const wxArrayString& units)
{
    std::string letters;
    for (const wxString& unit : units)
        letters += static_cast<char>(unit[7].GetValue());
    return letters;
}

class HardwareSelDlg : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    void Open(wxArrayString* list)
    {
        dialog = new CHardwareSelDlg(nullptr, list, CHardwareSelDlg::ID_HARDWARE_SEL_DLG, wxT("Hardware Selection"),
                                     wxDefaultPosition, wxSize(400, 300),
                                     wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP);
    }
    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(dialog->FindWindow(id));
        dialog->GetEventHandler()->ProcessEvent(click);
    }

    CHardwareSelDlg* dialog = nullptr;
};

TEST_F(HardwareSelDlg, ShowsTheUnitsFoundUnderItsPromptWithUpDownAndOkOnly)
{
    wxArrayString units = UnitsOf("ABC");
    Open(&units);
    EXPECT_EQ(dialog->GetTitle(), "Hardware Selection");
    EXPECT_EQ(dialog->GetId(), 10000);
    EXPECT_TRUE(dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    auto* prompt = wxDynamicCast(dialog->FindWindow(wxID_STATIC), wxStaticText);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetLabel(), "Choose Hardware Order");
    ASSERT_EQ(dialog->FindWindow(10001), dialog->m_device_list_box);
    EXPECT_EQ(LettersOf(dialog->m_device_list_box->GetStrings()), "ABC");
    EXPECT_EQ(dialog->m_device_list_box->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(dialog->m_device_list_box->HasMultipleSelection());
    const std::pair<int, const char*> buttons[] = {{10002, "Up"}, {10003, "Down"}, {wxID_OK, "&OK"}};
    for (const auto& [id, label] : buttons) {
        auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
        ASSERT_NE(button, nullptr) << label;
        EXPECT_EQ(button->GetLabel(), label);
    }
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
    // The size its contents need, whatever size was asked for.
    EXPECT_EQ(dialog->GetSize(), dialog->GetBestSize());
    // The toolkit can make one by its class name.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CHardwareSelDlg")));
    EXPECT_NE(wxDynamicCast(made.get(), CHardwareSelDlg), nullptr);
    EXPECT_TRUE(CHardwareSelDlg::ShowToolTips());
}

struct MoveRow
{
    const char* units;
    int selected; // -1 none
    int button;
    const char* after;
};

// A move trades places with the neighbour, in the caller's list and in the list box at
// once, and leaves no entry selected; the ends, a single unit and no selection move
// nothing and change nothing.
TEST_F(HardwareSelDlg, MovesTheSelectedUnitWithinTheCallersList)
{
    const int up = CHardwareSelDlg::ID_HARDWARE_ORDER_UP;
    const int down = CHardwareSelDlg::ID_HARDWARE_ORDER_DOWN;
    const MoveRow rows[] = {
        {"ABC", 1, up, "BAC"},  {"ABC", 1, down, "ACB"},  {"ABC", 2, up, "ACB"}, {"ABC", 0, down, "BAC"},
        {"ABC", 0, up, "ABC"},  {"ABC", 2, down, "ABC"},  {"A", 0, up, "A"},     {"A", 0, down, "A"},
        {"ABC", -1, up, "ABC"}, {"ABC", -1, down, "ABC"}, {"", -1, up, ""},      {"", -1, down, ""},
    };
    for (const MoveRow& row : rows) {
        SCOPED_TRACE(std::string(row.units) + std::to_string(row.selected) + std::to_string(row.button));
        wxArrayString units = UnitsOf(row.units);
        Open(&units);
        if (row.selected >= 0)
            dialog->m_device_list_box->SetSelection(row.selected);
        Click(row.button);
        EXPECT_EQ(LettersOf(units), row.after);
        EXPECT_EQ(LettersOf(dialog->m_device_list_box->GetStrings()), row.after);
        const bool moved = std::string(row.units) != row.after;
        EXPECT_EQ(dialog->m_device_list_box->GetSelection(), moved ? wxNOT_FOUND : row.selected);
        dialog->Destroy();
        dialog = nullptr;
    }
}

// B up, then B again down: the order is back, as the user sees it after each move.
TEST_F(HardwareSelDlg, TheSameUnitMovesAgainOnceSelectedAgain)
{
    wxArrayString units = UnitsOf("ABC");
    Open(&units);
    dialog->m_device_list_box->SetSelection(1);
    Click(CHardwareSelDlg::ID_HARDWARE_ORDER_UP);
    EXPECT_EQ(LettersOf(units), "BAC");
    Click(CHardwareSelDlg::ID_HARDWARE_ORDER_DOWN);
    EXPECT_EQ(LettersOf(units), "BAC") << "nothing is selected after a move";
    dialog->m_device_list_box->SetSelection(0);
    Click(CHardwareSelDlg::ID_HARDWARE_ORDER_DOWN);
    EXPECT_EQ(LettersOf(units), "ABC");
}

TEST_F(HardwareSelDlg, WithoutAListTheButtonsDoNothing)
{
    Open(nullptr);
    EXPECT_EQ(dialog->m_device_list_box->GetCount(), 0u);
    Click(CHardwareSelDlg::ID_HARDWARE_ORDER_UP);
    Click(CHardwareSelDlg::ID_HARDWARE_ORDER_DOWN);
    EXPECT_EQ(dialog->m_device_list_box->GetCount(), 0u);
    // The default dialog has no window and no list.
    CHardwareSelDlg unmade;
    EXPECT_EQ(unmade.m_device_list_box, nullptr);
    EXPECT_EQ(unmade.m_device_list, nullptr);
    unmade.MoveDevice(true);
}

// With no Cancel button, Escape and the close box click OK: the moved order stands.
TEST_F(HardwareSelDlg, ClosingItEndsItAsOk)
{
    for (const zvotest::CloseBy how : {zvotest::CloseBy::ESCAPE_KEY, zvotest::CloseBy::CLOSE_BOX}) {
        SCOPED_TRACE(static_cast<int>(how));
        wxArrayString units = UnitsOf("AB");
        Open(&units);
        dialog->m_device_list_box->SetSelection(1);
        Click(CHardwareSelDlg::ID_HARDWARE_ORDER_UP);
        EXPECT_EQ(zvotest::ButtonClickedByClosing(*dialog, how), wxID_OK);
        EXPECT_FALSE(dialog->IsShown());
        EXPECT_EQ(LettersOf(units), "BA");
        dialog->Destroy();
        dialog = nullptr;
    }
    wxArrayString none;
    Open(&none);
    EXPECT_EQ(zvotest::ButtonClickedByClosing(*dialog, zvotest::CloseBy::CLOSE_BOX), wxID_OK);
}

} // namespace
