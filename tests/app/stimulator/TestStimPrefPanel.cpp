// The stimulator page of the preferences in a frame: the forms' rows, labels and ranges, a
// record's way into the controls and back with unit and mode switches, edits kept across a
// change of output, the custom tables with copy and paste, and the stimulator files.
#include "../frame/FrameTestSupport.h"

#include "AppResources.h"
#include "CAxisPanel.h"
#include "CDacChannelSettings.h"
#include "CStimPrefPanel.h"
#include "StimTestRecords.h"
#include "CXYDataChart.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// A named namespace: the test program is built in batches of sources, and the strip's tests
// have helpers of the same names.
namespace stim_page_tests {

using Page = CStimPrefPanel;
using zvotest::DialogRecord;
using zvotest::ExpectBox;

// Every parameter row by its value field, with the label and unit it is shown with.
struct RowIds
{
    // The three are window ids rather than pointers, so the table below can be constant and shared
    // by every test, whichever page is alive.
    int label, field, unit;
};
// The off-time row has no plain label: its mode choice stands in the label's place. ShownRows
// looks only at the rows listed here, so a row added to the page has to be added here too, or its
// showing and hiding goes unnoticed.
const RowIds kRows[] = {
    {Page::ID_DELAY_LABEL, Page::ID_DELAY, Page::ID_DELAY_UNIT},
    {Page::ID_DELAY_AMPLITUDE_LABEL, Page::ID_DELAY_AMPLITUDE, Page::ID_DELAY_AMPLITUDE_UNIT},
    {Page::ID_AMPLITUDE_LABEL, Page::ID_AMPLITUDE, Page::ID_AMPLITUDE_UNIT},
    {Page::ID_STOP_AMPLITUDE_LABEL, Page::ID_STOP_AMPLITUDE, Page::ID_STOP_AMPLITUDE_UNIT},
    {Page::ID_RISE_TIME_LABEL, Page::ID_RISE_TIME, Page::ID_RISE_TIME_UNIT},
    {Page::ID_PULSES_LABEL, Page::ID_PULSES, Page::ID_PULSES_UNIT},
    {Page::ID_WIDTH_LABEL, Page::ID_WIDTH, Page::ID_WIDTH_UNIT},
    {Page::ID_OFF_MODE, Page::ID_OFF_TIME, Page::ID_OFF_TIME_UNIT},
    {Page::ID_OFF_AMPLITUDE_LABEL, Page::ID_OFF_AMPLITUDE, Page::ID_OFF_AMPLITUDE_UNIT},
    {Page::ID_TRAINS_LABEL, Page::ID_TRAINS, Page::ID_TRAINS_UNIT},
    {Page::ID_INTERTRAIN_LABEL, Page::ID_INTERTRAIN, Page::ID_INTERTRAIN_UNIT},
    {Page::ID_DELTA1_LABEL, Page::ID_DELTA1, Page::ID_DELTA1_UNIT},
    {Page::ID_S2_LABEL, Page::ID_S2, Page::ID_S2_UNIT},
    {Page::ID_DELTA2_LABEL, Page::ID_DELTA2, Page::ID_DELTA2_UNIT},
    {Page::ID_S3_LABEL, Page::ID_S3, Page::ID_S3_UNIT},
    {Page::ID_HOLDING_LABEL, Page::ID_HOLDING, Page::ID_HOLDING_UNIT},
    {Page::ID_CHANNEL_LABEL, Page::ID_CHANNEL, Page::ID_CHANNEL_UNIT},
};

// Short names for the value fields. They serve both as members of the expected row sets and as ids
// for Decimal, Count and Type, so a set from ShownRows compares with them directly.
constexpr int DELAY = Page::ID_DELAY, DAMP = Page::ID_DELAY_AMPLITUDE, AMP = Page::ID_AMPLITUDE,
              STOP = Page::ID_STOP_AMPLITUDE, RISE = Page::ID_RISE_TIME, NP = Page::ID_PULSES, W = Page::ID_WIDTH,
              OFF = Page::ID_OFF_TIME, OAMP = Page::ID_OFF_AMPLITUDE, NT = Page::ID_TRAINS, IT = Page::ID_INTERTRAIN,
              D1 = Page::ID_DELTA1, S2 = Page::ID_S2, D2 = Page::ID_DELTA2, S3 = Page::ID_S3, HP = Page::ID_HOLDING,
              CH = Page::ID_CHANNEL;

using stimtest::Limits;

// The strip's test record with a delay, which only the page shows.
CDacChannelSettings Record(int protocol, unsigned time_flags = 0, unsigned capabilities = 0)
{
    // The unqualified name would call this function again, so the shared helper is named with its
    // namespace.
    CDacChannelSettings record = stimtest::Record(protocol, time_flags, capabilities);
    // In seconds, like the record's other times, and below the 1 s max_delay that Limits gives.
    record.m_delay = 0.1f;
    return record;
}

// Each test gets a fresh page in a frame of its own. Load puts records in, Pick and Type act as
// the user on the controls, Idle runs the deferred store and redraw, and Current reads the result
// from the page's own list.
class StimPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The frame pointer is filled by this call together with the page; both are null before
        // it, so no helper may be used earlier.
        page = zvotest::PageFillingAFrame<Page>(frame, wxT("page"), wxSize(1400, 900), 16040);
        zvotest::Settle();
    }
    void TearDown() override
    {
        // wxWidgets puts off deleting a top-level window until events are handled, which is why
        // Settle comes after Destroy and not before it. The page pointer must not be used from
        // here on.
        frame->Destroy();
        zvotest::Settle();
    }

    // The cast is unchecked: the id must belong to a control of class T. An unknown id gives null,
    // which the callers dereference without a test, so a wrong id crashes instead of failing
    // politely.
    template <class T> T* Control(int id) const { return static_cast<T*>(page->FindWindow(id)); }
    wxSpinCtrlDouble* Decimal(int id) const { return Control<wxSpinCtrlDouble>(id); }
    wxSpinCtrl* Count(int id) const { return Control<wxSpinCtrl>(id); }
    wxChoice* Choice(int id) const { return Control<wxChoice>(id); }
    // Works for static texts and other windows with a label. For a choice or a spin control, read
    // the selection or the value instead.
    wxString Text(int id) const { return page->FindWindow(id)->GetLabel(); }
    wxGrid* Table() const { return Control<wxGrid>(Page::ID_CUSTOM_TABLE); }

    // Collects the field ids whose own show flag is set. IsShown does not look at the parents, so
    // the result tells what the page chose for each row and does not depend on the frame being
    // visible.
    std::set<int> ShownRows() const
    {
        std::set<int> shown;
        for (const RowIds& row : kRows) {
            if (page->FindWindow(row.field)->IsShown())
                shown.insert(row.field);
        }
        return shown;
    }
    // Replaces all outputs of the page at once. Without units the outputs go in unnamed. Both
    // lists are taken by value and moved on, so a test may keep using its own record afterwards.
    void Load(std::vector<CDacChannelSettings> outputs, std::vector<CChannelUnitsSettings> units = {})
    {
        page->SetDacSettings(std::move(outputs), std::move(units));
    }
    // The user picks the entry standing for `value` (client data, or the position for
    // choices without it) and the page hears of it.
    void Pick(int id, int value)
    {
        // Entry and value differ where a form offers only some of the choices, so the client data
        // is searched first. A choice without client data takes the value as the position itself.
        wxChoice* choice = Choice(id);
        int entry = value;
        if (choice->HasClientUntypedData()) {
            entry = wxNOT_FOUND;
            for (unsigned k = 0; k < choice->GetCount(); ++k) {
                // The client pointer carries a plain number, not an address, hence the cast back
                // to an integer of pointer size.
                if (reinterpret_cast<intptr_t>(choice->GetClientData(k)) == value)
                    entry = static_cast<int>(k);
            }
        }
        // A fatal assertion in a helper leaves only the helper: the test is marked as failed but
        // goes on after the Pick call.
        ASSERT_NE(entry, wxNOT_FOUND) << "no entry " << value << " in " << id;
        // SetSelection sends no event, so the page would not learn of the choice without the
        // command event built below.
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        // The entry is put into the event as well, for a handler that asks the event and not the
        // control.
        event.SetInt(entry);
        choice->ProcessWindowEvent(event);
    }
    // The user types into a field: the text change reaches the page, then the idle pass.
    void Type(int id, double value)
    {
        // Both kinds of spin control come through here. The decimal one is told apart by its
        // run-time class, and any other field is taken for a counter, whose value loses its
        // fraction.
        wxWindow* field = page->FindWindow(id);
        if (auto* decimal = wxDynamicCast(field, wxSpinCtrlDouble))
            decimal->SetValue(value);
        else
            static_cast<wxSpinCtrl*>(field)->SetValue(static_cast<int>(value));
        // The text event is sent by hand and straight to the field, from where it travels up to
        // the page as a command event. Type ends there: nothing runs the idle pass until the test
        // calls Idle.
        wxCommandEvent text(wxEVT_TEXT, id);
        text.SetEventObject(field);
        field->ProcessWindowEvent(text);
    }
    // Sends one idle event to the page directly, so a test decides when the pending work is done
    // and can check the flag before and after it.
    void Idle()
    {
        wxIdleEvent idle;
        page->ProcessWindowEvent(idle);
    }
    // The reference points into the page's list and follows the current output. After Load or a
    // change of output call it again, and copy the record where an earlier state is to be compared
    // with a later one.
    const CDacChannelSettings& Current() const { return page->GetOutputs()[size_t(page->GetCurrentIndex())]; }

    // Plain pointers, since wxWidgets owns its windows; TearDown destroys the frame.
    wxFrame* frame = nullptr;
    Page* page = nullptr;
};

