// The main function of a benchmark program that needs the toolkit's base library
// initialised (file names, temporary folders). Include it once, in the program's file.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
