// CMacroSequence: the macro made from an output sequence of an older document.
#include "CMacroSequence.h"

#include "CDacChannelSettings.h"
#include "COutputSequence.h"
#include "COutputState.h"

#include <cstdint>

namespace {

// Groups of output-state codes (code / 1000).
enum
{
    // A code splits into group and remainder: 39005 is group 39 with remainder 5. Codes below
    // group 32 are stimulator codes, which Convert handles before it looks at these groups.
    GROUP_SEQUENCE_CONTROL = 32,
    GROUP_DIGITAL_ON = 33,
    GROUP_DIGITAL_OFF = 34,
    GROUP_MARK = 35,
    GROUP_MESSAGE = 36,
    GROUP_WAIT_MS = 37,
    GROUP_WAIT_HOURS = 40,
    GROUP_SOUND = 41,
    GROUP_APPLICATION = 42,
    GROUP_MEDIA = 43,
    GROUP_COLOUR = 44,
    GROUP_RANDOM_WAIT_MS = 45,
    GROUP_RANDOM_WAIT_MINUTES = 47,
    GROUP_EVENT_WAIT = 48,
    GROUP_LOOP = 50,
};

// Slots of the operations made here.
enum
{
    GENERAL_STOP_RECORDING = 1,
    GENERAL_RESUME_MACRO = 6,
    GENERAL_MARK_RECORD = 7,
    WAIT_FOR = 0,
    WAIT_BETWEEN = 1,
    WAIT_FOR_EVENT = 2,
    WAIT_UNTIL_RECORDING = 7,
    MEDIA_WILDCARD = 0,
    MEDIA_NAMED_FILE = 100,
    LOOP_BEGIN = 0,
    LOOP_END = 1,
    STIM_INCREASE = 1,
    STIM_DECREASE = 2,
    MAX_EVENT_WAIT = 3,
    FIRST_TIMEOUT_CODE = 48100,
    LAST_TIMEOUT_CODE = 48999,
    LOOP_END_NUMBER = 999,
    FIRST_WILDCARD_MEDIA = 984,
    LAST_WILDCARD_MEDIA = 994,
};

// Seconds per unit of the four timed waits and the three random ones.
const double WAIT_UNITS[] = {0.001, 1, 60, 3600};
// Both unit tables are indexed by the group minus the first group of its range, so their order
// must follow the group numbers: 45, 46 and 47 pick entries 0, 1 and 2 here.
const double RANDOM_WAIT_UNITS[] = {0.001, 1, 60};

// The random-image patterns of the media codes 995 to 999.
const wxChar* const MEDIA_PATTERNS[] = {wxT("*.tiff"), wxT("*.bmp"), wxT("*.gif"), wxT("*.png"), wxT("*.jpg")};

// The stimulator parameter a step code changes and how.
struct StimStep
{
    int parameter;
    int operation;
    float value;
};

// Turns the remainder of a stimulator code into a parameter, an operation and an amount.
// Amplitude, time and frequency amounts come from the toolbar steps, while counts change by 1.
StimStep StimulatorStep(int m, const CDacToolbarSteps& steps)
{
    // Parameter of each raising/lowering pair, from code 2 on; the step kind follows.
    enum Step
    {
        AMP,
        COUNT,
        TIME,
        FREQ
    };
    struct Pair
    {
        int parameter;
        Step step;
    };
    static const Pair PAIRS[] = {{3, AMP},   {4, AMP},   {5, AMP},   {6, AMP},   {7, AMP},   {8, COUNT}, {9, COUNT},
                                 {10, TIME}, {11, TIME}, {12, FREQ}, {13, TIME}, {16, TIME}, {17, COUNT}};
    if (m == 1)
        return {1, 0, 0};
    // Codes 2 and 3 share pair 0, 4 and 5 pair 1, up to 26 and 27 for pair 12. For example, 13
    // gives (13 - 2) / 2 = 5, the count parameter 8, and being odd it lowers it by 1.
    const int pair = (m - 2) / 2;
    // The table is read only after this check; 0, and 28 and above, give an all-zero step.
    if (m < 2 || pair >= static_cast<int>(WXSIZEOF(PAIRS)))
        return {0, 0, 0};
    float value = 1;
    switch (PAIRS[pair].step) {
    case AMP:
        value = steps.m_tb_amp_step;
        break;
    case TIME:
        value = steps.m_tb_time_step;
        break;
    case FREQ:
        value = steps.m_tb_freq_step;
        break;
    case COUNT:
        break;
    }
    return {PAIRS[pair].parameter, m % 2 == 0 ? STIM_INCREASE : STIM_DECREASE, value};
}

// The order of the integers and floats is the slot order of the step, so callers must pass them by
// position.
CMacroObject Operation(int kind, std::vector<int32_t> ints, std::vector<float> floats = {})
{
    CMacroObject op(kind);
    op.m_int_params = std::move(ints);
    op.m_float_params = std::move(floats);
    return op;
}

// On an operation fresh from Operation the text becomes string 0.
CMacroObject WithString(CMacroObject op, const wxString& text)
{
    op.m_string_params.push_back(text);
    return op;
}

// Builds the operations of one sequence, keeping the digital lines collected so far.
class SequenceConverter
{
public:
    // The converter keeps references to all three arguments and appends straight to the macro's
    // list, so they must outlive it.
    SequenceConverter(std::vector<CMacroObject>& operations, std::map<int, COutputState>& states,
                      const CDacToolbarSteps& steps)
        : m_operations(operations), m_states(states), m_steps(steps)
    {
    }

