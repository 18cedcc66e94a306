// The list entries of a data file: macros, preset marks and events, montages, metabolic
// protocols and the metabolic graph.
#pragma once

#include "CDataFileParts.h"

#include <vector>

class wxInputStream;
class wxOutputStream;

// Each reader replaces its lists; built-in montages and protocols are never written and
// are rebuilt (by the document) whenever their entry is read.
class CListEntries
{
public:
    CListEntries() = delete;

    // "macro.txt": the head line with the count, every macro, the end line. 0.
    static int WriteMacros(const std::vector<CMacroSequence>& macros, wxOutputStream& out);
    // Replaces the macros once the head line is found; a macro that cannot be read is
    // dropped and reading goes on to the end line. 0.
    static int ReadMacros(std::vector<CMacroSequence>& macros, wxInputStream& in);
    // "event.txt": the preset marks, the events, "END_FILE". 0; 30 when the stream is not
    // usable (nothing is written).
    static int WriteEvents(const wxArrayString& marks, const std::vector<CEvent>& events, wxOutputStream& out);
    // Replaces the preset marks and the events; an event line that does not read is
    // skipped. 0; 29 when the stream is not usable (nothing changes).
    static int ReadEvents(wxArrayString& marks, std::vector<CEvent>& events, wxInputStream& in);
    // "eeg_montage.txt": the current montage, the user's montages and the topographic
    // display values, these as whole numbers. 0.
    static int WriteMontages(const CMontageEntryParts& parts, wxOutputStream& out);
    // reset rebuilds the built-in montages before the user's are read. 0.
    static int ReadMontages(CMontageEntryParts& parts, IDataFileDocument& reset, wxInputStream& in);
    // "metabolic_protocol.txt": the user's protocols and "End_of_Protocols_Created". 0,
    // or the protocol writer's 28 when the stream is not usable.
    static int WriteProtocols(const CProtocolEntryParts& parts, wxOutputStream& out);
    // reset rebuilds the built-in protocols before the user's are read. 0.
    static int ReadProtocols(CProtocolEntryParts& parts, IDataFileDocument& reset, wxInputStream& in);
};
