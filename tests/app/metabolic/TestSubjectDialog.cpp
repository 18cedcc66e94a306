// The subject and metabolic set-up dialog: its pages and controls, the channel lists from
// the document's titles and the stored roles, every page from the stored records and back,
// the records written on OK (and none on Cancel), the online graph's rows, Load Subject,
// and the Hardware page against a recording stand-in for the gas analyser.
#include "CSubjectDialog.h"

#include "../document/DataFileDocument.h"
#include "../frame/FrameTestSupport.h"
#include "CCompChannelSettings.h"
#include "CSheetGrid.h"
#include "CSubject.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoDialogPicture.h"
#include "ZvoTestSupport.h"
#include "ZvoToolCheck.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wfstream.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

// The gas analyser as the dialog reaches it: a unit whose calibration and pump calls are
// recorded.
class RecordingGasAnalyser : public CDevice, public IGasAnalyser
{
public:
    // Takes the index the dialog tells a real unit from the emulated one by: 0 gets a Hardware
    // page, -1 does not. The gas-analyser flag is set here but stays a plain member, so a test can
    // clear it again before opening the dialog to get a unit of another kind.
    explicit RecordingGasAnalyser(int device_index) : CDevice(device_index) { m_is_gas_analyser = true; }
    int GetPumpSpeed() override { return pump_speed; }
    // Keeps each call in the order it came, O2 first and CO2 second, so a test can make several
    // calls and then compare them by position. The result is 0 every time, so no failing
    // calibration is played here.
    int CalibrateGasAnalyzer(float o2, float co2) override
    {
        calibrations.emplace_back(o2, co2);
        return 0;
    }
    // The second value is kept beside the speed because the dialog has to work it out from the
    // module's record state. A test can then check both halves of the call in one comparison.
    int SetPumpSpeed(int speed, bool recording) override
    {
        speeds.emplace_back(speed, recording);
        return 0;
    }
    int WaitForWarmup() override { return 0; }
    int SetSamplingPort(GAS_PORT) override { return 0; }

    // Read back through GetPumpSpeed when the dialog opens. The Hardware page test expects this
    // same 2500 in the spin control, so the two numbers have to change together.
    int pump_speed = 2500;
    std::vector<std::pair<float, float>> calibrations;
    std::vector<std::pair<int, bool>> speeds;
};

// A document whose analog channels carry the given titles, with its own user folder.
class SetupWorld
{
public:
    // Builds one analog channel per title and leaves the analysis record freshly constructed. Its
    // role vector is therefore empty, and a dialog opened on this world takes its channel roles
    // from the titles until a test stores some. The default titles put the volume on channel 0,
    // CO2 on 1 and O2 on 2, the numbers many expectations below rest on.
    explicit SetupWorld(const std::vector<const char*>& titles = {"Flow Volume", "CO2", "O2", "Heart Rate", "Resp"})
        : test(folder.File(wxT("user")))
    {
        CAcquisitionSettings& settings = Module().GetAcquisitionSettings();
        zvotest::RecordedSettings(settings, 100, 0, titles.size());
        for (size_t c = 0; c < titles.size(); ++c) {
            settings.m_ain_calibration[c].SetTitle(wxString::FromUTF8(titles[c]));
            // Set for each channel, so that every title given counts as a recorded channel and
            // shows up in the dialog's lists.
            settings.m_ain_calibration[c].m_mode_index = 0; // recorded
        }
        Analysis() = COfflineCalcData();
        Analysis().m_analysis_type = CDataModule::MIXING_CHAMBER_ANALYSIS;
    }
    // The device pointer is cleared first. Tests declare their analyser after the world, so it has
    // already been destroyed when this runs, and the module must not be torn down while still
    // pointing at it. The dialog is told to go while the document it was set up with still exists,
    // since the members are destroyed after this body.
    ~SetupWorld()
    {
        P::m_acquisition_module(Module()).m_master_device = nullptr;
        if (dialog)
            dialog->Destroy();
    }
    CDataModule& Module() { return test.doc.DataModule(); }
    // Returns a reference into the module, so tests both prepare the stored record and read the
    // outcome through it. To compare before and after, a test has to take a copy.
    COfflineCalcData& Analysis() { return Module().GetAdvAnalysisTableSettings(CDataModule::MIXING_CHAMBER_ANALYSIS); }
    // The online records are stored by type less one, so the type constant is lowered before it is
    // used as an index.
    CZvoOnlineCalcData& Online() { return P::m_online_calcs(Module())[CZvoOnlineCalcData::TYPE_MIXING_CHAMBER - 1]; }
    // Index 11 is the set-up that shows and writes the analysis record; with 10 the dialog leaves
    // that record alone. The fields are filled during this call, so stored values, channel units,
    // the analyser and the analysis-only state have to be in place before it. A second call
    // replaces the first dialog, and references to the old one must not be used afterwards.
    CSubjectDialog& Open(int index = 11)
    {
        if (dialog)
            dialog->Destroy();
        dialog = new CSubjectDialog(nullptr);
        dialog->SetupDialogParameters(&test.doc, index);
        return *dialog;
    }
    // The stored subject of a 40-year-old woman, 70 kg and 165 cm, with every role set.
    void StoreSubject()
    {
        // Entries 0 to 4 are the O2, CO2, volume, heart-rate and energy channels, 5 is the sex, 6
        // and 7 the weight and height units, 8 the resp-rate channel and 9 the control equipment.
        // O2 comes before CO2 here, while the dialog's roles start with CO2. A -1 means no
        // channel, so this subject has no energy channel.
        Analysis().m_channels = {2, 1, 0, 3, -1, 1, 0, 0, 4, 0};
        Analysis().m_parameters.assign(22, 0.0);
        // Entries 0 and 1 are the inhaled O2 and CO2, 2 the averaging, 3 the weight in kilograms,
        // 4 the height, 5 the age, 18 the maximum heart rate, and 19 and 20 the systolic and
        // diastolic pressures.
        const std::pair<size_t, double> values[] = {{0, 20.93}, {1, 0.03}, {2, 30},   {3, 70}, {4, 165},
                                                    {5, 40},    {18, 182}, {19, 120}, {20, 80}};
        for (const auto& [entry, value] : values)
            Analysis().m_parameters[entry] = value;
        // Entries 6 to 17 belong to no field of the dialog. Each gets its own recognisable number,
        // such as 106 for entry 6, so that a test can tell when OK has overwritten or shifted
        // them. Entry 21 below serves the same purpose.
        for (size_t k = 6; k < 18; ++k)
            Analysis().m_parameters[k] = 100.0 + static_cast<double>(k);
        Analysis().m_parameters[21] = 121;
        Analysis().m_text_parameters.Clear();
        // The subject's name is text 1 and the protocol text 2. Text 0 has no field in the dialog
        // and must come through OK unchanged.
        for (const char* text : {"kept", "Ann Lee", "Ramp 25 W"})
            Analysis().m_text_parameters.Add(text);
    }
    // Stores a bare pointer without taking ownership. Call it before Open, because whether there
    // is a Hardware page is settled while the dialog is being set up.
    void Attach(RecordingGasAnalyser& unit) { P::m_acquisition_module(Module()).m_master_device = &unit; }
    // Does the work of the OK button without a modal loop: the dialog writes the analysis record
    // and the graph set-up into the document, and fills the given online record. It needs an
    // earlier Open. A computed channel is filled as well when one is passed.
    void Ok(CZvoOnlineCalcData& record, CCompChannelSettings* channel = nullptr)
    {
        dialog->GetDataFromDialog(&record, channel);
    }

    zvotest::AppEnvironment environment;
    // Must stay above the document, whose constructor takes a path inside this folder. Members are
    // built in this order and destroyed in reverse, so the folder also outlives the document.
    zvotest::TempDir folder;
    zvotest::TestDocument test;
    CSubjectDialog* dialog = nullptr;
};

// Gives null both when no window has the id and when the window is of another class, so one check
// against null covers presence and type.
template <class Window> Window* Find(wxWindow& dialog, int id)
{
    return dynamic_cast<Window*>(dialog.FindWindow(id));
}

// Hands the event straight to the button's handler, so it works on a dialog that is not shown and
// has been fully handled on return. The control must exist: tests that press a Hardware button
// first assert that the page is there.
void Click(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.FindWindow(id)->GetEventHandler()->ProcessEvent(click);
}

// Takes the base class that choices and list boxes share, so one helper reads both kinds of list.
std::vector<wxString> Entries(const wxItemContainerImmutable& list)
{
    std::vector<wxString> entries;
    for (unsigned k = 0; k < list.GetCount(); ++k)
        entries.push_back(list.GetString(k));
    return entries;
}

