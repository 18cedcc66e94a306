// The entry "out_seq.txt": the text of a fresh document, the special state kinds on
// reading, the lists it replaces, its change-flag bit and damaged texts.
#include "DataModuleTestPeer.h"

#include "ZvoCrampedOutput.h"
#include "ZvoTestSupport.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using StateRow = std::tuple<int, wxString, wxString, int>;

using zvotest::CrampedOutput;

// Writes and reads the text entry of output states, sequences, preset marks and events, and checks
// what survives. Entry() and Read() work on memory streams, and States() turns the state table
// into rows that can be compared whole. A state's key is its kind times 1000 plus its number: kind
// 36, number 1 is 36001. Reading merges states into the table but replaces the other lists, and
// success in either direction clears bit 0x4 of the change flags. A malformed line is dropped
// without failing the read.
std::string Entry(CDataModule& module, int* result = nullptr)
{
    wxMemoryOutputStream out;
    const int code = module.WriteSequenceFile(out);
    if (result)
        *result = code;
    return zvotest::BytesOf(out);
}

int Read(CDataModule& module, const std::string& text)
{
    // The stream reads the caller's bytes in place, so text has to outlive it.
    wxMemoryInputStream in(text.data(), text.size());
    return module.ReadSequenceFile(in);
}

std::vector<StateRow> States(CDataModule& module)
{
    std::vector<StateRow> rows;
    for (const auto& entry : P::m_output_states(module))
        rows.emplace_back(entry.first, entry.second.m_name, entry.second.m_text, entry.second.m_mark);
    return rows;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A line counts once its '\n' is found; characters after the last one are left out.
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A document with changed states, two sequences, preset marks and two events.
void FillSequences(CDataModule& module)
{
    // Both keys have default states, "Message 2" and "Application 1", so these two lines change
    // entries and add none.
    P::m_output_states(module)[36001] = COutputState(36, 1, "Breathe in", "Breathe in");
    P::m_output_states(module)[42000] = COutputState(42, 0, "Stopwatch", "/usr/bin/stopwatch");
    COutputSequence train;
    train.m_name = "Train";
    train.m_repeat = 3;
    train.m_states = {0, 36001, 48100, 0};
    COutputSequence empty;
    // A sequence without states is valid and has to come back under its name.
    empty.m_name = "Nothing yet";
    P::m_output_sequences(module) = {train, empty};
    P::m_preset_marks(module).Add("Drug A");
    P::m_preset_marks(module).Add("  wash out ");
    // The blanks belong to the text: marks come back unchanged, while the texts of state lines
    // lose their leading blanks.
    CEvent event;
    event.m_channel = 2;
    event.m_type = CEvent::TYPE_POSITIVE_EDGE;
    event.m_threshold_high = 1.25;
    event.m_mark_text = "peak";
    P::m_events(module) = {event, event};
    P::m_events(module)[1].m_channel = 3;
}

TEST(DataModuleOutputSequences, AFreshDocumentWritesItsDefaultStatesAndEmptyLists)
{
    CDataModule module;
    P::m_changed_flags(module) = 0x5;
    int result = -1;
    const std::vector<std::string> lines = Lines(Entry(module, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(P::m_changed_flags(module), 0x1) << "writing clears the sequences' bit only";
    const size_t states = P::m_output_states(module).size();
    // Nine lines frame the states: VERSION and BEGIN_STATES before them, and seven from END_STATES
    // to END_FILE after them. The tail checked below is the last state and those seven.
    ASSERT_EQ(lines.size(), states + 9);
    EXPECT_EQ(lines[0], "VERSION:\t4");
    EXPECT_EQ(lines[1], "BEGIN_STATES");
    EXPECT_EQ(lines[2], "0,\t0,\tFire,\tFire,\t-2");
    EXPECT_EQ(lines[4], "0,\t2,\tInc.  Pulse Amplitude,\tInc.  Pulse Amplitude,\t-2");
    const std::vector<std::string> tail(lines.end() - 8, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"49,\t0,\tEnable Gazepoint Messages,\tEnable Gazepoint Messages,\t-2",
                                              "END_STATES", "END_ALL_SEQUENCES", "BEGIN_MARKS", "END_MARKS",
                                              "BEGIN_EVENT_VECTOR", "END_EVENT_VECTOR", "END_FILE"}));
    // Keys in ascending order: the mark states after the digital outputs, with value -1.
    const auto mark = std::find(lines.begin(), lines.end(), "35,\t0,\tMark 1,\tMark 1,\t-1");
    ASSERT_NE(mark, lines.end());
    EXPECT_EQ(*(mark - 1), "34,\t32,\tD31 Off,\tD31 Off,\t-2");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "42,\t0,\tApplication 1,\tApplication1.exe,\t-2"), lines.end());
}

