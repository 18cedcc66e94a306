// The stimulator strip on its own: its controls, the outputs it lists, the protocol forms with
// their labels, help texts, ranges and units, the way values travel between the fields and
// the strip's copy of the records, outside changes and the apply menu.
#include "AppResources.h"
#include "CAcquisitionSettings.h"
#include "CDecimalSpinCtrl.h"
#include "CStimToolBarPanel.h"
#include "StimTestRecords.h"
#include "mmMultiButton.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/cshelp.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Strip = CStimToolBarPanel;

// Every field with its label, as the strip lays them out.
const std::vector<std::pair<int, int>> kPairs = {
    {Strip::ID_AMPLITUDE_LABEL, Strip::ID_AMPLITUDE}, {Strip::ID_AMPLITUDE2_LABEL, Strip::ID_AMPLITUDE2},
    {Strip::ID_RISE_TIME_LABEL, Strip::ID_RISE_TIME}, {Strip::ID_COUNT_LABEL, Strip::ID_COUNT},
    {Strip::ID_WIDTH_LABEL, Strip::ID_WIDTH},         {Strip::ID_OFF_TIME_LABEL, Strip::ID_OFF_TIME},
    {Strip::ID_REPEAT_LABEL, Strip::ID_REPEAT},       {Strip::ID_INTERVAL_LABEL, Strip::ID_INTERVAL},
    {Strip::ID_S2_TIME_LABEL, Strip::ID_S2_TIME},     {Strip::ID_S2_COUNT_LABEL, Strip::ID_S2_COUNT},
    {Strip::ID_S3_TIME_LABEL, Strip::ID_S3_TIME},     {Strip::ID_S3_COUNT_LABEL, Strip::ID_S3_COUNT},
    {Strip::ID_HOLDING_LABEL, Strip::ID_HOLDING},
};

using stimtest::Limits;
using stimtest::Record;

