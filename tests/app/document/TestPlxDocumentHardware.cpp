// The document's choice of hardware: the units found on the bus, their order, the
// emulated units the user picks, the models without a driver, a playback file, and the
// experiment suffix of the recorder in use.
#include "../../base/datamodule/AllDataExport.h"
#include "IFileSource.h"
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../../base/datamodule/RecordedBlocks.h"
#include "../frame/FrameDocumentFolder.h"
#include "../frame/FrameTestSupport.h"

#include "CDevice.h"
#include "CDeviceFactory.h"
#include "CDeviceSleep.h"
#include "CHardwareSelDlg.h"
#include "CMultipleDeviceDialog.h"
#include "CPlxDocument.h"
#include "CTevraDev.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimModuleHostUnit.h"
#include "CZvoFileDevice.h"
#include "DocumentUiRecorder.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "ZvoPromptRecorder.h"
#include "ZvoZipTestSupport.h"

#include <wx/combobox.h>
#include <wx/listbox.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace zvotest;

// Delivers the button event straight to the dialog's handler. ProcessEvent runs synchronously, so
// the effect of a click is complete before the next selection or click is made.
void ClickOn(wxWindow& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

// One remembered hardware name and the index in the emulated-unit list that it must preselect.
struct PreselectRow
{
    const char* last_used;
    int position;
};

TEST(PlxDocumentHardware, LastUsedHardwarePreselectsItsEmulatedUnit)
{
    // The family names differ by little, so a match must not stop at a common beginning: "ZVO560Z
    // " gives 27 while "ZVO560 " gives 14, and "ZV-ECG12v2 " gives 22 while "ZV-ECG12 " gives 15.
    // An empty or unknown name falls back to 0, the same entry as "ZVO472 ".
    const PreselectRow rows[] = {
        {"", 0},           {"ZVO472 ", 0},          {"ZVO560Z ", 27},
        {"ZVO560 ", 14},   {"ZV-560F ", 28},        {"ZV-ECG12v2 ", 22},
        {"ZV-ECG12 ", 15}, {"Zarvo AmborPro ", 30}, {"Zarvo Ambor ", 29},
        {"ZVO808 ", 9},    {"ZVO804 ", 8},          {"Unknown unit", 0},
    };
    for (const PreselectRow& row : rows)
        EXPECT_EQ(CPlxDocument::PreselectedEmulatedUnit(row.last_used), row.position) << row.last_used;
    const wxArrayString choices = CPlxDocument::EmulatedUnitChoices();
    // The size is asserted first because the checks below index up to 45, the last entry. Later
    // tests answer the list with 44 for "File" and 45 for "Multiple Devices", so inserting an
    // entry before these shifts their answers too.
    ASSERT_EQ(choices.size(), 46u);
    EXPECT_EQ(choices[0], "zvo472");
    EXPECT_EQ(choices[27], "ZV-560Z - Zebrafish system");
    EXPECT_EQ(choices[43], "Kondel");
    EXPECT_EQ(choices[44], "File");
    EXPECT_EQ(choices[45], "Multiple Devices");
}

TEST(PlxDocumentHardware, FoundUnitsAreShownAsTheyAre)
{
    wxArrayString one;
    one.Add(wxT("ZVO472 O2 5pct:%s 1234"));
    // Two rules in one name: "5pct" is displayed as "5%", and the "%s" inside the name comes
    // through literally, so unit text must never be used as a format string.
    EXPECT_EQ(CPlxDocument::HardwareFoundMessage(one), "Hardware Found : ZVO472 O2 5%:%s 1234");
    wxArrayString two;
    two.Add(wxT("ZVO708:11"));
    two.Add(wxT("ZVO376:12"));
    // A single unit follows the colon on the same line. With two, the list starts on a new line
    // and each unit ends with a line break, the last one included.
    EXPECT_EQ(CPlxDocument::HardwareFoundMessage(two), "Hardware Found : \nZVO708:11\nZVO376:12\n");
}

// Model numbers that share one result: the suffix is the function's return value, the family is
// what it leaves in its reference argument.
struct SuffixRow
{
    std::vector<int> models;
    const char* suffix;
    const char* family;
};

TEST(PlxDocumentHardware, RecorderModelsGiveTheirExperimentSuffixes)
{
    // Model 28, for example, must return "ZVRA" and set the family to "RUX384". The last row holds
    // models without a suffix, among them the out-of-range -1; they still get the family "ZVTA".
    const SuffixRow rows[] = {
        {{3}, "472", "472"},
        {{10, 11, 12, 13, 14, 15, 1000}, "RUX384", "ZVTA"},
        {{16}, "648", "472"},
        {{18, 25, 36}, "ZVECG12", "ZVVYR"},
        {{19, 20, 26, 27}, "ZVVYR", "ZVTA"},
        {{22}, "ZVTA", "ZVTA"},
        {{23}, "KF560", "472"},
        {{24}, "ZVK7V", "ZVVYR"},
        {{28, 205}, "ZVRA", "RUX384"},
        {{29}, "ZVEEG", "ZVTA"},
        {{32, 33, 50, 51}, "ZVAmbor", "ZVTA"},
        {{34}, "ZVGSR", "ZVK7V"},
        {{1001}, "MARBO", "472"},
        {{0, 1, 2, 4, 17, 21, 30, 31, 35, 47, 48, 999, 1002, -1}, "", "ZVTA"},
    };
    for (const SuffixRow& row : rows) {
        for (int model : row.models) {
            // Starts with a value no row expects, so the family check fails if the call returns
            // without writing to its argument, also for models whose suffix is empty.
            wxString family = wxT("unchanged");
            EXPECT_EQ(CPlxDocument::ExptAppendStringForModel(model, family), row.suffix) << model;
            EXPECT_EQ(family, row.family) << model;
        }
    }
}

// A unit of a model whose driver is not built in, registered by the test for as long as
// the object lives.
class StandInDriver
{
public:
    StandInDriver(int model, std::function<std::unique_ptr<CDevice>(int)> make)
        : m_model(model), m_before(CDeviceFactory::GetDriver(model))
    {
        // The first factory yields a null device. The second ignores its first argument and passes
        // the model number on to the test's callable, which is captured by value and so may
        // outlive the constructor's parameter.
        CDeviceFactory::Register(
            model, [](int) { return std::unique_ptr<CDevice>(); }, [make](int, int m) { return make(m); });
    }
    // Puts back whatever was registered before, so later tests in the same process see the driver
    // table as it was.
    ~StandInDriver() { CDeviceFactory::SetDriver(m_model, m_before); }
    StandInDriver(const StandInDriver&) = delete;
    StandInDriver& operator=(const StandInDriver&) = delete;

private:
    int m_model;
    CDeviceFactory::Driver m_before;
};

// The least a device needs to be used as a named unit: the name is set at construction, the file
// name is returned unchanged, and LoadFilePiece reports 0 without reading from the stream.
class NamedStandIn : public CDevice, public IFileSource
{
public:
    NamedStandIn(const wxString& name, const wxString& file) : m_file(file) { SetDeviceName(name); }
    wxString GetFilename() override { return m_file; }
    int LoadFilePiece(wxZipInputStream&, wxString&) override { return 0; }

private:
    wxString m_file;
};

// Every test here works on the application's single document, so whatever a test changes in it
// survives the test. TearDown therefore undoes the recorded data, units, model table and log file
// name by hand; a test that changes other global state must restore it itself.
class PlxDocumentFindHardware : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The blocks recorded here go: a later test's document holds no recorded data.
        CDataModuleTestPeer::m_block_list(document().DataModule()).clear();
        // The total time belongs to the blocks just removed and is cleared with them, so that the
        // two agree again.
        CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = 0;
        zvotest::UseTheEnvironmentsUnits(document());
        // The document is the program's one document: the blocks a test recorded into it go,
        // so that the next test, whichever it is, starts from an empty file.
        document().DataModule().Reset();
        // The views follow the channels the search left.
        document().OnAcquisitionSettingsChanged();
        // Goes back to the table that was current when the fixture object was constructed.
        CUsbModelTable::SetCurrent(m_table);
        log_filename.clear();
        zvotest::Settle();
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    // Builds a simulated bus with the given number of units and makes it the current USB host. It
    // has to be called before FindHardware, since the search looks at the host that is set at that
    // time.
    void Attach(int units)
    {
        auto bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, units);
        CUsbHostProvider::Set(bus);
    }
    std::vector<wxString> Messages()
    {
        // wxWidgets log targets may hold messages back until they are flushed, so without this a
        // message just logged could be absent from the returned copy.
        wxLog::FlushActive();
        return environment.log->messages;
    }
    // Joins name and serial into one string. With several units the order is read from where each
    // serial appears in it; with no unit the result is "None|None".
    wxString UnitsInUse()
    {
        wxString name;
        wxString serial;
        wxString firmware;
        document().DataModule().GetCurrentHardwareInfo(name, serial, firmware);
        return name + wxT("|") + serial;
    }

    AppEnvironment environment;
    DialogRecord choices;
    DialogRecord boxes;
    // Copied as the fixture is built, after the environment member and before the test body can
    // register models.
    CUsbModelTable m_table = CUsbModelTable::GetCurrent();
};