TEST(DataModuleOutputSequences, TheEntryComesBackWithItsStatesSequencesMarksAndEvents)
{
    CDataModule saved;
    FillSequences(saved);
    const std::string text = Entry(saved);
    CDataModule loaded;
    // The target starts with other sequences, a mark and the bit set, so a read that only appends,
    // or leaves the bit, is noticed.
    P::m_output_sequences(loaded).resize(5);
    P::m_preset_marks(loaded).Add("old mark");
    P::m_changed_flags(loaded) = 0x4;
    ASSERT_EQ(Read(loaded, text), 0);
    EXPECT_EQ(P::m_changed_flags(loaded), 0);
    EXPECT_EQ(States(loaded), States(saved));
    ASSERT_EQ(P::m_output_sequences(loaded).size(), 2u);
    EXPECT_EQ(P::m_output_sequences(loaded)[0].m_states, (std::vector<int32_t>{0, 36001, 48100, 0}));
    EXPECT_EQ(P::m_output_sequences(loaded)[0].m_repeat, 3);
    EXPECT_EQ(P::m_output_sequences(loaded)[1].m_name, "Nothing yet");
    EXPECT_EQ(P::m_preset_marks(loaded), P::m_preset_marks(saved)) << "mark texts come back unchanged";
    ASSERT_EQ(P::m_events(loaded).size(), 2u);
    EXPECT_EQ(P::m_events(loaded)[1].m_channel, 3);
    EXPECT_EQ(P::m_events(loaded)[0].m_mark_text, "peak");
    // Writing the loaded document again must give the same bytes, which also covers fields not
    // compared above, such as the event threshold.
    EXPECT_EQ(Entry(loaded), text);
}