// One case of the form test: a record made from the three numbers, the exact set of fields it must
// show, and the texts to look at.
struct FormRow
{
    const char* name;
    int protocol;
    unsigned time_flags;
    unsigned capabilities;
    std::set<int> shown;
    // Pairs of a label or unit id and its expected text. Only texts that set a form apart are
    // listed; an empty list means that just the rows are checked.
    std::vector<std::pair<int, const char*>> texts;
};

TEST_F(StimPage, EachProtocolShowsItsRowsWithTheirLabelsAndUnits)
{
    // L_ marks the id of a label and U_ the id of a unit, for the same rows as the short field
    // names.
    const int L_AMP = Page::ID_AMPLITUDE_LABEL, U_AMP = Page::ID_AMPLITUDE_UNIT, L_NP = Page::ID_PULSES_LABEL,
              L_W = Page::ID_WIDTH_LABEL, L_NT = Page::ID_TRAINS_LABEL, L_D1 = Page::ID_DELTA1_LABEL,
              L_D2 = Page::ID_DELTA2_LABEL, L_STOP = Page::ID_STOP_AMPLITUDE_LABEL, L_RISE = Page::ID_RISE_TIME_LABEL,
              U_DAMP = Page::ID_DELAY_AMPLITUDE_UNIT, U_RISE = Page::ID_RISE_TIME_UNIT,
              L_IT = Page::ID_INTERTRAIN_LABEL;
    // clang-format off
    const FormRow rows[] = {
        {"off", 0, 0, 0xFFFF, {}, {}},
        {"pulse", 1, 0, 0, {DELAY, AMP, NP, W, OFF, HP},
         {{L_AMP, "Amplitude"}, {U_AMP, "Volts"}, {L_NP, "Number of Pulses"}, {L_W, "Pulse Width"}}},
        {"pulse, delay and off amplitudes", 1, 0, 0x3, {DELAY, DAMP, AMP, NP, W, OFF, OAMP, HP}, {}},
        {"train", 2, 0, 0, {DELAY, AMP, NP, W, OFF, NT, IT, HP},
         {{L_NT, "Num Trains"}, {L_IT, "InterTrain Duration"}}},
        {"train with deltas", 2, 0, 1u << 15, {DELAY, AMP, NP, W, OFF, NT, IT, D1, D2, HP},
         {{L_D1, "Delta Pulse Width"}, {L_D2, "Delta Time Off"}}},
        {"constant", 3, 0, 0, {DELAY, AMP}, {{L_AMP, "Amplitude"}}},
        {"step", 4, 0, 0, {DELAY, AMP, STOP, NP, W, OFF, HP},
         {{L_AMP, "Start Amplitude"}, {L_NP, "Number of Steps"}, {L_W, "Step Width"}}},
        {"step with repeats", 4, 0, 1u << 2, {DELAY, AMP, STOP, NP, W, OFF, NT, IT, HP},
         {{L_NT, "Repeat Count"}, {L_IT, "InterProtocol Duration"}}},
        {"ramp", 5, 0, 0, {DELAY, AMP, STOP, RISE, NT, IT, HP},
         {{L_AMP, "Start Amplitude"}, {L_STOP, "Stop Amplitude"}, {L_NT, "Num Ramps"}}},
        {"triangle", 6, 0, 0, {DELAY, AMP, STOP, RISE, NT, HP}, {{L_NT, "Num Triangles"}}},
        {"custom voltage", 7, 0, 0, {NT}, {{L_NT, "Repeat Protocol"}}},
        {"hv train", 8, 0, 0, {DELAY, AMP, NP, W, OFF, NT, IT},
         {{U_AMP, "mA"}, {U_DAMP, "mA"}}},
        {"custom time voltage without delay", 9, 0, 0, {NT}, {}},
        {"custom time voltage with delay", 9, 0, 1, {DELAY, DAMP, NT}, {}},
        {"s1-s2-s3", 10, 0, 0, {DELAY, DAMP, AMP, NP, W, OFF, OAMP, D1, S2, D2, S3, HP},
         {{L_NP, "# S1 pulses"}, {L_D1, "S1-S2 interval"}, {L_D2, "S2-S3 interval"}, {U_AMP, "Volts"}}},
        {"s1-s2-s3 in mA", 10, 0, 1u << 16, {DELAY, DAMP, AMP, NP, W, OFF, OAMP, D1, S2, D2, S3, HP},
         {{U_AMP, "mA"}}},
        {"analog channel", 11, 0, 0, {CH}, {}},
        {"differential", 12, 0, 0, {}, {}},
        {"sine", 13, 1, 0, {DELAY, AMP, OFF, STOP}, {{L_STOP, "Offset"}}},
        {"square", 14, 1, 0, {DELAY, AMP, OFF, STOP}, {{L_STOP, "Offset"}}},
        {"burst", 15, 0, 0, {DELAY, AMP, NT, W, OFF, D2, RISE},
         {{L_NT, "# Bursts"}, {L_RISE, "Burst Period"}, {L_D2, "Delta TimeOff"}}},
        {"audio", 16, 1, 0, {DELAY, AMP, OFF, RISE}, {{U_AMP, "%"}, {L_RISE, "Sound Duration"}, {U_RISE, "sec"}}},
    };
    // clang-format on
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.name);
        // All cases go through the same page one after the other, so a row or a label left over
        // from the form before shows up as a failure in the next one.
        Load({Record(row.protocol, row.time_flags, row.capabilities)});
        // The sets are compared whole: an extra row fails just as a missing one does. For example,
        // protocol 3 must hide the holding row that protocol 1 shows.
        EXPECT_EQ(ShownRows(), row.shown);
        for (const auto& [id, text] : row.texts)
            EXPECT_EQ(Text(id), text) << id;
        EXPECT_EQ(Table()->IsShown(), row.protocol == 7 || row.protocol == 9);
        // The unit of the pulse count is checked for every form, even where its row is hidden, so
        // no form may write another unit into it.
        EXPECT_EQ(Text(Page::ID_PULSES_UNIT), "#");
    }
}

