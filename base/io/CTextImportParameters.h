// How a plain text file of numbers becomes recorded data.
#pragma once

#include <wx/string.h>
#include <wx/zipstrm.h>

#include <cstdint>
#include <vector>

// Which file, how its lines are split into fields, where the data begin, the speed the file
// was sampled at and the speed of the new blocks, how many channels with which titles and
// units, and whether the data go into new blocks or into new channels of the last block.
// The document keeps the last confirmed record; a plain value type.
class CTextImportParameters
{
public:
    // Where the data go.
    enum ImportMode : int32_t
    {
        APPEND_DATA = 0,
        DEFAULT_SETTINGS = 1,
        NEW_FILE = 2,
        APPEND_CHANNELS = 3,
    };

    CTextImportParameters() = default;
    CTextImportParameters(const CTextImportParameters&) = default;
    CTextImportParameters& operator=(const CTextImportParameters&) = default;
    virtual ~CTextImportParameters() = default;

    void Reset() { *this = CTextImportParameters(); }

    // The record's text form appended to the entry open for writing; always 0. The file
    // name, the preview count, the preset flag and the decimal character are not stored.
    int WriteFile(wxOutputStream& out) const;
    // Resets the record and reads its text form from the entry open for reading; always 0.
    // A damaged entry gives whatever lines could be read on top of the defaults.
    int ReadFile(wxZipInputStream& zip);

    int32_t m_import_mode = NEW_FILE;
    wxString m_file_name;
    // Samples per second of the blocks the import makes.
    float m_block_speed = 100.0f;
    int32_t m_num_import_channels = 1;
    // First analog input that receives data when channels are appended to the last block.
    int32_t m_first_channel = 0;
    // Zero-based first line and first field holding data.
    int32_t m_start_row = 1;
    int32_t m_start_column = 1;
    // Any of blank, tab, comma, semicolon and colon.
    wxString m_delimiters;
    // Lines the import dialog's preview read; informative only.
    int64_t m_num_preview_lines = 0;
    // One per imported channel, in channel order.
    std::vector<wxString> m_titles;
    std::vector<wxString> m_units;
    // True until the import dialog has been confirmed once.
    bool m_needs_preset = true;
    // Samples per second at which the file's rows were taken.
    float m_file_speed = 100.0f;
    wchar_t m_decimal_char = L'.';
    // The first field of every data line is the time; a jump in time starts a new block.
    int32_t m_discontinuous = 0;
};
