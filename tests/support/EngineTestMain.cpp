// Entry point of the engine tests: the toolkit's base library is initialised once.
#include "CPlurimondConstants.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <array>
#include <iterator>

// The leak checker of the sanitized builds reads these. The toolkit keeps what it knows of a
// program started without waiting (wxExecute with wxEXEC_ASYNC) until an event loop sees that
// program end; the engine tests run no event loop, so that record outlives the test, held
// only where the leak checker cannot look.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:wxExecute\n";
}

namespace {

// Every test starts from the program's start state, whatever ran before it:
// - the program's application object is the toolkit's instance. Tests that put their own
//   application object in its place cannot always hand it back: the toolkit's application
//   destructor clears the instance after their own destructor ran;
// - the stimulator count and names are those of no unit set up: setting up a unit publishes
//   its outputs program-wide, the names under the catalog active at the time or as the
//   unit's own labels.
class ProgramStartState : public ::testing::EmptyTestEventListener
{
public:
    ProgramStartState() : m_app(wxAppConsole::GetInstance()), m_stimulators(CPlurimondConstants::m_num_stim_available)
    {
        std::copy(std::begin(CPlurimondConstants::m_StimulatorNames), std::end(CPlurimondConstants::m_StimulatorNames),
                  m_stimulator_names.begin());
    }
    void OnTestStart(const ::testing::TestInfo&) override { Restore(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Restore(); }

private:
    void Restore()
    {
        wxAppConsole::SetInstance(m_app);
        CPlurimondConstants::m_num_stim_available = m_stimulators;
        std::copy(m_stimulator_names.begin(), m_stimulator_names.end(), std::begin(CPlurimondConstants::m_StimulatorNames));
    }

    wxAppConsole* m_app;
    int m_stimulators;
    std::array<wxString, CPlurimondConstants::MAX_NUM_STIMULATORS> m_stimulator_names;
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
