// The head-map settings record.
#include "CERPTopographicMapping.h"

#include "../datamodule/DataModuleTestPeer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ERPTopographicMapping, DefaultsAreTheDocumentsAndCopiesAreIndependent)
{
    const CERPTopographicMapping mapping;
    auto module = std::make_unique<CDataModule>();
    for (int k = 0; k < CERPTopographicMapping::NUM_WINDOWS; ++k) {
        EXPECT_EQ(mapping.m_start[k], CDataModuleTestPeer::m_erp_topo_values(*module)[k]);
        // The module keeps both ends of the windows in one array, the starts from element 0 and
        // the stops from element 4, so the stop of window k is element k + 4.
        EXPECT_EQ(mapping.m_stop[k], CDataModuleTestPeer::m_erp_topo_values(*module)[k + 4]);
    }
    EXPECT_EQ(mapping.m_display_type, CDataModuleTestPeer::m_erp_topo_setting(*module));
    CERPTopographicMapping copy = mapping;
    copy.m_start[0] = 5;
    copy.m_display_type = CERPTopographicMapping::CUSTOM_POWER;
    // Only the copy's first start and type were changed: its second start keeps the default, and
    // the original must not follow either change.
    EXPECT_EQ(copy.m_start[1], 200.0f);
    EXPECT_EQ(mapping.m_start[0], 100.0f);
    EXPECT_EQ(mapping.m_display_type, CERPTopographicMapping::POWER);
}

} // namespace