TEST_F(PlxDocumentFindHardware, OneUnitIsTakenWithoutAChoice)
{
    Attach(1);
    CDataModule& module = document().DataModule();
    // A marker that no unit is called, so the comparison after the search proves that the search
    // itself wrote the name.
    module.GetDisplaySettings().m_last_used_hardware = wxT("before");
    // No dialog is expected here, so one found unit must be taken without asking. With the second
    // argument false nothing is logged; the repeated search below passes true and gets one
    // message.
    EXPECT_EQ(document().FindHardware(false, false), 1);
    EXPECT_TRUE(Messages().empty());
    wxString name;
    wxString serial;
    wxString firmware;
    EXPECT_EQ(module.GetCurrentHardwareInfo(name, serial, firmware), 0);
    EXPECT_EQ(module.GetDisplaySettings().m_last_used_hardware, name);
    EXPECT_EQ(module.GetAcquisitionSettings().m_hardware_name, name);
    EXPECT_EQ(module.GetDeviceModelNumber(), 17);

    EXPECT_EQ(document().FindHardware(true, true), 1);
    ASSERT_EQ(Messages().size(), 1u);
    // The stored name can end in blanks, which the message drops before the colon. Comparing with
    // the raw name would fail for such a unit.
    EXPECT_EQ(Messages()[0], "Hardware Found : " + name.Strip(wxString::trailing) + ":" + serial);
}

struct OrderRow
{
    const char* moves; // 'u' Up, 'd' Down, 'n' no selection; each move selects the entry below
    int select;        // the entry selected before the first move
    int answer;
    const char* in_use; // serial endings of the units in use, master first
    const char* shown;  // serial endings in the found message
};