// Base of the tests below. The test framework builds a new fixture for each test, so a strip
// starts without outputs and nothing a test loads reaches the next one. Tests load records with
// Load, act through Choose or by setting fields directly, then compare the controls with the
// strip's own records, read through Shown or GetOutputs.
class StimStrip : public ::testing::Test
{
protected:
    // The order matters: the provider has to be in place before the strip is constructed, because
    // the holding potential's help text is given during construction and would otherwise be
    // dropped. The frame is shown as well, since one test presses the button at its real screen
    // position.
    void SetUp() override
    {
        // Help texts are kept only while a help provider is installed, as the program does.
        m_saved_provider = wxHelpProvider::Set(new wxSimpleHelpProvider);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("strip"), wxPoint(0, 0), wxSize(3600, 90));
        // The frame becomes the parent and so the owner of the strip; the fixture's pointer is
        // valid only until the frame is destroyed.
        strip = new Strip(frame, 13326, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(strip, 0, wxALL, 0);
        frame->SetSizer(column);
        frame->Show();
        Settle();
    }
    // Undoes SetUp in an order that has to be kept. The popup hook goes first because a test may
    // have installed one that refers to its local variables, and these are already gone here. The
    // windows go next and the help provider last.
    void TearDown() override
    {
        AppResources::InstallPopupMenuHook(nullptr);
        // Destroy only schedules a top-level window for deletion; the Settle after it lets the
        // deletion happen while the test's help provider is still installed, as windows deregister
        // their help texts when they are destroyed.
        frame->Destroy();
        Settle();
        // Set returns the provider it replaces, here the one made in SetUp, and leaves its
        // deletion to the caller. The one from before the test, possibly null, is back in place
        // afterwards.
        delete wxHelpProvider::Set(m_saved_provider);
    }
    // Lets queued events, idle work and deferred deletions run without entering an event loop.
    // Call it after a change whose effect arrives through the queue.
    static void Settle()
    {
        // Handlers may queue further events or idle work, so a single pass could leave some
        // behind; three is a fixed bound that always ends.
        for (int i = 0; i < 3; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }

    // The cast is unchecked: the id has to belong to a control of type T. An id the strip does not
    // have gives a null pointer, which the helpers below would dereference.
    template <class T> T* Control(int id) const { return static_cast<T*>(strip->FindWindow(id)); }
    CDecimalSpinCtrl* Decimal(int id) const { return Control<CDecimalSpinCtrl>(id); }
    wxSpinCtrl* Count(int id) const { return Control<wxSpinCtrl>(id); }
    wxString Label(int id) const { return Control<wxStaticText>(id)->GetLabel(); }
    wxComboBox* Outputs() const { return Control<wxComboBox>(Strip::ID_OUTPUT_SELECTOR); }
    wxComboBox* Protocols() const { return Control<wxComboBox>(Strip::ID_PROTOCOL_SELECTOR); }
    mmMultiButton* Button() const { return Control<mmMultiButton>(Strip::ID_APPLY_BUTTON); }

    // The ids of the fields shown, each with its label.
    std::set<int> ShownFields() const
    {
        // Checks while it collects: a label shown without its field, or the reverse, is reported
        // as a failure of the calling test, and the label then decides whether the field is
        // counted. IsShown is the window's own flag and says nothing about its being visible on
        // the screen.
        std::set<int> shown;
        for (const auto& [label, field] : kPairs) {
            const bool label_shown = strip->FindWindow(label)->IsShown();
            EXPECT_EQ(label_shown, strip->FindWindow(field)->IsShown()) << "pair " << label;
            if (label_shown)
                shown.insert(field);
        }
        return shown;
    }
    // The entry's client data is a number stored in the pointer itself, not an address. For the
    // output selector it is the index of the record, for the protocol selector the protocol type,
    // so neither has to equal the entry's position in the list.
    static int Value(const wxComboBox* box, unsigned entry)
    {
        return static_cast<int>(reinterpret_cast<intptr_t>(box->GetClientData(entry)));
    }
    // The user picks the entry that stands for `value`.
    void Choose(wxComboBox* box, int value) const
    {
        for (unsigned entry = 0; entry < box->GetCount(); ++entry) {
            if (Value(box, entry) == value) {
                // SetSelection changes the box without sending an event, so the strip would not
                // notice. The event a user's pick would cause is therefore built by hand and
                // processed at once; when Choose returns, the strip has already reacted.
                box->SetSelection(static_cast<int>(entry));
                wxCommandEvent event(wxEVT_COMBOBOX, box->GetId());
                event.SetEventObject(box);
                event.SetInt(static_cast<int>(entry));
                box->ProcessWindowEvent(event);
                return;
            }
        }
        // Picking something the list does not offer, such as a protocol missing from the output's
        // mask, fails the test instead of leaving the old choice in place unnoticed.
        ADD_FAILURE() << "no entry " << value;
    }
    // Without units records the outputs are listed under default names such as "Stim 1". The
    // result of SetDacSettings is ignored here; the list test calls it directly to check it.
    void Load(const std::vector<CDacChannelSettings>& outputs, const std::vector<CChannelUnitsSettings>& units = {})
    {
        strip->SetDacSettings(outputs, units);
    }
    // A reference into the strip's own records, not a copy, so a later collect changes what it
    // refers to. At least one output has to be loaded: without outputs the current index is -1.
    const CDacChannelSettings& Shown() const { return strip->GetOutputs()[size_t(strip->GetCurrentOutput())]; }

    wxFrame* frame = nullptr;
    Strip* strip = nullptr;

private:
    // The provider that was active before the test, kept so that TearDown can put it back. It may
    // be null.
    wxHelpProvider* m_saved_provider = nullptr;
};

// ---- The controls.

struct ControlRow
{
    // The rows give ids as plain numbers, so renumbering one of the strip's constants fails the
    // test even though code using the names would still compile.
    int id;
    const char* kind; // "button", "combo", "label", "decimal", "count"
    const char* text; // label or button text; empty for fields
    // Read for the two field kinds only; buttons, combos and labels carry zeros here. The
    // increment is compared for decimal fields and not for counts.
    double min, max, increment, value;
    unsigned digits; // decimal fields
    int width;       // integer fields
};

// Walks the strip's sizer and compares each item with the row at the same place, so the table's
// order is the layout order from left to right. The ids do not rise along it: the S2 and S3 fields
// have higher numbers than the holding potential that follows them.
TEST_F(StimStrip, CreatesItsControlsInOrderWithTheirIdsRangesAndDecimals)
{
    const ControlRow rows[] = {
        {16590, "button", "Apply", 0, 0, 0, 0, 0, 0},
        {16572, "combo", "", 0, 0, 0, 0, 0, 0},
        {16573, "combo", "", 0, 0, 0, 0, 0, 0},
        {16574, "label", "Amp", 0, 0, 0, 0, 0, 0},
        {16575, "decimal", "", 0, 1000, 0.01, 0, 2, 0},
        {16576, "label", "A2", 0, 0, 0, 0, 0, 0},
        {16577, "decimal", "", 0, 1000, 0.01, 0, 2, 0},
        {16385, "label", "Rise time", 0, 0, 0, 0, 0, 0},
        {16386, "decimal", "", 0, 1000, 0.1, 0, 1, 0},
        {16578, "label", "#P:", 0, 0, 0, 0, 0, 0},
        {16579, "count", "", 0, 1000, 1, 1, 0, 55},
        {16580, "label", "W(ms)", 0, 0, 0, 0, 0, 0},
        {16581, "decimal", "", 0, 1000, 0.1, 0, 1, 0},
        {16582, "label", "Frequency", 0, 0, 0, 0, 0, 0},
        {16583, "decimal", "", 0, 1000, 0.001, 0, 3, 0},
        {16584, "label", "#R", 0, 0, 0, 0, 0, 0},
        {16585, "count", "", 0, 1000, 1, 1, 0, 55},
        {16586, "label", "IP Dur:", 0, 0, 0, 0, 0, 0},
        {16587, "decimal", "", 0, 1000, 0.001, 1, 3, 0},
        {16597, "label", "S2 time", 0, 0, 0, 0, 0, 0},
        {16599, "decimal", "", 0, 1000, 0.001, 0, 3, 0},
        {16601, "label", "#S2", 0, 0, 0, 0, 0, 0},
        {16604, "count", "", 0, 1000, 1, 0, 0, 60},
        {16598, "label", "S3 time", 0, 0, 0, 0, 0, 0},
        {16600, "decimal", "", 0, 1000, 0.001, 0, 3, 0},
        {16602, "label", "#S3", 0, 0, 0, 0, 0, 0},
        {16603, "count", "", 0, 1000, 1, 0, 0, 60},
        {16588, "label", "HP", 0, 0, 0, 0, 0, 0},
        {16589, "decimal", "", -1000, 1000, 0.001, 1, 3, 0},
    };
    const wxSizerItemList& items = strip->GetSizer()->GetChildren();
    // Has to stop the test on a mismatch, because the loop below indexes the table once per sizer
    // item and would run past its end.
    ASSERT_EQ(items.size(), std::size(rows));
    size_t n = 0;
    for (const wxSizerItem* item : items) {
        const ControlRow& row = rows[n++];
        SCOPED_TRACE(row.id);
        wxWindow* control = item->GetWindow();
        // A sizer item that is a spacer has no window, so this also states that the row consists
        // of controls alone.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetId(), row.id);
        const std::string kind = row.kind;
        if (kind == "button") {
            EXPECT_NE(wxDynamicCast(control, mmMultiButton), nullptr);
            EXPECT_TRUE(control->HasFlag(mmMultiButton::DROP_DOWN));
            EXPECT_EQ(control->GetSize(), wxSize(75, 20));
            EXPECT_EQ(control->GetLabel(), row.text);
        } else if (kind == "combo") {
            ASSERT_NE(wxDynamicCast(control, wxComboBox), nullptr);
            EXPECT_TRUE(control->HasFlag(wxCB_READONLY));
        } else if (kind == "label") {
            EXPECT_EQ(static_cast<wxStaticText*>(control)->GetLabel(), row.text);
            // A label sits flush against its field; the rise time's pair has borders all round.
            const int expected = row.id == 16385 ? wxALL : (wxLEFT | wxBOTTOM);
            // Masking with wxALL keeps the four border sides and drops alignment or stretch bits,
            // which the test leaves open.
            EXPECT_EQ(item->GetFlag() & wxALL, expected);
            EXPECT_EQ(item->GetBorder(), 2);
        } else if (kind == "decimal") {
            auto* field = dynamic_cast<CDecimalSpinCtrl*>(control);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetMin(), row.min);
            EXPECT_EQ(field->GetMax(), row.max);
            EXPECT_DOUBLE_EQ(field->GetIncrement(), row.increment);
            // ExactValue is the number the field holds, which can differ from its text when that
            // is rounded to the field's digits.
            EXPECT_EQ(field->ExactValue(), row.value);
            EXPECT_EQ(field->GetDigits(), row.digits);
            // Never narrower than asked; the toolkit's arrows may need more.
            EXPECT_GE(field->GetSize().x, 60);
            EXPECT_TRUE(field->HasFlag(wxSP_ARROW_KEYS));
        } else {
            auto* field = wxDynamicCast(control, wxSpinCtrl);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetMin(), row.min);
            EXPECT_EQ(field->GetMax(), row.max);
            EXPECT_EQ(field->GetValue(), row.value);
            EXPECT_GE(field->GetSize().x, row.width);
        }
    }
    // Five protocols before any output is loaded, "Off" shown.
    ASSERT_EQ(Protocols()->GetCount(), 5u);
    EXPECT_EQ(Protocols()->GetString(4), "Step");
    EXPECT_EQ(Protocols()->GetValue(), "Off");
    // The output selector has nothing to list before the first load, while the protocol selector
    // already holds its starting entries.
    EXPECT_EQ(Outputs()->GetCount(), 0u);
    // Only the holding potential's pair has a help text from the start.
    EXPECT_EQ(strip->FindWindow(16588)->GetHelpText(), "Holding Potential");
    EXPECT_EQ(strip->FindWindow(16589)->GetToolTipText(), "Holding Potential");
    EXPECT_TRUE(strip->FindWindow(16575)->GetHelpText().empty());
    EXPECT_STREQ(strip->GetClassInfo()->GetClassName(), L"CStimToolBarPanel");
}