TEST_F(StimPage, FormsSetTheRangesOfTheirOutput)
{
    // Pulse in milliseconds at 0.1 ms steps, 2 s pulses.
    Load({Record(1)});
    // The limits are in seconds and the field in milliseconds: one update of 1e-4 s is 0.1, and
    // the longest pulse of 2 s is 2000. The increment is one update as well.
    EXPECT_NEAR(Decimal(W)->GetMin(), 0.1, 1e-6);
    EXPECT_NEAR(Decimal(W)->GetMax(), 2000, 1e-6);
    EXPECT_NEAR(Decimal(W)->GetIncrement(), 0.1, 1e-6);
    // The limits hold 100 pulses and 50 repeats, and the count has to stop at 50.
    EXPECT_EQ(Count(NP)->GetMax(), 50);
    EXPECT_NEAR(Decimal(AMP)->GetMin(), -10, 1e-9);
    EXPECT_NEAR(Decimal(AMP)->GetMax(), 10, 1e-9);
    // Frequency mode: half a period of 2 s to half a period of one step.
    Load({Record(1, 1)});
    // Half of 1 / 2 s is 0.25 Hz, and half of 1 / 0.0001 s is 5000 Hz.
    EXPECT_NEAR(Decimal(OFF)->GetMin(), 0.25, 1e-9);
    EXPECT_NEAR(Decimal(OFF)->GetMax(), 5000, 1e-3);
    // The HV train's pulses end at 10 ms.
    Load({Record(8)});
    // The limits still allow 2 s, which would be 2000 in this field, so the form's own bound has
    // to win.
    EXPECT_NEAR(Decimal(W)->GetMax(), 10, 1e-6);
    // S1-S2-S3 counts from the transition memory, never below 1 and 0.
    CDacChannelSettings s1 = Record(10);
    Load({s1});
    EXPECT_EQ(Count(NP)->GetMin(), 1);
    EXPECT_EQ(Count(NP)->GetMax(), 496);
    EXPECT_EQ(Count(S2)->GetMax(), 165);
    // With so few transitions there is no room for a sequence, and the upper ends must stop at the
    // lower bounds instead of falling below them.
    s1.m_limits.num_transitions = 6;
    Load({s1});
    EXPECT_EQ(Count(NP)->GetMax(), 1);
    EXPECT_EQ(Count(S2)->GetMax(), 0);
    // The sine and square frequencies over unscaled limits.
    Load({Record(13, 1)});
    // Both ends are a tenth of those of the square wave below: 0.01 to 500 Hz against 0.1 to 5000
    // Hz, from the same max_time and update_period.
    EXPECT_NEAR(Decimal(OFF)->GetMin(), 0.01, 1e-9);
    EXPECT_NEAR(Decimal(OFF)->GetMax(), 500, 1e-3);
    Load({Record(14, 1)});
    // Here the longest time of 5 s sets the low end, half of 1 / 5 s being 0.1 Hz, and the update
    // of 0.0001 s sets the high end of 5000 Hz.
    EXPECT_NEAR(Decimal(OFF)->GetMin(), 0.1, 1e-9);
    EXPECT_NEAR(Decimal(OFF)->GetMax(), 5000, 1e-3);
    // The square wave is given by its frequency alone, so the off-time entry is gone from the mode
    // choice.
    EXPECT_EQ(Choice(Page::ID_OFF_MODE)->GetCount(), 1u);
    EXPECT_EQ(Choice(Page::ID_OFF_MODE)->GetString(0), "Freq (Hz)");
    // Limits never set keep the ranges the fields had (no division by zero).
    CDacChannelSettings unset = Record(13, 1);
    unset.m_limits.max_time = 0;
    unset.m_limits.update_period = 0;
    // Read while the square form is still loaded, so it is 0.1. A sine form with usable limits
    // would change it to 0.01, and the exact comparison below shows that these limits do not.
    const double before_min = Decimal(OFF)->GetMin();
    Load({unset});
    EXPECT_DOUBLE_EQ(Decimal(OFF)->GetMin(), before_min);
    EXPECT_TRUE(std::isfinite(Decimal(OFF)->GetMax()));
}

TEST_F(StimPage, TrainAndTriangleSetTheirIntervalsStepLeavesIt)
{
    CDacChannelSettings train = Record(2);
    // A zero interval is below what this output accepts: its capability bits are all clear, and
    // the train form then starts at one update, 0.0001 s. Loading alone must raise the record to
    // that.
    train.m_intertrain_duration = 0;
    Load({train});
    EXPECT_NEAR(Current().m_intertrain_duration, 1e-4, 1e-9);
    CDacChannelSettings step = Record(4);
    // The same zero, but the step form has no interval row without the repeat capability, so it
    // has no reason to touch the value.
    step.m_intertrain_duration = 0;
    Load({step});
    EXPECT_EQ(Current().m_intertrain_duration, 0.0f);
    // The record comes in with a quarter of a second and must leave with zero, since a triangle
    // has no interval row.
    Load({Record(6)});
    EXPECT_EQ(Current().m_intertrain_duration, 0.0f);
}

