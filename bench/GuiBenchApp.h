// The application object of the benchmark programs that need the toolkit's GUI: it starts
// nothing of its own.
#pragma once

#include <wx/app.h>

namespace zvobench {

class GuiBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

inline wxAppConsole* CreateGuiBenchApp()
{
    return new GuiBenchApp;
}

} // namespace zvobench
