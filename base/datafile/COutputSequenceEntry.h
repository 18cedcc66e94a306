// The entry "out_seq.txt" of data and settings files and of output-sequence files.
#pragma once

#include "CDataFileParts.h"

#include <map>

class wxInputStream;
class wxOutputStream;

class COutputSequenceEntry
{
public:
    COutputSequenceEntry() = delete;

    // The output states in key order, the sequences, the preset marks and the events; then
    // SEQUENCES_CHANGED is cleared. 0, or 30 when the stream is not good (nothing is
    // written then) or fails while the text goes out (the flag stays).
    static int Write(COutputSequenceEntryParts& parts, wxOutputStream& out);
    // The entry as far as it goes: the states over the table, then the sequences, the
    // preset marks and the events, each list replaced; SEQUENCES_CHANGED is cleared. 0, or
    // 29 when the stream is not good on entry.
    static int Read(COutputSequenceEntryParts& parts, wxInputStream& in);
    // State lines up to "END_STATES" into the table, each over the state of its key; states
    // the text does not name keep their values. seek_begin skips the lines up to and
    // including the first "BEGIN_STATES" first. Returns 0.
    static int ReadStates(std::map<int, COutputState>& states, wxInputStream& in, bool seek_begin);
};
