// A module dialog asked to bind to no document refuses: it says so and keeps what it had,
// whichever module it is.
#include "CAPcalculationsdialog.h"
#include "CBPcalculationsdialog.h"
#include "CCAcalculationsdialog.h"
#include "CDRcalculationsdialog.h"
#include "CECGcalculationsdialog.h"
#include "CERGcalculationsdialog.h"
#include "CERPCalculationDialog.h"
#include "CLymphContractionsCalcDialog.h"
#include "CMetabolicCalculationsDialog.h"
#include "CPVLoopCalculationsDialog.h"
#include "CRESPcalculationsdialog.h"
#include "CSpikeCalculationsDialog.h"

#include <gtest/gtest.h>

namespace {

// The module made without its window, as the frame's class table makes it, then bound to
// nothing.
template <class Module> void ExpectNoDocumentRefused()
{
    Module module;
    SCOPED_TRACE(module.GetClassInfo()->GetClassName());
    const COfflineCalcData before = module.m_calc_data;
    EXPECT_FALSE(module.UpdateDialogWithData(nullptr));
    EXPECT_EQ(module.m_document, nullptr);
    EXPECT_TRUE(module.m_file_name.empty());
    EXPECT_EQ(module.m_calc_data.m_analysis_type, before.m_analysis_type);
    EXPECT_EQ(module.m_calc_data.m_parameters, before.m_parameters);
    EXPECT_EQ(module.m_calc_data.m_channels, before.m_channels);
}

template <class... Modules> void ExpectEachRefusesNoDocument()
{
    (ExpectNoDocumentRefused<Modules>(), ...);
}

} // namespace

TEST(ModuleDocumentBinding, NoDocumentIsRefusedAndNothingIsBound)
{
    ExpectEachRefusesNoDocument<CECGcalculationsdialog, CDRcalculationsdialog, CMetabolicCalculationsDialog,
                                CERPCalculationDialog, CERGcalculationsdialog, CSpikeCalculationsDialog,
                                CAPcalculationsdialog, CBPcalculationsdialog, CCAcalculationsdialog,
                                CLymphContractionsCalcDialog, CRESPcalculationsdialog, CPVLoopCalculationsDialog>();
}
