// The FFT window's exports of a power spectrum: separated text, the DADiSP series text and
// a MAT-file with the analysed selection.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// Headless writers: a spectrum and a path in, a result code out (0, or 15 "Error: Opening
// File for Writing" when the file cannot be created or a write fails; a file that fails
// half-way is removed). Spectrum value i stands for i x speed / (2 n) Hz, n values in all.
// Numbers follow the C library in the process locale ("%f" frequencies, "%g" values), as
// spreadsheets of that locale read them, except where the locale's decimal character is
// also the column separator: there the point is used so that no number splits.
class CFourierExport
{
public:
    enum Format
    {
        NO_FORMAT,
        TEXT, // the display settings' separator
        MAT_FILE,
        SERIES_TEXT, // DADiSP
        TAB_TEXT     // Excel text
    };

    CFourierExport() = delete;

    // The format that the path's extension names: "txt", "mat", "dat" and "xls" (each
    // through the message catalog) are looked for anywhere in it, in that order.
    static Format FormatOfPath(const wxString& path);

    // "Frequency (Hz)" and "FFT" on the header line, then one line per value.
    static int WriteTextFile(const wxString& path, const std::vector<double>& spectrum, float speed,
                             const wxString& separator);
    // The header with n = 1, the selection as a single-precision column named after the
    // channel, then the spectrum as the double column "FFT".
    static int WriteMatFile(const wxString& path, const std::vector<double>& spectrum, const wxString& channel_title,
                            const std::vector<float>& selection);
    // The nine header lines, "DATA", then frequency and value, tab-separated, per line.
    static int WriteSeriesTextFile(const wxString& path, const std::vector<double>& spectrum, float speed);

    // The frequency of value i of n at the display speed.
    static float Frequency(size_t i, size_t n, float speed);
    // Rows of the MAT-file's selection between the cursors (smaller first): none unless
    // both cursors are placed.
    static long SelectionRows(long first, long second);
};
