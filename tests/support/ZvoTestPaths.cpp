/*
 * Hands out three folder paths fixed at compile time by macros from the compile command.
 */
#include "ZvoTestPaths.h"

namespace zvotest {

const char* TestSourceDir()
{
    return ZVO_TEST_PATH_SOURCE;
}

const char* TestBinaryDir()
{
    return ZVO_TEST_PATH_BINARY;
}

const char* TestLocaleDir()
{
    return ZVO_TEST_PATH_LOCALE;
}

}  // namespace zvotest