// ---- The outputs listed.

struct ListRow
{
    // One load and the resulting selector. The entries and data lists run in parallel, one element
    // per listed entry, while protocols has one element per record handed in, so their lengths
    // differ when outputs are off.
    const char* name;
    std::vector<int> protocols;
    std::vector<const char*> labels; // units records; nullptr: none for that output
    std::vector<std::string> entries;
    std::vector<int> data;
    // Index of the record, not the position in the list. With protocols {0, 2} the only entry
    // stands at position 0 but refers to record 1.
    int current;
    bool selector_shown;
    bool result;
};

// Outputs with protocol 0 are left out; if all are off, the first is still listed and the call
// returns false. A default name counts records from one, so record 2 of {1, 0, 2} becomes "Stim
// 3", and a label of "-" counts as no label. The selector's visibility follows the number of
// records rather than entries: {0, 2} lists one entry and still shows it, {1} hides it.
TEST_F(StimStrip, SetDacSettingsListsTheOutputsThatAreOn)
{
    const ListRow rows[] = {
        {"off then train", {0, 2}, {"S1", "S2"}, {"S2"}, {1}, 1, true, true},
        {"no units records", {0, 2}, {}, {"Stim 2"}, {1}, 1, true, true},
        {"all off", {0, 0, 0}, {}, {"Stim 1"}, {0}, 0, true, false},
        {"all off keeps the first label", {0, 0}, {"Left"}, {"Left"}, {0}, 0, true, false},
        {"a single output", {1}, {"S1"}, {"S1"}, {0}, 0, false, true},
        {"no label", {1, 0, 2}, {"S1", "-", "-"}, {"S1", "Stim 3"}, {0, 2}, 0, true, true},
        {"an empty label counts as none", {4}, {""}, {"Stim 1"}, {0}, 0, false, true},
    };
    for (const ListRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<CDacChannelSettings> outputs;
        for (int protocol : row.protocols)
            outputs.push_back(Record(protocol));
        // Sized by the labels and not by the outputs, so some rows hand over fewer units records
        // than outputs, or none at all.
        std::vector<CChannelUnitsSettings> units(row.labels.size());
        for (size_t i = 0; i < units.size(); ++i)
            units[i].m_hardware_label = row.labels[i];
        EXPECT_EQ(strip->SetDacSettings(outputs, units), row.result);
        ASSERT_EQ(Outputs()->GetCount(), row.entries.size());
        for (unsigned entry = 0; entry < Outputs()->GetCount(); ++entry) {
            EXPECT_EQ(Outputs()->GetString(entry).ToStdString(), row.entries[entry]);
            EXPECT_EQ(Value(Outputs(), entry), row.data[entry]);
        }
        EXPECT_EQ(Outputs()->GetSelection(), 0);
        EXPECT_EQ(strip->GetCurrentOutput(), row.current);
        EXPECT_EQ(strip->GetStimulatorName().ToStdString(), row.entries[0]);
        EXPECT_EQ(Outputs()->IsShown(), row.selector_shown);
        // The hint about firing all stimulators appears together with the selector, which means
        // with more than one record. Going to a single output has to clear it again, and the rows
        // that follow a longer list check that.
        const wxString hint = row.selector_shown ? wxT("hold shift key to fire all stimulators") : wxT("");
        EXPECT_EQ(Button()->GetToolTipText(), hint);
        EXPECT_EQ(Button()->GetHelpText(), hint);
        // The current output's protocols were listed and its form laid out.
        EXPECT_EQ(Protocols()->GetCount(), 17u);
        // Compares the type stored with the selected entry, so a wrong selection is caught even
        // where two entries might read alike.
        EXPECT_EQ(Value(Protocols(), unsigned(Protocols()->GetSelection())), row.protocols[size_t(row.current)]);
    }
    // Without outputs nothing is listed or loaded; the selector keeps its visibility.
    for (const bool shown : {true, false}) {
        // The rows above end with the selector hidden; setting it by hand to both states shows
        // that an empty load leaves it alone instead of hiding or showing it.
        Outputs()->Show(shown);
        EXPECT_FALSE(strip->SetDacSettings({}, {}));
        EXPECT_EQ(Outputs()->IsShown(), shown);
    }
    EXPECT_EQ(Outputs()->GetCount(), 0u);
    // With no outputs the strip answers -1, an empty name, false and an empty list. Callers can
    // ask without checking first, but must not use -1 as an index.
    EXPECT_EQ(strip->GetCurrentOutput(), -1);
    EXPECT_TRUE(strip->GetStimulatorName().empty());
    EXPECT_FALSE(strip->LoadFromAcqSettings());
    EXPECT_TRUE(strip->UpdateDACSettings().empty());
}

TEST_F(StimStrip, TheProtocolListHoldsWhatTheOutputOffers)
{
    CDacChannelSettings record = Record(CDacChannelSettings::PROTOCOL_TRAIN);
    // Bit n of the mask offers protocol type n. Five bits are set but four entries are expected:
    // bit 20 lies beyond the known types and is ignored.
    record.m_limits.protocol_mask = (1u << 0) | (1u << 2) | (1u << 4) | (1u << 13) | (1u << 20);
    Load({record});
    ASSERT_EQ(Protocols()->GetCount(), 4u);
    const int types[] = {0, 2, 4, 13};
    for (unsigned entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(Value(Protocols(), entry), types[entry]);
        EXPECT_EQ(Protocols()->GetString(entry), CDacChannelSettings::m_stim_protocols_comboStrings[types[entry]]);
    }
    // Train is type 2 but the second entry of this list, so it sits at position 1. Selecting by
    // type number would pick type 4 here.
    EXPECT_EQ(Protocols()->GetSelection(), 1);

    // An output that offers nothing: an empty list, no fields, and the record keeps its type.
    record.m_limits.protocol_mask = 0;
    Load({record});
    EXPECT_EQ(Protocols()->GetCount(), 0u);
    EXPECT_TRUE(ShownFields().empty());
    EXPECT_EQ(strip->UpdateDACSettings()[0].m_protocol, CDacChannelSettings::PROTOCOL_TRAIN);
}

// ---- The forms.

struct RangeCheck
{
    // What a field should hold once the form is laid out, in the unit the field shows. For count
    // fields only min and max are compared; the value and increment given for them are not read.
    int id;
    double min, max, increment, value;
};

