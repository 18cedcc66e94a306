// The command line shared by the probe programs of the outside checks: "write <folder>"
// writes the probe's file into folder, "read <file> <folder>" opens it with folder as the
// working place and prints what came back. Both run inside a console application object,
// as the document expects.
#pragma once

#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdio>

namespace probe {

using WriteFunction = int (*)(const wxString& folder);
using ReadFunction = int (*)(const wxString& path, const wxString& folder);

class ProbeApp : public wxAppConsole
{
public:
    int OnRun() override { return 0; }
};

// One line of the probe's answer, in UTF-8.
inline void PrintLine(const wxString& line)
{
    std::printf("%s\n", static_cast<const char*>(line.utf8_str()));
}

inline int Run(int argc, char** argv, const char* name, WriteFunction write, ReadFunction read)
{
    wxInitializer initializer;
    ProbeApp app;
    wxAppConsole::SetInstance(&app);
    int code = 2;
    if (argc == 3 && wxString(argv[1]) == "write")
        code = write(wxString::FromUTF8(argv[2]));
    else if (argc == 4 && wxString(argv[1]) == "read")
        code = read(wxString::FromUTF8(argv[2]), wxString::FromUTF8(argv[3]));
    else
        std::fprintf(stderr, "usage: %s write <folder> | read <file> <folder>\n", name);
    wxAppConsole::SetInstance(nullptr);
    return code;
}

} // namespace probe
