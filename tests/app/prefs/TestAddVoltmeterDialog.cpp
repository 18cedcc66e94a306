// The meter tile dialog: what it opens with, what it stores, the limits row, and the
// launcher that writes a confirmed entry back.
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CAddVoltmeterDialog.h"
#include "CPlxDocument.h"
#include "PlurimondApp.h"
#include "ZvoDialogPicture.h"

#include <wx/choice.h>
#include <wx/spinctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

using ExpectMeterDialog = zvotest::ExpectDriven<CAddVoltmeterDialog>;

// Mapped indexes number the channels kind by kind: a channel's index is the first index of its
// kind plus its position in that kind. STIM + 1 is therefore the second stimulator, titled S1
// below, while analog channels start at 0.
constexpr int STIM = CAcquisitionSettings::FIRST_STIM_INDEX;
constexpr int DIGITAL = CAcquisitionSettings::FIRST_DIGITAL_INDEX;
constexpr int COMPUTED = CAcquisitionSettings::FIRST_COMPUTED_INDEX;

// The document offers: analog A0 (in use) and A1 (shown), not A2; stimulator S1 (in use),
// not S0; digital D0 (shown), not D1; both computed channels.
class AddVoltmeterDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This is a reference to the running application's settings, not a copy, so the changes
        // below reach the document itself. The copy has to be taken before the first change, or
        // TearDown would put back altered values.
        CAcquisitionSettings& settings = Settings();
        m_saved = std::make_unique<CAcquisitionSettings>(settings);
        // Resizing keeps records that were already there, so title and mode are written for each
        // element, old or new. A mode index of -1 marks a channel as not in use.
        const auto fill = [](std::vector<CChannelUnitsSettings>& list, size_t count, const char* prefix) {
            list.resize(count);
            for (size_t j = 0; j < count; ++j) {
                list[j].SetTitle(wxString::Format("%s%d", prefix, static_cast<int>(j)));
                list[j].m_mode_index = -1;
            }
        };
        fill(settings.m_ain_calibration, 3, "A");
        fill(settings.m_dac_calibration, 2, "S");
        fill(settings.m_din_calibration, 2, "D");
        fill(settings.m_comp_calibration, 2, "C");
        // Mode 0 puts a channel in use. These two lines come after the fills, which would
        // otherwise set both back to -1.
        settings.m_ain_calibration[0].m_mode_index = 0;
        settings.m_dac_calibration[1].m_mode_index = 0;
        settings.m_displayed.reset();
        // The bits are numbered by mapped index, so bit 1 is A1 and bit DIGITAL is D0. Both
        // channels keep mode -1, which leaves the shown bit as the sole reason for offering them.
        settings.m_displayed.set(1).set(DIGITAL);
        dialog = std::make_unique<CAddVoltmeterDialog>(
            wxGetApp().GetDocument(), nullptr, ID_ADD_VOLTMETER_DIALOG, wxT("Add Meter Dialog"), wxDefaultPosition,
            wxSize(400, 300), wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    }
    void TearDown() override
    {
        // Destroy on a top-level wxWidgets window queues it for deletion by the library. The
        // unique_ptr must then let go without deleting, or the dialog would be freed twice. The
        // settings are put back last, once the dialog is finished with.
        dialog->Destroy();
        dialog.release();
        zvotest::Settle();
        Settings() = *m_saved;
    }
    static CAcquisitionSettings& Settings() { return wxGetApp().GetDocument()->DataModule().GetAcquisitionSettings(); }
    // Changing a wxChoice from code sends no event, so selecting alone would leave the limits row
    // as it was. The event is built by hand and given to the control, from where a command event
    // travels up to the dialog's handler. The selection is set first, so that a handler reading
    // the control and one reading the event see the same kind.
    void ChooseDisplay(int kind)
    {
        dialog->m_display_choice->SetSelection(kind);
        wxCommandEvent event(wxEVT_CHOICE, ID_VOLTMETER_DISPLAY);
        event.SetInt(kind);
        event.SetEventObject(dialog->m_display_choice);
        dialog->m_display_choice->ProcessWindowEvent(event);
    }
    std::vector<wxString> ChannelItems() const
    {
        std::vector<wxString> items;
        for (unsigned k = 0; k < dialog->m_channel_choice->GetCount(); ++k)
            items.push_back(dialog->m_channel_choice->GetString(k));
        return items;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    zvotest::AppEnvironment app;
    std::unique_ptr<CAcquisitionSettings> m_saved;
    std::unique_ptr<CAddVoltmeterDialog> dialog;
};

