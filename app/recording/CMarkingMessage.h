// One message of a local marking client, checked and split into its command and fields.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// A message is UTF-8 text; fields are separated by "^" and the first names the command.
// A message that is not clean text, is empty, or holds a number or time field that cannot
// be read is refused as a whole, so a damaged sender changes nothing in the recording.
class CMarkingMessage
{
public:
    enum class Command
    {
        START,
        MARK_CHANNEL,
        MARK_ONLY,
        MARK,
        STOP,
        PLAIN,
    };

    // Checks and splits `size` bytes (up to the first zero byte); false refuses them.
    bool Parse(const char* bytes, size_t size);

    // The text as received, one trailing line end dropped: for the status bar.
    wxString m_message;
    Command m_command = Command::PLAIN;
    // The mark text; "Experiment Started" and "Experiment Completed" for the start and stop.
    wxString m_mark_text;
    // Milliseconds after the experiment start (mark, markChannel, cmdstop).
    int64_t m_milliseconds = 0;
    // The start's clock time today, to the millisecond (cmdstart).
    wxDateTime m_start_time;

    // The fields of a text split at every "^": empty fields between carets count, a caret
    // at the very end gives no extra field.
    static std::vector<wxString> SplitFields(const wxString& text);
    // The leading decimal digits of a field; false without digits or beyond `limit`.
    static bool ReadNumber(const wxString& field, int64_t limit, int64_t& value);

private:
    bool ReadFields(const std::vector<wxString>& fields);
    bool ReadStart(const std::vector<wxString>& fields);
};