TEST_F(StimPage, ResolutionEntriesAndAnOfferedResolutionOnly)
{
    // Each of the two bits adds one entry after the first, which comes from the output's own
    // update period of 0.1 ms and is there without any bit.
    CDacChannelSettings record = Record(1, 0, (1u << 5) | (1u << 10));
    record.m_time_resolution = 6; // 100 ms: not offered
    Load({record});
    wxChoice* resolution = Choice(Page::ID_TIME_RESOLUTION);
    ASSERT_EQ(resolution->GetCount(), 3u);
    EXPECT_EQ(resolution->GetString(0), "0.10 msec");
    EXPECT_EQ(resolution->GetString(1), "1.00 msec");
    EXPECT_EQ(resolution->GetString(2), "1 ms");
    // The stored choice matches no entry, so the first one is taken, and the record is changed
    // along with the control. Otherwise the two would disagree until the next store.
    EXPECT_EQ(resolution->GetSelection(), 0);
    EXPECT_EQ(Current().m_time_resolution, 0);
}

// Stored and loaded again, every protocol keeps its values; the units follow the choices.
TEST_F(StimPage, StoringAndLoadingKeepTheRecord)
{
    for (int protocol : {1, 2, 3, 4, 5, 8, 10, 13, 15}) {
        SCOPED_TRACE(protocol);
        // The sine is given by frequency, so it gets time flag bit 0. All capability bits are set
        // so that no row is missing for want of an offer.
        CDacChannelSettings record = Record(protocol, protocol == 13 ? 1 : 0, 0xFFFF);
        Load({record});
        // A copy, and taken after Load, because Load may already adjust a record to its form. The
        // store below writes into the same element that Current refers to.
        const CDacChannelSettings before = Current();
        page->UpdateAcquisitionSettings();
        const CDacChannelSettings& after = Current();
        EXPECT_EQ(after.m_protocol, before.m_protocol);
        // Values pass through a control, some scaled to milliseconds and back, so they are
        // compared within a tolerance; counts and flags have to be equal.
        EXPECT_NEAR(after.m_amplitude, before.m_amplitude, 1e-6);
        EXPECT_NEAR(after.m_on_time, before.m_on_time, 1e-7);
        EXPECT_NEAR(after.m_delay, before.m_delay, 1e-6);
        EXPECT_EQ(after.m_num_trains, before.m_num_trains);
        EXPECT_EQ(after.m_time_flags, before.m_time_flags);
    }
}

TEST_F(StimPage, UnitAndModeSwitchesConvertTheShownValue)
{
    Load({Record(1)});
    // The record's 0.005 s, shown in milliseconds because time flag bit 1 is clear.
    EXPECT_NEAR(Decimal(W)->GetValue(), 5, 1e-9);
    Pick(Page::ID_WIDTH_UNIT, 1);
    EXPECT_NEAR(Decimal(W)->GetValue(), 0.005, 1e-9);
    // The range and the step are converted with the value. With the old maximum of 2000 the field
    // would now accept 2000 s.
    EXPECT_NEAR(Decimal(W)->GetMax(), 2, 1e-9);
    EXPECT_NEAR(Decimal(W)->GetIncrement(), 1e-4, 1e-9);
    page->UpdateAcquisitionSettings();
    // Bit 1 only remembers the unit shown. The record's time stays in seconds: 5 ms and 0.005 s
    // store the same number.
    EXPECT_TRUE(Current().m_time_flags[1]);
    EXPECT_NEAR(Current().m_on_time, 0.005, 1e-9);

    // 1 ms at 100 Hz gives 9 ms off; back again gives 100 Hz.
    CDacChannelSettings record = Record(1, 1);
    // The record's own off time is still 15 ms, so the 9 ms expected below can only come from the
    // conversion: a period of 1 / 100 Hz = 10 ms, less 1 ms on.
    record.m_on_time = 0.001f;
    record.m_frequency = 100;
    Load({record});
    Pick(Page::ID_OFF_MODE, 1);
    // Bit 0 set means frequency, clear means off time. The choice stores this at once; no call to
    // UpdateAcquisitionSettings is needed.
    EXPECT_FALSE(Current().m_time_flags[0]);
    EXPECT_NEAR(Current().m_off_time, 0.009, 1e-6);
    EXPECT_NEAR(Decimal(OFF)->GetValue(), 9, 1e-3);
    Pick(Page::ID_OFF_MODE, 0);
    EXPECT_TRUE(Current().m_time_flags[0]);
    EXPECT_NEAR(Current().m_frequency, 100, 1e-2);

    // Zero fields (an output whose limits were never set lets the fields hold 0) never send
    // an endless frequency or off time.
    CDacChannelSettings zero = Record(1);
    zero.m_limits.update_period = 0;
    zero.m_limits.max_pulse_time = 0;
    zero.m_limits.max_time = 0;
    zero.m_on_time = 0;
    zero.m_off_time = 0;
    zero.m_frequency = 30;
    Load({zero});
    page->UpdateAcquisitionSettings();
    // On and off time add up to zero, so no frequency can be worked out from them and the stored
    // one must stay exactly as it was.
    EXPECT_EQ(Current().m_frequency, 30.0f);
    // Switching to frequency would divide by that same zero period. The test asks for finite
    // numbers here, not for a particular one.
    Pick(Page::ID_OFF_MODE, 0);
    EXPECT_TRUE(std::isfinite(Current().m_frequency));
    EXPECT_TRUE(std::isfinite(Current().m_off_time));

    // The inter-train unit goes by the record's bit.
    Load({Record(2, 0, 0)});
    EXPECT_NEAR(Decimal(IT)->GetValue(), 250, 1e-6);
    Pick(Page::ID_INTERTRAIN_UNIT, 1);
    EXPECT_NEAR(Decimal(IT)->GetValue(), 0.25, 1e-9);
    // One update step again, now in seconds, because the unit was switched just before.
    EXPECT_NEAR(Decimal(IT)->GetMin(), 1e-4, 1e-9);
    Load({Record(2, 0, 1u << 9)});
    // Capability bit 9 lets trains follow each other without a gap, so the lower end drops from
    // one update to zero.
    EXPECT_DOUBLE_EQ(Decimal(IT)->GetMin(), 0.0);
}

