// datamodule_init_probe FOLDER [SIGNALS]: runs a data module's start-up on FOLDER, lets the
// module go again (which writes its preferences when it may) and exits with the
// start-up's code. With a SIGNALS folder the module is held after its start-up: the file
// SIGNALS/ready appears, and the module goes once SIGNALS/release exists (or after 30 s).
#include "CDataModule.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

void HoldUntilReleased(const wxString& signals)
{
    {
        wxFFile ready(signals + "/ready", "w");
    }
    for (int i = 0; i < 3000 && !wxFileName::FileExists(signals + "/release"); ++i)
        wxMilliSleep(10);
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc < 2 || argc > 3)
        return 100;
    wxLogNull quiet;
    int result = 0;
    {
        CDataModule module;
        result = module.Initialize(wxString::FromUTF8(argv[1]));
        if (argc == 3)
            HoldUntilReleased(wxString::FromUTF8(argv[2]));
    }
    return result;
}
