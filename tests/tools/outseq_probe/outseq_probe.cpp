// "outseq_probe write <folder>": a document with three output sequences, a changed state,
// preset marks and an event saved as <folder>/lab.zvoseq; prints the path.
// "outseq_probe read <file> <folder>": opens the file in a new document whose user folder
// is <folder>; prints "result <code>", then one line per sequence
// ("sequence <name>|<repeat>|<keys>"), per chosen state ("state <key>|<name>|<text>|<mark>"),
// per preset mark ("mark <text>"), per event ("event <channel>") and per macro
// ("macro <name>").
#include "../ProbeMain.h"
#include "CPlxDocument.h"
#include "DataModuleTestPeer.h"
#include "DocumentUiRecorder.h"
#include "RecordedBlocks.h"

#include <cstdio>
#include <memory>

namespace {

using P = CDataModuleTestPeer;

int WriteOutputSequences(const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    CDataModule& dm = doc.DataModule();
    zvotest::UseUserFolder(dm, folder + "/user");
    COutputSequence train;
    train.m_name = wxT("Train");
    train.m_repeat = 2;
    train.m_states = {0, 35000, 1};
    COutputSequence lights;
    lights.m_name = wxString::FromUTF8("Licht \xc3\xbc"
                                       "ber");
    lights.m_states = {44002};
    COutputSequence none;
    none.m_name = wxT("Nothing yet");
    P::m_output_sequences(dm) = {train, lights, none};
    P::m_output_states(dm)[36001] = COutputState(36, 1, wxT("Breathe in"), wxT("Breathe in"));
    P::m_preset_marks(dm).Add(wxT("Drug A"));
    CEvent event;
    event.m_channel = 2;
    event.m_type = CEvent::TYPE_POSITIVE_EDGE;
    P::m_events(dm) = {event};
    const wxString path = folder + "/lab.zvoseq";
    if (doc.SaveOutputSeqFile(path) != 0)
        return 1;
    probe::PrintLine(path);
    return 0;
}

int ReadOutputSequences(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    CDataModule& dm = doc.DataModule();
    zvotest::UseUserFolder(dm, folder);
    bool mismatch = true;
    std::printf("result %d\n", doc.LoadFile(path, mismatch, true, false));
    for (const COutputSequence& sequence : P::m_output_sequences(dm)) {
        wxString keys;
        for (int32_t key : sequence.m_states)
            keys += wxString::Format(wxT("%s%d"), keys.empty() ? "" : ",", static_cast<int>(key));
        probe::PrintLine(wxString::Format(wxT("sequence %s|%d|%s"), sequence.m_name, static_cast<int>(sequence.m_repeat), keys));
    }
    for (int key : {0, 32000, 36001, 41000, 49000}) {
        const auto found = P::m_output_states(dm).find(key);
        if (found != P::m_output_states(dm).end())
            probe::PrintLine(wxString::Format(wxT("state %d|%s|%s|%d"), key, found->second.m_name, found->second.m_text,
                                   static_cast<int>(found->second.m_mark)));
    }
    for (const wxString& mark : P::m_preset_marks(dm))
        probe::PrintLine(wxT("mark ") + mark);
    for (const CEvent& event : P::m_events(dm))
        probe::PrintLine(wxString::Format(wxT("event %lld"), static_cast<long long>(event.m_channel)));
    for (const CMacroSequence& macro : P::m_macros(dm))
        probe::PrintLine(wxT("macro ") + macro.m_name);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "outseq_probe", WriteOutputSequences, ReadOutputSequences);
}