// Copies the toolkit's array into a standard vector, which the test macros can compare and print.
// With no row selected it is empty.
std::vector<int> Selections(const wxListBox& list)
{
    wxArrayInt selected;
    list.GetSelections(selected);
    return std::vector<int>(selected.begin(), selected.end());
}

// Binary mode keeps the line ends exactly as the test spells them. Closing counts towards the
// result because buffered bytes may not reach the disk before then.
bool WriteText(const wxString& path, const std::string& text)
{
    wxFFile file(path, wxT("wb"));
    return file.IsOpened() && file.Write(text.data(), text.size()) == text.size() && file.Close();
}

// ---- The window.

TEST(SubjectDialog, PagesControlsAndTheirRanges)
{
    SetupWorld world;
    // Index 10 on an empty record shows the controls as they start out, with no stored subject in
    // them and an empty calculations list.
    CSubjectDialog& dialog = world.Open(10);
    EXPECT_EQ(dialog.GetId(), 10000);
    EXPECT_EQ(dialog.GetTitle(), "Online Metabolic Setup Dialog");
    // This style keeps command events of the dialog's controls from travelling on to its parent
    // window.
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    EXPECT_EQ(wxString(dialog.GetClassInfo()->GetClassName()), "CSubjectDialog");
    ASSERT_EQ(dialog.m_notebook->GetId(), 10001);
    // Asserted rather than expected, because the page texts below are read by position and would
    // be asked for pages that do not exist.
    ASSERT_EQ(dialog.m_notebook->GetPageCount(), 3u) << "no gas analyser: no Hardware page";
    EXPECT_EQ(dialog.m_notebook->GetPageText(0), "Subject");
    EXPECT_EQ(dialog.m_notebook->GetPageText(1), "Settings");
    EXPECT_EQ(dialog.m_notebook->GetPageText(2), "Online Graphs");

    // Height, weight and averaging start at a minimum of 1, not 0. A stored 0 therefore cannot be
    // shown as it is, which the test of values held within the fields relies on.
    const struct
    {
        int id;
        int min, max, value;
    } spins[] = {
        {CSubjectDialog::ID_AGE, 0, 1000, 0},
        {CSubjectDialog::ID_HEIGHT, 1, 1000, 1},
        {CSubjectDialog::ID_WEIGHT, 1, 1000, 1},
        {CSubjectDialog::ID_MAX_HR, 0, 1000, 0},
        {CSubjectDialog::ID_SYSTOLIC, 0, 500, 0},
        {CSubjectDialog::ID_DIASTOLIC, 0, 500, 0},
        {CSubjectDialog::ID_AVERAGE, 1, 10000, 20},
        {CSubjectDialog::ID_GRAPH_SIZE, 100, 10000, 500},
        {CSubjectDialog::ID_TEST_DURATION, 5, 1000, 30},
    };
    for (const auto& s : spins) {
        SCOPED_TRACE(s.id);
        auto* spin = Find<wxSpinCtrl>(dialog, s.id);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->GetMin(), s.min);
        EXPECT_EQ(spin->GetMax(), s.max);
        EXPECT_EQ(spin->GetValue(), s.value) << "the graph size shows the stored default width";
    }
    const struct
    {
        int id;
        std::vector<wxString> entries;
        int selected;
        // The control equipment choice exists and holds a selection but is hidden. It has to stay,
        // since it carries entry 9 of the stored channels from opening to OK.
        bool shown;
    } choices[] = {
        {CSubjectDialog::ID_SEX, {"Male", "Female"}, 0, true},
        {CSubjectDialog::ID_HEIGHT_UNIT, {"Height(cm)", "Height(in)"}, 0, true},
        {CSubjectDialog::ID_WEIGHT_UNIT, {"Weight(kg)", "Weight(Lbs)"}, 0, true},
        {CSubjectDialog::ID_CONTROL_EQUIPMENT,
         {"None", "Trackmaster Treadmill", "Lode Ergometer", "Ant+ FEC Trainer", "Monark Ergometer"},
         0,
         false},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.id);
        auto* choice = Find<wxChoice>(dialog, c.id);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(Entries(*choice), c.entries);
        EXPECT_EQ(choice->GetSelection(), c.selected);
        EXPECT_EQ(choice->IsShown(), c.shown);
    }
    EXPECT_DOUBLE_EQ(dialog.m_o2_inhaled_spin->GetValue(), 20.9);
    EXPECT_DOUBLE_EQ(dialog.m_co2_inhaled_spin->GetValue(), 0.04);
    EXPECT_DOUBLE_EQ(dialog.m_o2_inhaled_spin->GetMax(), 100);
    EXPECT_TRUE(dialog.m_calculations_list->HasFlag(wxLB_EXTENDED));
    EXPECT_EQ(dialog.m_calculations_list->GetCount(), 0u) << "index 10: no calculations";
    EXPECT_EQ(dialog.m_name_text->GetValue(), "");
    // The casts give the list a single element type. The dialog's own ids and the toolkit's
    // standard ids are different types, from which the loop's list could not be deduced.
    for (int id : {int(CSubjectDialog::ID_LOAD_SUBJECT), int(wxID_OK), int(wxID_CANCEL)})
        EXPECT_NE(Find<wxButton>(dialog, id), nullptr) << id;
    EXPECT_EQ(Find<wxButton>(dialog, CSubjectDialog::ID_HARDWARE_GAS_CAL), nullptr);
}

