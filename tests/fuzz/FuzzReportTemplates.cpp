// Metabolic report templates (.zvomrt), as users exchange them: read, written again, and
// every section rendered.
#include "FuzzHarness.h"

#include "CMetabolicReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    wxMemoryInputStream in = zvofuzz::Bytes(data, size);
    CMetabolicReport report;
    report.ReadFile(in);
    for (int i = 0; i < static_cast<int>(report.m_sections.size()); ++i)
        report.GetSectionString(i, wxT("images/g.jpg"), i % 2 ? wxT("<table></table>") : wxT(""));
    wxMemoryOutputStream out;
    report.WriteFile(out);
    return 0;
}
