// The dose-response data file (.zvodrd): the selection records of the dose-response
// dialog, one zip entry each, so that they can be analysed again without the recording.
#pragma once

#include <cstddef>
#include <vector>

class CDoseResponseData;
class wxInputStream;
class wxOutputStream;

// Writes a zip archive onto stream: one deflated entry "drdata,<i>" (i from 1, in order,
// dated now, its name in UTF-8) per record, holding the record's text. False when any
// write failed; the caller then keeps nothing of what was written.
bool WriteDoseResponseArchive(wxOutputStream& stream, const std::vector<CDoseResponseData>& records);

// Appends to records one record per entry of the archive read from stream whose name holds
// "drdata", in archive order; other entries are skipped, and so is an entry that cannot be
// read whole (a damaged member). A stream that holds no zip archive adds nothing. Returns
// the number of records appended.
size_t ReadDoseResponseArchive(wxInputStream& stream, std::vector<CDoseResponseData>& records);
