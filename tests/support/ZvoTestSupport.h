// Helpers shared by the tests: temporary folders, locale switching, stream texts.
#pragma once

#include "ZvoTestPaths.h"

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/string.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace zvotest {

// The separator of path components on this system.
inline const wxString SEP = wxFileName::GetPathSeparator();

// The entries of a string array, for comparisons with a vector.
inline std::vector<wxString> Names(const wxArrayString& names)
{
    return std::vector<wxString>(names.begin(), names.end());
}

// A text as its UTF-8 bytes.
inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
class TempDir
{
public:
    TempDir()
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        wxString name = info ? wxString(info->test_suite_name()) + "_" + info->name() : wxString("zvo");
        name.Replace("/", "_");
        m_path = wxFileName::GetTempDir() + wxFILE_SEP_PATH + "zvotest_" + name + "_" +
                 wxString::Format("%d", static_cast<int>(getpid()));
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~TempDir() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + wxFILE_SEP_PATH + name; }

private:
    wxString m_path;
};

// Sets the C library's numeric locale for the lifetime of the object; skips the test
// when the locale is not installed.
class ScopedNumericLocale
{
public:
    explicit ScopedNumericLocale(const char* name)
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_old = old ? old : "C";
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedNumericLocale() { std::setlocale(LC_ALL, m_old.c_str()); }
    bool IsOk() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

// The bytes written to a memory output stream, as a UTF-8 std::string.
inline std::string BytesOf(wxMemoryOutputStream& out)
{
    const size_t size = out.GetSize();
    std::string bytes(size, '\0');
    if (size > 0)
        out.CopyTo(&bytes[0], size);
    return bytes;
}

// How often part stands in text, overlaps counted.
inline size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The bytes of a file; empty when it cannot be read.
inline std::string FileBytes(const wxString& path)
{
    std::ifstream in(path.ToStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts back the application object that a test's own application replaces. The toolkit's
// base destructor leaves no application object at all, whatever the derived destructor put
// back, so this is a member declared before the test's application: it is destroyed after
// it.
class RestoreAppInstance
{
public:
    RestoreAppInstance() = default;
    ~RestoreAppInstance() { wxAppConsole::SetInstance(m_previous); }
    RestoreAppInstance(const RestoreAppInstance&) = delete;
    RestoreAppInstance& operator=(const RestoreAppInstance&) = delete;

private:
    wxAppConsole* const m_previous = wxAppConsole::GetInstance();
};

// Makes sure that an application object exists while it lives (the platform folders ask
// the application for its name and traits); one that a test before has taken away is
// replaced by a plain console application.
class ScopedConsoleApp
{
public:
    ScopedConsoleApp()
    {
        if (wxAppConsole::GetInstance())
            return;
        m_app = std::make_unique<App>();
        wxAppConsole::SetInstance(m_app.get());
    }
    ScopedConsoleApp(const ScopedConsoleApp&) = delete;
    ScopedConsoleApp& operator=(const ScopedConsoleApp&) = delete;

private:
    class App : public wxAppConsole
    {
    public:
        int OnRun() override { return 0; }
    };
    std::unique_ptr<App> m_app;
};

// The names in a folder, files, folders and hidden entries alike, sorted.
inline wxArrayString FolderEntries(const wxString& folder)
{
    wxArrayString names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.Add(name);
    names.Sort();
    return names;
}

// A stream that fails with a read error (not the end) after its first bytes, as a damaged
// compressed zip entry does.
class FailingInput : public wxInputStream
{
public:
    FailingInput(const std::string& bytes, size_t fail_at) : m_bytes(bytes.substr(0, fail_at)) {}

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = std::min(size, m_bytes.size() - m_position);
        if (n == 0) {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        std::memcpy(buffer, m_bytes.data() + m_position, n);
        m_position += n;
        return n;
    }

private:
    std::string m_bytes;
    size_t m_position = 0;
};

} // namespace zvotest