// The order dialog moves the caller's entries; its OK hands that order to the data module.
TEST_F(PlxDocumentFindHardware, SeveralUnitsAreUsedInTheOrderTheUserGives)
{
    // Moving entry 0 down and moving entry 1 up both give "10". Moving entry 0 up has nowhere to
    // go, and a click without a selection moves nothing, so both leave "01".
    const OrderRow rows[] = {
        {"", 0, wxID_OK, "01", "01"},
        {"d", 0, wxID_OK, "10", "10"},
        {"u", 1, wxID_OK, "10", "10"},
        {"u", 0, wxID_OK, "01", "01"},
        {"n", 1, wxID_OK, "01", "01"},
        // Without OK the units stay in the order found; only the list was moved.
        {"d", 0, wxID_CANCEL, "01", "10"},
    };
    Attach(2);
    for (const OrderRow& row : rows) {
        SCOPED_TRACE(std::string(row.moves) + std::to_string(row.select) + std::to_string(row.answer));
        // The log is shared by all rows; clearing it lets each row require exactly one message.
        environment.log->messages.clear();
        wxArrayString shown_in_dialog;
        int found = -1;
        // FindHardware blocks in the modal dialog. The lambda runs in place of the user, and the
        // value it returns becomes the dialog's result, so wxID_CANCEL here takes the same path as
        // the Cancel button.
        wxTEST_DIALOG(found = document().FindHardware(true, true),
                      ExpectDriven<CHardwareSelDlg>([&](CHardwareSelDlg& d) {
                          EXPECT_EQ(d.GetTitle(), "Hardware Selection");
                          EXPECT_EQ(d.GetId(), 10000);
                          // The strings are taken before any click, because the clicks rearrange
                          // this same list. They later serve as the reference for the found order.
                          shown_in_dialog = d.m_device_list_box->GetStrings();
                          // The selection is set again to row.select for each move, so a row with
                          // several moves would act on the same position each time, not follow the
                          // entry it moved.
                          for (const char* move = row.moves; *move; ++move) {
                              if (*move == 'n')
                                  d.m_device_list_box->SetSelection(wxNOT_FOUND);
                              else
                                  d.m_device_list_box->SetSelection(row.select);
                              // Any letter other than 'd' clicks Up, so 'n' tests the Up button
                              // with nothing selected.
                              ClickOn(d, *move == 'd' ? CHardwareSelDlg::ID_HARDWARE_ORDER_DOWN
                                                      : CHardwareSelDlg::ID_HARDWARE_ORDER_UP);
                          }
                          return row.answer;
                      }));
        EXPECT_EQ(found, 2);
        // The dialog shows the units in the order found.
        ASSERT_EQ(shown_in_dialog.size(), 2u);
        // This holds for every row, also after a row that left the units reversed: each search
        // starts from the order on the bus, not from the order last used.
        EXPECT_NE(shown_in_dialog[0].Find(wxT(":SIMB50N0000F5")), wxNOT_FOUND) << shown_in_dialog[0];
        EXPECT_NE(shown_in_dialog[1].Find(wxT(":SIMB50N0001F5")), wxNOT_FOUND) << shown_in_dialog[1];
        const wxString in_use = UnitsInUse();
        // The row's digit is put into the serial. For "10" the first search is for SIMB50N0001F5
        // and the second for SIMB50N0000F5, so the first must stand earlier in the joined text.
        const size_t first = in_use.find(wxString::Format(wxT("SIMB50N000%cF5"), row.in_use[0]));
        const size_t second = in_use.find(wxString::Format(wxT("SIMB50N000%cF5"), row.in_use[1]));
        ASSERT_NE(first, wxString::npos) << in_use;
        // Checked before the comparison because npos is the largest size_t: with the second serial
        // absent, the less-than check would pass.
        ASSERT_NE(second, wxString::npos) << in_use;
        EXPECT_LT(first, second) << in_use;
        wxString expected = wxT("Hardware Found : \n");
        // Each digit is an index into the list as first shown, so "10" expects entry 1 on the
        // first line and entry 0 on the second. The cancelled row expects this message although
        // the units in use stay "01".
        for (const char* unit = row.shown; *unit; ++unit)
            expected += shown_in_dialog[static_cast<size_t>(*unit - '0')] + wxT("\n");
        const std::vector<wxString> messages = Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], expected);
    }
}

TEST_F(PlxDocumentFindHardware, WithoutUnitsTheEmulatedListIsPreselectedByTheLastUsedHardware)
{
    // The text carries more than the family name, yet must still select the "ZVO560Z " entry, 27.
    // A match on the whole string would not find it.
    document().DataModule().GetDisplaySettings().m_last_used_hardware = wxT("ZVO560Z 17");
    int preselected = -1;
    int found = -1;
    wxTEST_DIALOG(found = document().FindHardware(false, true),
                  ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER, &preselected));
    // The return value counts units found on the bus. An emulated unit is in use afterwards, but
    // the result stays 0.
    EXPECT_EQ(found, 0);
    EXPECT_EQ(preselected, 27);
    EXPECT_EQ(choices.captions.at(0), "Find Hardware Dialog");
    // The emulated unit is in use and remembered for the next choice.
    wxString name;
    wxString serial;
    wxString firmware;
    EXPECT_EQ(document().DataModule().GetCurrentHardwareInfo(name, serial, firmware), 0);
    EXPECT_EQ(document().DataModule().GetDisplaySettings().m_last_used_hardware, name);
    // Picking an entry changes the next preselection: the list opened at 27 this time, and the
    // name now stored leads to 14.
    EXPECT_EQ(CPlxDocument::PreselectedEmulatedUnit(name), 14);
    EXPECT_EQ(document().DataModule().GetDeviceModelNumber(), 17);
}

