/*
 * Turns the text of an environment variable into a stick host and serves it through one
 * CEnvironmentChoice, where Set can replace it.
 */
#include "CAntStickProvider.h"

#include "CEnvironmentChoice.h"
#include "CNoAntStickHost.h"
#include "ZvoAntSdk.h"
#include "CSimAntStickHost.h"

#include <wx/tokenzr.h>

#include <set>
#include <utility>

namespace {

CEnvironmentChoice<IAntStickHost>& TheChoice()
{
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static CEnvironmentChoice<IAntStickHost> choice(wxT("PLURIMOND_ANT"), &CAntStickProvider::MakeHost);
    return choice;
}

} // namespace

std::shared_ptr<IAntStickHost> CAntStickProvider::MakeHost(const wxString& value)
{
    const wxString text = value.Strip(wxString::both);
    if (text == wxT("sim"))
        return std::make_shared<CSimAntStickHost>(std::set<int>{0});
    wxString numbers;
    if (!text.StartsWith(wxT("sim:"), &numbers))
        return std::make_shared<CNoAntStickHost>();
    // The set drops duplicates, and entries that are not whole numbers in range are skipped:
    // "sim:2,x,0,2" gives sticks 0 and 2, "sim:" a simulated host without sticks.
    std::set<int> sticks;
    wxStringTokenizer tokens(numbers, wxT(","));
    while (tokens.HasMoreTokens()) {
        long number = -1;
        if (tokens.GetNextToken().Strip(wxString::both).ToLong(&number) && number >= 0 &&
            number <= ANT_MAX_USB_DEVICE_NUMBER)
            sticks.insert(static_cast<int>(number));
    }
    return std::make_shared<CSimAntStickHost>(sticks);
}

std::shared_ptr<IAntStickHost> CAntStickProvider::Get()
{
    return TheChoice().Get();
}

void CAntStickProvider::Set(std::shared_ptr<IAntStickHost> host)
{
    TheChoice().Set(std::move(host));
}