struct FormRow
{
    const char* name;
    int protocol;
    // Bits that choose how times are shown, as the rows bear out: 1 gives the off-time field as a
    // frequency, 2 the width in seconds, 4 the off time in seconds and 8 the interval in seconds.
    // Without them these times are in milliseconds.
    unsigned time_flags;
    // Bits that switch on optional parts of a form: bit 2 the repeats of a step, bit 15 the two
    // delta fields of a train, and bit 9 an interval that may go down to 0 instead of stopping at
    // 0.1 ms.
    unsigned capabilities;
    int num_transitions;
    std::set<int> shown;
    std::map<int, const char*> labels;
    std::map<int, const char*> helps; // help text and tool tip of the field
    std::vector<RangeCheck> ranges;   // a negative increment is not checked
    // Type and time flags expected in the record after the form has run, since a form may change
    // the record it is given. The step row enters with flag 1 and leaves with 4: its frequency
    // display is replaced by seconds.
    int protocol_after;
    unsigned flags_after;
};

// Shorthand for the field ids, used in the tables and tests below. Labels have ids of their own,
// the L_ constants inside the form test; the sets of shown controls hold field ids, while the
// label texts are keyed by label ids.
constexpr int A = Strip::ID_AMPLITUDE;
constexpr int A2 = Strip::ID_AMPLITUDE2;
constexpr int RISE = Strip::ID_RISE_TIME;
constexpr int N = Strip::ID_COUNT;
constexpr int W = Strip::ID_WIDTH;
constexpr int OFF = Strip::ID_OFF_TIME;
constexpr int R = Strip::ID_REPEAT;
constexpr int IV = Strip::ID_INTERVAL;
constexpr int S2T = Strip::ID_S2_TIME;
constexpr int S2N = Strip::ID_S2_COUNT;
constexpr int S3T = Strip::ID_S3_TIME;
constexpr int S3N = Strip::ID_S3_COUNT;
constexpr int HP = Strip::ID_HOLDING;

// The form alone, as a change of the protocol lays the strip out (the full refresh of a load
// sets its own increments afterwards). The record loaded first is the one the form edits.
TEST_F(StimStrip, EachProtocolShowsItsFieldsWithLabelsRangesAndUnits)
{
    const int L_A = Strip::ID_AMPLITUDE_LABEL, L_N = Strip::ID_COUNT_LABEL, L_W = Strip::ID_WIDTH_LABEL,
              L_OFF = Strip::ID_OFF_TIME_LABEL, L_R = Strip::ID_REPEAT_LABEL, L_IV = Strip::ID_INTERVAL_LABEL,
              L_S2T = Strip::ID_S2_TIME_LABEL, L_S3T = Strip::ID_S3_TIME_LABEL, L_RISE = Strip::ID_RISE_TIME_LABEL,
              L_A2 = Strip::ID_AMPLITUDE2_LABEL;
    // clang-format off
    const FormRow rows[] = {
        {"pulse in ms",
         1, 0, 0, 1000,
         {A, N, W, OFF, HP},
         {{L_A, "Amp"}, {L_N, "#pulses"}, {L_W, "W(ms)"}, {L_OFF, "T off(ms)"}},
         {{A, "Pulse Amplitude"}, {N, "Num Pulses"}, {W, "Pulse Width"}, {OFF, "Time Off Duration"},
          {HP, "Holding Potential"}},
         {{W, 0.1, 2000, 100, 5}, {OFF, 0.1, 2000, 100, 15}, {N, 0, 50, -1, 3}},
         1, 0},
        {"pulse in seconds",
         1, 2 | 4, 0, 1000,
         {A, N, W, OFF, HP},
         {{L_W, "W(s)"}, {L_OFF, "T off(s)"}},
         {},
         {{W, 0.0001, 2, 0.1, 0.005}, {OFF, 0.0001, 2, 0.1, 0.015}},
         1, 2 | 4},
        {"pulse by its frequency",
         1, 1, 0, 1000,
         {A, N, W, OFF, HP},
         {{L_OFF, "F (Hz)"}},
         {{OFF, "Frequency"}},
         {{OFF, 0.25, 5000, 1, 50}},
         1, 1},
        {"train",
         2, 0, 0, 1000,
         {A, N, W, OFF, R, IV, HP},
         {{L_A, "Amp"}, {L_N, "#p"}, {L_R, "#T"}, {L_IV, "IT (ms)"}, {L_W, "W(ms)"}},
         {{IV, "InterTrain Duration"}, {HP, "Holding Potential"}},
         {{N, 0, 100, -1, 3}, {W, 0.1, 5000, 100, 5}, {IV, 0.1, 10000, 100, 250}},
         2, 0},
        {"train with deltas and a zero interval",
         2, 8, (1u << 15) | (1u << 9), 1000,
         {A, N, W, OFF, R, IV, HP, S2T, S3T},
         {{L_S2T, "dW"}, {L_S3T, "dToff"}, {L_IV, "IT (s)"}},
         {},
         {{IV, 0, 10, 0.1, 0.25}, {S2T, -5000, 5000, 0.001, 4}, {S3T, -5000, 5000, 0.001, -20}},
         2, 8},
        {"high-voltage train", 8, 0, 0, 1000, {A, N, W, OFF, R, IV, HP}, {{L_N, "#p"}}, {}, {}, 8, 0},
        {"constant", 3, 0, 0, 1000, {A}, {{L_A, "Amplitude"}}, {{A, "Amplitude"}}, {}, 3, 0},
        {"step by its frequency",
         4, 1, 0, 1000,
         {A, A2, N, W, OFF, HP},
         {{L_A, "A1"}, {L_A2, "A2"}, {L_N, "#steps"}, {L_OFF, "T off(s)"}},
         {{A, "Start Amplitude"}, {A2, "Stop Amplitude"}, {N, "Num Steps"}, {W, "Step Width"},
          {OFF, "Inter Step Duration"}},
         {{OFF, 0, 5, 0.1, 0.015}, {W, 0.1, 5000, 100, 5}, {N, 0, 100, -1, 3}},
         4, 4},
        {"step repeated",
         4, 0, 1u << 2, 1000,
         {A, A2, N, W, OFF, HP, R, IV},
         {{L_R, "#R"}, {L_IV, "IP (ms)"}, {L_OFF, "T off(ms)"}},
         {{R, "Num Step Protocols"}, {IV, "InterProtocol Duration"}},
         {{OFF, 0, 5000, 100, 15}},
         4, 0},
        {"ramp",
         5, 0, 0, 1000,
         {A, A2, RISE, HP, R, IV},
         {{L_A, "A1"}, {L_A2, "A2"}, {L_RISE, "Rise time"}, {L_R, "Num Ramps"}, {L_IV, "IR (ms)"}},
         {{RISE, "Rise time"}, {R, "Num Ramps"}},
         {{IV, 0.1, 10000, 100, 250}, {N, 0, 100, -1, -1}},
         5, 0},
        {"triangle",
         6, 0, 0, 1000,
         {A, A2, RISE, HP, R},
         {{L_R, "#T"}},
         {{R, "#T"}},
         {},
         6, 0},
        {"custom voltages", 7, 0, 0, 1000, {}, {}, {}, {}, 7, 0},
        {"custom times and voltages", 9, 0, 0, 1000, {}, {}, {}, {}, 9, 0},
        {"analog channel", 11, 0, 0, 1000, {}, {}, {}, {}, 11, 0},
        {"S1-S2-S3 with a negative transition count",
         10, 0, 0, -101,
         {A, N, W, OFF, HP, S2T, S3T, S2N, S3N},
         {{L_N, "#S1"}, {L_S2T, "S1-S2"}, {L_S3T, "S2-S3"}},
         {{N, "#S1 Pulses"}, {A, "Pulse Amplitude"}},
         {{N, 0, 50, -1, 3}, {S2N, 0, 25, -1, 1}, {S3N, 0, 25, -1, 2}, {W, 0.1, 2000, 100, 5}},
         10, 0},
        {"sine by its frequency whatever the flags",
         13, 4, 0, 1000,
         {A, OFF},
         {{L_OFF, "F (Hz)"}},
         {{OFF, "Frequency"}, {A, "Pulse Amplitude"}},
         {{OFF, 0.025, 500, 1, 50}},
         13, 4},
        {"square", 14, 0, 0, 1000, {A, OFF}, {{L_OFF, "F (Hz)"}}, {}, {{OFF, 0.25, 5000, 1, 50}}, 14, 0},
        {"burst pacing",
         15, 0, 0, 1000,
         {A, W, OFF, RISE, S3T},
         {{L_RISE, "Burst Period(s)"}, {L_S3T, "dToff"}, {L_W, "W(ms)"}},
         {{RISE, "Burst Period"}, {W, "Pulse Width"}},
         {{S3T, -1000, 1000, 0.001, -20}, {RISE, 0, 1000, -1, 0.01}},
         15, 0},
        {"off", 0, 0, 0, 1000, {}, {{L_A, "Amp"}, {L_N, "#"}}, {}, {}, 0, 0},
    };
    // clang-format on
    for (const FormRow& row : rows) {
        // The rows run on one strip with no reset between them, and a text that a form does not
        // set stays from the form before. A new row should therefore expect only texts and ranges
        // its own form sets, or it will depend on its place in the table.
        SCOPED_TRACE(row.name);
        CDacChannelSettings record = Record(row.protocol, row.time_flags, row.capabilities);
        record.m_limits.num_transitions = row.num_transitions;
        Load({record});
        CDacChannelSettings edited = record;
        // Set after the load, so the expected increments follow from 0.1 s whatever the load did
        // to the step: 100 in a field that shows milliseconds, 0.1 in one that shows seconds.
        // Frequency fields step by 1 instead.
        edited.ToolbarSteps().m_tb_time_step = 0.1f;
        // The strip is handed a record outside its own list and works on that one, which is why
        // the checks on type and flags below read the edited copy. For the frequency row the
        // record's 0.005 s on and 0.015 s off make a period of 0.02 s, shown as 50 Hz.
        strip->StimProtocolChanged(&edited);
        EXPECT_EQ(ShownFields(), row.shown);
        for (const auto& [id, text] : row.labels)
            EXPECT_EQ(Label(id), text) << "label " << id;
        for (const auto& [id, text] : row.helps) {
            EXPECT_EQ(strip->FindWindow(id)->GetHelpText(), text) << "help " << id;
            EXPECT_EQ(strip->FindWindow(id)->GetToolTipText(), text) << "tool tip " << id;
        }
        for (const RangeCheck& check : row.ranges) {
            SCOPED_TRACE(check.id);
            if (auto* field = dynamic_cast<CDecimalSpinCtrl*>(strip->FindWindow(check.id))) {
                // The tolerance is relative with a small absolute part, because the records hold
                // single-precision seconds that are scaled for display. It allows about 0.005 at
                // 5000 and about 0.000001 at 0.0001, so the small lower limits are still told
                // apart from zero.
                EXPECT_NEAR(field->GetMin(), check.min, 1e-6 * (1 + std::fabs(check.min)));
                EXPECT_NEAR(field->GetMax(), check.max, 1e-6 * (1 + std::fabs(check.max)));
                if (check.increment >= 0)
                    EXPECT_NEAR(field->GetIncrement(), check.increment, 1e-6 * (1 + check.increment));
                EXPECT_NEAR(field->ExactValue(), check.value, 1e-6 * (1 + std::fabs(check.value)));
            } else {
                // The value columns of count rows are left unread here; only the limits matter,
                // also for a hidden field such as the pulse count in the ramp row.
                auto* count = static_cast<wxSpinCtrl*>(strip->FindWindow(check.id));
                EXPECT_EQ(count->GetMin(), check.min);
                EXPECT_EQ(count->GetMax(), check.max);
            }
        }
        EXPECT_EQ(edited.m_protocol, row.protocol_after);
        EXPECT_EQ(edited.m_time_flags.to_ulong(), row.flags_after);
    }
}

