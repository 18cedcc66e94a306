// The toolkit's log messages of a test, caught while the capture lives.
#pragma once

#include <wx/log.h>
#include <wx/string.h>

#include <vector>

namespace zvotest {

// Takes the place of the active log target and gives it back when it ends; messages logged
// on the test's thread arrive at once.
class LogCapture : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts logged at a level.
    std::vector<wxString> Texts(wxLogLevel level) const
    {
        std::vector<wxString> texts;
        for (const Entry& entry : entries) {
            if (entry.level == level)
                texts.push_back(entry.text);
        }
        return texts;
    }

    std::vector<Entry> entries;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        entries.push_back({level, text});
    }

private:
    wxLog* m_previous;
};

// Keeps the informational messages (wxLOG_Message) logged while it lives, in order; the other
// levels pass it by.
class MessageLog : public wxLog
{
public:
    MessageLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~MessageLog() override { wxLog::SetActiveTarget(m_previous); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Message)
            messages.push_back(text);
    }

private:
    wxLog* m_previous;
};

} // namespace zvotest
