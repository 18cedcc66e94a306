// Entry point of the engine tests: the toolkit's base library is initialised once.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

// Every test starts with the program's application object as the toolkit's instance. Tests
// that put their own application object in its place cannot hand it back themselves: the
// toolkit's application destructor clears the instance after their own destructor ran, so
// the next test would otherwise find none, whatever order the tests run in.
class ProgramAppRestorer : public ::testing::EmptyTestEventListener
{
public:
    explicit ProgramAppRestorer(wxAppConsole* app) : m_app(app) {}
    void OnTestStart(const ::testing::TestInfo&) override { wxAppConsole::SetInstance(m_app); }
    void OnTestEnd(const ::testing::TestInfo&) override { wxAppConsole::SetInstance(m_app); }

private:
    wxAppConsole* m_app;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramAppRestorer(wxAppConsole::GetInstance()));
    return RUN_ALL_TESTS();
}