TEST_F(AddVoltmeterDialog, OffersChannelsInUseOrShownInMappedOrder)
{
    EXPECT_EQ(dialog->GetId(), ID_ADD_VOLTMETER_DIALOG);
    dialog->SetChInfo(Dspl_Channel_info(DIGITAL));
    // Six of the nine channels remain: A2, S0 and D1 have neither a mode nor a shown bit. C0 and
    // C1 have neither as well and are offered all the same.
    EXPECT_EQ(ChannelItems(), (std::vector<wxString>{"A0", "A1", "S1", "D0", "C0", "C1"}));
    EXPECT_EQ(dialog->m_channel_choice->GetStringSelection(), "D0");
    std::vector<wxString> readouts;
    for (unsigned k = 0; k < dialog->m_calculation_choice->GetCount(); ++k)
        readouts.push_back(dialog->m_calculation_choice->GetString(k));
    EXPECT_EQ(readouts, (std::vector<wxString>{"V2-V1", "V1", "V2", "Max", "Min", "Mean", "Max-Min"}));
    EXPECT_EQ(dialog->m_display_choice->GetCount(), 4u);
    EXPECT_EQ(dialog->m_display_choice->GetString(3), "Number with Limits");
    wxString title;
    // D0 stands at position 3 of the list, yet the mapped index DIGITAL comes back: the list
    // position must be translated and not stored. The title is handed out through the argument.
    EXPECT_EQ(dialog->GetChInfo(title).m_ch_index, DIGITAL);
    EXPECT_EQ(title, "D0");
}

// A new entry opens with the first read-out, no averaging, a number, the limits hidden and
// clamped to the controls' ranges, which is what a confirmation stores.
TEST_F(AddVoltmeterDialog, ANewEntryStoresTheShownLimits)
{
    Dspl_Channel_info meter(STIM + 1);
    // The dialog has no control for these two fields. They get recognisable values, because a
    // dialog that built a fresh record instead of editing the one it was given would lose them.
    meter.m_height_weight = 2.5f;
    meter.m_second_ch_index = 7;
    dialog->SetChInfo(meter);
    EXPECT_EQ(dialog->m_calculation_choice->GetStringSelection(), "V2-V1");
    EXPECT_EQ(dialog->m_seconds_spin->GetValue(), 0);
    EXPECT_EQ(dialog->m_display_choice->GetStringSelection(), "Number");
    EXPECT_FALSE(dialog->m_lower_limit_spin->IsShown());
    EXPECT_FALSE(dialog->m_upper_limit_spin->IsShown());
    // The two fields end at different magnitudes: the lower one stops at -1000000, the upper one
    // at 100000. The clamped values are what gets stored, although the row is hidden.
    EXPECT_EQ(dialog->m_lower_limit_spin->GetValue(), -1000000.0);
    EXPECT_EQ(dialog->m_upper_limit_spin->GetValue(), 100000.0);
    wxString title;
    const Dspl_Channel_info& stored = dialog->GetChInfo(title);
    EXPECT_EQ(stored.m_lower_limit, -1000000.0f);
    EXPECT_EQ(stored.m_upper_limit, 100000.0f);
    EXPECT_EQ(stored.m_ch_index, STIM + 1);
    EXPECT_EQ(title, "S1");
    // Fields the dialog does not show go through.
    EXPECT_EQ(stored.m_height_weight, 2.5f);
    EXPECT_EQ(stored.m_second_ch_index, 7);
}

TEST_F(AddVoltmeterDialog, TheLimitsRowFollowsTheDisplayKindAndLimitsAreAlwaysStored)
{
    dialog->SetChInfo(Dspl_Channel_info(0));
    // Showing the limits row must rearrange the controls inside the dialog without resizing it, so
    // the size is taken before the row appears and compared afterwards.
    const wxSize size = dialog->GetSize();
    ChooseDisplay(3);
    EXPECT_TRUE(dialog->m_lower_limit_spin->IsShown());
    EXPECT_TRUE(dialog->m_upper_limit_spin->IsShown());
    EXPECT_EQ(dialog->GetSize(), size);
    dialog->m_lower_limit_spin->SetValue(-2);
    dialog->m_upper_limit_spin->SetValue(8);
    // Kind 1 hides the row again after both limits were edited. Hiding must not discard the edits:
    // -2 and 8 are still stored, next to style 1, which is the position in the display list.
    ChooseDisplay(1);
    EXPECT_FALSE(dialog->m_lower_limit_spin->IsShown());
    wxString title;
    const Dspl_Channel_info& stored = dialog->GetChInfo(title);
    EXPECT_EQ(stored.m_meter_style, 1);
    EXPECT_EQ(stored.m_lower_limit, -2.0f);
    EXPECT_EQ(stored.m_upper_limit, 8.0f);

    // An entry of that kind opens with its row shown.
    Dspl_Channel_info ranged(0);
    // No choice event is sent here, so SetChInfo has to set the row's visibility itself from the
    // stored style. The row was hidden just before, which makes the change visible.
    ranged.m_meter_style = 3;
    dialog->SetChInfo(ranged);
    EXPECT_TRUE(dialog->m_lower_limit_spin->IsShown());
}