// A field without a handler of its own in the first build kept its edit only until the
// output changed; now its text change asks for the idle pass that stores the controls.
TEST_F(StimPage, AnEditSurvivesAChangeOfOutputWhicheverFieldItWasIn)
{
    // The member pointer lets one loop check different fields of the record. It is a pointer to
    // float, which is why the S2 count gets a run of its own after the loop.
    struct Edit
    {
        int id;
        double value;
        float CDacChannelSettings::*member;
    };
    const Edit edits[] = {
        {DAMP, 0.5, &CDacChannelSettings::m_delay_amplitude},
        {OAMP, -0.75, &CDacChannelSettings::m_off_amplitude},
        {D1, 3, &CDacChannelSettings::m_s1s2_period},
        {D2, 4, &CDacChannelSettings::m_s2s3_period},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.id);
        // Two outputs are needed, as the edit is to survive a move to the other one. The first has
        // the S1-S2-S3 form, which shows all the fields edited here.
        Load({Record(10, 0, 0xFFFF), Record(1, 0, 0xFFFF)});
        Type(edit.id, edit.value);
        EXPECT_TRUE(page->IsRedrawPending());
        Idle();
        EXPECT_FALSE(page->IsRedrawPending());
        Pick(Page::ID_OUTPUT, 1);
        // Output 0 is read by its index, because Current now refers to output 1.
        EXPECT_NEAR(page->GetOutputs()[0].*edit.member, edit.value, 1e-6);
    }
    Load({Record(10, 0, 0xFFFF), Record(1, 0, 0xFFFF)});
    Type(S2, 7);
    Idle();
    Pick(Page::ID_OUTPUT, 1);
    EXPECT_EQ(page->GetOutputs()[0].m_num_s2_pulses, 7);
}

TEST_F(StimPage, CustomVoltageTableShowsTimesAndReadsUpToTheFirstEmptyCell)
{
    CDacChannelSettings record = Record(7);
    // Five transitions give this table ten rows, as asserted below. The time and voltage table
    // further down has one row for each transition.
    record.m_limits.num_transitions = 5;
    record.m_time_resolution = 0;
    // A round step of 1 ms, so that row n shows n milliseconds: 0.00 in the first row and 9.00 in
    // the tenth.
    record.m_limits.update_period = 0.001f;
    record.m_custom_values = {1, 2, 3};
    Load({record});
    wxGrid* table = Table();
    ASSERT_EQ(table->GetNumberRows(), 10);
    EXPECT_EQ(table->GetColLabelValue(0), "Time (ms)");
    EXPECT_EQ(table->GetColLabelValue(1), "Voltage");
    EXPECT_EQ(table->GetCellValue(0, 0), "0.00");
    EXPECT_EQ(table->GetCellValue(9, 0), "9.00");
    // The times follow from the step and the row, so only the voltage column can be edited.
    EXPECT_TRUE(table->IsReadOnly(3, 0));
    EXPECT_EQ(table->GetCellValue(2, 1), "3");
    EXPECT_EQ(table->GetCellValue(3, 1), "");
    // Rows 3 and 4 are still empty, so reading stops at row 3 and never reaches this value; the
    // stored list stays at three.
    table->SetCellValue(5, 1, "4");
    page->UpdateAcquisitionSettings();
    EXPECT_EQ(Current().m_custom_values, (std::vector<float>{1, 2, 3}));

    table->SetCellValue(1, 1, "12");
    DialogRecord boxes;
    // The box has to be expected around the call: it is modal, and without an answer the test
    // would not get past it.
    wxTEST_DIALOG(page->UpdateAcquisitionSettings(), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.captions[0], "Stimulator Parameter Exceeded");
    EXPECT_EQ(boxes.messages[0], "Amplitude range from: -10 to 10");
    // Storing reports the value but keeps the 12 as typed. The idle pass of the preview goes
    // further and bounds it, as ACustomTableBoundedByTheCheckShowsTheBoundedValues shows.
    EXPECT_EQ(Current().m_custom_values, (std::vector<float>{1, 12, 3}));
}

TEST_F(StimPage, CustomTimeVoltageTableSkipsRowsThatAreNoNumbers)
{
    CDacChannelSettings record = Record(9);
    record.m_limits.num_transitions = 4;
    // Time and voltage take turns in one flat list, the times in seconds: 1 ms with 1 V, then 2 ms
    // with 2 V. The table shows the times in milliseconds.
    record.m_custom_values = {0.001f, 1, 0.002f, 2};
    Load({record});
    wxGrid* table = Table();
    ASSERT_EQ(table->GetNumberRows(), 4);
    EXPECT_EQ(table->GetCellValue(0, 0), "1");
    EXPECT_EQ(table->GetCellValue(1, 1), "2");
    EXPECT_FALSE(table->IsReadOnly(0, 0));
    // Row 1 drops out as a whole, its voltage too, and reading goes on with row 2. The stored list
    // becomes 0.001, 1, 0.003, -1, so what was the third row is now the second pair.
    table->SetCellValue(1, 0, "abc");
    table->SetCellValue(2, 0, "3");
    table->SetCellValue(2, 1, "-1");
    page->UpdateAcquisitionSettings();
    const std::vector<float>& values = Current().m_custom_values;
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[2], 0.003, 1e-9);
    EXPECT_EQ(values[3], -1.0f);

    // In milliseconds, so 9 s against a max_time of 5 s. The voltage beside it is within its
    // range, yet the message names both ranges.
    table->SetCellValue(3, 0, "9000");
    table->SetCellValue(3, 1, "0");
    DialogRecord boxes;
    wxTEST_DIALOG(page->UpdateAcquisitionSettings(), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Maximum time period is 5000 msec \n Amplitude range from: -10 to 10");
}

TEST_F(StimPage, CopyAndPasteGoThroughTheClipboard)
{
    CDacChannelSettings record = Record(9);
    record.m_limits.num_transitions = 3;
    record.m_custom_values = {0.001f, 1, 0.002f, 2};
    Load({record});
    wxGrid* table = Table();
    // Top row, left column, bottom row, right column: the two filled rows.
    table->SelectBlock(0, 0, 1, 1);
    wxCommandEvent copy(wxEVT_MENU, Page::ID_TABLE_COPY);
    page->ProcessWindowEvent(copy);
    {
        // The locker holds the clipboard open and closes it at the end of this block. The paste
        // below comes after the block, so that the page can open the clipboard itself.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTextDataObject data;
        ASSERT_TRUE(wxTheClipboard->GetData(data));
        // Tabs between columns, a line feed between rows and none after the last, so the text can
        // go back in without adding an empty row.
        EXPECT_EQ(data.GetText(), "1\t1\n2\t2");
        // Ragged rows, CR LF, and a row past the table's end.
        wxTheClipboard->SetData(new wxTextDataObject("5\t6\r\n7\r\n8\t9\t10\r\n11\t12"));
    }
    table->ClearSelection();
    // The paste starts at the cursor cell. The first line goes to row 1 and the second to row 2;
    // the lines after that have no row left and are dropped, as the table must keep its three.
    table->SetGridCursor(1, 0);
    wxCommandEvent paste(wxEVT_MENU, Page::ID_TABLE_PASTE);
    page->ProcessWindowEvent(paste);
    EXPECT_EQ(table->GetCellValue(0, 0), "1");
    EXPECT_EQ(table->GetCellValue(1, 0), "5");
    EXPECT_EQ(table->GetCellValue(1, 1), "6");
    EXPECT_EQ(table->GetCellValue(2, 0), "7");
    // The line held one value only, so the cell beside it stays as it was: empty.
    EXPECT_EQ(table->GetCellValue(2, 1), "");
    EXPECT_EQ(table->GetNumberRows(), 3);
}