TEST(SubjectDialog, HardwarePageOnlyWithARealGasAnalyser)
{
    // The page needs four things at once: a unit, the gas-analyser flag, an index other than the
    // emulated -1, and a document that is not for analysis only. The fourth row meets them all,
    // and each other row fails at least one.
    const struct
    {
        const char* what;
        bool attached;
        bool analyser;
        int device_index;
        bool analysis_only;
        bool page;
    } cases[] = {
        {"no unit", false, false, 0, false, false},
        {"a unit that is no gas analyser", true, false, 0, false, false},
        {"the emulated gas analyser", true, true, -1, false, false},
        {"a gas analyser", true, true, 0, false, true},
        {"a gas analyser under analysis only", true, true, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world;
        // A new world for each row, so that no attached unit or analysis-only state carries over
        // from the row before.
        RecordingGasAnalyser unit(c.device_index);
        unit.m_is_gas_analyser = c.analyser;
        if (c.attached)
            world.Attach(unit);
        world.test.doc.SetAnalysisOnly(c.analysis_only);
        CSubjectDialog& dialog = world.Open();
        EXPECT_EQ(dialog.HasHardwarePage(), c.page);
        EXPECT_EQ(Find<wxButton>(dialog, CSubjectDialog::ID_PUMP_SPEED_BUTTON) != nullptr, c.page);
        if (c.page) {
            EXPECT_EQ(dialog.m_notebook->GetPageText(3), "Hardware");
            EXPECT_EQ(dialog.m_pump_speed_spin->GetValue(), 2500) << "the analyser's pump speed";
            EXPECT_EQ(dialog.m_cal_o2_text->GetValue(), "12.0");
            EXPECT_EQ(dialog.m_cal_co2_text->GetValue(), "5.0");
            // The field shows its whole value where the toolkit draws wide frames.
            wxTextCtrl& o2 = *dialog.m_cal_o2_text;
            // Works out how wide the field must be for the text "12.0" with the toolkit's own
            // frame added, and checks that the smallest size the layout may give it is at least
            // that.
            EXPECT_GE(o2.GetEffectiveMinSize().x, o2.GetSizeFromTextSize(o2.GetTextExtent(wxT("12.0"))).x);
        }
        EXPECT_TRUE(world.test.ui->messages.empty()) << "asked without a message";
    }
}

TEST(SubjectDialog, HardwareCommandsTakeTheEnteredNumbers)
{
    // The entered text is read as a leading number. " 16 %" gives 16 and "3.5x" gives 3.5; a comma
    // ends the number, so "14,5" gives 14. Text without a number falls back to the value the field
    // starts with, 12 for O2 and 5 for CO2. A sign is passed on as it stands, so "-1" is sent as
    // -1.
    const struct
    {
        const char* o2;
        const char* co2;
        float sent_o2, sent_co2;
    } cases[] = {
        {"12.0", "5.0", 12.0f, 5.0f},   {"15.5", "4.25", 15.5f, 4.25f}, {"abc", "", 12.0f, 5.0f},
        {" 16 %", "3.5x", 16.0f, 3.5f}, {"14,5", "2,5", 14.0f, 2.0f},   {".5", "-1", 0.5f, -1.0f},
    };
    SetupWorld world;
    RecordingGasAnalyser unit(0);
    world.Attach(unit);
    CSubjectDialog& dialog = world.Open();
    ASSERT_TRUE(dialog.HasHardwarePage());
    for (const auto& c : cases) {
        // ChangeValue sets the text without sending a text event, so the press below is the one
        // thing that makes the dialog act.
        dialog.m_cal_o2_text->ChangeValue(c.o2);
        dialog.m_cal_co2_text->ChangeValue(c.co2);
        Click(dialog, CSubjectDialog::ID_HARDWARE_GAS_CAL);
    }
    // Every row must have made exactly one call. Otherwise the calls and the rows would no longer
    // line up by position, and the loop below could read past the end.
    ASSERT_EQ(unit.calibrations.size(), std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        EXPECT_FLOAT_EQ(unit.calibrations[k].first, cases[k].sent_o2) << cases[k].o2;
        EXPECT_FLOAT_EQ(unit.calibrations[k].second, cases[k].sent_co2) << cases[k].co2;
    }

    dialog.m_pump_speed_spin->SetValue(1200);
    Click(dialog, CSubjectDialog::ID_PUMP_SPEED_BUTTON);
    // With the live and saving bits set the press must pass true as the recording argument; the
    // press before, with no recording running, passes false. The state is set back to 0 afterwards
    // so that the module is not torn down as if it were recording.
    P::m_record(world.Module()) = CDataModule::RECORD_LIVE | CDataModule::RECORD_SAVING;
    dialog.m_pump_speed_spin->SetValue(4000);
    Click(dialog, CSubjectDialog::ID_PUMP_SPEED_BUTTON);
    P::m_record(world.Module()) = 0;
    EXPECT_EQ(unit.speeds, (std::vector<std::pair<int, bool>>{{1200, false}, {4000, true}}));
    EXPECT_TRUE(world.Analysis().m_channels.empty()) << "the commands write no record";
}

// ---- The channel lists.

TEST(SubjectDialog, ChannelListsFromTitlesAndStoredRoles)
{
    // The gas and volume lists hold just the channels, so entry and channel number agree. The
    // other three start with "None", so channel c is entry c + 1: in the fourth row heart-rate
    // channel 1 is entry 2. Titles give roles to CO2, O2 and volume alone, which is why "HR" in
    // the first row leaves the heart rate at "None". Stored channels that no longer exist fall
    // back to the first entry, which is channel 0 in the first three lists and "None" in the rest.
    const struct
    {
        const char* what;
        std::vector<const char*> titles;
        // In stored order, O2 first: {3, 0} puts O2 on channel 3 and CO2 on channel 0. The volume,
        // which this short vector does not reach, keeps the role its title gave it. Resp rate is
        // entry 8.
        std::vector<int32_t> stored;
        // Selected entries of the CO2, O2, volume, heart-rate, energy and resp-rate lists.
        std::vector<int> selected;
        // The channel each role stands for after the shift for "None" has been undone, with -1 for
        // no channel. It is in the order of the roles, CO2 first.
        std::vector<int> channels;
    } cases[] = {
        {"roles from titles", {"Flow Volume", "CO2", "O2", "HR"}, {}, {1, 2, 0, 0, 0, 0}, {1, 2, 0, -1, -1, -1}},
        {"a second CO2 title is the O2 channel; the ECG is no volume",
         {"ECG", "CO2", "CO2 raw"},
         {},
         {1, 2, -1, 0, 0, 0},
         {1, 2, -1, -1, -1, -1}},
        {"no qualifying title or unit: the gas lists stay empty",
         {"A", "B"},
         {},
         {-1, -1, -1, 0, 0, 0},
         {-1, -1, -1, -1, -1, -1}},
        {"stored roles replace the titles' roles",
         {"Flow Volume", "CO2", "O2", "HR", "Energy", "Resp"},
         {4, 3, 2, 1, 0, 0, 0, 0, 5, 0},
         {3, 4, 2, 2, 1, 6},
         {3, 4, 2, 1, 0, 5}},
        {"a short stored vector replaces only what it holds",
         {"Flow Volume", "CO2", "O2", "HR"},
         {3, 0},
         {0, 3, 0, 0, 0, 0},
         {0, 3, 0, -1, -1, -1}},
        {"stored channels that are gone",
         {"Flow Volume", "CO2", "O2"},
         {40, 41, 42, 43, 44, 0, 0, 0, 45, 0},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world(c.titles);
        world.Analysis().m_channels = c.stored;
        CSubjectDialog& dialog = world.Open();
        for (int role = 0; role < CSubjectDialog::NUM_ROLES; ++role) {
            SCOPED_TRACE(role);
            wxChoice* list = dialog.m_channel_choices[static_cast<size_t>(role)];
            // The roles from heart rate onwards may be left without a channel and have the extra
            // "None" entry. The test relies on the three required roles coming first in the
            // enumeration.
            const bool optional = role >= CSubjectDialog::ROLE_HEART_RATE;
            std::vector<wxString> expected;
            if (optional)
                expected.push_back("None");
            for (const char* title : c.titles)
                expected.push_back(wxString::FromUTF8(title));
            EXPECT_EQ(Entries(*list), expected);
            EXPECT_EQ(list->GetSelection(), c.selected[static_cast<size_t>(role)]);
            EXPECT_EQ(dialog.SelectedChannel(static_cast<CSubjectDialog::Role>(role)),
                      c.channels[static_cast<size_t>(role)]);
        }
    }
}

// The gas module's channels carry no gas in their titles but in their units: they take the
// roles; the volume list, with no volume channel, stays empty and stores none.
TEST(SubjectDialog, GasRolesFromUnitsWhereTitlesSayNothing)
{
    SetupWorld world({"Raw Ch 1", "Raw Ch 2", "Raw Ch 3", "Raw Ch 4"});
    const char* units[] = {"mV", "%O2", "%CO2", "mmHg"};
    // The units have to be set before the dialog opens, as the roles are worked out while its
    // lists are filled.
    for (size_t c = 0; c < 4; ++c)
        world.Module().GetAcquisitionSettings().m_ain_calibration[c].m_units = units[c];
    CSubjectDialog& dialog = world.Open();
    EXPECT_EQ(dialog.SelectedChannel(CSubjectDialog::ROLE_CO2), 2);
    EXPECT_EQ(dialog.SelectedChannel(CSubjectDialog::ROLE_O2), 1);
    // An empty selection differs from "None": the volume list has no such entry, so nothing is
    // selected until the user picks a channel.
    EXPECT_EQ(dialog.m_channel_choices[CSubjectDialog::ROLE_VOLUME]->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(dialog.m_missing_text->GetLabel(), "No volume channel");
    CZvoOnlineCalcData record;
    CCompChannelSettings channel;
    world.Ok(record, &channel);
    EXPECT_EQ(record.m_channels[0], 1);
    EXPECT_EQ(record.m_channels[1], 2);
    EXPECT_EQ(record.m_channels[2], -1) << "no channel read as the volume";
    // The two records treat the missing volume differently. The online record stores -1, while the
    // computed channel gets channel 0, since its sources have to be channel numbers.
    EXPECT_EQ(channel.m_source_channels[3], 0) << "a computed channel's source names a channel";
    // A volume chosen by hand takes the line away.
    wxChoice* volume = dialog.m_channel_choices[CSubjectDialog::ROLE_VOLUME];
    volume->SetSelection(3);
    // Changing a selection from code sends no event, so the one a user's pick would send is built
    // by hand. Without it the dialog would not work out the line about missing channels again.
    wxCommandEvent chosen(wxEVT_CHOICE, volume->GetId());
    chosen.SetEventObject(volume);
    volume->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(dialog.m_missing_text->GetLabel(), "");
}

TEST(SubjectDialog, NoChannelsAtAll)
{
    // The empty vector is written out because leaving the argument away would give the five
    // default titles.
    SetupWorld world(std::vector<const char*>{});
    CSubjectDialog& dialog = world.Open();
    EXPECT_EQ(dialog.m_channel_choices[CSubjectDialog::ROLE_CO2]->GetCount(), 0u);
    EXPECT_EQ(Entries(*dialog.m_channel_choices[CSubjectDialog::ROLE_ENERGY]), std::vector<wxString>{"None"});
    CZvoOnlineCalcData record;
    world.Ok(record);
    // Each of the five channel roles, at entries 0 to 4 and 8, is -1. The sex, both units and the
    // control equipment take the first entry of their choices, which is 0.
    EXPECT_EQ(record.m_channels, (std::vector<int32_t>{-1, -1, -1, -1, -1, 0, 0, 0, -1, 0}));
    EXPECT_EQ(record.m_units1, nullptr) << "no CO2 channel, no units";
    EXPECT_EQ(dialog.m_missing_text->GetLabel(), "No O2 channel\nNo CO2 channel\nNo volume channel");
}

// ---- Every page and back.

TEST(SubjectDialog, StoredSubjectShowsOnEveryField)
{
    SetupWorld world;
    world.StoreSubject();
    world.Analysis().m_channels[5] = 1;
    world.Analysis().m_channels[9] = 3;
    // The list has 19 rows, so 18 is the last valid index, while 30 and -1 have no row. The stored
    // order does not matter, as the selection is read back in row order.
    world.Online().m_values_used = {18, 2, 4, 30, -1};
    CSubjectDialog& dialog = world.Open();
    EXPECT_EQ(dialog.m_name_text->GetValue(), "Ann Lee");
    EXPECT_EQ(dialog.m_protocol_text->GetValue(), "Ramp 25 W");
    EXPECT_EQ(dialog.m_age_spin->GetValue(), 40);
    EXPECT_EQ(dialog.m_sex_choice->GetSelection(), 1);
    EXPECT_EQ(dialog.m_height_spin->GetValue(), 165);
    EXPECT_EQ(dialog.m_weight_spin->GetValue(), 70);
    EXPECT_EQ(dialog.m_max_hr_spin->GetValue(), 182);
    EXPECT_EQ(dialog.m_systolic_spin->GetValue(), 120);
    EXPECT_EQ(dialog.m_diastolic_spin->GetValue(), 80);
    EXPECT_EQ(dialog.m_average_spin->GetValue(), 30);
    // Compared with a tolerance because the value passes through a spin control, which need not
    // hand back the very same double.
    EXPECT_NEAR(dialog.m_o2_inhaled_spin->GetValue(), 20.93, 1e-9);
    EXPECT_NEAR(dialog.m_co2_inhaled_spin->GetValue(), 0.03, 1e-9);
    EXPECT_EQ(dialog.m_control_equipment_choice->GetSelection(), 3);
    const std::vector<wxString> labels = {
        "Sel",         "Time",         "Abs.VO2",      "Abs.VCO2", "Rel.VO2",         "Rel.VCO2",
        "RER",         "REE",          "METS",         "%Fat",     "%Carbs",          "Calories",
        "Min O2 conc", "Max CO2 conc", "Expired Vol.", "Watts",    "Heart Rate (HR)", "Resp Rate",
        "Lactate"};
    EXPECT_EQ(Entries(*dialog.m_calculations_list), labels);
    EXPECT_EQ(Selections(*dialog.m_calculations_list), (std::vector<int>{2, 4, 18})) << "indices out of range skipped";
}

TEST(SubjectDialog, StoredValuesHeldWithinTheFields)
{
    // Values are cut toward zero first and then moved to the nearest end of the field's range. An
    // age of 40.9 shows as 40, -3 as 0, and an averaging of 1e9 as 10000.
    const struct
    {
        const char* what;
        size_t entry;
        double value;
        int id;
        int shown;
    } cases[] = {
        {"height 0 shows as 1", 4, 0, CSubjectDialog::ID_HEIGHT, 1},
        {"an age cut toward zero", 5, 40.9, CSubjectDialog::ID_AGE, 40},
        {"a negative age", 5, -3, CSubjectDialog::ID_AGE, 0},
        {"an average of 0 shows as 1", 2, 0, CSubjectDialog::ID_AVERAGE, 1},
        {"a huge average", 2, 1e9, CSubjectDialog::ID_AVERAGE, 10000},
        {"a maximum heart rate above the range", 18, 5000, CSubjectDialog::ID_MAX_HR, 1000},
        {"a blood pressure above the range", 19, 900, CSubjectDialog::ID_SYSTOLIC, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world;
        world.StoreSubject();
        world.Analysis().m_parameters[c.entry] = c.value;
        CSubjectDialog& dialog = world.Open();
        EXPECT_EQ(Find<wxSpinCtrl>(dialog, c.id)->GetValue(), c.shown);
    }
}

TEST(SubjectDialog, ShortStoredVectorsLeaveTheInitialValuesAndAreLengthenedOnOk)
{
    SetupWorld world;
    // Seven entries reach the sex at 5 and the weight unit at 6 but not the height unit at 7. In
    // the same way the 20 doubles reach the maximum heart rate at 18, while both pressures stay at
    // their initial 0 because the pair needs entry 20 too. Two strings are one short of the
    // protocol, so the name is not taken either.
    world.Analysis().m_channels = {2, 1, 0, 3, -1, 1, 1};
    world.Analysis().m_parameters.assign(20, 7.0);
    world.Analysis().m_text_parameters.Clear();
    world.Analysis().m_text_parameters.Add("zero");
    world.Analysis().m_text_parameters.Add("one");
    CSubjectDialog& dialog = world.Open();
    EXPECT_EQ(dialog.m_sex_choice->GetSelection(), 1);
    EXPECT_EQ(dialog.m_weight_unit_choice->GetSelection(), 1);
    EXPECT_EQ(dialog.m_height_unit_choice->GetSelection(), 0) << "entry 7 is missing";
    EXPECT_EQ(dialog.m_max_hr_spin->GetValue(), 7) << "19 doubles fill the subject";
    EXPECT_EQ(dialog.m_systolic_spin->GetValue(), 0) << "blood pressure needs 21";
    EXPECT_EQ(dialog.m_name_text->GetValue(), "") << "names need 3 strings";

    CZvoOnlineCalcData record;
    world.Ok(record);
    const COfflineCalcData& stored = world.Analysis();
    ASSERT_EQ(stored.m_channels.size(), 10u);
    EXPECT_EQ(stored.m_channels[7], 0);
    // The lengthened entries take what the dialog shows. No resp-rate channel was stored and none
    // is taken from a title, so this one is -1 rather than 0.
    EXPECT_EQ(stored.m_channels[8], -1);
    EXPECT_EQ(stored.m_channels[9], 0);
    ASSERT_EQ(stored.m_parameters.size(), 22u);
    EXPECT_DOUBLE_EQ(stored.m_parameters[6], 7.0) << "the analysis' own entries stay";
    EXPECT_DOUBLE_EQ(stored.m_parameters[21], 0.0) << "a new entry is 0";
    ASSERT_EQ(stored.m_text_parameters.GetCount(), 3u);
    EXPECT_EQ(stored.m_text_parameters[0], "zero");
}

// The weight in both units: shown whole, kept as stored unless the field or its unit
// changed, and converted from what the field shows once it did.
TEST(SubjectDialog, WeightInBothUnits)
{
    // A kilogram counts as 2.2 pounds. 71 kg is 156.2 and shows as 156; turning that back would
    // give about 70.91, so an untouched field must keep the stored 71. Changing the unit does not
    // convert the number in the field: 156 is then read as kilograms. Typing the shown 156 again
    // counts as no change, because the field is compared with what it showed at first.
    const struct
    {
        const char* what;
        double stored_kg;
        int unit;
        int shown;
        int edit_to; // -1: the field as shown
        int unit_to; // -1: the unit as shown
        double back;
    } cases[] = {
        {"70 kg in pounds", 70, 1, 154, -1, -1, 70},
        {"71 kg in pounds is kept", 71, 1, 156, -1, -1, 71},
        {"71 kg edited to 160 lbs", 71, 1, 156, 160, -1, 160 / 2.2},
        {"71 kg with the unit changed", 71, 1, 156, -1, 0, 156},
        {"70.6 kg in kilograms is kept", 70.6, 0, 70, -1, -1, 70.6},
        {"70.6 kg edited in kilograms", 70.6, 0, 70, 72, -1, 72},
        {"edited and set back", 71, 1, 156, 156, -1, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world;
        world.StoreSubject();
        world.Analysis().m_parameters[3] = c.stored_kg;
        world.Analysis().m_channels[6] = c.unit;
        CSubjectDialog& dialog = world.Open();
        EXPECT_EQ(dialog.m_weight_spin->GetValue(), c.shown);
        if (c.edit_to >= 0)
            dialog.m_weight_spin->SetValue(c.edit_to);
        if (c.unit_to >= 0)
            dialog.m_weight_unit_choice->SetSelection(c.unit_to);
        CZvoOnlineCalcData record;
        world.Ok(record);
        // Both records hold kilograms whatever unit the dialog shows, and they must agree.
        EXPECT_NEAR(world.Analysis().m_parameters[3], c.back, 1e-9);
        EXPECT_NEAR(record.m_params[3], c.back, 1e-9);
    }
}

TEST(SubjectDialog, OkWritesTheRecordsFromEveryPage)
{
    SetupWorld world;
    world.StoreSubject();
    // This becomes entry 10, behind the ten the dialog knows.
    world.Analysis().m_channels.push_back(77); // entries beyond 10 are carried along
    world.Online().m_values_used = {4};
    CSubjectDialog& dialog = world.Open();
    dialog.m_name_text->ChangeValue("Bo Berg");
    dialog.m_protocol_text->ChangeValue("Bruce");
    dialog.m_age_spin->SetValue(52);
    dialog.m_sex_choice->SetSelection(0);
    dialog.m_height_unit_choice->SetSelection(1);
    // The height is stored as the number in the field, with the unit beside it in entry 7. 70
    // inches therefore comes back as 70, unlike the weight, which is turned into kilograms.
    dialog.m_height_spin->SetValue(70);
    dialog.m_max_hr_spin->SetValue(170);
    dialog.m_systolic_spin->SetValue(135);
    dialog.m_diastolic_spin->SetValue(85);
    dialog.m_average_spin->SetValue(15);
    dialog.m_o2_inhaled_spin->SetValue(20.95);
    dialog.m_co2_inhaled_spin->SetValue(0.05);
    // The two gas channels are swapped against the stored subject, so a mix-up of the O2-first
    // record and the CO2-first roles would show in the result.
    dialog.m_channel_choices[CSubjectDialog::ROLE_CO2]->SetSelection(2);
    dialog.m_channel_choices[CSubjectDialog::ROLE_O2]->SetSelection(1);
    dialog.m_channel_choices[CSubjectDialog::ROLE_HEART_RATE]->SetSelection(0);
    // Entry 5 is channel 4 because of the leading "None"; entry 0 of the heart rate above is
    // "None" itself and is stored as -1.
    dialog.m_channel_choices[CSubjectDialog::ROLE_ENERGY]->SetSelection(5);
    dialog.m_calculations_list->DeselectAll();
    // Picked out of order on purpose: the record must list them in row order, 3, 9, 16.
    // DeselectAll came first because the dialog had opened with the stored row 4 selected.
    for (int row : {16, 3, 9})
        dialog.m_calculations_list->SetSelection(row);

    // The record starts with contents of its own to show what OK keeps. Its seven parameters are
    // cut to five with the fifth left alone, its three widths are kept and filled up to one per
    // calculation with 100, and its export mode is set to 0.
    CZvoOnlineCalcData record;
    record.m_params = {1, 2, 3, 4, 5.5, 6, 7};
    record.m_widths = {50, 60, 70};
    record.m_export_mode = 2;
    const CZvoOnlineCalcData before = world.Online();
    world.Ok(record);

    EXPECT_EQ(record.m_channels, (std::vector<int32_t>{1, 2, 0, -1, 4, 0, 0, 1, 4, 0, 77}))
        << "the record takes the analysis record's whole vector";
    EXPECT_EQ(record.m_values_used, (std::vector<int32_t>{3, 9, 16}));
    std::vector<int32_t> widths(19, 100);
    widths[0] = 50;
    widths[1] = 60;
    widths[2] = 70;
    EXPECT_EQ(record.m_widths, widths);
    EXPECT_EQ(record.m_export_mode, 0);
    EXPECT_EQ(record.m_type, CZvoOnlineCalcData::TYPE_MIXING_CHAMBER);
    ASSERT_EQ(record.m_params.size(), 5u);
    EXPECT_DOUBLE_EQ(record.m_params[0], 15);
    EXPECT_NEAR(record.m_params[1], 20.95, 1e-9);
    EXPECT_NEAR(record.m_params[2], 0.05, 1e-9);
    EXPECT_DOUBLE_EQ(record.m_params[3], 70) << "the weight as stored";
    EXPECT_DOUBLE_EQ(record.m_params[4], 5.5) << "left as it was";
    // The units come from channel 2, the CO2 channel chosen in the dialog, and not from channel 1,
    // which was stored when it opened.
    EXPECT_EQ(record.m_units1, world.Module().GetAcquisitionSettings().GetChannelUnitsSettings(2));

    const COfflineCalcData& stored = world.Analysis();
    EXPECT_EQ(stored.m_channels, record.m_channels);
    // Entries 6, 17 and 21 belong to the analysis and must still hold the numbers StoreSubject
    // gave them. The averaging sits at entry 2 here but at entry 0 in the online record, where the
    // inhaled gases follow it.
    const std::pair<size_t, double> expected[] = {{0, 20.95}, {1, 0.05}, {2, 15},  {3, 70},  {4, 70},   {5, 52},
                                                  {18, 170},  {19, 135}, {20, 85}, {6, 106}, {17, 117}, {21, 121}};
    ASSERT_EQ(stored.m_parameters.size(), 22u);
    for (const auto& [entry, value] : expected)
        EXPECT_NEAR(stored.m_parameters[entry], value, 1e-9) << "entry " << entry;
    ASSERT_EQ(stored.m_text_parameters.GetCount(), 3u);
    EXPECT_EQ(stored.m_text_parameters[0], "kept");
    EXPECT_EQ(stored.m_text_parameters[1], "Bo Berg");
    EXPECT_EQ(stored.m_text_parameters[2], "Bruce");
    EXPECT_EQ(world.Online().m_values_used, before.m_values_used) << "the caller stores the online record";

    // Widths beyond the list are dropped; a computed channel takes the sources.
    CZvoOnlineCalcData second;
    // OK can be asked for again on the same dialog, here with more widths than there are
    // calculations: 25 must come back as 19.
    second.m_widths.assign(25, 40);
    CCompChannelSettings computed;
    world.Ok(second, &computed);
    EXPECT_EQ(second.m_widths, std::vector<int32_t>(19, 40));
    // A computed channel lists its sources from index 1 on, with CO2 before O2. That is the
    // reverse of the record's channel vector, where O2 is entry 0.
    EXPECT_EQ(computed.m_source_channels[1], 2) << "CO2";
    EXPECT_EQ(computed.m_source_channels[2], 1) << "O2";
    EXPECT_EQ(computed.m_source_channels[3], 0);
    EXPECT_EQ(computed.m_extra_parameters, second.m_params);
}

TEST(SubjectDialog, IndexTenLeavesTheSubjectAndTheAnalysisRecord)
{
    SetupWorld world;
    world.StoreSubject();
    // A copy, not a reference, so that the record can be compared with its earlier state after OK.
    const COfflineCalcData stored = world.Analysis();
    CSubjectDialog& dialog = world.Open(10);
    EXPECT_EQ(dialog.m_name_text->GetValue(), "");
    EXPECT_EQ(dialog.m_average_spin->GetValue(), 20);
    EXPECT_EQ(dialog.m_calculations_list->GetCount(), 0u);
    EXPECT_EQ(dialog.m_channel_choices[CSubjectDialog::ROLE_CO2]->GetSelection(), 1) << "roles from titles only";
    CZvoOnlineCalcData record;
    record.m_params = {9, 8};
    record.m_values_used = {1, 2};
    record.m_widths = {10, 20};
    record.m_type = CZvoOnlineCalcData::TYPE_METABOLIC;
    world.test.doc.SubjectTests().resize(2);
    world.Ok(record);
    EXPECT_TRUE(record.m_values_used.empty());
    EXPECT_TRUE(record.m_widths.empty());
    EXPECT_EQ(record.m_params, (std::vector<double>{9, 8}));
    EXPECT_EQ(record.m_type, CZvoOnlineCalcData::TYPE_METABOLIC);
    // The stored subject has channel 3 for the heart rate and 4 for the resp rate, yet both are -1
    // here. That shows the roles came from the titles alone. Only the channels are written at this
    // index, while the calculations and widths are emptied and the parameters and type stay.
    EXPECT_EQ(record.m_channels, (std::vector<int32_t>{2, 1, 0, -1, -1, 0, 0, 0, -1, 0}));
    EXPECT_EQ(world.Analysis().m_parameters, stored.m_parameters);
    EXPECT_EQ(world.Analysis().m_channels, stored.m_channels);
    EXPECT_EQ(world.test.doc.SubjectTests().size(), 2u);
}

TEST(SubjectDialog, CancelWritesNothing)
{
    SetupWorld world;
    world.StoreSubject();
    world.Module().GetMetabolicGraphSetup().m_time_max = 600;
    world.test.doc.SubjectTests().resize(3);
    // Both copies are taken before the dialog opens, so the comparisons below cover opening as
    // well as cancelling.
    const COfflineCalcData analysis = world.Analysis();
    const CZvoOnlineCalcData online = world.Online();
    CSubjectDialog& dialog = world.Open();
    EXPECT_EQ(world.Analysis().m_parameters, analysis.m_parameters) << "opening writes nothing";
    int result = 0;
    // The hook takes the place of the modal loop: it gets the dialog, edits three fields and
    // returns the button to end with. Each edit would change a stored value on OK; the duration of
    // 90 minutes, for instance, would turn the 600 seconds into 5400.
    wxTEST_DIALOG(result = dialog.ShowModal(), zvotest::ExpectDriven<CSubjectDialog>([](CSubjectDialog& d) {
                      d.m_name_text->ChangeValue("Other");
                      d.m_test_duration_spin->SetValue(90);
                      d.m_average_spin->SetValue(99);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(world.Analysis().m_parameters, analysis.m_parameters);
    EXPECT_EQ(world.Analysis().m_text_parameters, analysis.m_text_parameters);
    EXPECT_EQ(world.Online().m_params, online.m_params);
    EXPECT_EQ(world.Module().GetMetabolicGraphSetup().m_time_max, 600);
    EXPECT_EQ(world.test.doc.SubjectTests().size(), 3u);
}

// ---- The online graph.

TEST(SubjectDialog, GraphRowsFromTheCatalog)
{
    SetupWorld world;
    CSubjectDialog& dialog = world.Open();
    CSheetGrid& grid = *dialog.m_graph_grid;
    ASSERT_EQ(grid.GetNumberRows(), 15);
    ASSERT_EQ(grid.GetNumberCols(), 5);
    const char* headings[] = {"Variable", "enable", "Color", "Ymax", "Ymin"};
    const int widths[] = {150, 50, 50, 75, 75};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid.GetColLabelValue(c), headings[c]);
        EXPECT_EQ(grid.GetColSize(c), widths[c]);
    }
    EXPECT_EQ(grid.GetRowLabelSize(), 30);
    // Row r stands for calculation r + 4, so the rows run from Rel.VO2, index 4, to Lactate, index
    // 18. The blanks around some labels are part of the text and are compared, as they also end up
    // in the stored axis titles.
    const struct
    {
        const char* label;
        const char* ymax;
        const char* ymin;
    } rows[] = {
        {"Rel.VO2", "80", "0"},   {"Rel.VCO2", "80", "0"}, {"  RER  ", "1.5", "0.5"}, {"  REE   ", "4000", "0"},
        {"  METS ", "2000", "0"}, {"%Fat", "100", "0"},    {"%Carbs", "100", "0"},    {"Calories", "4000", "0"},
        {"FeO2", "21", "11"},     {"FeCO2", "10", "0"},    {"  VE  ", "200", "0"},    {" Watts ", "1000", "0"},
        {"  HR  ", "200", "50"},  {"Resp", "20", "0"},     {"Lactate", "10", "0"},
    };
    for (int r = 0; r < 15; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(grid.GetCellText(r, 0), rows[r].label);
        EXPECT_EQ(grid.GetCellText(r, 1), "0");
        EXPECT_EQ(grid.GetCellText(r, 2), "Black");
        EXPECT_EQ(grid.GetCellText(r, 3), rows[r].ymax);
        EXPECT_EQ(grid.GetCellText(r, 4), rows[r].ymin);
    }
    wxGridCellRenderer* renderer = grid.GetCellRenderer(0, 1);
    EXPECT_NE(dynamic_cast<wxGridCellBoolRenderer*>(renderer), nullptr) << "check boxes under enable";
    // The grid hands out renderers and editors with a reference added for the caller, so each one
    // has to be released after the check or it would leak.
    renderer->DecRef();
    wxGridCellEditor* editor = grid.GetCellEditor(3, 1);
    EXPECT_NE(dynamic_cast<wxGridCellBoolEditor*>(editor), nullptr);
    editor->DecRef();
}

// The default title matches no row of the grid. After OK a stored axis must carry its row's label,
// which shows that titles are written from the grid and not carried over.
CYaxisData Axis(int index, float ymax, float ymin, CZvoColour colour, const char* title = "t")
{
    CYaxisData axis;
    axis.m_value_index = index;
    axis.m_ymax = ymax;
    axis.m_ymin = ymin;
    axis.m_colour = colour;
    axis.m_title = title;
    return axis;
}

TEST(SubjectDialog, GraphSetupShownAndStoredBack)
{
    SetupWorld world;
    COnlineMCGraphSetupData& setup = world.Module().GetMetabolicGraphSetup();
    setup.m_time_max = 90;
    setup.m_graph_width = 640;
    // Indices 2 and 19 lie outside the rows, which cover 4 to 18, and are not shown. Index 8
    // appears twice, and the later axis wins: row 4 shows 1800 and 200 in blue, not 1500 and 100
    // in red.
    setup.m_yaxes = {Axis(8, 1500, 100, CZvoColour(255, 0, 0)), Axis(2, 9, 1, CZvoColour(0, 0, 0)),
                     Axis(4, 60.5f, 0.25f, CZvoColour(0x12, 0x34, 0x56)), Axis(19, 5, 0, CZvoColour(0, 0, 255)),
                     Axis(8, 1800, 200, CZvoColour(0, 0, 255))};
    CSubjectDialog& dialog = world.Open();
    CSheetGrid& grid = *dialog.m_graph_grid;
    EXPECT_EQ(dialog.m_test_duration_spin->GetValue(), 5) << "90 s is 1 minute, raised to 5";
    EXPECT_EQ(dialog.m_graph_size_spin->GetValue(), 640);
    // A colour with a known name is shown by that name and another one by its parts: 0x12, 0x34,
    // 0x56 reads rgb(18, 52, 86). Rows without a stored axis stay off and keep their initial
    // limits.
    const struct
    {
        int row;
        const char* enable;
        const char* ymax;
        const char* ymin;
        const char* colour;
    } rows[] = {
        {0, "1", "60.5", "0.25", "rgb(18, 52, 86)"},
        {1, "0", "80", "0", "Black"},
        {4, "1", "1800", "200", "BLUE"},
        {14, "0", "10", "0", "Black"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(grid.GetCellText(r.row, 1), r.enable);
        EXPECT_EQ(grid.GetCellText(r.row, 3), r.ymax);
        EXPECT_EQ(grid.GetCellText(r.row, 4), r.ymin);
        // Both sides are put in upper case because the case of a colour name carries no meaning
        // here.
        EXPECT_EQ(grid.GetCellText(r.row, 2).Upper(), wxString(r.colour).Upper());
    }

    // Edited: RER drawn in green from a leading number, REE with limits that are no numbers.
    grid.SetCellValue(2, 1, "1");
    grid.SetCellValue(2, 2, "green");
    grid.SetCellValue(2, 3, "1.25 max");
    grid.SetCellValue(3, 1, "1");
    // A colour that cannot be read is stored as black, and a limit without a leading number as 0.
    // Neither one stops the axis from being stored.
    grid.SetCellValue(3, 2, "no colour");
    grid.SetCellValue(3, 3, "high");
    grid.SetCellValue(3, 4, "");
    // The enable cell counts as set when it holds "1". With "true" this row, index 9, gives no
    // axis, so the expected list goes from 8 straight to its end.
    grid.SetCellValue(5, 1, "true");
    dialog.m_test_duration_spin->SetValue(45);
    dialog.m_graph_size_spin->SetValue(800);
    CZvoOnlineCalcData record;
    world.Ok(record);
    EXPECT_EQ(setup.m_time_max, 2700);
    EXPECT_EQ(setup.m_graph_width, 800);
    const struct
    {
        int index;
        const char* title;
        float ymax, ymin;
        CZvoColour colour;
    } axes[] = {
        {4, "Rel.VO2", 60.5f, 0.25f, CZvoColour(0x12, 0x34, 0x56)},
        {6, "  RER  ", 1.25f, 0.5f, CZvoColour(0, 128, 0)},
        {7, "  REE   ", 0, 0, CZvoColour(0, 0, 0)},
        {8, "  METS ", 1800, 200, CZvoColour(0, 0, 255)},
    };
    ASSERT_EQ(setup.m_yaxes.size(), std::size(axes)) << "in index order, out-of-range axes dropped, one per index";
    for (size_t k = 0; k < std::size(axes); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(setup.m_yaxes[k].m_value_index, axes[k].index);
        EXPECT_EQ(setup.m_yaxes[k].m_title, axes[k].title);
        EXPECT_FLOAT_EQ(setup.m_yaxes[k].m_ymax, axes[k].ymax);
        EXPECT_FLOAT_EQ(setup.m_yaxes[k].m_ymin, axes[k].ymin);
        EXPECT_EQ(setup.m_yaxes[k].m_colour, axes[k].colour);
    }
}

// placeholder
TEST(SubjectDialog, DurationComesBackInSeconds)
{
    // Seconds are divided by 60 without rounding up and then held between 5 and 1000 minutes, and
    // OK writes whole minutes back. 1859 s shows as 30 and returns as 1800, so the odd 59 s are
    // lost. 90 s is raised to 5 minutes and returns as 300, and 600000 s is held at 1000 minutes
    // and returns as 60000.
    const struct
    {
        int stored;
        int shown;
        int back;
    } cases[] = {{90, 5, 300}, {1800, 30, 1800}, {1859, 30, 1800}, {600000, 1000, 60000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        SetupWorld world;
        world.Module().GetMetabolicGraphSetup().m_time_max = c.stored;
        CSubjectDialog& dialog = world.Open();
        EXPECT_EQ(dialog.m_test_duration_spin->GetValue(), c.shown);
        CZvoOnlineCalcData record;
        world.Ok(record);
        EXPECT_EQ(world.Module().GetMetabolicGraphSetup().m_time_max, c.back);
    }
}

// ---- Load Subject.

const char* const SUBJECT_FILE = "header line\n"
                                 "BEGIN_SUBJECT_METABOLIC_DATA:\n"
                                 "NAME: Cara Dunn\n"
                                 "AGE: 35\n"
                                 "SEX: 1\n"
                                 "WEIGHT: 1: 143.8\n"
                                 "HEIGHT: 0: 171.6\n"
                                 "MAXHR: 0\n";

// Writes the block with the program's own WriteFile, so the text follows the format the loader
// reads. The day gives the start time, by which a repeated test is recognised; the maximum heart
// rate only marks which block a loaded test came from.
std::string TestBlock(int day, int max_hr)
{
    CSubjectTimedData test;
    test.m_start_time = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Apr, 2022, 9, 30);
    test.m_max_hr = max_hr;
    wxMemoryOutputStream out;
    EXPECT_TRUE(test.WriteFile(out));
    return zvotest::BytesOf(out);
}

// Reduces a list of tests to their marks, so that its contents and order can be compared in one
// line.
std::vector<int> TestRates(const std::vector<CSubjectTimedData>& tests)
{
    std::vector<int> rates;
    for (const CSubjectTimedData& test : tests)
        rates.push_back(test.m_max_hr);
    return rates;
}

TEST(SubjectDialog, LoadSubjectFillsTheFieldsTheFileHolds)
{
    // Every row starts from the same filled-in fields, so a value the file does not change shows
    // as Old, 50, 0, 0, 80, 1, 70 or 190. Decimals are cut: 143.8 gives 143, and 0.4 gives 0,
    // which is then raised to 1. A weight or height line holds a unit index and a number that are
    // judged apart: "-1: 90.5" keeps the unit but takes 90. A maximum of 0 becomes 220 less the
    // age, 185 for the full file.
    const struct
    {
        const char* what;
        std::string text;
        const char* name;
        int age, sex, weight_unit, weight, height_unit, height, max_hr;
    } cases[] = {
        {"a full file", SUBJECT_FILE, "Cara Dunn", 35, 1, 1, 143, 0, 171, 185},
        {"lines the file lacks keep their fields", "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: 60\n", "Old", 60, 0, 0, 80, 1,
         70, 190},
        {"values that are no numbers keep their fields",
         "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: old\nSEX: x\nWEIGHT: kg: heavy\nMAXHR: fast\n", "Old", 50, 0, 0, 80, 1,
         70, 190},
        {"an index outside a choice keeps it", "BEGIN_SUBJECT_METABOLIC_DATA:\nSEX: 5\nWEIGHT: -1: 90.5\n", "Old", 50,
         0, 0, 90, 1, 70, 190},
        {"leading numbers", "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: 44 years\nMAXHR: 175bpm\nHEIGHT: 0 : 180.9 cm\n",
         "Old", 44, 0, 0, 80, 0, 180, 175},
        {"values held within the fields", "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: 4000\nWEIGHT: 0: 0.4\n", "Old", 1000, 0,
         0, 1, 1, 70, 190},
        {"a maximum heart rate of 0 follows the age", "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: 30\nMAXHR: 0\n", "Old", 30,
         0, 0, 80, 1, 70, 190},
        {"no begin line loads nothing", "NAME: Other\nAGE: 20\n", "Old", 50, 0, 0, 80, 1, 70, 190},
        {"lines after the end line are not read",
         "BEGIN_SUBJECT_METABOLIC_DATA:\nEND_SUBJECT_METABOLIC_DATA:\nAGE: 20\n", "Old", 50, 0, 0, 80, 1, 70, 190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world;
        CSubjectDialog& dialog = world.Open();
        dialog.m_name_text->ChangeValue("Old");
        dialog.m_age_spin->SetValue(50);
        dialog.m_weight_spin->SetValue(80);
        dialog.m_height_unit_choice->SetSelection(1);
        dialog.m_height_spin->SetValue(70);
        dialog.m_max_hr_spin->SetValue(190);
        const wxString file = world.folder.File(wxT("subject.zvosub"));
        ASSERT_TRUE(WriteText(file, c.text));
        // The answer has to be waiting before the press, as the file dialog is asked for and
        // answered within Click.
        world.environment.chooser.Answer(world.folder.Path(), wxT("subject.zvosub"));
        Click(dialog, CSubjectDialog::ID_LOAD_SUBJECT);
        EXPECT_EQ(dialog.m_name_text->GetValue(), c.name);
        EXPECT_EQ(dialog.m_age_spin->GetValue(), c.age);
        EXPECT_EQ(dialog.m_sex_choice->GetSelection(), c.sex);
        EXPECT_EQ(dialog.m_weight_unit_choice->GetSelection(), c.weight_unit);
        EXPECT_EQ(dialog.m_weight_spin->GetValue(), c.weight);
        EXPECT_EQ(dialog.m_height_unit_choice->GetSelection(), c.height_unit);
        EXPECT_EQ(dialog.m_height_spin->GetValue(), c.height);
        EXPECT_EQ(dialog.m_max_hr_spin->GetValue(), c.max_hr);
    }
}

TEST(SubjectDialog, LoadSubjectAsksForASubjectFile)
{
    SetupWorld world;
    CSubjectDialog& dialog = world.Open();
    // A cancelled request is recorded too, so the request can be looked at without a file to load.
    world.environment.chooser.Cancel();
    Click(dialog, CSubjectDialog::ID_LOAD_SUBJECT);
    ASSERT_EQ(world.environment.chooser.requests.size(), 1u);
    const CMainFrame::FileChooserRequest& request = world.environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Subject Data");
    EXPECT_EQ(request.wildcard, "Zarvo Subject file (*.zvosub)|*.zvosub");
    EXPECT_EQ(request.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_FALSE(request.choose_folder);
}

TEST(SubjectDialog, MaximumHeartRateChangesOnlyWhenAFileWasRead)
{
    // A field at 0 after the request is filled with 220 less the age, even when the file dialog
    // was cancelled: at 40 it becomes 180. A maximum already there stays unless a file gives one.
    // In the last row the file sets the age to 30 and the maximum to 0, so the field ends at 190,
    // not at 180 from the old age.
    const struct
    {
        const char* what;
        int age, max_hr;
        bool answer; // false: the file dialog is cancelled
        const char* file_name;
        int after;
    } cases[] = {
        {"cancelled with a maximum set", 40, 175, false, "", 175},
        {"cancelled without a maximum", 40, 0, false, "", 180},
        {"a file that cannot be read", 40, 175, true, "missing.zvosub", 175},
        {"a file without a maximum line", 40, 175, true, "no-max.zvosub", 175},
        {"a file whose maximum is 0", 40, 175, true, "zero.zvosub", 190},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world;
        // Both files are written for every row. The name missing.zvosub is left without a file on
        // purpose, to play one that cannot be read.
        ASSERT_TRUE(WriteText(world.folder.File(wxT("no-max.zvosub")), "BEGIN_SUBJECT_METABOLIC_DATA:\nNAME: N\n"));
        ASSERT_TRUE(
            WriteText(world.folder.File(wxT("zero.zvosub")), "BEGIN_SUBJECT_METABOLIC_DATA:\nAGE: 30\nMAXHR: 0\n"));
        CSubjectDialog& dialog = world.Open();
        dialog.m_age_spin->SetValue(c.age);
        dialog.m_max_hr_spin->SetValue(c.max_hr);
        if (c.answer)
            world.environment.chooser.Answer(world.folder.Path(), c.file_name);
        else
            world.environment.chooser.Cancel();
        Click(dialog, CSubjectDialog::ID_LOAD_SUBJECT);
        EXPECT_EQ(dialog.m_max_hr_spin->GetValue(), c.after);
    }
}

TEST(SubjectDialog, LoadedTestsReplaceTheDocumentsListOnlyAfterALoad)
{
    // Day 1 appears twice, with 181 and then 189, and the first is kept. The block written by hand
    // has no start time and is left out, so this file yields 181 and 182.
    const std::string first = std::string(SUBJECT_FILE) + TestBlock(1, 181) + TestBlock(2, 182) +
                              "METABOLIC_SUBJECT_TIMED_DATA_BEGIN\nMAXHR: 1\nMETABOLIC_SUBJECT_TIMED_DATA_END\n" +
                              TestBlock(1, 189) + "END_SUBJECT_METABOLIC_DATA:\n";
    // Day 2 is already known when this file is loaded second, so its 192 is dropped and only day 3
    // is added, giving 181, 182, 183.
    const std::string second =
        std::string(SUBJECT_FILE) + TestBlock(2, 192) + TestBlock(3, 183) + "END_SUBJECT_METABOLIC_DATA:\n";
    // Loaded tests gather in the dialog and reach the document on OK. That a load took place is
    // told apart from what it found: a file without tests empties the document's list, while a
    // cancelled file dialog leaves it as it was.
    const struct
    {
        const char* what;
        std::vector<const char*> loads; // nullptr: the file dialog is cancelled
        bool ok;
        std::vector<int> document;
    } cases[] = {
        {"no load keeps the document's tests", {}, true, {171, 172}},
        {"a cancelled load keeps them", {nullptr}, true, {171, 172}},
        {"a file without tests empties them", {"empty.zvosub"}, true, {}},
        {"one file: undated and repeated tests left out", {"first.zvosub"}, true, {181, 182}},
        {"the same file twice adds its tests once", {"first.zvosub", "first.zvosub"}, true, {181, 182}},
        {"two files collect both", {"first.zvosub", "second.zvosub"}, true, {181, 182, 183}},
        {"Cancel after a load keeps them", {"first.zvosub"}, false, {171, 172}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetupWorld world;
        ASSERT_TRUE(WriteText(world.folder.File(wxT("first.zvosub")), first));
        ASSERT_TRUE(WriteText(world.folder.File(wxT("second.zvosub")), second));
        ASSERT_TRUE(WriteText(world.folder.File(wxT("empty.zvosub")), SUBJECT_FILE));
        world.test.doc.SubjectTests().resize(2);
        // Marks that occur in none of the files, so it is plain whether the document still holds
        // its own two tests.
        world.test.doc.SubjectTests()[0].m_max_hr = 171;
        world.test.doc.SubjectTests()[1].m_max_hr = 172;
        CSubjectDialog& dialog = world.Open();
        for (const char* load : c.loads) {
            if (load)
                world.environment.chooser.Answer(world.folder.Path(), load);
            else
                world.environment.chooser.Cancel();
            Click(dialog, CSubjectDialog::ID_LOAD_SUBJECT);
        }
        // Leaving out this call plays Cancel, as the document's list is replaced when the dialog's
        // data is fetched.
        if (c.ok) {
            CZvoOnlineCalcData record;
            world.Ok(record);
        }
        EXPECT_EQ(TestRates(world.test.doc.SubjectTests()), c.document);
    }
}

// ---- The saved file.

TEST(SubjectDialog, ASettingsFileSavedAfterOkHoldsTheRecords)
{
    SetupWorld world;
    world.StoreSubject();
    world.Module().GetMetabolicGraphSetup().m_yaxes.clear();
    CSubjectDialog& dialog = world.Open();
    dialog.m_name_text->ChangeValue(wxString::FromUTF8("J\xc3\xb6rg"));
    dialog.m_calculations_list->DeselectAll();
    // Selected in falling order; the file must list them as 4 and 6.
    dialog.m_calculations_list->SetSelection(6);
    dialog.m_calculations_list->SetSelection(4);
    dialog.m_graph_grid->SetCellValue(2, 1, "1");
    dialog.m_graph_grid->SetCellValue(2, 2, "#C01020");
    dialog.m_test_duration_spin->SetValue(40);
    // A copy of the stored online record. OK fills this copy alone, so it has to be handed back
    // with SetOnlineData before saving, or the file would hold the old one.
    CZvoOnlineCalcData record = world.Module().GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER);
    record.m_widths.assign(2, 80);
    record.m_params = {0, 0, 0, 0, 4.5};
    world.Ok(record);
    world.Module().SetOnlineData(record, CZvoOnlineCalcData::TYPE_MIXING_CHAMBER);

    const wxString path = world.folder.File(wxT("setup.zvoset"));
    ASSERT_EQ(world.test.doc.SaveFile(path, true, false), 0);
    // Starts at a value other than success, so a check that never ran cannot pass for a good one.
    long code = -1;
    const wxArrayString lines = zvotest::RunToolCheck(wxT("metabolic_setup_check.py"), path, code);
    ASSERT_EQ(code, 0) << wxJoin(lines, '\n');
    std::string widths = "widths 80 80";
    // Two widths were given, and the other 17 of the 19 calculations get 100.
    for (int k = 2; k < 19; ++k)
        widths += " 100";
    // The same numbers stand in two orders: the online parameters begin with the averaging of 30,
    // the analysis parameters with the inhaled gases. The 4.5 is the fifth parameter, which OK
    // leaves alone. 40 minutes are saved as 2400 seconds, and the one enabled row, RER, has its
    // initial limits of 1.5 and 0.5.
    const std::vector<std::string> expected = {
        "online 11 0",
        "channels 2 1 0 3 -1 1 0 0 4 0",
        "params 30.0 20.93 0.03 70.0 4.5",
        widths,
        "used 4 6",
        "analysis-channels 2 1 0 3 -1 1 0 0 4 0",
        "analysis-params 20.93 0.03 30.0 70.0 165.0 40.0 106.0 107.0 108.0 109.0 110.0 111.0 112.0 113.0 114.0 "
        "115.0 116.0 117.0 182.0 120.0 80.0 121.0",
        "analysis-strings kept|J\xc3\xb6rg|Ramp 25 W",
        "graph 2400 500",
        "axis 6 1.5 0.5 #C01020   RER  ",
    };
    // The counts must agree before the lines are read by position. On failure all the tool's lines
    // are printed, as one missing line would shift the rest.
    ASSERT_EQ(lines.size(), expected.size()) << wxJoin(lines, '\n');
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(lines[k].ToStdString(wxConvUTF8), expected[k]) << k;
}

// ---- Its look.

TEST(SubjectDialog, Picture)
{
    SetupWorld world;
    RecordingGasAnalyser unit(0);
    // With a gas analyser attached the dialog has its fourth page, so the pictures cover Hardware
    // as well.
    world.Attach(unit);
    world.StoreSubject();
    world.Module().GetMetabolicGraphSetup().m_yaxes = {Axis(4, 60, 0, CZvoColour(255, 0, 0)),
                                                       Axis(6, 1.5f, 0.5f, CZvoColour(0, 0, 255))};
    CSubjectDialog& dialog = world.Open();
    const char* folder = std::getenv("ZVO_PICTURE_FOLDER");
    // Checked after the dialog has been opened, so the set-up with all four pages still runs where
    // no pictures are wanted.
    if (folder == nullptr)
        GTEST_SKIP() << "ZVO_PICTURE_FOLDER names no folder";
    for (size_t page = 0; page < dialog.m_notebook->GetPageCount(); ++page) {
        // The page has to be brought to the front first, since the picture is taken of the dialog
        // as it stands. The page number goes into the file name, which keeps one picture from
        // replacing another.
        dialog.m_notebook->SetSelection(page);
        zvotest::SaveDialogPicture(dialog, wxString::Format("%s/subject-dialog-%zu.png", folder, page));
    }
}

} // namespace
