// Entry point of the engine tests: the toolkit's base library is initialised once.
#include <gtest/gtest.h>
#include <wx/init.h>

// The leak checker of the sanitized builds reads these. The toolkit keeps what it knows of a
// program started without waiting (wxExecute with wxEXEC_ASYNC) until an event loop sees that
// program end; the engine tests run no event loop, so that record outlives the test, held
// only where the leak checker cannot look.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:wxExecute\n";
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    return RUN_ALL_TESTS();
}
