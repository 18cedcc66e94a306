// The folders of the test programs: the tests' sources, the tests' build folder and the
// message catalog made for the translation tests. They are compiled into one small source
// only, so that no other compile command names a folder of this clone, and a second clone
// of the tree finds the others in the compiler cache.
#pragma once

namespace zvotest {

const char* TestSourceDir();
const char* TestBinaryDir();
const char* TestLocaleDir();

}  // namespace zvotest

#define ZVO_TEST_SOURCE_DIR (zvotest::TestSourceDir())
#define ZVO_TEST_BINARY_DIR (zvotest::TestBinaryDir())
#define ZVO_TEST_LOCALE_DIR (zvotest::TestLocaleDir())
