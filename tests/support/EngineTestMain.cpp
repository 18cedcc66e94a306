// Entry point of the engine tests: the toolkit's base library is initialised once.

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

// The leak checker of the sanitized builds reads these. The toolkit keeps what it knows of a
// program started without waiting (wxExecute with wxEXEC_ASYNC) until an event loop sees that
// program end; the engine tests run no event loop, so that record outlives the test, held
// only where the leak checker cannot look.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:wxExecute\n";
}

namespace {

// Every test starts from the program's start state, whatever ran before it: the program's
// application object is the toolkit's instance. Tests that put their own application object
// in its place cannot always hand it back: the toolkit's application destructor clears the
// instance after their own destructor ran.
class ProgramStartState : public ::testing::EmptyTestEventListener
{
public:
    ProgramStartState() : m_app(wxAppConsole::GetInstance()) {}
    void OnTestStart(const ::testing::TestInfo&) override { Restore(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Restore(); }

private:
    void Restore() { wxAppConsole::SetInstance(m_app); }

    wxAppConsole* m_app;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStartState);
    return RUN_ALL_TESTS();
}
