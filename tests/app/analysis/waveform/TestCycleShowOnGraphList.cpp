// The "Show on Graph" list of the cycle modules that have one (action potentials, blood
// pressure, lymphatic contractions): a toggle, as the list sends it, asks for a redraw.
#include "CycleDialogFixture.h"

#include "CAPcalculationsdialog.h"
#include "CBPcalculationsdialog.h"
#include "CLymphContractionsCalcDialog.h"

#include <wx/checklst.h>

namespace {

template <class Dialog> class CycleShowOnGraphListTest : public zvotest::CycleDialogFixture<Dialog>
{
protected:
    CycleShowOnGraphListTest() : zvotest::CycleDialogFixture<Dialog>(wxT("show on graph")) {}
};

using CycleShowOnGraphModules =
    ::testing::Types<CAPcalculationsdialog, CBPcalculationsdialog, CLymphContractionsCalcDialog>;
TYPED_TEST_SUITE(CycleShowOnGraphListTest, CycleShowOnGraphModules);

} // namespace

TYPED_TEST(CycleShowOnGraphListTest, AToggleOfTheListAsksForARedraw)
{
    TypeParam* d = this->Open();
    zvotest::Settle();
    ASSERT_NE(d->m_display_list, nullptr);
    ASSERT_EQ(d->m_display_list->GetId(), TypeParam::ID_DISPLAY_LIST);
    ASSERT_GT(d->m_display_list->GetCount(), 0u);
    EXPECT_FALSE(d->m_update_graph);

    d->m_display_list->Check(0, true);
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, TypeParam::ID_DISPLAY_LIST);
    toggled.SetEventObject(d->m_display_list);
    toggled.SetInt(0);
    // From the list up to the dialog, which takes it.
    EXPECT_TRUE(d->m_display_list->GetEventHandler()->ProcessEvent(toggled));
    EXPECT_TRUE(d->m_update_graph);
    zvotest::Settle();
    EXPECT_FALSE(d->m_update_graph);
}