TEST_F(StimPage, ARightClickOnTheTableOffersCopyAndPaste)
{
    CDacChannelSettings record = Record(7);
    record.m_limits.num_transitions = 2;
    Load({record});
    std::vector<int> ids;
    // The hook lets the test look at the menu's entries, where a real popup would wait for the
    // user.
    AppResources::InstallPopupMenuHook([&](wxWindow* on, wxMenu& menu, const wxPoint&) {
        EXPECT_EQ(on, page);
        for (const wxMenuItem* item : menu.GetMenuItems())
            ids.push_back(item->GetId());
    });
    // The grid's own event is built by hand for the cell in row 1, column 1, so no mouse position
    // has to be worked out.
    wxGridEvent click(Page::ID_CUSTOM_TABLE, wxEVT_GRID_CELL_RIGHT_CLICK, Table(), 1, 1);
    Table()->ProcessWindowEvent(click);
    // The hook refers to the local list of ids, so it has to be taken out before the test ends.
    AppResources::InstallPopupMenuHook(nullptr);
    EXPECT_EQ(ids, (std::vector<int>{13089, 13094}));
}

// A picture of the page with a train form, for the eye.
TEST_F(StimPage, ShowsATrainForm)
{
    std::vector<CChannelUnitsSettings> units(2);
    units[0].m_hardware_label = wxT("S1");
    Load({Record(2, 0, 0xFFFF), Record(1)}, units);
    page->ActivateGraph();
    frame->Layout();
    zvotest::Settle();
    // A field that is shown but was never laid out could still have no width; the layout and the
    // Settle above have to come first.
    for (const int id : {DELAY, AMP, NP, W, OFF, NT, IT, HP})
        EXPECT_GT(page->FindWindow(id)->GetSize().x, 0) << id;
    wxString path;
    // The picture is taken only when the variable names a file, so an ordinary run needs neither
    // the import tool nor a visible screen.
    if (wxGetEnv(wxT("ZVO_STIM_PAGE_SCREENSHOT"), &path)) {
        wxYield();
        // Gives the window time to reach the screen; the yields before and after handle the paint
        // events waiting.
        wxMilliSleep(200);
        wxYield();
        wxExecute(wxT("import -window root ") + path, wxEXEC_SYNC);
    }
}

// The page tests that go through the file dialog. Export and import are started by their button
// events, and wxTEST_DIALOG answers the dialog with a path made here.
class StimPageFiles : public StimPage
{
protected:
    wxString Path(const wxString& name) const { return environment.Home() + wxT("/") + name; }
    // As a member it is built before SetUp and destroyed after TearDown, so it is in place for the
    // page's whole life.
    zvotest::ToolkitChooserEnvironment environment;
};

TEST_F(StimPageFiles, ExportWritesTheRecordAndImportReadsItIntoTheOutput)
{
    Load({Record(2), Record(1)});
    EXPECT_TRUE(page->FindWindow(Page::ID_IMPORT)->IsShown());
    const wxString path = Path(wxT("train.zvostim"));
    wxCommandEvent save(wxEVT_BUTTON, Page::ID_EXPORT);
    wxTEST_DIALOG(page->ProcessWindowEvent(save), wxExpectModal<wxFileDialog>(path));
    // Copied after the export, so it includes whatever the page took from the controls on the way,
    // and before the output is changed below.
    CDacChannelSettings expected = Current();
    ASSERT_TRUE(wxFileName::FileExists(path));
    CDacChannelSettings written;
    ASSERT_TRUE(written.ReadFile(path));
    EXPECT_EQ(written.m_protocol, 2);
    // The file holds the record's two lines and nothing else.
    wxMemoryOutputStream lines;
    // The same writer fills a buffer in memory, and the two are compared byte by byte. That also
    // finds text added before or after the record.
    expected.WriteHeader(lines);
    // Opened as binary so that no line ends are translated before the comparison.
    std::ifstream file(path.ToStdString(), std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content,
              std::string(static_cast<const char*>(lines.GetOutputStreamBuffer()->GetBufferStart()), lines.GetSize()));

    // The second output holds a pulse, so the train found there after the import must have come
    // from the file.
    Pick(Page::ID_OUTPUT, 1);
    EXPECT_EQ(Current().m_protocol, 1);
    wxCommandEvent import(wxEVT_BUTTON, Page::ID_IMPORT);
    wxTEST_DIALOG(page->ProcessWindowEvent(import), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(Current().m_protocol, 2);
    EXPECT_NEAR(Current().m_on_time, expected.m_on_time, 1e-7);
    // The imported record has to work on this output, so the output's limits must still be there
    // afterwards.
    EXPECT_EQ(Current().m_limits.max_pulses, 100);
}

TEST_F(StimPageFiles, ImportOfAProtocolTheOutputLacksOrOfADamagedFileChangesNothing)
{
    CDacChannelSettings audio = Record(16, 1);
    const wxString audio_path = Path(wxT("audio.zvostim"));
    ASSERT_TRUE(audio.WriteFile(audio_path));
    const wxString broken = Path(wxT("broken.zvostim"));
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the import opens it.
    std::ofstream(broken.ToStdString()) << "no stimulator here\n";
    const wxString empty = Path(wxT("empty.zvostim"));
    std::ofstream(empty.ToStdString()).flush();

    CDacChannelSettings pulse = Record(1);
    // The usual mask 0x1FFFF also has bit 16. Clearing it takes away protocol 16, the one in the
    // audio file.
    pulse.m_limits.protocol_mask = 0xFFFF; // no audio
    Load({pulse, Record(1)});
    struct Case
    {
        wxString path;
        const char* message;
    };
    // A null message stands for the general read error, of which only the beginning is compared.
    for (const Case& c : {Case{audio_path, "Stimulator does not support the chosen protocol, unable to copy settings"},
                          Case{broken, nullptr}, Case{empty, nullptr}}) {
        SCOPED_TRACE(c.path.ToStdString());
        DialogRecord boxes;
        wxCommandEvent import(wxEVT_BUTTON, Page::ID_IMPORT);
        // The expectations are met in order: first the file dialog, then the box with the error. A
        // missing box fails the case, and so does one too many.
        wxTEST_DIALOG(page->ProcessWindowEvent(import), wxExpectModal<wxFileDialog>(c.path), ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 1u);
        if (c.message)
            EXPECT_EQ(boxes.messages[0], c.message);
        else
            EXPECT_TRUE(boxes.messages[0].StartsWith("The stimulator settings could not be read")) << boxes.messages[0];
        // All three cases use the same page, so a record half replaced by one of them would be
        // seen here.
        EXPECT_EQ(Current().m_protocol, 1);
        EXPECT_NEAR(Current().m_amplitude, 1.5, 1e-6);
    }
}

// For the outside check (tests/tools/test_stim_page_file.py): a train edited through the
// controls is exported to $ZVO_STIM_EXPORT_FILE; $ZVO_STIM_IMPORT_FILE is imported into the
// second output, whose record is printed. Without them the export goes to the test's folder.
TEST_F(StimPageFiles, ExportForTheOutsideCheck)
{
    Load({Record(2, 0, 0xFFFF), Record(1, 0, 0xFFFF)});
    Type(AMP, 2.5);
    // The unit has to be switched before the width is typed. In seconds, 0.02 means 20 ms; typed
    // in the millisecond field it would mean 0.02 ms.
    Pick(Page::ID_WIDTH_UNIT, 1);
    Type(W, 0.02);
    Type(NP, 4);
    Type(NT, 3);
    // One idle pass stores all the edits above together.
    Idle();
    wxString path;
    if (!wxGetEnv(wxT("ZVO_STIM_EXPORT_FILE"), &path))
        path = Path(wxT("export.zvostim"));
    wxCommandEvent save(wxEVT_BUTTON, Page::ID_EXPORT);
    wxTEST_DIALOG(page->ProcessWindowEvent(save), wxExpectModal<wxFileDialog>(path));
    EXPECT_TRUE(wxFileName::FileExists(path));
    EXPECT_NEAR(Current().m_on_time, 0.02, 1e-7);
    EXPECT_TRUE(Current().m_time_flags[1]);

    wxString import_path;
    if (!wxGetEnv(wxT("ZVO_STIM_IMPORT_FILE"), &import_path))
        return;
    // The import goes to the other output, so the train just exported is not overwritten.
    Pick(Page::ID_OUTPUT, 1);
    wxCommandEvent import(wxEVT_BUTTON, Page::ID_IMPORT);
    wxTEST_DIALOG(page->ProcessWindowEvent(import), wxExpectModal<wxFileDialog>(import_path));
    const CDacChannelSettings& read = Current();
    // Nine significant digits are enough to give back a float exactly, so the outside check can
    // compare without a tolerance for the printing.
    std::printf("imported %d %.9g %.9g %d %lu\n", read.m_protocol, read.m_amplitude, read.m_on_time, read.m_num_pulses,
                read.m_time_flags.to_ulong());
}

// A folder cannot be written as a file.
TEST_F(StimPageFiles, AFailedExportIsReported)
{
    Load({Record(1)});
    // With this single pulse output the import button is hidden, while export remains possible.
    EXPECT_FALSE(page->FindWindow(Page::ID_IMPORT)->IsShown());
    DialogRecord boxes;
    wxCommandEvent save(wxEVT_BUTTON, Page::ID_EXPORT);
    // The dialog is answered with a folder that exists, so choosing succeeds and it is the writing
    // that fails.
    wxTEST_DIALOG(page->ProcessWindowEvent(save), wxExpectModal<wxFileDialog>(environment.Home()),
                  ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].StartsWith("The stimulator settings could not be written")) << boxes.messages[0];
}

