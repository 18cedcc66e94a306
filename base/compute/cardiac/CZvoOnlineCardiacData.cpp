/*
 * Picks the formula text by subtype and parses it once at construction, so each frame only
 * evaluates it.
 */
#include "CZvoOnlineCardiacData.h"

namespace {

// The subtype is the index, so the order matters: subtype 2 selects aVL.
const wchar_t* const LEAD_FORMULAS[CZvoOnlineCardiacData::NUM_FORMULAS] = {
    L"y-x",                                  // Lead III
    L"(-y-x)*0.57735",                       // aVR
    L"(2*x-y)*0.57735",                      // aVL
    L"(2*y-x)*0.57735",                      // aVF
    L"57.29578*atan((2*y-x)/(x*1.7320508))", // the angle
};

} // namespace

CZvoOnlineCardiacData::CZvoOnlineCardiacData(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings)
{
    if (const wchar_t* formula = LeadFormula(settings->m_subtype))
        m_parser.Parse(formula, 2, 'x', 'y');
}

CZvoOnlineCardiacData::~CZvoOnlineCardiacData() = default;

const wchar_t* CZvoOnlineCardiacData::LeadFormula(int subtype)
{
    return subtype >= 0 && subtype < NUM_FORMULAS ? LEAD_FORMULAS[subtype] : nullptr;
}
