/*
 * Holds the one shared set of hooks, created empty on first use.
 */
#include "CChartModalHooks.h"

CChartModalHooks::Hooks& CChartModalHooks::Current()
{
    static Hooks hooks;
    return hooks;
}
