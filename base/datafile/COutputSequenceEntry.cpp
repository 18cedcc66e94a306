/*
 * Converts output states, sequences, preset marks and events to and from one text entry. Write
 * puts the sections out in a fixed order, and Read takes them from the same stream in that order,
 * each stage going on where the one before stopped. Sections are recognised by their begin and end
 * lines, and every loop also ends with the input, so a cut entry yields what it held. Both
 * directions clear the sequences-changed flag once they succeed.
 */
#include "COutputSequenceEntry.h"

#include "ZvoErrorCodes.h"

#include "CEvent.h"
#include "COutputSequence.h"
#include "COutputState.h"
#include "CRecordLine.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <limits>
#include <utility>

namespace {

// Written only: reading skips ahead to the line that begins the states and does not compare the
// version.
constexpr int FORMAT_VERSION = 4;

// Guards each reading loop, so that a missing end line cannot keep it running past the end of the
// input.
bool Readable(const wxInputStream& in)
{
    return in.IsOk() && !in.Eof();
}

// The kind or number of a state: a decimal integer of 0 or more within 32 bits, else -1,
// which makes the state invalid.
int32_t StateNumber(const wxArrayString& fields, size_t index)
{
    int64_t value = -1;
    // The range is checked before the cast: 2147483648 gives -1 instead of wrapping to some other
    // number.
    if (index >= fields.size() || !CRecordLine::LeadingInteger(fields[index], value) || value < 0 ||
        value > std::numeric_limits<int32_t>::max())
        return -1;
    return static_cast<int32_t>(value);
}

wxString StateText(const wxArrayString& fields, size_t index)
{
    return index < fields.size() ? CRecordLine::TrimLeading(fields[index]) : wxString();
}

// One state line "kind, number, name, text, value" as far as its fields go.
COutputState ParseState(const wxString& line)
{
    // Empty fields are kept so that positions hold: in "3,,abc" the name is still field 2 and
    // field 1 is empty, which makes the number -1.
    const wxArrayString fields = wxStringTokenize(line, wxT(";,"), wxTOKEN_RET_EMPTY_ALL);
    COutputState state;
    state.m_kind = StateNumber(fields, 0);
    state.m_index = StateNumber(fields, 1);
    state.m_name = StateText(fields, 2);
    state.m_text = StateText(fields, 3);
    // A line with fewer than five fields keeps the mark a new state starts with.
    if (fields.size() > 4)
        state.m_mark = CRecordLine::ToInt(fields[4], COutputState::NO_MARK);
    return state;
}

// The sound file a sound state names by default ("Sound1.wav" for number 0): such a
// state adds nothing to the table.
bool IsDefaultSound(const COutputState& state)
{
    // Widened before adding, because the largest 32-bit number plus 1 would overflow. The name is
    // compared using the word for "Sound" in the current language.
    const int64_t number = int64_t{state.m_index} + 1;
    return state.m_text ==
           wxString::Format(wxT("%s%lld.wav"), wxGetTranslation(wxT("Sound")), static_cast<long long>(number));
}

} // namespace

int COutputSequenceEntry::Write(COutputSequenceEntryParts& p, wxOutputStream& out)
{
    // Checked before the first line goes out, so an unusable stream leaves both the entry and the
    // changed flag as they were.
    if (!out.IsOk())
        return ERROR_CREATING_SEQUENCE_FILE;
    {
        wxCLocaleTextOutputStream text(out, wxEOL_UNIX, wxConvUTF8);
        text << wxT("VERSION:\t") << FORMAT_VERSION << wxT("\n");
        text << wxT("BEGIN_STATES\n");
        // The map's key is not written; ReadStates computes it again from kind and number.
        for (const auto& entry : p.states) {
            const COutputState& state = entry.second;
            text << static_cast<int>(state.m_kind) << wxT(",\t") << static_cast<int>(state.m_index) << wxT(",\t")
                 << state.m_name << wxT(",\t") << state.m_text << wxT(",\t") << static_cast<int>(state.m_mark)
                 << wxT("\n");
        }
        text << wxT("END_STATES\n");
        for (const COutputSequence& sequence : p.sequences)
            sequence.WriteSequence(text);
        text << wxT("END_ALL_SEQUENCES\n");
        text << wxT("BEGIN_MARKS\n");
        for (const wxString& mark : p.preset_marks)
            text << mark << wxT("\n");
        text << wxT("END_MARKS\n");
        text << wxT("BEGIN_EVENT_VECTOR\n");
        for (const CEvent& event : p.events)
            event.WriteEvent(text);
        text << wxT("END_EVENT_VECTOR\n");
        text << wxT("END_FILE\n");
    }
    // Text output reports no failure here, so the stream is asked again. On failure the flag stays
    // set and the sequences still count as changed.
    if (!out.IsOk())
        return ERROR_CREATING_SEQUENCE_FILE;
    p.changed_flags &= ~COutputSequenceEntryParts::SEQUENCES_CHANGED;
    return 0;
}

