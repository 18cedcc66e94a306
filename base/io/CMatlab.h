// Pieces of a MAT-file (Level 5, little-endian, uncompressed) written into an open C stdio
// stream: the file header with the block count, double and single-precision matrices, a
// Level 4 float matrix and one mark as a structure. Every operation returns whether all of
// its bytes went into the stream (and, where it flushes, out of it); it keeps no state.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstdio>

class CMatlab
{
public:
    CMatlab() = default;
    virtual ~CMatlab() = default;

    // The 128-byte header, then the 1 x 1 double matrix "n" holding n (stored as unsigned
    // 32-bit data, so that any block count fits); flushes the stream.
    static bool WriteHeader(FILE* file, uint32_t n);
    // A rows x cols matrix of doubles, values column after column.
    static bool WriteDoubleArray(FILE* file, const wxString& name, int rows, int cols, const double* values);
    // The same matrix's element up to its data, for a writer that then streams the
    // rows x cols doubles column after column itself (8 bytes each, no padding).
    static bool WriteDoubleArrayHead(FILE* file, const wxString& name, int rows, int cols);
    // Doubles in the file's byte order.
    static bool WriteDoubles(FILE* file, const double* values, size_t count);
    // A rows x cols matrix of single-precision floats; flushes the stream.
    static bool WriteFloatArray(FILE* file, const wxString& name, int rows, int cols, const float* values);
    // A rows x cols float matrix in the Level 4 layout.
    static bool Writev4_FloatArray(FILE* file, const wxString& name, int rows, int cols, const float* values);
    // Mark `number` as the 1 x 1 structure "m" + its number (three digits at least) with the
    // fields "time" (seconds) and "value" (the text, at most 256 UTF-16 code units); flushes
    // the stream.
    static bool WriteMark(FILE* file, const wxString& text, double time, int number);
    // The demonstration file "test.mat" in `folder`: the header with n = 1 and the float
    // matrices "a" 1 x 9, "b" 2 x 5 and "c" 3 x 2. False when it cannot be written.
    static bool WriteTestArray(const wxString& folder);

    // The variable name of mark `number`: "m000" to "m999", then "m1000" and on.
    static wxString MarkName(int number);
};
