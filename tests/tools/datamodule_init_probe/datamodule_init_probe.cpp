// datamodule_init_probe FOLDER: runs a data module's start-up on FOLDER, lets the module
// go again (which writes its preferences when it may) and exits with the start-up's code.
#include "CDataModule.h"

#include <wx/init.h>
#include <wx/log.h>

int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk() || argc != 2)
        return 100;
    wxLogNull quiet;
    int result = 0;
    {
        CDataModule module;
        result = module.Initialize(wxString::FromUTF8(argv[1]));
    }
    return result;
}
