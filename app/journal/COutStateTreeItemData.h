// One row's output state in the output-state check tree.
#pragma once

#include "COutputState.h"

#include <wx/clntdata.h>

// The tree's own copy of the state that its row was appended with, and the icon the row
// shows now (the tree list has no getter for it). Owned and deleted by the tree.
class COutStateTreeItemData : public wxClientData
{
public:
    explicit COutStateTreeItemData(const COutputState& state) : m_state(state) {}

    COutputState m_state;

    // The index in the tree's image list of the row's icon.
    int GetImage() const { return m_image; }
    void SetImage(int image) { m_image = image; }

private:
    int m_image = -1;
};
