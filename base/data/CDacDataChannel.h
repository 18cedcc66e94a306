// A recorded channel that always holds a stimulator output.
#pragma once

#include "CDataChannel.h"

// A CDataChannel of kind 1 (stimulator output) whatever mapped index it is given.
class CDacDataChannel : public CDataChannel
{
public:
    static constexpr int KIND = 1;

    CDacDataChannel();
    explicit CDacDataChannel(int mapped_index);
    CDacDataChannel(const CDacDataChannel& other);
    // The kind is copied from other, like everything CDataChannel assignment copies.
    CDacDataChannel& operator=(const CDacDataChannel& other);
    void assign(const CDacDataChannel& other);
    ~CDacDataChannel() override;
};