// The forms that end with the consistency check leave a checked record: the derived counts
// follow and the amplitudes are inside the output's range.
TEST_F(StimStrip, FormsWithACheckLeaveACheckedRecord)
{
    CDacChannelSettings pulse = Record(CDacChannelSettings::PROTOCOL_PULSE);
    pulse.m_amplitude = 12;
    Load({pulse});
    EXPECT_FLOAT_EQ(Shown().m_amplitude, 10.0f);
    EXPECT_EQ(Shown().m_repeat_count, 3);
    // The field shows the limited amplitude too, so the values are written to the controls after
    // the check and not before it.
    EXPECT_DOUBLE_EQ(Decimal(A)->ExactValue(), 10.0);
    // The ramp form checks nothing: an amplitude out of range stays in the record.
    CDacChannelSettings ramp = Record(CDacChannelSettings::PROTOCOL_RAMP);
    ramp.m_amplitude = 12;
    Load({ramp});
    EXPECT_FLOAT_EQ(Shown().m_amplitude, 12.0f);
}

// Two outputs share one time step. Showing the coarse one, which updates every 0.5 s, lifts the
// step from 0.1 to 0.5; moving on to the fine one must not bring it down again.
TEST_F(StimStrip, TheSharedTimeIncrementIsRaisedByACoarseOutputAndKept)
{
    CDacChannelSettings coarse = Record(CDacChannelSettings::PROTOCOL_PULSE);
    coarse.m_limits.update_period = 0.5f;
    coarse.m_limits.max_pulse_time = 4;
    coarse.m_on_time = 1;
    CDacChannelSettings fine = Record(CDacChannelSettings::PROTOCOL_PULSE);
    fine.m_limits.update_period = 0.01f;
    fine.m_time_resolution = 0;
    // The outputs of one document share their increments, as their settings hand them.
    CAcquisitionSettings document;
    document.SetDacSettings({coarse, fine});
    // Has to come after SetDacSettings and before the load: the step is the document's, and the
    // load is what raises it.
    document.DacToolbarSteps().m_tb_time_step = 0.1f;
    Load(document.m_dac_settings);
    // The strip works on its own records, yet the raised step is seen in the document. The
    // increments are shared between the records and the document, unlike the other values of a
    // record.
    EXPECT_FLOAT_EQ(document.DacToolbarSteps().m_tb_time_step, 0.5f);
    Choose(Outputs(), 1);
    EXPECT_EQ(strip->GetCurrentOutput(), 1);
    EXPECT_FLOAT_EQ(document.DacToolbarSteps().m_tb_time_step, 0.5f);
}