TEST_F(StimPage, NamesAndTheStartMaskTravelWithTheSettings)
{
    CAcquisitionSettings settings;
    // Three outputs but only two calibration entries, so the last one has no name to look up.
    settings.m_dac_settings = {Record(1), Record(2), Record(1)};
    settings.m_dac_calibration.resize(2);
    settings.m_dac_calibration[0].m_hardware_label = wxT("-");
    settings.m_dac_calibration[1].m_hardware_label = wxT("S2");
    // Bit 2 alone: only the third output starts with the recording.
    settings.SetStimulatorStartMask(0x4);
    page->SetAcquisitionSettings(&settings);
    wxChoice* outputs = Choice(Page::ID_OUTPUT);
    ASSERT_EQ(outputs->GetCount(), 3u);
    // A name of "-" counts as none and gives the numbered name, as does the missing entry of the
    // third output.
    EXPECT_EQ(outputs->GetString(0), "Stim 1");
    EXPECT_EQ(outputs->GetString(1), "S2");
    EXPECT_EQ(outputs->GetString(2), "Stim 3");
    EXPECT_FALSE(Control<wxCheckBox>(Page::ID_START_WITH_RECORDING)->GetValue());
    Pick(Page::ID_OUTPUT, 2);
    EXPECT_TRUE(Control<wxCheckBox>(Page::ID_START_WITH_RECORDING)->GetValue());
    Pick(Page::ID_OUTPUT, 1);
    // SetValue sends no event, so the page has to read the box itself when it gathers the
    // settings.
    Control<wxCheckBox>(Page::ID_START_WITH_RECORDING)->SetValue(true);
    Type(AMP, 2.5);
    CAcquisitionSettings back;
    // No idle pass has run since the amplitude was typed, so this call must fetch the controls'
    // values on its own.
    page->GetAcquisitionSettings(&back);
    // The bit of the second output joins the one that was set: 0x2 and 0x4 give 0x6.
    EXPECT_EQ(back.GetStimulatorStartMask(), 0x6);
    ASSERT_EQ(back.m_dac_settings.size(), 3u);
    EXPECT_NEAR(back.m_dac_settings[1].m_amplitude, 2.5, 1e-6);
}

// ---- The preview.

class StimPreview : public StimPage
{
protected:
    // The preview tests read the chart's data and the axis directly, and use BlueRows where the
    // drawn picture matters.
    CXYDataChart* Chart() const { return Control<CXYDataChart>(Page::ID_PREVIEW_CHART); }
    CAxisPanel* Axis() const { return Control<CAxisPanel>(Page::ID_PREVIEW_AXIS); }
    const std::vector<wxPoint2DDouble>* Points() const
    {
        // Null as long as nothing is drawn, so the tests assert on it first. The points belong to
        // the chart; copy them to compare across a redraw.
        return Chart()->m_xy_series.empty() ? nullptr : Chart()->m_xy_series[0];
    }
    // One pulse protocol: 1.5 V for 5 ms, 15 ms at 0 V, three times, no delay; held at
    // -0.25 V.
    static CDacChannelSettings Pulse(unsigned capabilities = (1u << 1) | (1u << 9))
    {
        // Starts from the shared record, not from the page's one with its delay, and clears what
        // would add further levels or stretches to the trace.
        CDacChannelSettings record = stimtest::Record(1, 0, capabilities);
        record.m_delay = 0;
        record.m_delay_amplitude = 0;
        record.m_off_amplitude = 0;
        record.m_intertrain_duration = 0;
        return record;
    }
    // The chart drawn into a bitmap of its size: for each pixel row, whether it holds blue.
    std::vector<bool> BlueRows(wxSize& size) const
    {
        size = Chart()->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            // The device context holds the bitmap while it lives. The inner block ends it before
            // the bitmap is converted.
            wxMemoryDC dc(bitmap);
            Chart()->PaintInto(dc);
        }
        const wxImage image = bitmap.ConvertToImage();
        // A row counts as soon as one pixel is nearly pure blue, the colour of the trace. The
        // bounds leave out pale mixtures with the background.
        std::vector<bool> rows(static_cast<size_t>(size.y), false);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x && !rows[size_t(y)]; ++x)
                rows[size_t(y)] = image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60;
        return rows;
    }
};

