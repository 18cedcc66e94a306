// The EDF and EDF+ import: the bytes are a file in the scratch folder, opened through the
// EDF library's reader and mapped onto a new block with its channels, rates, labels, units
// and annotations, as the import command does.
//
// The reader turns away a header whose fixed-width fields no longer parse, so byte-level
// mutations alone rarely get past it. The mutator below therefore keeps the header's shape:
// half the time it mutates the data records only, otherwise it writes one header field anew
// with a value of its own width, taken from the values that steer the reader (limits,
// counts, signs, blanks, annotation labels).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ImportHarness.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

constexpr size_t FIXED_HEADER = 256;
constexpr size_t SIGNAL_COUNT_AT = 252;
constexpr size_t SIGNAL_COUNT_WIDTH = 4;

struct Field {
    size_t offset; // in the fixed header, or in the signal part for one signal
    size_t width;
};

// The fixed header: version, patient, recording, start date and time, header bytes,
// reserved (EDF+C / EDF+D), record count, record duration, signal count.
const Field FIXED_FIELDS[] = {{0, 8},    {8, 80},   {88, 80},  {168, 8}, {176, 8},
                              {184, 8},  {192, 44}, {236, 8},  {244, 8}, {252, 4}};
// Per signal, as width; the fields lie one after another, each repeated for every signal:
// label, transducer, physical dimension, physical minimum and maximum, digital minimum and
// maximum, prefiltering, samples per record, reserved.
const size_t SIGNAL_WIDTHS[] = {16, 80, 8, 8, 8, 8, 8, 80, 8, 32};

const char* const VALUES[] = {"0",        "1",         "-1",        "2",        "8",
                              "255",      "256",       "32767",     "-32768",   "8388607",
                              "-8388608", "2147483647", "-2147483648", "1e308",   "0.000001",
                              "-0.5",     "nan",       "   ",       "",         "EDF+C",
                              "EDF+D",    "EDF Annotations", "BDF",  "99999999", "01.01.85",
                              "31.12.84", "23.59.59",  "24.00.00",  "+",        "0 "};

size_t SignalCount(const uint8_t* data, size_t size)
{
    if (size < FIXED_HEADER)
        return 0;
    char text[SIGNAL_COUNT_WIDTH + 1] = {};
    std::memcpy(text, data + SIGNAL_COUNT_AT, SIGNAL_COUNT_WIDTH);
    const long count = std::strtol(text, nullptr, 10);
    return count > 0 && count < 512 ? static_cast<size_t>(count) : 0;
}

// Writes `value` left-aligned and blank-padded over `field`, as the format stores its text.
void WriteField(uint8_t* at, size_t width, const char* value)
{
    std::memset(at, ' ', width);
    std::memcpy(at, value, std::min(width, std::strlen(value)));
}

// One header field, fixed or of one signal, given a new value; false if the input has no
// header to write into.
bool MutateHeaderField(uint8_t* data, size_t size, unsigned seed)
{
    if (size < FIXED_HEADER)
        return false;
    const char* value = VALUES[(seed >> 8) % std::size(VALUES)];
    const size_t signals = SignalCount(data, size);
    if (signals == 0 || seed % 3 == 0) {
        const Field& f = FIXED_FIELDS[seed % std::size(FIXED_FIELDS)];
        WriteField(data + f.offset, f.width, value);
        return true;
    }
    const size_t field = (seed >> 16) % std::size(SIGNAL_WIDTHS);
    const size_t signal = (seed >> 20) % signals;
    size_t at = FIXED_HEADER;
    for (size_t i = 0; i < field; ++i)
        at += SIGNAL_WIDTHS[i] * signals;
    at += SIGNAL_WIDTHS[field] * signal;
    if (at + SIGNAL_WIDTHS[field] > size)
        return false;
    WriteField(data + at, SIGNAL_WIDTHS[field], value);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CDataModule& module = zvofuzz::ImportModule();
    module.ImportEDFFile(zvofuzz::AsFile(data, size, wxT("input.edf")));
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size, unsigned int seed)
{
    const size_t header = FIXED_HEADER * (1 + SignalCount(data, size));
    if (seed & 1) {
        if (size > header && max_size > header)
            return header + LLVMFuzzerMutate(data + header, size - header, max_size - header);
    } else if (MutateHeaderField(data, size, seed >> 1)) {
        return size;
    }
    return LLVMFuzzerMutate(data, size, max_size);
}
