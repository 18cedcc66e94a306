// The text and comma-separated import: the first bytes choose the options as the import
// dialog can set them (mode, rates, channels, first row and column, delimiters, decimal
// comma, a time column with jumps), the rest is the file.
#include <algorithm>

#include "CTextImportParameters.h"
#include "ImportHarness.h"

namespace {

constexpr size_t OPTION_BYTES = 8;
constexpr float MAX_UPSAMPLING = 100.0f;

// The dialog's spin ranges, with their ends and a few values between.
const float SPEEDS[] = {1.0f, 3.0f, 100.0f, 1000.0f, 44100.0f, 1000000.0f};
const int32_t CHANNEL_COUNTS[] = {1, 2, 3, 4, 8, 16, 999, 1000};
const wchar_t DELIMITERS[] = {L' ', L'\t', L',', L';', L':'};

CTextImportParameters Options(const uint8_t* o, const wxString& path)
{
    CTextImportParameters p;
    p.m_file_name = path;
    p.m_import_mode = o[0] % 4;
    p.m_file_speed = SPEEDS[(o[0] >> 2) % std::size(SPEEDS)];
    p.m_block_speed = SPEEDS[(o[1] & 0x0F) % std::size(SPEEDS)];
    // A block faster than its file repeats each line block/file times: a byte of input may
    // become megabytes of samples, so the fuzzer keeps the ratio to what it can run through.
    p.m_block_speed = std::min(p.m_block_speed, p.m_file_speed * MAX_UPSAMPLING);
    p.m_num_import_channels = CHANNEL_COUNTS[(o[1] >> 4) % std::size(CHANNEL_COUNTS)];
    p.m_first_channel = o[2] % 64;
    // Rows and columns 0 to 999, mostly small.
    p.m_start_row = (o[3] & 0x80) ? (o[3] * 7) % 1000 : o[3] % 4;
    p.m_start_column = (o[4] & 0x80) ? (o[4] * 7) % 1000 : o[4] % 4;
    for (size_t d = 0; d < std::size(DELIMITERS); ++d)
        if (o[5] & (1u << d))
            p.m_delimiters += DELIMITERS[d];
    p.m_decimal_char = (o[5] & 0x40) ? L',' : L'.';
    p.m_discontinuous = (o[5] & 0x80) ? 1 : 0;
    p.m_needs_preset = false;
    for (int32_t c = 0; c < p.m_num_import_channels; ++c) {
        p.m_titles.push_back(wxString::Format(wxT("Channel %d"), c + 1));
        p.m_units.push_back((o[6] & 1) ? wxString(wxT("mV")) : wxString(wxT("Volts")));
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < OPTION_BYTES)
        return 0;
    CDataModule& module = zvofuzz::ImportModule();
    const wxString path = zvofuzz::AsFile(data + OPTION_BYTES, size - OPTION_BYTES, wxT("input.txt"));
    CTextImportParameters options = Options(data, path);
    // Appending channels needs a block to append to: byte 7 says whether one is there, made
    // by a first import of the same file in new blocks.
    if (options.m_import_mode == CTextImportParameters::APPEND_CHANNELS && (data[7] & 1)) {
        CTextImportParameters first = options;
        first.m_import_mode = CTextImportParameters::NEW_FILE;
        module.ImportFile(first);
    }
    module.ImportFile(options);
    return 0;
}
