// "algorithm_pages_probe <folder>": writes each algorithm description page, as UTF-8, to
// <folder>/<name>.html (ECG_Algorithms.html, ...) and prints the file names, one a line.
#include "CZvoOnlineCalcData.h"

#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/string.h>

#include <cstdio>

namespace {

// Holds the page's address, not its text, so the table can be built before the strings themselves
// are constructed.
struct NamedPage
{
    const char* name;
    const wxString* page;
};

const NamedPage PROBED_PAGES[] = {
    {"ECG_Algorithms", &CZvoOnlineCalcData::ECG_Algorithms},
    {"PV_Algorithms", &CZvoOnlineCalcData::PV_Algorithms},
    {"AP_Algorithms", &CZvoOnlineCalcData::AP_Algorithms},
    {"ERG_Algorithms", &CZvoOnlineCalcData::ERG_Algorithms},
    {"MB_Algorithms", &CZvoOnlineCalcData::MB_Algorithms},
    {"MC_Algorithms", &CZvoOnlineCalcData::MC_Algorithms},
    {"DR_Algorithms", &CZvoOnlineCalcData::DR_Algorithms},
    {"SPIKE_Algorithms", &CZvoOnlineCalcData::SPIKE_Algorithms},
    {"CA_Algorithms", &CZvoOnlineCalcData::CA_Algorithms},
    {"RESP_Algorithms", &CZvoOnlineCalcData::RESP_Algorithms},
    {"BP_Algorithms", &CZvoOnlineCalcData::BP_Algorithms},
    {"ERP_Algorithms", &CZvoOnlineCalcData::ERP_Algorithms},
    {"LC_Algorithms", &CZvoOnlineCalcData::LC_Algorithms},
};

bool WriteProbedPage(const wxString& folder, const NamedPage& entry)
{
    const wxString path = folder + wxT("/") + entry.name + wxT(".html");
    // Binary mode stops the C library on Windows from expanding line feeds, so the file holds
    // exactly the UTF-8 bytes.
    wxFFile file(path, wxT("wb"));
    const wxScopedCharBuffer bytes = entry.page->utf8_str();
    // The length counts bytes, not characters. Close is part of the check because buffered data
    // may be written out only then, so a full disk can first show up here.
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.length()) != bytes.length() || !file.Close())
        return false;
    std::printf("%s.html\n", entry.name);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (argc != 2) {
        std::fprintf(stderr, "usage: algorithm_pages_probe <folder>\n");
        return 2;
    }
    const wxString folder = wxString::FromUTF8(argv[1]);
    // Stops at the first page that fails, leaving earlier files written and their names printed.
    // Exit code 1 means this, and 2 means a wrong argument count.
    for (const NamedPage& entry : PROBED_PAGES) {
        if (!WriteProbedPage(folder, entry))
            return 1;
    }
    return 0;
}