TEST_F(StimPreview, EditsRaiseTheFlagAndOneIdlePassRedrawsOnce)
{
    Load({Pulse()});
    // Loading may leave a redraw pending. This pass clears it, so the flag seen below comes from
    // the edits.
    Idle();
    Type(AMP, 2.0);
    // In milliseconds: 10 ms at 0.1 ms an update are the 100 samples of each pulse, and the
    // unchanged 15 ms off are the other 150.
    Type(W, 10);
    Type(NP, 4);
    EXPECT_TRUE(page->IsRedrawPending());
    Idle();
    EXPECT_FALSE(page->IsRedrawPending());
    EXPECT_EQ(Text(Page::ID_STATUS), "Status: Ok");
    ASSERT_NE(Points(), nullptr);
    // Four cycles of 100 + 150 samples, then two holding samples.
    EXPECT_EQ(Points()->size(), 4u * 250u + 2u);
    EXPECT_EQ(Chart()->m_series_styles, (std::vector<int>{2}));
    EXPECT_EQ(Chart()->m_series_colours, (std::vector<wxColour>{wxColour(0, 0, 255)}));
    // No edit since: the next idle pass draws nothing.
    page->FindWindow(Page::ID_STATUS)->SetLabel(wxT("untouched"));
    // A redraw would write its status over the marker, so a marker still there proves that none
    // took place.
    Idle();
    EXPECT_EQ(Text(Page::ID_STATUS), "untouched");
}

TEST_F(StimPreview, TheRenderedTraceLiesAtItsLevelsOnTheAxisRange)
{
    Load({Pulse()});
    // The chart must have its final size before it is drawn, as the pixel rows below are worked
    // out from its height.
    page->ActivateGraph();
    frame->Layout();
    page->UpdateGraph();
    Idle();
    zvotest::Settle();
    // From -0.25 to 1.5 V are 1.75 V, which gives 1.925. A twentieth of that is 0.09625, so the
    // axis runs from -0.34625 to 1.59625.
    const float span = 1.1f * (1.5f + 0.25f);
    EXPECT_NEAR(Axis()->m_max, 1.5f + 0.05f * span, 1e-6);
    EXPECT_NEAR(Axis()->m_min, -0.25f - 0.05f * span, 1e-6);
    EXPECT_EQ(Axis()->m_title, "Volts");
    wxSize size;
    const std::vector<bool> rows = BlueRows(size);
    ASSERT_GT(size.y, 60);
    // Pixel rows count downwards from the top while voltages grow upwards, hence the subtraction
    // from one. The level of 0 V lies about 82 percent of the way down.
    const auto row_of = [&](double level) { return static_cast<int>((1.0 - (level - Axis()->m_min) / span) * size.y); };
    // Allows two rows either way for rounding and the width of the line, and keeps the search
    // inside the picture.
    const auto blue_near = [&](int row) {
        for (int y = std::max(0, row - 2); y <= std::min(size.y - 1, row + 2); ++y)
            if (rows[size_t(y)])
                return true;
        return false;
    };
    EXPECT_TRUE(blue_near(row_of(1.499))) << row_of(1.499);
    EXPECT_TRUE(blue_near(row_of(0.0))) << row_of(0.0);
    // Between the pulse's top and the off level only the pulses' edges are blue; above the
    // top nothing.
    for (int y = 0; y < row_of(1.499) - 3; ++y)
        EXPECT_FALSE(rows[size_t(y)]) << y;
    wxString path;
    if (wxGetEnv(wxT("ZVO_STIM_PREVIEW_SCREENSHOT"), &path)) {
        wxYield();
        wxMilliSleep(200);
        wxYield();
        wxExecute(wxT("import -window root ") + path, wxEXEC_SYNC);
    }
}

TEST_F(StimPreview, AxisTitleFollowsTheCurrentBitAndFlatLevelsGiveMinusFiveToFive)
{
    // Bit 16 changes the unit of the axis from volts to mA.
    CDacChannelSettings flat = Pulse((1u << 1) | (1u << 9) | (1u << 16));
    flat.m_protocol = 3;
    // With every level at zero the trace has no height, and a range worked out from it would be
    // empty; the fixed one takes its place.
    flat.m_amplitude = flat.m_amplitude2 = flat.m_holding_potential = 0;
    Load({flat});
    Idle();
    EXPECT_EQ(Axis()->m_title, "mA");
    EXPECT_EQ(Axis()->m_max, 5.0);
    EXPECT_EQ(Axis()->m_min, -5.0);
}

TEST_F(StimPreview, BipolarIsClearedOnAnOutputWithoutIt)
{
    CDacChannelSettings record = Pulse();
    record.m_bipolar = true;
    Load({record});
    // Both the record and the box ask for bipolar, so the redraw has to refuse it from either
    // side. The output's capabilities are only bits 1 and 9.
    Control<wxCheckBox>(Page::ID_BIPOLAR)->SetValue(true);
    page->UpdateGraph();
    Idle();
    EXPECT_FALSE(Current().m_bipolar);
    ASSERT_NE(Points(), nullptr);
    for (const wxPoint2DDouble& p : *Points())
        EXPECT_GE(p.m_y, 0.0);
}

TEST_F(StimPreview, ACustomTableBoundedByTheCheckShowsTheBoundedValues)
{
    CDacChannelSettings record = Record(7);
    record.m_limits.num_transitions = 5;
    record.m_limits.update_period = 0.001f;
    record.m_custom_values = {1, 2, 3};
    Load({record});
    Table()->SetCellValue(1, 1, "12");
    page->UpdateGraph();
    DialogRecord boxes;
    // The table is checked during the idle pass, so the box comes up there and not in UpdateGraph.
    wxTEST_DIALOG(Idle(), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.captions.size(), 1u);
    // The 12 is brought to the upper limit of 10, in the record and in the table's cell alike, so
    // the trace, the stored list and the table agree.
    EXPECT_EQ(Current().m_custom_values, (std::vector<float>{1, 10, 3}));
    EXPECT_EQ(Table()->GetCellValue(1, 1), "10");
    ASSERT_NE(Points(), nullptr);
    EXPECT_EQ(Points()->size(), 6u);
    // A table of one value keeps that trace.
    const std::vector<wxPoint2DDouble> before = *Points();
    // Reading stops at the first empty cell, so clearing the second row leaves one value although
    // the third row is still filled.
    Table()->SetCellValue(1, 1, "");
    page->UpdateGraph();
    Idle();
    EXPECT_EQ(*Points(), before);
}

} // namespace stim_page_tests
