// A recorded channel that always holds a digital input.
#pragma once

#include "CDataChannel.h"

// A CDataChannel of kind 2 (digital input) whatever mapped index it is given.
class CDinDataChannel : public CDataChannel
{
public:
    static constexpr int KIND = 2;

    CDinDataChannel();
    explicit CDinDataChannel(int mapped_index);
    CDinDataChannel(const CDinDataChannel& other);
    // The kind is copied from other, like everything CDataChannel assignment copies.
    CDinDataChannel& operator=(const CDinDataChannel& other);
    void assign(const CDinDataChannel& other);
    ~CDinDataChannel() override;
};