// A label, help text or range that a form does not set keeps what the form before left.
TEST_F(StimStrip, LabelsPersistAcrossFormsAsTheFormsLeaveThem)
{
    // The same walk from ramp to triangle to step, with and without step repeats. When the step
    // form shows its repeats it writes "#R"; when it does not, the field is hidden and the
    // triangle's "#T" stays on the label.
    for (const bool repeats : {true, false}) {
        SCOPED_TRACE(repeats ? "step repeats offered" : "no step repeats");
        Load({Record(CDacChannelSettings::PROTOCOL_RAMP, 0, repeats ? 1u << 2 : 0u)});
        EXPECT_TRUE(ShownFields().count(IV));
        EXPECT_EQ(Label(Strip::ID_REPEAT_LABEL), "Num Ramps");
        Choose(Protocols(), CDacChannelSettings::PROTOCOL_TRIANGLE);
        EXPECT_FALSE(ShownFields().count(IV));
        EXPECT_EQ(Label(Strip::ID_REPEAT_LABEL), "#T");
        EXPECT_EQ(strip->FindWindow(R)->GetToolTipText(), "#T");
        Choose(Protocols(), CDacChannelSettings::PROTOCOL_STEP);
        EXPECT_EQ(ShownFields().count(R), repeats ? 1u : 0u);
        EXPECT_EQ(Label(Strip::ID_REPEAT_LABEL), repeats ? "#R" : "#T");
        // The step form labels no rise time: the ramp's label stays for the next form.
        EXPECT_EQ(Label(Strip::ID_RISE_TIME_LABEL), "Rise time");
    }
    // The burst form's off-time change keeps its range when S1-S2-S3 shows the field.
    Load({Record(CDacChannelSettings::PROTOCOL_BURST)});
    Choose(Protocols(), CDacChannelSettings::PROTOCOL_S1S2S3);
    // The label is the new form's but the range still ends at -1000, which the burst form set. A
    // form that needs another range has to set it itself.
    EXPECT_EQ(Decimal(S3T)->GetMin(), -1000);
    EXPECT_EQ(Label(Strip::ID_S3_TIME_LABEL), "S2-S3");
    // The audio output has no form of its own: the fields of the form before stay.
    Choose(Protocols(), 16);
    EXPECT_TRUE(ShownFields().count(S2N));
    EXPECT_EQ(strip->UpdateDACSettings()[0].m_protocol, 16);
}

// Choosing a protocol lays out its form over the record as it stands: no field is collected,
// and the types the strip has no form for keep their type until a command collects.
TEST_F(StimStrip, ChoosingAProtocolCollectsNothing)
{
    Load({Record(CDacChannelSettings::PROTOCOL_PULSE)});
    // Changes the field alone. The record keeps 1.5 until something collects, and the amplitude
    // check below relies on that.
    Decimal(A)->SetValue(4);
    Choose(Protocols(), CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE);
    EXPECT_TRUE(ShownFields().empty());
    EXPECT_EQ(Shown().m_protocol, CDacChannelSettings::PROTOCOL_PULSE);
    EXPECT_FLOAT_EQ(Shown().m_amplitude, 1.5f);
    // The collect takes the type from the protocol selector, so the record's type changes here and
    // not when the protocol was chosen.
    EXPECT_EQ(strip->UpdateDACSettings()[0].m_protocol, CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE);

    Load({Record(CDacChannelSettings::PROTOCOL_PULSE)});
    Choose(Protocols(), CDacChannelSettings::PROTOCOL_HV_TRAIN);
    // The contrast to the custom type above: a high-voltage train has a form, and that form writes
    // the type into the record straight away, before any collect.
    EXPECT_EQ(Shown().m_protocol, CDacChannelSettings::PROTOCOL_HV_TRAIN);
    EXPECT_EQ(Label(Strip::ID_REPEAT_LABEL), "#T");
    EXPECT_TRUE(ShownFields().count(IV));
}

// ---- Refresh and collect.

TEST_F(StimStrip, AFullRefreshSetsRangesIncrementsAndHiddenFields)
{
    CDacChannelSettings record = Record(CDacChannelSettings::PROTOCOL_CONSTANT);
    record.ToolbarSteps().m_tb_amp_step = 0.05f;
    record.m_limits.min_amplitude = -2;
    record.m_limits.max_amplitude = 3;
    record.m_limits.max_repeats = 40;
    Load({record});
    // Constant holds the level in the holding potential too.
    for (const int id : {A, A2, HP}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Decimal(id)->GetMin(), -2);
        EXPECT_EQ(Decimal(id)->GetMax(), 3);
        EXPECT_NEAR(Decimal(id)->GetIncrement(), 0.05, 1e-7);
    }
    EXPECT_EQ(Count(R)->GetMax(), 40);
    // A load ends with the full refresh, so these are its increments of 0.1, not the 100 that the
    // form test finds in fields showing milliseconds.
    EXPECT_NEAR(Decimal(W)->GetIncrement(), 0.1, 1e-7);
    EXPECT_NEAR(Decimal(RISE)->GetIncrement(), 0.1, 1e-7);
    EXPECT_NEAR(Decimal(IV)->GetIncrement(), 0.1, 1e-7);
    // Hidden fields took the record's values.
    EXPECT_DOUBLE_EQ(Decimal(A2)->ExactValue(), 0.5);
    EXPECT_EQ(Count(N)->GetValue(), 1); // the constant form's check sets one pulse
    EXPECT_EQ(Count(R)->GetValue(), 2);
    EXPECT_EQ(Count(S2N)->GetValue(), 1);
    EXPECT_EQ(Count(S3N)->GetValue(), 2);
    EXPECT_DOUBLE_EQ(Decimal(S2T)->ExactValue(), 4);
    // 0.01 s in a field of one decimal: shown rounded, kept whole.
    EXPECT_EQ(Decimal(RISE)->GetTextValue(), "0.0");
    // The record stores a float, so the exact value is the float nearest to 0.01 widened to
    // double. Comparing with the literal 0.01 would fail by more than the few last digits this
    // check forgives.
    EXPECT_DOUBLE_EQ(Decimal(RISE)->ExactValue(), double(0.01f));

    // A partial refresh writes only the fields that are shown.
    CDacChannelSettings changed = Shown();
    changed.m_amplitude = 2;
    changed.m_amplitude2 = -1;
    // The false asks for the partial refresh. Constant shows just the amplitude, so the first
    // field follows to 2 while the hidden second amplitude keeps 0.5 although the record handed in
    // says -1.
    strip->UpdateDialogValues(&changed, false);
    EXPECT_DOUBLE_EQ(Decimal(A)->ExactValue(), 2);
    EXPECT_DOUBLE_EQ(Decimal(A2)->ExactValue(), 0.5);
}

