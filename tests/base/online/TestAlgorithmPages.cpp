// The algorithm description pages: each names its module in its title and holds one table,
// and all keep their English texts under another interface language.
#include "CZvoOnlineCalcData.h"
#include "ZvoTestCatalog.h"

#include <gtest/gtest.h>
#include <wx/translation.h>

namespace {

using C = CZvoOnlineCalcData;

struct PageCase
{
    const wxString* page;
    const char* title;
};

const PageCase ALGORITHM_PAGE_CASES[] = {
    {&C::ECG_Algorithms, "ECG Algorithms"},
    {&C::PV_Algorithms, "PVLoop Algorithms"},
    {&C::AP_Algorithms, "Action Potentials Algorithms"},
    {&C::ERG_Algorithms, "ERG Algorithms"},
    {&C::MB_Algorithms, "Metabolic BbyB Algorithms"},
    {&C::MC_Algorithms, "Metabolic Mixing Chamber Algorithms"},
    {&C::DR_Algorithms, "Dose Response Algorithms"},
    {&C::SPIKE_Algorithms, "Spike Sorting Algorithms"},
    {&C::CA_Algorithms, "Calcium Transients Algorithms"},
    {&C::RESP_Algorithms, "Respiration Algorithms"},
    {&C::BP_Algorithms, "BP Algorithms"},
    {&C::ERP_Algorithms, "ERP Algorithms"},
    {&C::LC_Algorithms, "Lymphatic Contractions Algorithms"},
};

// Each page is a whole document with its own title; all but the dose-response page hold
// one table; only the spike page carries characters beyond ASCII, its non-breaking
// spaces, each one character.
TEST(AlgorithmPages, EachIsAWholeDocumentWithItsTitle)
{
    for (const PageCase& c : ALGORITHM_PAGE_CASES) {
        SCOPED_TRACE(c.title);
        const wxString& page = *c.page;
        EXPECT_EQ(page.Freq(wxT('\0')), 0);
        EXPECT_NE(page.Find(wxString(wxT("<title>")) + c.title + wxT("</title>")), wxNOT_FOUND);
        EXPECT_TRUE(page.EndsWith(wxT("</html>\n")));
        const bool dose_response = c.page == &C::DR_Algorithms;
        EXPECT_EQ(page.Find(wxT("<table ")) != wxNOT_FOUND, !dose_response);
        EXPECT_EQ(page.Find(wxT("<table ")), page.rfind(wxT("<table ")));
        bool beyond_ascii = false;
        for (wxUniChar ch : page)
            beyond_ascii = beyond_ascii || ch.GetValue() > 0x7F;
        const bool spike = c.page == &C::SPIKE_Algorithms;
        EXPECT_EQ(beyond_ascii, spike);
        if (spike) {
            EXPECT_NE(page.Find(wxT("<td>\u00a0Type</td>")), wxNOT_FOUND);
            EXPECT_EQ(page.Find(wxT("\u00c2")), wxNOT_FOUND);
        }
    }
    EXPECT_NE(C::DR_Algorithms.Find(wxT("<body></body>")), wxNOT_FOUND);
}

// The pages went through the lookup at program load, before any catalog: with the test
// catalog loaded the lookup now translates the dose-response page, which the stored page
// does not follow.
TEST(AlgorithmPages, StayEnglishUnderAnotherInterfaceLanguage)
{
    zvotest::ScopedTestCatalog catalog;
    ASSERT_TRUE(catalog.Loaded());
    const wxString translated = wxGetTranslation(C::DR_Algorithms);
    EXPECT_NE(translated.Find(wxT("<title>Algorithmen der Dosis-Wirkungs-Analyse</title>")), wxNOT_FOUND);
    EXPECT_NE(C::DR_Algorithms.Find(wxT("<title>Dose Response Algorithms</title>")), wxNOT_FOUND);
}

} // namespace