    // Converts the code at codes[i]; returns how many codes it took.
    size_t Convert(const std::vector<int32_t>& codes, size_t i);
    // Appends the collected digital lines when a change was seen.
    void FlushDigital(const COutputState* mark_from = nullptr);

private:
    // A code without a state gets a default one inserted. References to other states stay valid,
    // as a std::map does not move its elements on insertion.
    COutputState& State(int code) { return m_states[code]; }
    void AppendMarked(CMacroObject op, const COutputState& state);
    void SequenceControl(int m, const COutputState& state);
    void CollectDigital(uint32_t& mask, int m, const COutputState& state);
    void Media(int m, const COutputState& state);
    size_t EventWait(const std::vector<int32_t>& codes, size_t i, const COutputState& state);
    void TimedWait(CMacroObject op);

    std::vector<CMacroObject>& m_operations;
    std::map<int, COutputState>& m_states;
    const CDacToolbarSteps& m_steps;
    uint32_t m_on_mask = 0;
    uint32_t m_off_mask = 0;
    // Kept apart from the masks, because a state may ask for a step without changing a bit, as a
    // line number above 32 does.
    bool m_digital_pending = false;
    // The mark of the last digital state, carried by the pending Digital Outputs step.
    int32_t m_digital_mark = 0;
    wxString m_digital_mark_text;
};

// Gives the step the mark flag and text of the state it came from. Steps pushed without this call
// carry no mark from their state.
void SequenceConverter::AppendMarked(CMacroObject op, const COutputState& state)
{
    op.m_add_mark = state.m_mark;
    op.m_mark_text = state.m_text;
    m_operations.push_back(std::move(op));
}

void SequenceConverter::FlushDigital(const COutputState* mark_from)
{
    if (!m_digital_pending)
        return;
    // Integer 0 holds the lines to switch on and integer 1 those to switch off, as bit patterns:
    // all 32 lines become -1 once cast to a signed integer.
    CMacroObject op = Operation(CMacroObject::KIND_DIGITAL_OUTPUTS,
                                {static_cast<int32_t>(m_on_mask), static_cast<int32_t>(m_off_mask)});
    // An explicit sequence-control code supplies its own mark; otherwise the mark of the last
    // digital state is used.
    if (mark_from) {
        AppendMarked(std::move(op), *mark_from);
        return;
    }
    op.m_add_mark = m_digital_mark;
    op.m_mark_text = m_digital_mark_text;
    m_operations.push_back(std::move(op));
}

void SequenceConverter::SequenceControl(int m, const COutputState& state)
{
    // Remainder 1 sends out the digital lines collected so far and adds nothing when none were
    // collected. Remainders above 2 add no step.
    if (m == 0)
        AppendMarked(Operation(CMacroObject::KIND_GENERAL, {GENERAL_STOP_RECORDING}), state);
    else if (m == 2)
        AppendMarked(Operation(CMacroObject::KIND_GENERAL, {GENERAL_RESUME_MACRO}), state);
    else if (m == 1)
        FlushDigital(&state);
}

// Line n - 1 for m = n from 1 to 32, every line for m = 0.
void SequenceConverter::CollectDigital(uint32_t& mask, int m, const COutputState& state)
{
    // Line numbers start at 1 and bits at 0, so 33005 sets bit 4 (0x10) of the on mask. The
    // shifted 1 is unsigned because number 32 reaches the top bit.
    if (m == 0)
        mask = 0xFFFFFFFFu;
    else if (m >= 1 && m <= 32)
        mask |= 1u << (m - 1);
    // No step is made yet: several digital codes in a row gather into one Digital Outputs step,
    // and the last of them decides its mark.
    m_digital_pending = true;
    m_digital_mark = state.m_mark;
    m_digital_mark_text = state.m_text;
}

void SequenceConverter::Media(int m, const COutputState& state)
{
    // Remainders below 984 name one file through the state's text; the higher ones choose by a
    // pattern.
    if (m < FIRST_WILDCARD_MEDIA) {
        m_operations.push_back(WithString(Operation(CMacroObject::KIND_MEDIA, {MEDIA_NAMED_FILE}), state.m_text));
        return;
    }
    // From 984 to 994 the pattern is the state's own text, from 995 to 999 a fixed one: 43997
    // gives index 2, "*.gif". The subtraction stays within the table because a remainder is at
    // most 999.
    const wxString pattern = m <= LAST_WILDCARD_MEDIA ? state.m_text : wxString(MEDIA_PATTERNS[m - 995]);
    m_operations.push_back(WithString(Operation(CMacroObject::KIND_MEDIA, {MEDIA_WILDCARD}), pattern));
}

// A wait for event 0 to 3, with the time-out of a following time-out code.
size_t SequenceConverter::EventWait(const std::vector<int32_t>& codes, size_t i, const COutputState& state)
{
    // An event index above 3 makes no step, but its code still counts as taken so that the
    // conversion moves on.
    if (state.m_index > MAX_EVENT_WAIT)
        return 1;
    CMacroObject op = Operation(CMacroObject::KIND_WAIT, {WAIT_FOR_EVENT, state.m_index}, {0, 0});
    size_t taken = 1;
    // The bounds test must come first, since the wait may be the last code. With 48001 followed by
    // 48100, the text of the second is parsed into float 1 and both codes are consumed, so the
    // time-out is not converted again as a wait of its own.
    if (i + 1 < codes.size() && codes[i + 1] >= FIRST_TIMEOUT_CODE && codes[i + 1] <= LAST_TIMEOUT_CODE) {
        op.m_float_params[1] = static_cast<float>(CMacroObject::ParseTimeString(State(codes[i + 1]).m_text));
        taken = 2;
    }
    m_operations.push_back(std::move(op));
    return taken;
}

void SequenceConverter::TimedWait(CMacroObject op)
{
    // The digital step has to stand before the wait in the list, or the lines would switch only
    // after the wait had passed.
    FlushDigital();
    m_operations.push_back(std::move(op));
}

// Dispatches on the group of the code. The result is at least 1, which the caller's loop relies on
// to end; only an event wait with a time-out takes 2.
size_t SequenceConverter::Convert(const std::vector<int32_t>& codes, size_t i)
{
    const int code = codes[i];
    const int g = code / COutputState::KEY_FACTOR;
    const int m = code % COutputState::KEY_FACTOR;
    // This reference is held while EventWait may look up, and so insert, the state of the next
    // code.
    const COutputState& state = State(code);
    // For stimulator codes the group number itself becomes integer 0 of the step, with the
    // parameter and operation after it.
    if (code < GROUP_SEQUENCE_CONTROL * COutputState::KEY_FACTOR) {
        const StimStep step = StimulatorStep(m, m_steps);
        AppendMarked(Operation(CMacroObject::KIND_STIMULATOR, {g, step.parameter, step.operation}, {step.value}),
                     state);
        return 1;
    }
    if (g >= GROUP_WAIT_MS && g <= GROUP_WAIT_HOURS) {
        // Waits are stored in seconds: 39005 is 5 times 60, so 300, and 37250 is 0.25.
        TimedWait(Operation(CMacroObject::KIND_WAIT, {WAIT_FOR, 0},
                            {static_cast<float>(m * WAIT_UNITS[g - GROUP_WAIT_MS]), 0}));
        return 1;
    }
    if (g >= GROUP_RANDOM_WAIT_MS && g <= GROUP_RANDOM_WAIT_MINUTES) {
        // The lower bound is 0 and the upper one is the scaled remainder: 46010 gives a wait
        // between 0 and 10 seconds.
        TimedWait(Operation(CMacroObject::KIND_WAIT, {WAIT_BETWEEN, 0},
                            {0, static_cast<float>(m * RANDOM_WAIT_UNITS[g - GROUP_RANDOM_WAIT_MS])}));
        return 1;
    }
    switch (g) {
    case GROUP_SEQUENCE_CONTROL:
        SequenceControl(m, state);
        break;
    case GROUP_DIGITAL_ON:
        CollectDigital(m_on_mask, m, state);
        break;
    case GROUP_DIGITAL_OFF:
        CollectDigital(m_off_mask, m, state);
        break;
    case GROUP_MARK:
        AppendMarked(Operation(CMacroObject::KIND_GENERAL, {GENERAL_MARK_RECORD}), state);
        break;
    case GROUP_MESSAGE:
        // The state's text serves twice, as the message itself and as the text of the mark. Sounds
        // use it the same way for their file name.
        AppendMarked(WithString(Operation(CMacroObject::KIND_MESSAGE, {0, 1}), state.m_text), state);
        break;
    case GROUP_SOUND:
        AppendMarked(WithString(Operation(CMacroObject::KIND_MEDIA, {MEDIA_NAMED_FILE}), state.m_text), state);
        break;
    case GROUP_APPLICATION:
        m_operations.push_back(WithString(Operation(CMacroObject::KIND_APPLICATION, {}), state.m_text));
        break;
    case GROUP_MEDIA:
        Media(m, state);
        break;
    case GROUP_COLOUR:
        m_operations.push_back(Operation(CMacroObject::KIND_COLOR, {m}));
        break;
    case GROUP_EVENT_WAIT:
        return EventWait(codes, i, state);
    case GROUP_LOOP:
        // Remainder 999 closes a loop, and any other is the count of the loop it opens: 50003
        // begins one with a count of 3.
        m_operations.push_back(m == LOOP_END_NUMBER ? Operation(CMacroObject::KIND_LOOP, {LOOP_END, 0})
                                                    : Operation(CMacroObject::KIND_LOOP, {LOOP_BEGIN, m}));
        break;
    default:
        // Eye-tracker messages and unknown groups have no macro step.
        break;
    }
    return 1;
}

} // namespace