struct EmulationRow
{
    int choice;               // in the emulated-unit list; -1 closed
    std::vector<int> several; // the choosers of "Multiple Devices": entry indices, 23 "None"
    int several_answer;       // the multiple-device dialog's result
    int units;                // units made
    const char* box;          // what the user is told; "" nothing
};

// The units the user picks are made where this program has their driver; for the others
// the user is told, and nothing pretends that a unit is there.
TEST_F(PlxDocumentFindHardware, EmulatedUnitsAreMadeOrTheUserIsToldWhyNot)
{
    // In the "Multiple Devices" rows the same entry may be chosen twice and makes two units. A
    // model without a driver costs only its own unit, which gives one unit and a message. An empty
    // list leaves the choosers at their initial selection, and that makes one unit.
    const EmulationRow rows[] = {
        {zvotest::EMULATED_UNIT_WITH_DRIVER, {}, 0, 1, ""},
        // A cancelled choice takes the first entry, the older four-input unit, which has a driver.
        {-1, {}, 0, 1, ""},
        {18, {}, 0, 0, "No unit could be emulated.\nThis version has no driver for: ZV-QM-47"},
        // The hosts of wireless modules: "ZV-TA", "ZV-RA, QH-RA", "Zarvo Ambor", "Zarvo AmborPro".
        {19, {}, 0, 1, ""},
        {25, {}, 0, 1, ""},
        {29, {}, 0, 1, ""},
        {30, {}, 0, 1, ""},
        {45, {10, 10, 23, 23}, wxID_OK, 2, ""},
        {45,
         {10, 14, 23, 23},
         wxID_OK,
         1,
         "Not every unit could be emulated.\nThis version has no driver for: ZV-QM-47"},
        {45, {}, wxID_OK, 1, ""},
        {45, {10}, wxID_CANCEL, 0, "No unit could be emulated."},
    };
    CDataModule& module = document().DataModule();
    for (const EmulationRow& row : rows) {
        // Packs the row into a number for the failure output: choice 45 with four choosers and two
        // units reads 4542, the row with one unit 4541.
        SCOPED_TRACE(row.choice * 100 + static_cast<int>(row.several.size()) * 10 + row.units);
        TraceFile trace(environment.Cwd() + wxT("/trace.log"));
        module.GetDisplaySettings().m_last_used_hardware = wxT("before");
        // Starts a fresh record for each row, since a row with a message requires exactly one box.
        boxes = DialogRecord();
        std::vector<int> models_chosen;
        int found = -1;
        auto several = ExpectDriven<CMultipleDeviceDialog>([&](CMultipleDeviceDialog& d) {
            EXPECT_EQ(d.GetTitle(), "Multiple Device Dialog");
            EXPECT_EQ(d.GetId(), 16889);
            wxComboBox* choosers[] = {d.m_model_chooser1, d.m_model_chooser2, d.m_model_chooser3, d.m_model_chooser4};
            // Only the choosers named by the row are set; the rest keep the selection the dialog
            // gave them.
            for (size_t k = 0; k < row.several.size(); ++k)
                choosers[k]->SetSelection(row.several[k]);
            models_chosen = d.GetSelectedModels();
            return row.several_answer;
        });
        // The expectation for the multiple-device dialog is not optional, so it may be listed only
        // for choice 45. With any other choice the dialog does not open and the expectation would
        // fail the test.
        if (row.choice == 45) {
            wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, row.choice), several,
                          ExpectBox(&boxes, wxOK).Optional());
        } else {
            // The message box is optional here so that one call serves rows with and without a
            // message; whether it appeared is decided by the checks on the record below.
            wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, row.choice),
                          ExpectBox(&boxes, wxOK).Optional());
        }
        EXPECT_EQ(found, 0);
        // The count also shows that each search replaces the units of the row before instead of
        // adding to them.
        EXPECT_EQ(module.GetDevicesCount(), row.units);
        if (row.units == 0) {
            EXPECT_EQ(UnitsInUse(), "None|None");
            // A failed emulation must not overwrite the remembered hardware, so the marker set
            // before the search is still there.
            EXPECT_EQ(module.GetDisplaySettings().m_last_used_hardware, "before");
            EXPECT_EQ(module.GetDeviceModelNumber(), 0);
        }
        if (*row.box) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], row.box);
            EXPECT_EQ(boxes.captions[0], "Find Hardware Dialog");
            // The text shown in the box must also reach the trace file, prefixed with the name of
            // the method.
            EXPECT_TRUE(trace.Holds(std::string("CPlxDocument::FindHardware: ") + row.box));
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
    }
}

// A document whose user interface is a test's, not the toolkit's: the units found, the
// unit to emulate and the units of "Multiple Devices" come from its answers.
class PlxDocumentHardwareAnswers : public PlxDocumentFindHardware
{
protected:
    void SetUp() override
    {
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        // The plain pointer is taken before the unique_ptr is moved into the document. The
        // document owns the recorder from then on, and the pointer is valid only until SetUi is
        // called again.
        ui = recorder.get();
        document().SetUi(std::move(recorder));
    }
    void TearDown() override
    {
        // The recorder is detached before the base class cleans up; after this line the ui pointer
        // must not be used.
        document().SetUi(nullptr);
        PlxDocumentFindHardware::TearDown();
    }
    zvotest::DocumentUiRecorder* ui = nullptr;
};

