// What an item of the document properties tree stands for.
#pragma once

#include <wx/treebase.h>

// The index of an item: -3 the root, -2 General, -1 Acquisition, -4 Audit Trail, 0, 1, 2 ...
// the block of that position. The tree owns its item data.
class CPropTreeItemData : public wxTreeItemData
{
public:
    static constexpr int ROOT_INDEX = -3;
    static constexpr int GENERAL_INDEX = -2;
    static constexpr int ACQUISITION_INDEX = -1;
    static constexpr int AUDIT_INDEX = -4;

    explicit CPropTreeItemData(int index) : m_index(index) {}

    int m_index;
};
