// The parameter catalog a module gives the analysis dialog base: one unit a parameter,
// whatever the length of the catalog's list of units, and each module's own help page.
#include "CCalculationsDialogBase.h"
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

// "Algorithms" shows the module's own page: every module names it when it is made, before
// its window exists.
TEST(CalculationsDialogCatalog, EveryModuleShowsItsOwnHelpPage)
{
    using C = CZvoOnlineCalcData;
    const struct
    {
        const char* module;
        const wxString* page;
    } rows[] = {
        {"CECGcalculationsdialog", &C::ECG_Algorithms},      {"CDRcalculationsdialog", &C::DR_Algorithms},
        {"CERGcalculationsdialog", &C::ERG_Algorithms},      {"CERPCalculationDialog", &C::ERP_Algorithms},
        {"CSpikeCalculationsDialog", &C::SPIKE_Algorithms},  {"CPVLoopCalculationsDialog", &C::PV_Algorithms},
        {"CAPcalculationsdialog", &C::AP_Algorithms},        {"CBPcalculationsdialog", &C::BP_Algorithms},
        {"CCAcalculationsdialog", &C::CA_Algorithms},        {"CRESPcalculationsdialog", &C::RESP_Algorithms},
        {"CLymphContractionsCalcDialog", &C::LC_Algorithms}, {"CMetabolicCalculationsDialog", &C::MB_Algorithms},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.module);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxString::FromUTF8(row.module)));
        const auto* module = wxDynamicCast(made.get(), CCalculationsDialogBase);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->m_algorithms_page, row.page);
    }
}
