// The number a sweep manager's tree item stands for.
#pragma once

#include <wx/treebase.h>

#include <cstdint>

// On a group item the group's position in the dialog's working groups; on a sweep item the
// sweep number, which is also its row in the list of sweeps. The tree owns it and deletes
// it with its item.
class sweepdata : public wxTreeItemData
{
public:
    explicit sweepdata(int32_t number) : m_number(number) {}

    int32_t m_number;
};
