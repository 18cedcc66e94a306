// What a data file holds besides the data module's records.
#pragma once

#include "CMainWinChView.h"
#include "CTextImportParameters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The journal's rich text and its table as the editor writes them into a file.
struct CJournalBytes
{
    std::string journal;
    std::string table;
};

// The values and views of the windows that show the recording, the text-import record
// and, when the journal editor hands them over, the journal and its table as they go into
// the file. The reader fills it, the writer writes it; the document keeps the same values
// as its own members and copies them in and out. A plain value type.
struct CDataFileExtras
{
    static constexpr uint64_t ALL_EXPORT_COLUMNS = 0xFFFFFFFFu;

    double display_start = 0.0;
    uint64_t toolbar_visibility = 0;
    uint64_t voltmeter_panel_size = 300;
    uint64_t spiro_export_indices = ALL_EXPORT_COLUMNS;
    uint64_t ecg_export_indices = ALL_EXPORT_COLUMNS;
    uint64_t bp_export_indices = ALL_EXPORT_COLUMNS;
    uint64_t peak_export_indices = ALL_EXPORT_COLUMNS;
    int current_view = 0;
    std::vector<CMainWinChView> views;
    CTextImportParameters text_import;
    // The journal and its table from the editor; without them the data module's working
    // copies in the user folder go into the file.
    std::optional<CJournalBytes> journal;
};
