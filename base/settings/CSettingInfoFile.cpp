// CSettingInfo: the "info.txt" entry of data and settings files.
#include "CSettingInfo.h"
#include "ZvoErrorCodes.h"

#include "CTraceLog.h"
#include "MyZipEntryPtr.h"
#include "PlurimondDefines.h"
#include "wxCLocaleTextInputStream.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>
#include <wx/wfstream.h>

#include <string>

namespace {

// An information entry is a few lines of text. One that inflates past this (deflate packs
// blanks a thousand times over, so a few MB of a file can inflate to gigabytes) is no
// entry of ours, and is not taken into memory.
constexpr size_t INFO_ENTRY_MOST_BYTES = 16u << 20;

// The entry's bytes into out, up to INFO_ENTRY_MOST_BYTES; false beyond them. The bytes go
// into a string, which grows by doubling: a memory stream grows by each piece written, so an
// entry near the bound would be copied over again for every piece.
bool ReadInfoEntryBounded(wxInputStream& entry, std::string& out)
{
    char piece[16384];
    for (size_t got = entry.Read(piece, sizeof piece).LastRead(); got > 0;
         got = entry.Read(piece, sizeof piece).LastRead()) {
        if (out.size() + got > INFO_ENTRY_MOST_BYTES)
            return false;
        out.append(piece, got);
    }
    return true;
}

// The second "^"-field of a line: empty fields count, but not one after the last caret.
bool SecondField(const wxString& line, wxString& field)
{
    const wxArrayString fields = wxStringTokenize(line, wxT("^"), wxTOKEN_RET_EMPTY);
    if (fields.size() < 2)
        return false;
    field = fields[1];
    return true;
}

// The lines after the current one up to the line holding end (which is left in line);
// empty lines are dropped, and a line read when the stream has given out is not taken.
wxString CollectLines(wxInputStream& stream, wxCLocaleTextInputStream& text, const wxString& end, wxString& line)
{
    wxString collected;
    line = text.ReadLine();
    while (stream.IsOk() && !line.Contains(end)) {
        if (!line.empty())
            collected += line + wxT("\n");
        line = text.ReadLine();
    }
    return collected;
}

} // namespace

int CSettingInfo::WriteFile(wxOutputStream& stream)
{
    if (!stream.IsOk()) {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(wxT("CSettingInfo::WriteFile: Error creating file"));
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    }
    {
        wxCLocaleTextOutputStream text(stream, wxEOL_NATIVE, wxConvUTF8);
        text << wxT("BEGIN_DOC_INFO \n");
        text << wxT("AUTHOR^ ") << m_author << wxT("\n");
        text << wxT("BEGIN_AIM\n") << m_aim << wxT("\n") << wxT("END_AIM\n");
        text << wxT("BEGIN_NOTES\n") << m_notes << wxT("\n") << wxT("END_NOTES\n");
        text << wxT("DIFFICULTY^ ") << wxString::Format(wxT("%d"), m_difficulty) << wxT("\n");
        text << wxT("END_DOC_INFO \n");
    }
    if (!stream.IsOk())
        return ERROR_OPENING_BUFFER_FOR_WRITING;
    m_info_read = true;
    return 0;
}

int CSettingInfo::ReadFile(wxInputStream& stream)
{
    if (!stream.IsOk())
        return ERROR_OPENING_BUFFER_FOR_READING;
    wxCLocaleTextInputStream text(stream, wxT(" \t"), wxConvUTF8);
    m_author.clear();
    m_aim.clear();
    m_notes.clear();
    m_difficulty = DEFAULT_DIFFICULTY;
    int last_difficulty = DEFAULT_DIFFICULTY;

    bool inside = false;
    bool more = true;
    while (stream.IsOk() && more) {
        wxString line = text.ReadLine();
        if (line.Contains(wxT("END_DOC_INFO")))
            more = false;
        if (inside && more) {
            wxString field;
            if (line.Contains(wxT("AUTHOR"))) {
                if (SecondField(line, field))
                    m_author = field.Trim(false);
            } else if (line.Contains(wxT("BEGIN_AIM"))) {
                m_aim = CollectLines(stream, text, wxT("END_AIM"), line);
            } else if (line.Contains(wxT("BEGIN_NOTES"))) {
                m_notes = CollectLines(stream, text, wxT("END_NOTES"), line);
            } else if (line.Contains(wxT("DIFFICULTY"))) {
                SecondField(line, field);
                long long value = 0;
                if (field.Trim(true).Trim(false).ToLongLong(&value, 10))
                    last_difficulty = static_cast<int>(value);
                m_difficulty = last_difficulty;
            }
        }
        if (line.Contains(wxT("BEGIN_DOC_INFO")))
            inside = true;
    }
    m_info_read = true;
    return 0;
}

int CSettingInfo::ReadZipFile(wxString path)
{
    wxLogNull quiet;
    Reset();
    if (path.empty())
        return ERROR_OPENING_FOR_READING;
    wxFFileInputStream file(path, wxT("rb"));
    if (!file.IsOk())
        return ERROR_OPENING_FOR_READING;
    wxZipInputStream zip(file, wxConvLocal);
    MyZipEntryPtr entry;
    for (entry.reset(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        if (entry->GetName().Contains(INFO_FILE)) {
            // The entry is read at once and parsed from memory: the archive's stream
            // costs a decompression call for every byte the text reader asks for.
            std::string entry_bytes;
            if (!ReadInfoEntryBounded(zip, entry_bytes))
                return ERROR_OPENING_FOR_READING;
            m_file_name = path;
            if (entry_bytes.empty()) {
                // An empty entry is an entry without a record: the reset one was read.
                m_info_read = true;
                return 0;
            }
            wxMemoryInputStream entry_text(entry_bytes.data(), entry_bytes.size());
            return ReadFile(entry_text);
        }
    }
    return ERROR_OPENING_FOR_READING;
}
