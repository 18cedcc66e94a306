// The main of a program that holds several probes of the outside checks
// (ZVO_PROBES_ONE_PROGRAM, see tests/CMakeLists.txt): each probe's path is a link to the
// program, and the base name of argv[0] says which probe's main runs.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace probe {

// A probe's own main, which takes the command line or not.
template <class Main> int CallMain(Main main, int argc, char** argv)
{
    if constexpr (std::is_invocable_v<Main, int, char**>)
        return main(argc, argv);
    else {
        (void)argc;
        (void)argv;
        return main();
    }
}

struct Entry
{
    const char* name;
    int (*run)(int argc, char** argv);
};

template <std::size_t N> int RunNamed(const Entry (&probes)[N], int argc, char** argv)
{
    const char* path = argc > 0 ? argv[0] : "";
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    for (const Entry& entry : probes)
        if (std::strcmp(entry.name, name) == 0)
            return entry.run(argc, argv);
    std::fprintf(stderr, "%s: no probe of this name here; run it through one of the links named:\n", name);
    for (const Entry& entry : probes)
        std::fprintf(stderr, "  %s\n", entry.name);
    return 2;
}

} // namespace probe
