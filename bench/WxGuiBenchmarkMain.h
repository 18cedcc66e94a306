// The main function of a benchmark program that needs the toolkit's GUI (fonts, drawing
// contexts): an application object is started on the display (xvfb-run -a), the
// benchmarks run, and the toolkit is shut down. Include it once, in the program's file.
#pragma once

#include "GuiBenchApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(zvobench::CreateGuiBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& end : zvobench::GuiBenchmarksEnd())
        end();
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