TEST_F(PlxDocumentHardwareAnswers, TheOrderTheUserGivesIsTheOrderInUse)
{
    Attach(2);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as found");
        // Both records are emptied for each pass, so index 0 is this pass's first search and the
        // message count below covers its two searches.
        ui->units_to_order.clear();
        ui->messages.clear();
        // First the order of a search that saw no reply is kept: the user cancels.
        ui->unit_orders = {wxArrayString()};
        ASSERT_EQ(document().FindHardware(true, true), 2);
        ASSERT_EQ(ui->units_to_order.size(), 1u);
        // A copy, not a reference: the second search adds to the recorder's list, which may move
        // its elements, and the swap must not alter the record.
        wxArrayString order = ui->units_to_order[0];
        ASSERT_EQ(order.size(), 2u);
        if (reversed)
            std::swap(order[0], order[1]);
        ui->unit_orders = {order};
        ASSERT_EQ(document().FindHardware(true, true), 2);
        const wxString in_use = UnitsInUse();
        const size_t first = in_use.find(wxT("SIMB50N0000F5"));
        const size_t second = in_use.find(wxT("SIMB50N0001F5"));
        ASSERT_NE(first, wxString::npos) << in_use;
        ASSERT_NE(second, wxString::npos) << in_use;
        // One check for both passes: unit 0001 stands before unit 0000 exactly when the order was
        // reversed.
        EXPECT_EQ(second < first, reversed) << in_use;
        // The message names the units in the order given.
        const std::vector<wxString>& messages = ui->messages;
        // The cancelled search logs its units too, so the message for the given order is the
        // second.
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[1], wxT("Hardware Found : \n") + order[0] + wxT("\n") + order[1] + wxT("\n"));
    }
}

TEST_F(PlxDocumentHardwareAnswers, TheEmulatedUnitsAreTheOnesTheUserNames)
{
    CDataModule& module = document().DataModule();
    module.GetDisplaySettings().m_last_used_hardware = wxT("ZVO560Z 17");
    ui->emulated_unit_answers = {zvotest::EMULATED_UNIT_WITH_DRIVER};
    EXPECT_EQ(document().FindHardware(false, false), 0);
    EXPECT_EQ(ui->emulated_preselections, std::vector<int>{27});
    // A list position and its model number differ by three for this entry: position 14 makes model
    // 17.
    EXPECT_EQ(module.GetDeviceModelNumber(), zvotest::EMULATED_UNIT_WITH_DRIVER + 3);
    EXPECT_EQ(module.GetDevicesCount(), 1);

    // "Multiple Devices": the models the user names, each made once.
    ui->emulated_unit_answers = {45};
    // These answers are model numbers, unlike the chooser indices the dialog test sets. The
    // repeated 17 asks for two units of the same model.
    ui->several_unit_answers = {{17, 17}};
    EXPECT_EQ(document().FindHardware(true, false), 0);
    EXPECT_EQ(module.GetDevicesCount(), 2);
    EXPECT_EQ(module.GetDeviceModelNumber(), 17);
    // Checked before the cancelled round so that the single box counted at the end must come from
    // that round.
    EXPECT_TRUE(ui->boxes.empty());

    // A cancelled "Multiple Devices" makes no unit, and the user is told.
    ui->emulated_unit_answers = {45};
    ui->several_unit_answers = {{}};
    EXPECT_EQ(document().FindHardware(true, false), 0);
    // The two units of the round before are gone as well, so a cancelled choice does not keep the
    // previous hardware.
    EXPECT_EQ(module.GetDevicesCount(), 0);
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(ui->boxes[0].text, "No unit could be emulated.");
}

// "File" asks for a playback file and replaces the open document with it: the settings of
// the file, if it has any, and the channels and rate of its replay. An abandoned choice
// loads nothing.
TEST_F(PlxDocumentFindHardware, APlaybackFileReplacesTheDocument)
{
    CDataModule& module = document().DataModule();
    zvotest::TempDir dir;
    const wxString saved = dir.File("played.zvoset");
    // Three speeds tell the sources apart: 777 is saved with the settings, 100 is set just before
    // each search, and 250 stands in the playback header.
    module.GetAcquisitionSettings().m_speed = 777;
    ASSERT_EQ(document().SaveFile(saved, true, false), 0);
    // The saved settings file is a zip archive. Adding a playback entry to its contents gives a
    // playback file that also carries settings.
    zvotest::ZipEntries entries = zvotest::EntriesOf(zvotest::ReadArchive(saved));
    ASSERT_FALSE(entries.empty());
    entries.emplace_back(wxT("playback.txt"), "SPEED 250\nNUM_CHANNELS 2\nCH_OPTIONS Flow Pressure\nEND_HEADER\n"
                                              "1 2\n3 4\n5 6\n");
    const wxString path = dir.File("played.zvoply");
    zvotest::WriteArchive(path, entries);
    // A playback file as the playback tool writes it: the entry alone.
    const wxString lone = dir.File("alone.zvoply");
    zvotest::WriteArchive(lone, {entries.back()});

    // The empty path stands for an abandoned choice. It comes first, before any playback file has
    // been loaded into the document.
    for (const wxString& chosen : {wxString(), path, lone}) {
        SCOPED_TRACE(chosen);
        zvotest::PromptRecorder prompts;
        prompts.file_answers = {chosen};
        // Set again in each pass, because loading a playback file changes the speed to 250.
        module.GetAcquisitionSettings().m_speed = 100;
        int found = -1;
        wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, 44),
                      ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(found, 0);
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].kind, 'f');
        // The playback device becomes the unit even when no file was chosen; what differs is that
        // it then has no samples.
        EXPECT_EQ(module.GetDeviceModelNumber(), 47);
        auto* device = dynamic_cast<CZvoFileDevice*>(module.GetAcquisitionModule().m_master_device);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetFilename(), chosen);
        if (chosen.empty()) {
            EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 100);
            EXPECT_TRUE(device->m_samples.empty());
            // The checks below need a loaded file: samples, rate and channels come from its
            // contents.
            continue;
        }
        // The three data lines "1 2", "3 4" and "5 6" are stored row by row, with the two channels
        // interleaved.
        EXPECT_EQ(device->m_samples, (std::vector<float>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(device->m_max_speed, 250.0f);
        // The replay's rate wins over the 777 in the archive's settings as well as the 100 set
        // before.
        EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 250) << "the document records at the file's rate";
        ASSERT_EQ(device->m_analog_channels.size(), 2u);
        EXPECT_EQ(device->m_analog_channels[1].GetDefaultName(), "Pressure");
        EXPECT_EQ(module.GetAcquisitionSettings().m_num_ain_available, 2);
    }
}

