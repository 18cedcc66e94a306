// Fast reading of a block's text data file.
#pragma once

#include <wx/file.h>
#include <wx/string.h>

#include <cstddef>
#include <vector>

// Reads the older text data file of a block ("data.txt": the acquisition header, then one
// row of raw values per sample) in large chunks: the header is skipped, then the rest is
// read as whole lines or as numbers. Numbers are separated by blanks, tabs and line ends
// and read with a point as decimal separator whatever the locale; a word that starts with
// no digit, point or sign reads as 0, as the text streams read it.
class CTextDataReader
{
public:
    explicit CTextDataReader(const wxString& path);
    CTextDataReader(const CTextDataReader&) = delete;
    CTextDataReader& operator=(const CTextDataReader&) = delete;

    bool IsOk() const { return m_file.IsOpened(); }
    // Skips everything through the first line that holds "END_HEADER"; false when no line
    // holds it (the file is then read to its end).
    bool SkipHeader();
    // The next line without its line end (a "\r" before the "\n" included); valid until
    // the next call. False at the end of the file.
    bool NextLine(const char*& begin, size_t& length);
    // False at the end of the file, with value unchanged.
    bool NextNumber(double& value);
    // A read of the file failed (as opposed to its end).
    bool ReadFailed() const { return m_failed; }

private:
    // Keeps the unread bytes, moved to the front, and reads more behind them; false when
    // nothing more could be read.
    bool Fill();
    static double ParseNumber(const char* begin, const char* end);

    wxFile m_file;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_end = 0;
    bool m_at_end = false;
    bool m_failed = false;
};