int CMacroSequence::ImportOutputSequence(const COutputSequence& sequence, std::map<int, COutputState> states,
                                         const CDacToolbarSteps& steps)
{
    m_operations.clear();
    // The wait for recording stands ahead of the loop, so it is met once and not at each pass.
    m_operations.push_back(Operation(CMacroObject::KIND_WAIT, {WAIT_UNTIL_RECORDING, 0}, {0, 0}));
    m_name = sequence.m_name;
    // A repeat count of 0 or 1 needs no loop. The same flag decides on the end step, which keeps
    // begin and end paired.
    const bool looped = sequence.m_repeat >= 2;
    if (looped)
        m_operations.push_back(Operation(CMacroObject::KIND_LOOP, {LOOP_BEGIN, sequence.m_repeat}));

    SequenceConverter converter(m_operations, states, steps);
    const std::vector<int32_t>& codes = sequence.m_states;
    // The index advances by what Convert took, so a time-out code used by the wait before it is
    // skipped.
    for (size_t i = 0; i < codes.size();)
        i += converter.Convert(codes, i);
    // Digital lines collected after the last wait have no later step to send them out. This comes
    // before the loop end so that the lines are switched in each pass.
    converter.FlushDigital();

    if (looped)
        m_operations.push_back(Operation(CMacroObject::KIND_LOOP, {LOOP_END, 0}));
    return 0;
}