// A data file of four inputs opened while a playback file of two channels is the unit shows
// its four channels under their own titles, and its text export is the one made where it
// was recorded.
TEST_F(PlxDocumentFindHardware, AFileOfFourInputsOpensWholeUnderATwoChannelPlaybackUnit)
{
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    CDataModule& module = document().DataModule();
    zvotest::TempDir dir;
    const char* const titles[] = {"Flow", "Pressure", "ECG", "EMG"};
    zvotest::AddRecordedBlock(module, 0, 100, 200, 4, {20});
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    zvotest::RecordedSettings(settings, 100, 0, 4);
    // Titles go into the current settings and into the block, because the block keeps its own
    // acquisition settings. Setting only one would leave the two disagreeing about the channel
    // names.
    for (size_t c = 0; c < 4; ++c) {
        settings.m_ain_calibration[c].SetTitle(titles[c]);
        CDataModuleTestPeer::m_block_list(module).front()->m_acq_settings.m_ain_calibration[c] =
            settings.m_ain_calibration[c];
    }
    module.UpdateBlockList();
    module.OnAcquisitionSettingsChanged(false);
    // The export is made before the file is saved and the unit changes, and serves as the
    // reference for the export after reopening.
    const std::string recorded_text = zvotest::AllDataText(module, dir.File("recorded.txt"));
    const wxString recorded = dir.File("four.zvodata");
    ASSERT_EQ(document().SaveFile(recorded, false, false), 0);

    const wxString playback = dir.File("two.zvoply");
    zvotest::WriteArchive(playback, {{wxT("playback.txt"), "SPEED 250\nNUM_CHANNELS 2\nCH_OPTIONS Flow Pressure\n"
                                                           "END_HEADER\n1 2\n3 4\n5 6\n"}});
    zvotest::PromptRecorder prompts;
    prompts.file_answers = {playback};
    int found = -1;
    wxTEST_DIALOG(found = document().FindHardware(true, false), ExpectChoice(&choices, 44),
                  ExpectBox(&boxes, wxOK).Optional());
    ASSERT_EQ(found, 0);
    // Makes sure the unit offers only two inputs before the file of four is opened; otherwise the
    // test would not exercise the difference.
    ASSERT_EQ(module.GetAcquisitionSettings().m_num_ain_available, 2);

    bool mismatch = true;
    ASSERT_EQ(document().LoadFile(recorded, mismatch, true, false), 0);
    std::vector<wxString> shown;
    // The lookup returns null past the last mapped index, which ends the loop. A gap in the
    // mapping would also end it and show up as a shorter title list.
    for (int c = 0; CDisplayChannel* channel = module.FindDsplChannelByMappedIndex(c); ++c)
        shown.push_back(channel->GetTitle());
    EXPECT_EQ(shown, (std::vector<wxString>{"Flow", "Pressure", "ECG", "EMG"}));
    ASSERT_FALSE(document().MainWindowViews().empty());
    EXPECT_EQ(document().MainWindowViews()[0].m_chart_channels.size(), 4u);
    EXPECT_EQ(zvotest::AllDataText(module, dir.File("reopened.txt")), recorded_text);
}

// The experiment suffix follows the master unit's model; without a unit it is empty.
TEST_F(PlxDocumentFindHardware, TheExperimentSuffixIsTheMasterUnitsModels)
{
    // Gives model 12 a driver for this test only, so that list entry 9 can make a unit. It is a
    // local object, so the earlier driver is back before TearDown runs.
    StandInDriver recorder(12, [](int) { return std::make_unique<NamedStandIn>(wxT("ZVO808"), wxString()); });
    struct Case
    {
        int choice;
        const char* suffix;
    };
    // Entry 9 makes model 12, whose suffix is "RUX384". The second unit is model 17, which has
    // none, and entry 18 has no driver, so no master is left and the suffix of the earlier case
    // must not linger.
    for (const Case c : {Case{9, "RUX384"}, Case{zvotest::EMULATED_UNIT_WITH_DRIVER, ""}, Case{18, ""}}) {
        SCOPED_TRACE(c.choice);
        wxTEST_DIALOG(document().FindHardware(true, false), ExpectChoice(&choices, c.choice),
                      ExpectBox(&boxes, wxOK).Optional());
        wxString family;
        EXPECT_EQ(document().GetDeviceExptAppendString(family), c.suffix);
        EXPECT_EQ(family, "ZVTA");
    }
}