TEST_F(StimStrip, CollectTakesEveryFieldIntoTheCurrentRecord)
{
    // Width 10 ms, frequency mode, 20 Hz entered.
    Load({Record(CDacChannelSettings::PROTOCOL_OFF), Record(CDacChannelSettings::PROTOCOL_TRAIN, 1)});
    // Stops the test otherwise, since the rest edits and reads record 1. The first output is off,
    // so it is not listed and the train is the current one.
    ASSERT_EQ(strip->GetCurrentOutput(), 1);
    Decimal(W)->SetValue(10);
    // With 20 Hz the period is 1 / 20 = 0.05 s; taking away the width of 0.01 s leaves the off
    // time of 0.04 s expected below. The result depends on both fields, so the new width has to be
    // in use when the off time is worked out.
    Decimal(OFF)->SetValue(20);
    Decimal(A)->SetValue(2.25);
    Count(N)->SetValue(7);
    Count(R)->SetValue(4);
    Decimal(IV)->SetValue(500);
    Decimal(HP)->SetValue(-0.5);
    Count(S2N)->SetValue(9); // hidden, collected all the same
    const std::vector<CDacChannelSettings>& outputs = strip->UpdateDACSettings();
    // The collect returns the strip's own list and no copy, so references taken from it see later
    // changes.
    ASSERT_EQ(&outputs, &strip->GetOutputs());
    const CDacChannelSettings& train = outputs[1];
    EXPECT_FLOAT_EQ(train.m_on_time, 0.01f);
    EXPECT_FLOAT_EQ(train.m_frequency, 20);
    EXPECT_FLOAT_EQ(train.m_off_time, 0.04f);
    EXPECT_FLOAT_EQ(train.m_amplitude, 2.25f);
    EXPECT_EQ(train.m_num_pulses, 7);
    EXPECT_EQ(train.m_num_trains, 4);
    EXPECT_FLOAT_EQ(train.m_intertrain_duration, 0.5f);
    EXPECT_FLOAT_EQ(train.m_holding_potential, -0.5f);
    EXPECT_EQ(train.m_num_s2_pulses, 9);
    EXPECT_EQ(train.m_protocol, CDacChannelSettings::PROTOCOL_TRAIN);
    // Collecting writes to the current output's record; the type of the one that is off stays
    // untouched.
    EXPECT_EQ(outputs[0].m_protocol, CDacChannelSettings::PROTOCOL_OFF);
}

// An output whose limits were never set: the fields that divide by them keep their range,
// and empty time fields never make an endless frequency.
TEST_F(StimStrip, UnsetLimitsAndEmptyFieldsGiveFiniteValues)
{
    CDacChannelSettings unset;
    unset.m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
    // Offers all 17 types, bits 0 to 16, so that the form can be listed although the rest of the
    // limits is as the constructor leaves it.
    unset.m_limits.protocol_mask = 0x1FFFF;
    unset.m_time_flags.set(0);
    unset.m_frequency = 10;
    Load({unset});
    // 0 to 1000 is the range the field was created with: the pulse form could not work out
    // frequency limits from unset ones and left the field alone.
    EXPECT_EQ(Decimal(OFF)->GetMin(), 0);
    EXPECT_EQ(Decimal(OFF)->GetMax(), 1000);
    Choose(Protocols(), CDacChannelSettings::PROTOCOL_SQUARE);
    EXPECT_EQ(Decimal(OFF)->GetMax(), 1000);
    // A frequency of 0 has no finite period, so taking its reciprocal would put an infinite off
    // time into the record.
    Decimal(OFF)->SetValue(0);
    const CDacChannelSettings& collected = strip->UpdateDACSettings()[0];
    EXPECT_TRUE(std::isfinite(collected.m_off_time));
    EXPECT_TRUE(std::isfinite(collected.m_frequency));

    CDacChannelSettings times = Record(CDacChannelSettings::PROTOCOL_PULSE);
    times.m_limits.update_period = 0;
    times.m_limits.max_pulse_time = 0;
    Load({times});
    Decimal(W)->SetValue(0);
    Decimal(OFF)->SetValue(0);
    // Copied by value before the collect, because Shown refers to the very record the collect
    // writes to. Width and off time are both 0 here, so the period is 0 and no frequency can be
    // derived: the old one has to stay.
    const float frequency = Shown().m_frequency;
    const CDacChannelSettings& zero = strip->UpdateDACSettings()[0];
    EXPECT_EQ(zero.m_on_time, 0.0f);
    EXPECT_EQ(zero.m_frequency, frequency);
    EXPECT_TRUE(std::isfinite(zero.m_frequency));
}

// An edit that no command collected is lost when another output is chosen.
TEST_F(StimStrip, AnEditIsLostWhenAnotherOutputIsChosenFirst)
{
    std::vector<CChannelUnitsSettings> units(2);
    units[0].m_hardware_label = wxT("S1");
    units[1].m_hardware_label = wxT("S2");
    Load({Record(CDacChannelSettings::PROTOCOL_PULSE), Record(CDacChannelSettings::PROTOCOL_STEP)}, units);
    // Reaches the field and not the record. Choosing an output loads the fields from the records
    // without collecting first, so the 7 is gone and 1.5 is back when the first output returns.
    Decimal(A)->SetValue(7);
    Choose(Outputs(), 1);
    EXPECT_EQ(strip->GetCurrentOutput(), 1);
    EXPECT_EQ(strip->GetStimulatorName(), "S2");
    EXPECT_EQ(Label(Strip::ID_AMPLITUDE_LABEL), "A1");
    Choose(Outputs(), 0);
    EXPECT_DOUBLE_EQ(Decimal(A)->ExactValue(), 1.5);
    EXPECT_FLOAT_EQ(strip->GetOutputs()[0].m_amplitude, 1.5f);
}

// ---- Outside changes.

TEST_F(StimStrip, AnOutsideChangeRefreshesTheSameFormAndRebuildsAnother)
{
    Load({Record(CDacChannelSettings::PROTOCOL_PULSE)});
    ASSERT_EQ(Protocols()->GetCount(), 17u);

    // The same type: the shown fields follow, the list of protocols stays as it was.
    std::vector<CDacChannelSettings> same{Record(CDacChannelSettings::PROTOCOL_PULSE)};
    // Would leave two entries if the list were rebuilt, so the 17 still found below show that a
    // change of the same type skips the rebuild.
    same[0].m_limits.protocol_mask = 0x3;
    same[0].m_amplitude = 3;
    same[0].m_on_time = 0.008f;
    same[0].m_off_time = 0.012f;
    strip->StimChangedBySeq(same);
    EXPECT_EQ(Protocols()->GetCount(), 17u);
    EXPECT_DOUBLE_EQ(Decimal(A)->ExactValue(), 3);
    EXPECT_NEAR(Decimal(W)->ExactValue(), 8, 1e-5);
    EXPECT_NEAR(Decimal(OFF)->ExactValue(), 12, 1e-5);
    EXPECT_FLOAT_EQ(strip->GetOutputs()[0].m_amplitude, 3);
    // Applying now sends what the change set, not the width shown before it.
    EXPECT_FLOAT_EQ(strip->UpdateDACSettings()[0].m_on_time, 0.008f);

    // Another type: list and form are rebuilt for it.
    std::vector<CDacChannelSettings> other{Record(CDacChannelSettings::PROTOCOL_TRAIN)};
    // Three bits for types 0 to 2, so a rebuilt list has exactly three entries and cannot be
    // mistaken for the old one of 17.
    other[0].m_limits.protocol_mask = 0x7;
    strip->StimChangedBySeq(other);
    EXPECT_EQ(Protocols()->GetCount(), 3u);
    EXPECT_EQ(Label(Strip::ID_REPEAT_LABEL), "#T");
    EXPECT_TRUE(ShownFields().count(IV));
    EXPECT_EQ(Outputs()->GetCount(), 1u);
}

