// What the seed writers share: a seed written into the corpus folder of its harness.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <string>

namespace zvoseeds {

// The bytes a writer puts into a stream, as the seed name of the reader's corpus.
void Seed(const wxString& reader, const wxString& name, const std::function<void(wxOutputStream&)>& write);
void SeedText(const wxString& reader, const wxString& name, const std::string& text);

// Journals written as the journal saves them, over the journal's own styles.
void WriteJournalSeeds();
// The replies of the simulated module hosts, their modules and gas sensors, in the order the
// program asks for them.
void WriteUsbReplySeeds();
// The messages of the simulated ANT stick as the program's side of it draws them.
void WriteAntStickSeeds();

} // namespace zvoseeds