// What the controls keep of values they cannot show, and of choices they do not hold.
TEST_F(AddVoltmeterDialog, ValuesAreKeptAsTheControlsShowThem)
{
    struct Row
    {
        const char* name;
        int channel;
        int function;
        int style;
        int seconds;
        float lower;
        float upper;
        // What is stored after an unchanged confirmation.
        int stored_channel;
        const char* stored_title;
        int stored_function;
        int stored_style;
        int stored_seconds;
        float stored_lower;
        float stored_upper;
    };
    // A2, index 2, is not offered, so the first entry A0 replaces it. 20000 seconds are cut to
    // 10000. Function 9 lies past the seven read-outs and style -1 before the first display kind,
    // so both become 0. The limits -3000000 and 200000 stop at -1000000 and 100000.
    const Row rows[] = {
        {"channel no longer offered", 2, 4, 2, 9, -5, 5, 0, "A0", 4, 2, 9, -5, 5},
        {"averaging past its range", 1, 6, 0, 20000, 0, 1, 1, "A1", 6, 0, 10000, 0, 1},
        // Unchanged limits are kept as stored, not as the whole numbers shown.
        {"limits unchanged", COMPUTED + 1, 5, 3, 3, 0.4f, 12.7f, COMPUTED + 1, "C1", 5, 3, 3, 0.4f, 12.7f},
        {"limits past their ranges", 0, 0, 3, 0, -3e6f, 2e5f, 0, "A0", 0, 3, 0, -1000000, 100000},
        {"choices outside their lists", 0, 9, -1, 0, 0, 1, 0, "A0", 0, 0, 0, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dspl_Channel_info meter(row.channel);
        meter.m_meter_function = row.function;
        meter.m_meter_style = row.style;
        meter.m_meter_seconds = row.seconds;
        meter.m_lower_limit = row.lower;
        meter.m_upper_limit = row.upper;
        // One dialog serves each row in turn, so SetChInfo must overwrite whatever the previous
        // row left in the controls.
        dialog->SetChInfo(meter);
        wxString title;
        const Dspl_Channel_info& stored = dialog->GetChInfo(title);
        EXPECT_EQ(stored.m_ch_index, row.stored_channel);
        EXPECT_EQ(title, row.stored_title);
        EXPECT_EQ(stored.m_meter_function, row.stored_function);
        EXPECT_EQ(stored.m_meter_style, row.stored_style);
        EXPECT_EQ(stored.m_meter_seconds, row.stored_seconds);
        // The floats are compared exactly on purpose: 0.4 has to come back as the very value
        // given, and not as the 0 its field shows.
        EXPECT_EQ(stored.m_lower_limit, row.stored_lower);
        EXPECT_EQ(stored.m_upper_limit, row.stored_upper);
    }
}

// No channel to offer: the entry keeps its channel and the title is empty.
TEST_F(AddVoltmeterDialog, WithoutChannelsTheEntryKeepsItsOwn)
{
    // Each reason for offering a channel is removed: the modes of A0 and S1, the shown bits of A1
    // and D0, and the computed channels themselves, which need neither. The dialog already exists
    // at this point, so SetChInfo must read the settings afresh.
    CAcquisitionSettings& settings = Settings();
    for (auto& record : settings.m_ain_calibration)
        record.m_mode_index = -1;
    for (auto& record : settings.m_dac_calibration)
        record.m_mode_index = -1;
    settings.m_displayed.reset();
    settings.m_comp_calibration.clear();
    dialog->SetChInfo(Dspl_Channel_info(42));
    EXPECT_TRUE(dialog->m_channel_choice->IsEmpty());
    // Starting from a non-empty title proves that GetChInfo clears it rather than leaving it
    // untouched.
    wxString title = wxT("old");
    EXPECT_EQ(dialog->GetChInfo(title).m_ch_index, 42);
    EXPECT_TRUE(title.empty());
}

// Made without a document there is no channel to offer: the entry keeps its own.
TEST_F(AddVoltmeterDialog, WithoutADocumentTheEntryKeepsItsOwn)
{
    // This dialog lives on the stack and is deleted at the end of the test, so it needs no
    // Destroy. Its missing document must be tolerated both when the list is filled and when the
    // title is looked up.
    CAddVoltmeterDialog alone(nullptr, nullptr, ID_ADD_VOLTMETER_DIALOG, wxT("Add Meter Dialog"), wxDefaultPosition,
                              wxSize(400, 300), wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    alone.SetChInfo(Dspl_Channel_info(42));
    EXPECT_TRUE(alone.m_channel_choice->IsEmpty());
    wxString title = wxT("old");
    EXPECT_EQ(alone.GetChInfo(title).m_ch_index, 42);
    EXPECT_TRUE(title.empty());
}

// The launcher writes a confirmed entry and its title back; Cancel leaves both, whatever
// the controls were changed to.
TEST_F(AddVoltmeterDialog, TheLauncherWritesBackOnlyAConfirmedEntry)
{
    Dspl_Channel_info meter(0);
    meter.m_meter_seconds = 2;
    wxString title = wxT("before");
    wxString caption;
    // It starts as true, so the false expected after Cancel must come from the launcher.
    bool result = true;
    // The expectation takes the place of the user: it receives the dialog when it is shown
    // modally, changes the controls, and its return value is the button pressed. Position 2 is S1
    // in the list A0, A1, S1, D0, C0, C1.
    wxTEST_DIALOG(result = AppResources::GetVoltmeterSettings(wxGetApp().GetDocument(), nullptr, meter, title),
                  ExpectMeterDialog([&caption](CAddVoltmeterDialog& shown) {
                      caption = shown.GetTitle();
                      shown.m_channel_choice->SetSelection(2);
                      shown.m_seconds_spin->SetValue(30);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(result);
    EXPECT_EQ(caption, "Add Meter Dialog");
    EXPECT_EQ(meter.m_ch_index, 0);
    EXPECT_EQ(meter.m_meter_seconds, 2);
    EXPECT_EQ(title, "before");

    // Cancel left the entry as it was, so this run starts from the same state and makes the same
    // changes. The button is the one difference.
    wxTEST_DIALOG(result = AppResources::GetVoltmeterSettings(wxGetApp().GetDocument(), nullptr, meter, title),
                  ExpectMeterDialog([](CAddVoltmeterDialog& shown) {
                      shown.m_channel_choice->SetSelection(2);
                      shown.m_seconds_spin->SetValue(30);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(result);
    EXPECT_EQ(meter.m_ch_index, STIM + 1);
    EXPECT_EQ(meter.m_meter_seconds, 30);
    EXPECT_EQ(title, "S1");
}

// A limit the user changed is stored as the field shows it; the other keeps its decimals.
TEST_F(AddVoltmeterDialog, OnlyAChangedLimitTakesTheFieldsWholeNumber)
{
    Dspl_Channel_info meter(COMPUTED);
    meter.m_meter_style = 3;
    meter.m_lower_limit = 0.4f;
    meter.m_upper_limit = 12.7f;
    dialog->SetChInfo(meter);
    // The field shows whole numbers, so 12.7 appears as 13. The lower limit of 0.4 is left alone
    // below and keeps its decimals, which shows that the two limits are judged separately for
    // changes.
    EXPECT_EQ(dialog->m_upper_limit_spin->GetValue(), 13.0);
    dialog->m_upper_limit_spin->SetValue(20);
    wxString title;
    const Dspl_Channel_info& stored = dialog->GetChInfo(title);
    EXPECT_EQ(stored.m_upper_limit, 20.0f);
    EXPECT_EQ(stored.m_lower_limit, 0.4f);
}

TEST_F(AddVoltmeterDialog, Screenshot)
{
    // Pictures are written on request: without the environment variable the test is skipped and
    // does not count as failed.
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    Dspl_Channel_info meter(COMPUTED);
    meter.m_meter_style = 3;
    meter.m_lower_limit = -5;
    meter.m_upper_limit = 12.7f;
    meter.m_meter_seconds = 4;
    dialog->SetChInfo(meter);
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/add-meter-limits.png");
    ChooseDisplay(0);
    zvotest::SaveDialogPicture(*dialog, wxString(folder) + "/add-meter-number.png");
}

TEST(AddVoltmeterDialogClass, IsCreatedByItsName)
{
    // wxWidgets finds the class by its registered name and builds it with the default constructor.
    // No window is created that way, so the control pointers must be null and not left
    // uninitialised.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CAddVoltmeterDialog"));
    auto* dialog = wxDynamicCast(made.get(), CAddVoltmeterDialog);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->m_channel_choice, nullptr);
    EXPECT_EQ(dialog->m_limits_sizer, nullptr);
    EXPECT_TRUE(CAddVoltmeterDialog::ShowToolTips());
    EXPECT_FALSE(dialog->GetBitmapResource(wxT("any")).IsOk());
}

} // namespace
