// A stand-in mail program for the frame's mail tests, and what a mail reader sees in the
// message it was given.
#pragma once

#include "ZvoTestSupport.h"
#include "ZvoTestPaths.h"

#include <wx/ffile.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <string>

namespace zvotest {

// Keeps its standard input, its arguments, the permission bits and the path of the file
// behind its input, then sleeps for the given seconds and ends with the given status.
class FakeMailProgram
{
public:
    FakeMailProgram(const wxString& folder, int status, int sleep_seconds = 0) : m_capture(folder + wxT("/mail.txt"))
    {
        m_script = folder + wxT("/fake-sendmail");
        const wxString text = wxT("#!/bin/sh\ncat > '") + m_capture + wxT("'\necho \"$@\" > '") + m_capture +
                              wxT(".args'\nstat -L -c %a /proc/self/fd/0 > '") + m_capture +
                              wxT(".mode'\nreadlink /proc/self/fd/0 > '") + m_capture +
                              wxString::Format(wxT(".path'\nsleep %d\nexit %d\n"), sleep_seconds, status);
        wxFFile(m_script, "w").Write(text);
        wxExecute(wxT("chmod 700 '") + m_script + wxT("'"), wxEXEC_SYNC);
    }
    wxString Command() const { return m_script + wxT(" -t"); }
    bool Ran() const { return wxFileExists(m_capture); }
    void Forget() const { wxRemoveFile(m_capture); }
    std::string Input() const { return FileBytes(m_capture); }
    std::string Arguments() const { return FileBytes(m_capture + wxT(".args")); }
    std::string Mode() const { return FileBytes(m_capture + wxT(".mode")); }
    wxString InputPath() const { return wxString::FromUTF8(FileBytes(m_capture + wxT(".path"))).Trim(); }
    // The message as python3's email parser reads it: "To: ", "From: ", "Subject: " lines,
    // "BODY" and the text, then "ATTACHMENT name size" and the bytes of each file in hex.
    std::string Parsed() const
    {
        wxArrayString out, errors;
        const wxString script = wxString::FromUTF8(TestSourceDir()) + wxT("/tools/mail_message_parts.py");
        wxExecute(wxT("python3 '") + script + wxT("' '") + m_capture + wxT("'"), out, errors, wxEXEC_SYNC);
        std::string text;
        for (const wxString& line : out)
            text += std::string(line.utf8_str()) + "\n";
        for (const wxString& line : errors)
            text += "ERROR " + std::string(line.utf8_str()) + "\n";
        return text;
    }

    static std::string Hex(const std::string& bytes)
    {
        static const char digits[] = "0123456789abcdef";
        std::string hex;
        for (const unsigned char c : bytes) {
            hex += digits[c >> 4];
            hex += digits[c & 15];
        }
        return hex;
    }

private:
    wxString m_capture;
    wxString m_script;
};

} // namespace zvotest