// A search without notice still rebuilds the display channels; the views' entries then point
// at the rebuilt ones, not at those of the settings before, which are gone.
TEST_F(PlxDocumentFindHardware, TheViewsFollowTheChannelsOfASilentSearch)
{
    Attach(1);
    ASSERT_EQ(document().FindHardware(false, false), 1);
    CDataModule& module = document().DataModule();
    CAcquisitionSettings before = module.GetAcquisitionSettings();
    // Widens the settings beyond what the unit itself uses, so that the second search has to drop
    // display channels and stale entries in the views would be noticed.
    zvotest::RecordedSettings(before, 1000, 1000, 4);
    ASSERT_EQ(module.SetAcquisitionSettings(before, false), 0);
    // Brings the views in line with the widened settings before the second search; the check that
    // follows makes sure they hold at least two entries.
    document().OnAcquisitionSettingsChanged();
    const size_t channels = CDataModuleTestPeer::m_display_channels(module).size();
    ASSERT_GE(document().GetCurrentView().m_chart_channels.size(), 2u);
    ASSERT_EQ(document().FindHardware(false, false), 1);
    // The unit's own settings have fewer channels on the display than before.
    ASSERT_LT(CDataModuleTestPeer::m_display_channels(module).size(), channels);
    const CMainWinChView& view = document().GetCurrentView();
    // Compares addresses, not contents: each entry must hold the very channel object the module
    // returns for that index now.
    for (const Dspl_Channel_info& entry : view.m_chart_channels)
        EXPECT_EQ(entry.m_p_dspl_channel, module.FindDsplChannelByMappedIndex(entry.m_ch_index)) << entry.m_ch_index;
}

// The document's Stop ends the run on the unit and keeps what it recorded as a block.
TEST_F(PlxDocumentFindHardware, StopKeepsTheRecordedBlock)
{
    Attach(1);
    ASSERT_EQ(document().FindHardware(false, false), 1);
    CDataModule& module = document().DataModule();
    // Stopping with no run in progress is a harmless call that reports 0.
    EXPECT_EQ(document().StopRecording(), 0) << "nothing runs yet";
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    module.OnAcquisitionSettingsChanged(false);
    const size_t blocks = CDataModuleTestPeer::m_block_list(module).size();
    double time = 1.0;
    ASSERT_EQ(module.Start(65, time, false), 0);
    // A deadline keeps a run that delivers no points from hanging the test; the loop ends and the
    // assertion on the point count fails instead.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (module.GetRecordedPointCount() < 100 && std::chrono::steady_clock::now() < end) {
        // The test occupies the main thread, so events queued for the application are handled only
        // if the loop does it.
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    ASSERT_GE(module.GetRecordedPointCount(), 100);
    EXPECT_EQ(document().StopRecording(), 0);
    EXPECT_EQ(module.GetRecordFlags(), 0);
    // The acquisition thread must be gone when StopRecording returns, so the block list can be
    // read without a writer running beside it.
    EXPECT_FALSE(CDataModuleTestPeer::m_thread(module));
    // Counted against the list before the start: one run adds exactly one block, the last in the
    // list.
    ASSERT_EQ(CDataModuleTestPeer::m_block_list(module).size(), blocks + 1);
    EXPECT_GE(CDataModuleTestPeer::m_block_list(module).back()->m_acq_settings.m_num_points, 100);
}

// A simulated ZV-RA with its own modules: found, named after them, and recorded from.
TEST_F(PlxDocumentFindHardware, AHostOfModulesIsFoundAndRecordsItsModules)
{
    std::shared_ptr<SimModuleHostUnit> unit;
    // The factory runs when the host creates the unit and keeps a second owner in the local
    // variable, which lets the test inspect the simulated unit later. It captures that variable by
    // reference, so the registration must not be used after the test returns.
    SimWiredUnit::RegisterModel(28, -1, [&unit](int made, uint16_t vendor, uint16_t product) {
        unit = std::make_shared<SimModuleHostUnit>(made, vendor, product);
        return unit;
    });
    // The scale applies to the whole program. Zero takes the waiting out of device sleeps, and the
    // end of the test sets it back to 1.0.
    CDeviceSleep::SetScale(0);
    // The factory has to be registered before this host is made, because "sim:m28" asks for a unit
    // of model 28.
    CUsbHostProvider::Set(CUsbHostProvider::MakeHost(wxT("sim:m28")));
    ASSERT_EQ(document().FindHardware(false, false), 1);
    CDataModule& module = document().DataModule();
    CDevice* master = module.GetAcquisitionModule().m_master_device;
    ASSERT_NE(master, nullptr);
    // The device name is the host's followed by each module's, joined with " & ", and a module's
    // part can include its version and battery state.
    EXPECT_EQ(master->GetDeviceName(), "ZV-RA & Tevra-K7V & TevraD-ECG:v013: Battery: 87 pct & Tevra-GA1 & Tevra-PPG");
    EXPECT_TRUE(module.GetAcquisitionModule().IsGasAnalyser());
    CAcquisitionSettings& settings = module.GetAcquisitionSettings();
    EXPECT_EQ(settings.m_num_ain_available, 15);
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    // Every module input recorded, in its first mode.
    ASSERT_EQ(settings.m_ain_calibration.size(), 15u);
    // The loop takes a reference because the mode is written into the settings themselves; a copy
    // would leave the inputs as they were.
    for (CChannelUnitsSettings& input : settings.m_ain_calibration)
        input.m_mode_index = 0;
    module.OnAcquisitionSettingsChanged(false);
    // Confirms that after the settings change all 15 inputs are marked as used, which the word
    // count below depends on.
    ASSERT_EQ(settings.m_ain_used.count(), 15u);
    double time = 1.0;
    ASSERT_EQ(module.Start(65, time, false), 0);
    ASSERT_NE(unit, nullptr);
    // The unit is set to send one word for each used input, 15 in all.
    EXPECT_EQ(unit->GetState().words, 15);
    // The bio-amplifier's and the transmitter's images went out in whole frames.
    int images = 0;
    for (const SimModuleHostUnit::RelayFrame& frame : unit->GetRelayFrames()) {
        if (frame.consistent && (frame.open_value == 0xA323 || frame.open_value == 0x9C1C))
            ++images;
    }
    EXPECT_EQ(images, 2);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (module.GetRecordedPointCount() < 300 && std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(5);
    }
    EXPECT_GE(module.GetRecordedPointCount(), 300);
    EXPECT_EQ(document().StopRecording(), 0);
    // Stopping must reach the unit itself: its simulated state shows that sampling has ended, not
    // only that the document stopped reading.
    EXPECT_FALSE(unit->GetState().sampling);
    CDeviceSleep::SetScale(1.0);
    // Replaces the factory that refers to this test's local variable with the regular simulated
    // models.
    SimModuleHostUnit::RegisterSimulatedModels();
}

