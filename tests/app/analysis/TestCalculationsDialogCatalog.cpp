// The parameter catalog a module gives the analysis dialog base: one unit a parameter,
// whatever the length of the catalog's list of units.
#include "CCalculationsDialogBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A module without a window that names its catalog.
class CatalogModule : public CCalculationsDialogBase
{
public:
    using CCalculationsDialogBase::UseCatalog;
};

const std::vector<wxString> LONG_LABELS = {wxT("Heart Rate"), wxT("Amplitude"), wxT("Width")};
const std::vector<wxString> SHORT_LABELS = {wxT("HR"), wxT("Amp"), wxT("W")};
const std::vector<int32_t> DECIMALS = {0, 2, 3};
const wxString ALGORITHMS = wxT("<p>How the module measures</p>");

} // namespace

TEST(CalculationsDialogCatalog, UnitsAreOneAParameterAndACatalogWithoutUnitsKeepsTheModules)
{
    struct Row
    {
        std::vector<wxString> units;
        std::vector<wxString> expected;
    };
    const Row rows[] = {
        {{wxT("bpm"), wxT("mV"), wxT("ms")}, {wxT("bpm"), wxT("mV"), wxT("ms")}},
        // Fewer units than parameters: the rest have none, so the units row has a cell for each.
        {{wxT("bpm")}, {wxT("bpm"), wxString(), wxString()}},
        // More: the extra ones belong to no parameter.
        {{wxT("bpm"), wxT("mV"), wxT("ms"), wxT("s")}, {wxT("bpm"), wxT("mV"), wxT("ms")}},
        {{}, {wxString(), wxString(), wxString()}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.units.size());
        CatalogModule module;
        module.UseCatalog(3, LONG_LABELS, SHORT_LABELS, DECIMALS, ALGORITHMS, row.units);
        EXPECT_EQ(module.m_units, row.expected);
        module.m_units = {wxT("own")};
        module.UseCatalog(3, LONG_LABELS, SHORT_LABELS, DECIMALS, ALGORITHMS);
        EXPECT_EQ(module.m_units, std::vector<wxString>{wxT("own")});
    }
}
