// The descriptive information of a data or settings file.
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

// Who wrote a lab exercise or set-up, its aim, free notes and a difficulty level; the
// body of the file's "info.txt" entry. A value type.
class CSettingInfo
{
public:
    static constexpr int DEFAULT_DIFFICULTY = 3;

    CSettingInfo();
    // A copy carries the five texts and numbers but starts with the read flag cleared.
    CSettingInfo(const CSettingInfo& other);
    // Keeps this record's read flag.
    CSettingInfo& operator=(const CSettingInfo& other);
    virtual ~CSettingInfo() = default;

    void assign(const CSettingInfo& other);
    // Empty texts, no file name, difficulty 3, read flag cleared.
    void Reset();

    // ---- The "info.txt" entry (CSettingInfoFile.cpp).
    // Writes the ten lines of the entry; 0, or 28 (nothing written) when the stream is not
    // usable or the writing fails.
    int WriteFile(wxOutputStream& stream);
    // Reads the entry from the stream; 0 whenever the stream was usable at the start, even
    // when it holds no record, else 29 with the record untouched. A damaged text never
    // fails: what is missing stays empty, and a difficulty that is no number stays at the
    // last one read (or 3).
    int ReadFile(wxInputStream& stream);
    // Resets the record, then reads it from the first entry of the zip file at path whose
    // name holds "info.txt"; the result of ReadFile, or 16 for an empty path, a file that
    // cannot be read, is no zip file or has no such entry. Shows no message.
    int ReadZipFile(wxString path);

    // True once the record has read or written its entry since the last Reset.
    bool m_info_read = false;
    wxString m_author;
    // Several lines, each ending in a line feed when read from a file.
    wxString m_aim;
    wxString m_notes;
    int m_difficulty = DEFAULT_DIFFICULTY;
    // The zip file the record was last read from; never written to the entry.
    wxString m_file_name;
};