// ---- The button and its menu.

TEST_F(StimStrip, TheApplyMenuFollowsTheRecordsAndTheApplyNowBit)
{
    struct Case
    {
        // The number of records decides about the two entries for all outputs, and bit 0x8 of the
        // capabilities about the immediate ones.
        size_t records;
        unsigned capabilities;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {0, 0x8, {16591, 16596}},
        {1, 0, {16591, 16596}},
        {1, 0x8, {16591, 16594, 16596}},
        {3, 0, {16591, 16592, 16593, 16596}},
        {3, 0x8, {16591, 16592, 16593, 16594, 16595, 16596}},
    };
    // Stop and Edit are in each case, first and last. Entries 16592 and 16593 need more than one
    // record, 16594 needs the bit and at least one record, and 16595 needs both the bit and
    // several records; with no records the bit alone adds nothing.
    for (const Case& c : cases) {
        std::vector<int> ids;
        std::vector<wxString> texts;
        for (const Strip::MenuEntry& entry : Strip::ApplyMenuEntries(c.records, c.capabilities)) {
            ids.push_back(entry.id);
            texts.push_back(entry.text);
        }
        EXPECT_EQ(ids, c.ids) << c.records << " records, capabilities " << c.capabilities;
        EXPECT_EQ(texts.front(), "Stop");
        EXPECT_EQ(texts.back(), "Edit...");
    }
    // The text is checked by position, which holds for the full menu of six entries only.
    EXPECT_EQ(Strip::ApplyMenuEntries(3, 0x8)[4].text, "Apply All Now");
}

// The arrow of the button pops the menu up on the strip, the face's click goes on to the
// strip's parent; both are pressed with the pointer.
TEST_F(StimStrip, TheButtonsFaceAndArrowAreTwoCommands)
{
    // Only the first record, the current one, carries the 0x8 bit, and that is enough for the full
    // menu of six entries expected below.
    Load({Record(CDacChannelSettings::PROTOCOL_PULSE, 0, 0x8), Record(CDacChannelSettings::PROTOCOL_PULSE)});
    std::vector<int> menu_ids;
    // Hands the menu to the test, which notes its ids in the order they appear. The captured list
    // is a local variable, so the hook must not outlive the test; TearDown removes it.
    AppResources::InstallPopupMenuHook([&](wxWindow* on, wxMenu& menu, const wxPoint&) {
        EXPECT_EQ(on, strip);
        for (const wxMenuItem* item : menu.GetMenuItems())
            menu_ids.push_back(item->GetId());
    });
    int clicks = 0;
    // Bound on the frame and not on the button: command events travel up through the parents, so a
    // count here proves that the strip let the click pass.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        if (event.GetId() == Strip::ID_APPLY_BUTTON)
            ++clicks;
    });
    Settle();
    // Read after Settle, once the load's changes to the layout are done; a position taken earlier
    // could send the pointer beside the button.
    const wxRect face = Button()->GetScreenRect();
    wxUIActionSimulator user;
    // Simulated pointer input comes back through the window system some time after the call, so
    // events are pumped until the condition holds or three seconds pass. Running out of time is
    // not reported here; the check after the call fails instead.
    const auto click_at = [&](const wxPoint& at, const std::function<bool()>& done) {
        user.MouseMove(at);
        user.MouseClick();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!done() && std::chrono::steady_clock::now() < end) {
            wxYield();
            wxMilliSleep(5);
        }
    };
    // Ten pixels in from the left edge is on the face. The menu must stay closed, which the empty
    // id list confirms.
    click_at(face.GetLeftTop() + wxPoint(10, face.height / 2), [&] { return clicks > 0; });
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(menu_ids.empty());
    // Three pixels from the right edge is on the arrow. The click count has to stay at 1
    // afterwards, so opening the menu sends no apply command to the parent.
    click_at(wxPoint(face.GetRight() - 3, face.y + face.height / 2), [&] { return !menu_ids.empty(); });
    EXPECT_EQ(menu_ids, (std::vector<int>{16591, 16592, 16593, 16594, 16595, 16596}));
    EXPECT_EQ(clicks, 1);
}

// Both directions are checked, because the label has to return when the run ends and not just
// change when it starts.
TEST_F(StimStrip, TheButtonReadsFireWhileRunning)
{
    strip->ChangeRecordingMode(true);
    EXPECT_EQ(Button()->GetLabel(), "Fire");
    strip->ChangeRecordingMode(false);
    EXPECT_EQ(Button()->GetLabel(), "Apply");
}

// A picture of the strip with a train form, for the eye.
TEST_F(StimStrip, ShowsATrainForm)
{
    std::vector<CChannelUnitsSettings> units(2);
    units[0].m_hardware_label = wxT("S1");
    units[1].m_hardware_label = wxT("S2");
    // Bit 15 brings in the two delta fields, so the train form has nine fields to lay out, and
    // each of them must get a width.
    Load({Record(CDacChannelSettings::PROTOCOL_TRAIN, 0, 1u << 15), Record(CDacChannelSettings::PROTOCOL_PULSE)},
         units);
    frame->Layout();
    Settle();
    EXPECT_GT(strip->GetSize().x, 600);
    for (const int id : {A, N, W, OFF, R, IV, HP, S2T, S3T})
        EXPECT_GT(strip->FindWindow(id)->GetSize().x, 0) << id;
    wxString path;
    // The picture is taken only if this variable names a file; otherwise the test ends with the
    // size checks above.
    if (wxGetEnv(wxT("ZVO_STIM_STRIP_SCREENSHOT"), &path)) {
        wxYield();
        // Gives the window system time to paint the strip between the two rounds of events, as the
        // capture takes whatever is on the screen.
        wxMilliSleep(200);
        wxYield();
        // Captures the whole screen with ImageMagick's import tool and waits for it, so the frame
        // is still up while the picture is taken. The command's exit status is not checked.
        wxExecute(wxT("import -window root ") + path, wxEXEC_SYNC);
    }
}

} // namespace
