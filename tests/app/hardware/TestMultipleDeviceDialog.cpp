// The choice of several emulated units: the four choosers, the models they give, and the
// dialog's end.
#include "HardwareDialogTestSupport.h"

#include "CMultipleDeviceDialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MultipleDeviceDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = new CMultipleDeviceDialog(nullptr, CMultipleDeviceDialog::ID_MULTIPLE_DEVICE_DIALOG,
                                           wxT("Multiple Device Dialog"), wxDefaultPosition, wxSize(400, 300),
                                           wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP);
    }
    void TearDown() override
    {
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    std::vector<wxComboBox*> Choosers() const
    {
        return {dialog->m_model_chooser1, dialog->m_model_chooser2, dialog->m_model_chooser3, dialog->m_model_chooser4};
    }
    // Picks the entries by their texts, as the user sees them.
    void Choose(const std::vector<const char*>& entries)
    {
        for (size_t k = 0; k < entries.size(); ++k)
            ASSERT_TRUE(Choosers()[k]->SetStringSelection(wxString::FromUTF8(entries[k]))) << entries[k];
    }

    CMultipleDeviceDialog* dialog = nullptr;
};

TEST_F(MultipleDeviceDialog, OffersTheModelsSevenToTwentyNineInFourChoosers)
{
    EXPECT_EQ(dialog->GetTitle(), "Multiple Device Dialog");
    EXPECT_EQ(dialog->GetId(), 16889);
    EXPECT_TRUE(dialog->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    auto* prompt = wxDynamicCast(dialog->FindWindow(wxID_STATIC), wxStaticText);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetLabel(), "Choose the Hardware devices \nin the order they will be used.");
    const std::vector<wxComboBox*> choosers = Choosers();
    for (size_t k = 0; k < choosers.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(choosers[k], nullptr);
        EXPECT_EQ(dialog->FindWindow(16890 + static_cast<int>(k)), choosers[k]);
        EXPECT_TRUE(choosers[k]->HasFlag(wxCB_READONLY));
        EXPECT_EQ(choosers[k]->GetCount(), k == 0 ? 23u : 24u);
        EXPECT_EQ(choosers[k]->GetString(0), "zvo704");
        EXPECT_EQ(choosers[k]->GetString(14), "ZV-QM-47");
        EXPECT_EQ(choosers[k]->GetString(22), "ZV-EEG");
        EXPECT_EQ(choosers[k]->GetSelection(), k == 0 ? 0 : 23);
        EXPECT_EQ(choosers[k]->GetValue(), k == 0 ? "zvo704" : "None");
    }
    EXPECT_EQ(wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton)->GetLabel(), "&OK");
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog->GetSize(), dialog->GetBestSize());
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CMultipleDeviceDialog")));
    auto* unmade = wxDynamicCast(made.get(), CMultipleDeviceDialog);
    ASSERT_NE(unmade, nullptr);
    EXPECT_EQ(unmade->m_model_chooser1, nullptr);
    EXPECT_TRUE(unmade->GetSelectedModels().empty());
}

struct ModelsRow
{
    std::vector<const char*> entries; // chooser 1 first; the choosers not named keep theirs
    std::vector<int> models;
};

// The first "None" ends the list, a model chosen twice is there twice, and every call
// gives the same list.
TEST_F(MultipleDeviceDialog, TheChoosersGiveTheirModelsMasterFirst)
{
    const ModelsRow rows[] = {
        {{}, {7}},
        {{"ZV-TA", "zvo704", "None", "None"}, {22, 7}},
        {{"zvo704", "None", "648", "ZV-EEG"}, {7}},
        {{"808", "808"}, {12, 12}},
        {{"ZV-EEG", "ZV-RA", "ZV-VYR4v2", "ZV-VYR8v2"}, {29, 28, 27, 26}},
        {{"ZV-QM-47", "560B"}, {21, 17}},
        {{"zvo704", "zvo704", "zvo704", "None"}, {7, 7, 7}},
    };
    for (const ModelsRow& row : rows) {
        SCOPED_TRACE(row.entries.empty() ? "untouched" : row.entries[0]);
        for (wxComboBox* chooser : Choosers())
            chooser->SetSelection(chooser == dialog->m_model_chooser1 ? 0 : 23);
        Choose(row.entries);
        EXPECT_EQ(dialog->GetSelectedModels(), row.models);
        EXPECT_EQ(dialog->GetSelectedModels(), row.models);
    }
}

TEST_F(MultipleDeviceDialog, ClosingItEndsItAsOkWithTheModelsChosen)
{
    Choose({"864", "KF-560"});
    EXPECT_EQ(zvotest::ButtonClickedByClosing(*dialog, zvotest::CloseBy::ESCAPE_KEY), wxID_OK);
    EXPECT_EQ(dialog->GetSelectedModels(), (std::vector<int>{15, 23}));
    dialog->Show();
    EXPECT_EQ(zvotest::ButtonClickedByClosing(*dialog, zvotest::CloseBy::CLOSE_BOX), wxID_OK);
}

} // namespace
