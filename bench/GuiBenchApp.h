// The application object of the benchmark programs that need the toolkit's GUI: it starts
// nothing of its own.
#pragma once

#include <wx/app.h>

#include <functional>
#include <vector>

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

// What a benchmark keeps of the toolkit's windows from run to run is released by these, once
// every benchmark has run and before the toolkit is shut down (WxGuiBenchmarkMain.h).
inline std::vector<std::function<void()>>& GuiBenchmarksEnd()
{
    static std::vector<std::function<void()>> ends;
    return ends;
}

} // namespace zvobench