int COutputSequenceEntry::Read(COutputSequenceEntryParts& p, wxInputStream& in)
{
    if (!in.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    // The states already in the map are not cleared: those read are added, or replace the ones
    // with the same key. Sequences, marks and events are replaced as a whole.
    ReadStates(p.states, in, true);

    // A record without its key list is passed over; the later ones are read all the same.
    p.sequences.clear();
    bool list_over = false;
    while (Readable(in) && !list_over) {
        // A fresh object on each pass keeps a record that failed halfway from leaking into the
        // next one.
        COutputSequence sequence;
        if (sequence.ReadSequence(in, list_over))
            p.sequences.push_back(std::move(sequence));
    }

    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    p.preset_marks.Clear();
    bool in_marks = false;
    // A list of marks that lost its end line ends where the events begin.
    bool events_begun = false;
    while (Readable(in)) {
        const wxString line = text.ReadLine();
        if (line.Contains(wxT("END_MARKS")))
            break;
        // The line that begins the events is used up here, so the flag has to be remembered; the
        // second loop would otherwise wait for a line that has already gone by and skip every
        // event.
        events_begun = line.Contains(wxT("BEGIN_EVENT_VECTOR"));
        if (events_begun)
            break;
        if (in_marks)
            p.preset_marks.Add(line);
        else if (line.Contains(wxT("BEGIN_MARKS")))
            in_marks = true;
    }

    p.events.clear();
    bool in_events = events_begun;
    while (Readable(in)) {
        const wxString line = text.ReadLine();
        if (line.Contains(wxT("END_EVENT_VECTOR")))
            break;
        if (!in_events) {
            in_events = line.Contains(wxT("BEGIN_EVENT_VECTOR"));
            continue;
        }
        CEvent event;
        // A line that does not read as an event is dropped and the rest of the list still counts.
        if (event.ReadEventFromString(line))
            p.events.push_back(event);
    }
    p.changed_flags &= ~COutputSequenceEntryParts::SEQUENCES_CHANGED;
    return 0;
}

// With seek_begin false the very next line is taken as a state, so the caller must have read past
// the begin line already.
int COutputSequenceEntry::ReadStates(std::map<int, COutputState>& states, wxInputStream& in, bool seek_begin)
{
    wxCLocaleTextInputStream text(in, wxT(" \t"), wxConvUTF8);
    if (seek_begin) {
        while (Readable(in) && !text.ReadLine().Contains(wxT("BEGIN_STATES"))) {
        }
    }
    while (Readable(in)) {
        const wxString line = text.ReadLine();
        if (line.Contains(wxT("END_STATES")))
            break;
        COutputState state = ParseState(line);
        if (state.m_kind == COutputState::KIND_SEQUENCE_CONTROL)
            continue;
        if (state.m_kind == COutputState::KIND_SOUND && IsDefaultSound(state))
            continue;
        if (state.m_kind == COutputState::KIND_EYE_TRACKER) {
            // Number 0 is the one eye tracker state accepted; its name and text come from the
            // translation, whatever the line says. Another number is set to -1 so that the
            // validity check below refuses it.
            if (state.m_index == 0) {
                state.m_name = wxGetTranslation(wxT("Enable Gazepoint Messages"));
                state.m_text = state.m_name;
            } else {
                state.m_index = -1;
            }
        }
        if (!state.IsValid())
            continue;
        // A key must stay within 32 bits: kinds beyond that cannot name a state.
        const int64_t key = int64_t{state.m_kind} * COutputState::KEY_FACTOR + state.m_index;
        if (key > std::numeric_limits<int32_t>::max())
            continue;
        // When two lines give the same key, the later one wins.
        states[static_cast<int>(key)] = state;
    }
    return 0;
}