TEST_F(PlxDocumentFindHardware, RecordingIsRefusedWithoutARecordingUnit)
{
    // The argument decides only whether the reason is logged. The answer is the same for both
    // calls, and the silent one must leave the log empty.
    EXPECT_FALSE(document().IsRecordingEnabled(false));
    EXPECT_TRUE(environment.log->messages.empty());
    EXPECT_FALSE(document().IsRecordingEnabled(true));
    wxLog::FlushActive();
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_EQ(environment.log->messages[0],
              "No Recording Hardware connected: Please check the Recording Hardware.\nTo record without hardware, "
              "start Plurimond with PLURIMOND_USB_HOST=sim.");
}

} // namespace

namespace {

// One combination of unit and mode, with the answer expected from IsRecordingEnabled and the
// reason it logs when asked for one.
struct RecordingEnableRow
{
    const char* what;
    bool unit_on_bus;
    bool wireless;
    bool analysis_only;
    bool enabled;
    const char* reason; // logged when asked; empty: nothing
};

TEST_F(PlxDocumentFindHardware, RecordingNeedsARealUnitOutsideAnalysisOnlyMode)
{
    // The wireless flag changes only the wording for an emulated unit, not the refusal. In
    // analysis-only mode an emulated unit still gets the hardware message, while a real unit is
    // refused without any reason being logged.
    const RecordingEnableRow rows[] = {
        {"emulated", false, false, false, false,
         "No Recording Hardware connected: Please check the Recording Hardware.\nTo record without hardware, "
         "start Plurimond with PLURIMOND_USB_HOST=sim."},
        {"emulated wireless", false, true, false, false,
         "Drevo Wireless device not found: \nPlease check that.\n  The USB dongle is connected\n  The "
         "wireless recording device is awake\n "},
        {"emulated, analysis only", false, false, true, false,
         "No Recording Hardware connected: Please check the Recording Hardware.\nTo record without hardware, "
         "start Plurimond with PLURIMOND_USB_HOST=sim."},
        {"unit on the bus", true, false, false, true, ""},
        {"unit on the bus, analysis only", true, false, true, false, ""},
    };
    CDataModule& module = document().DataModule();
    for (const RecordingEnableRow& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.unit_on_bus) {
            Attach(1);
            ASSERT_EQ(document().FindHardware(false, false), 1);
        } else {
            // Takes away the simulated bus so that the search finds nothing and offers the
            // emulated units.
            CUsbHostProvider::Set(nullptr);
            int found = -1;
            wxTEST_DIALOG(found = document().FindHardware(true, false),
                          ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER),
                          ExpectBox(&boxes, wxOK).Optional());
            ASSERT_EQ(found, 0);
        }
        CDevice* master = module.GetAcquisitionModule().m_master_device;
        ASSERT_TRUE(master);
        const bool wireless_before = master->m_is_wireless;
        // Set after the search, because the search decides which device is the master.
        master->m_is_wireless = row.wireless;
        document().SetAnalysisOnly(row.analysis_only);
        // Discards anything logged by the search, so the checks below see only what
        // IsRecordingEnabled logs.
        environment.log->messages.clear();
        EXPECT_EQ(document().IsRecordingEnabled(false), row.enabled);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(document().IsRecordingEnabled(true), row.enabled);
        const std::vector<wxString> logged = Messages();
        if (*row.reason) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_EQ(logged[0], wxString::FromUTF8(row.reason));
        } else {
            EXPECT_TRUE(logged.empty());
        }
        // No search has run since the flag was changed, so the pointer still refers to the same
        // master and its own value can be put back.
        master->m_is_wireless = wireless_before;
        // The document outlives the test, so the mode is switched off after each row instead of
        // being carried into the next row or a later test.
        document().SetAnalysisOnly(false);
    }
}

} // namespace