TEST(DataModuleOutputSequences, SpecialKindsAndMalformedStateLinesOnReading)
{
    struct Case
    {
        const char* what;
        const char* line;
        // Kind × 1000 + number as the line gives them: 36 and -1 make 35999. It is looked up only
        // for stored cases; -1 stands where the key does not fit.
        int key;
        bool stored;
        StateRow row;
    };
    // Kinds 32 and 49 keep their default name and text whatever the line says, and take no further
    // number. Kind 41 drops a line naming the default file of its number: Sound1.wav is that for
    // 0, so under 2 it is stored. Missing texts become empty and an unreadable value becomes -2,
    // but without a readable kind and number the line is dropped.
    const Case cases[] = {
        {"control states always come from the defaults",
         "32,\t0,\tHalt,\tHalt,\t-2",
         32000,
         true,
         {32000, "Stop Recording", "Stop Recording", -2}},
        {"no control state is added", "32,\t7,\tMore,\tMore,\t-2", 32007, false, {}},
        {"the default sound of number 0", "41,\t0,\tSound 1,\tSound1.wav,\t-2", 41000, false, {}},
        {"another sound file", "41,\t0,\tBeep,\tbeep.wav,\t-2", 41000, true, {41000, "Beep", "beep.wav", -2}},
        {"Sound1.wav is not the default of number 2",
         "41,\t2,\tS,\tSound1.wav,\t-2",
         41002,
         true,
         {41002, "S", "Sound1.wav", -2}},
        {"the eye-tracker switch keeps its own name",
         "49,\t0,\tOther,\tother,\t-2",
         49000,
         true,
         {49000, "Enable Gazepoint Messages", "Enable Gazepoint Messages", -2}},
        {"no other eye-tracker state", "49,\t1,\tX,\tX,\t-2", 49001, false, {}},
        {"semicolons separate too; texts lose leading blanks",
         "36;  7; \tSemi;\tcolon ;5",
         36007,
         true,
         {36007, "Semi", "colon ", 5}},
        {"a cut line keeps what it holds", "36,\t4", 36004, true, {36004, "", "", -2}},
        {"a kind that is a word", "abc,\t1,\tA,\tA,\t-2", 1, false, {}},
        {"a negative number", "36,\t-1,\tA,\tA,\t-2", 35999, false, {}},
        {"a missing number", "37", 37000, false, {}},
        {"a key beyond 32 bits", "99999999,\t1,\tA,\tA,\t-2", -1, false, {}},
        {"a value that is a word", "50,\t3,\tLoop,\tLoop,\tmany", 50003, true, {50003, "Loop", "Loop", -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataModule module;
        const std::vector<StateRow> before = States(module);
        const std::string text = std::string(c.line) + "\nEND_STATES\n";
        wxMemoryInputStream in(text.data(), text.size());
        EXPECT_EQ(module.ReadStates(in, false), 0);
        if (!c.stored) {
            // The whole table is compared because a dropped line could also overwrite an entry:
            // "abc" taken as kind 0 would change the existing state 1.
            EXPECT_EQ(States(module), before);
            continue;
        }
        const auto& states = P::m_output_states(module);
        const auto found = states.find(c.key);
        ASSERT_NE(found, states.end());
        const COutputState& s = found->second;
        EXPECT_EQ(StateRow(found->first, s.m_name, s.m_text, s.m_mark), c.row);
        // A key that was there before is overwritten and the size stays; a new one adds exactly
        // one entry.
        const bool existed =
            std::any_of(before.begin(), before.end(), [&](const StateRow& r) { return std::get<0>(r) == c.key; });
        EXPECT_EQ(states.size(), before.size() + (existed ? 0 : 1)) << "only its own key changes";
    }
}

TEST(DataModuleOutputSequences, ListsAreReplacedWhileStatesTheTextDoesNotNameKeepTheirValues)
{
    CDataModule module;
    FillSequences(module);
    const std::vector<StateRow> before = States(module);
    // No states, no marks section, and an event line that does not parse.
    const std::string text = "VERSION:\t4\nBEGIN_STATES\nEND_STATES\nEND_ALL_SEQUENCES\nDrug B\nEND_MARKS\n"
                             "BEGIN_EVENT_VECTOR\nBEGIN_EVENT:1,2,0.5,0,1,0,50,x,0,ev,0,\n"
                             "BEGIN_EVENT:4,2,0.5,0,1,0,50,0,0,ev,0,\nEND_EVENT_VECTOR\nEND_FILE\n";
    // The first event line has x where a number belongs and is dropped, and the next one still
    // loads. An empty states section leaves the states alone, while the lists are emptied.
    ASSERT_EQ(Read(module, text), 0);
    EXPECT_EQ(States(module), before);
    EXPECT_TRUE(P::m_output_sequences(module).empty());
    EXPECT_TRUE(P::m_preset_marks(module).empty()) << "without BEGIN_MARKS no line is a mark";
    ASSERT_EQ(P::m_events(module).size(), 1u);
    EXPECT_EQ(P::m_events(module)[0].m_channel, 4);

    // The keyword lines themselves are never marks; a sequence without key line is passed
    // over and the good ones on either side of it are kept.
    const std::string marks = "BEGIN_STATES\nEND_STATES\nBEGIN_SEQUENCE:a\n\tSTATES:1, \nEND_SEQUENCE\n"
                              "BEGIN_SEQUENCE:b\nEND_SEQUENCE\nBEGIN_SEQUENCE:c\n\tSTATES:2, \nEND_SEQUENCE\n"
                              "END_ALL_SEQUENCES\nBEGIN_MARKS\n\nm1\nEND_MARKS\n";
    // Sequence b has no STATES line. The empty line after BEGIN_MARKS is a mark with an empty
    // text. Without an events section the event of the previous read goes, and a missing VERSION
    // line does not fail the read.
    ASSERT_EQ(Read(module, marks), 0);
    ASSERT_EQ(P::m_output_sequences(module).size(), 2u);
    EXPECT_EQ(P::m_output_sequences(module)[0].m_name, "a");
    EXPECT_EQ(P::m_output_sequences(module)[1].m_name, "c");
    EXPECT_EQ(P::m_output_sequences(module)[1].m_states, std::vector<int32_t>{2});
    EXPECT_EQ(P::m_preset_marks(module), wxArrayString(2, std::vector<wxString>{"", "m1"}.data()));
    EXPECT_TRUE(P::m_events(module).empty());
}

TEST(DataModuleOutputSequences, AStreamThatIsNotGoodGivesItsCodeAndChangesNothing)
{
    CDataModule module;
    FillSequences(module);
    P::m_changed_flags(module) = 0x4;
    wxMemoryInputStream empty("", 0);
    // An empty stream is good until something is read from it; this GetC fails and leaves it not
    // good before the reader sees it.
    empty.GetC();
    ASSERT_FALSE(empty.IsOk());
    EXPECT_EQ(module.ReadSequenceFile(empty), 29);
    EXPECT_EQ(P::m_output_sequences(module).size(), 2u);
    EXPECT_EQ(P::m_changed_flags(module), 0x4);

    // A stream that fails while the text goes out: the bit stays.
    CrampedOutput cramped(64);
    // The bit is cleared only when the text has gone out, so after a failed write the document
    // still counts as changed.
    EXPECT_EQ(module.WriteSequenceFile(cramped), 30);
    EXPECT_EQ(P::m_changed_flags(module), 0x4);
}

// Damaged copies of a full entry: cut at many places, and with words where numbers belong.
// Each loads as far as it goes, never past its text (the sanitizer build watches the reads).
// One module takes every cut: a read replaces the sequences and events it held.
TEST(DataModuleOutputSequences, DamagedEntriesLoadAsFarAsTheyGo)
{
    CDataModule saved;
    FillSequences(saved);
    const std::string text = Entry(saved);
    CDataModule loaded;
    // The step does not follow the line lengths, so a cut can fall inside a line. Cut 0 is an
    // empty stream not yet read from, which gives 0 and not 29.
    for (size_t cut = 0; cut <= text.size(); cut += 211) {
        SCOPED_TRACE(cut);
        EXPECT_EQ(Read(loaded, text.substr(0, cut)), 0);
        EXPECT_LE(P::m_output_sequences(loaded).size(), 2u);
        EXPECT_LE(P::m_events(loaded).size(), 2u);
    }
    std::string words = text;
    for (const char* number : {"36,\t1,", "\tREPEAT:3", "BEGIN_EVENT:2,"}) {
        const size_t at = words.find(number);
        ASSERT_NE(at, std::string::npos);
        // The two characters at the start of the match are overwritten: the state line loses its
        // kind, and the other two lose the start of their keyword, as in "zzEPEAT:3". The sequence
        // with the damaged repeat line still counts below.
        words.replace(at, 2, "zz");
    }
    CDataModule module;
    EXPECT_EQ(Read(module, words), 0);
    // This module never held "Breathe in", so dropping the line leaves the default name.
    EXPECT_EQ(P::m_output_states(module).at(36001).m_name, "Message 2") << "the damaged state line is dropped";
    EXPECT_EQ(P::m_output_sequences(module).size(), 2u);
    // Bytes that are no UTF-8 and a stray end marker inside the text.
    std::string bytes = text;
    // The bytes land in the first sequence's name and must not end the read: both sequences still
    // have to come.
    bytes.insert(bytes.find("Train"), "\xff\xfe\x04");
    CDataModule other;
    EXPECT_EQ(Read(other, bytes), 0);
    EXPECT_EQ(P::m_output_sequences(other).size(), 2u);
    // Marks that lost their end line stop where the events begin; the events still come.
    std::string unended = text;
    const size_t end_marks = unended.find("END_MARKS");
    ASSERT_NE(end_marks, std::string::npos);
    // The line break goes too, since an empty line left behind would be read as one more mark.
    // BEGIN_EVENT_VECTOR then has to end the marks and still open the events.
    unended.erase(end_marks, unended.find('\n', end_marks) + 1 - end_marks);
    CDataModule marks;
    EXPECT_EQ(Read(marks, unended), 0);
    EXPECT_EQ(P::m_preset_marks(marks), P::m_preset_marks(saved));
    EXPECT_EQ(P::m_events(marks).size(), P::m_events(saved).size());
}

} // namespace
