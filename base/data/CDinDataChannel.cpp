#include "CDinDataChannel.h"

CDinDataChannel::CDinDataChannel() : CDinDataChannel(-1) {}

CDinDataChannel::CDinDataChannel(int mapped_index) : CDataChannel(mapped_index)
{
    SetChannelCategory(KIND);
}

CDinDataChannel::CDinDataChannel(const CDinDataChannel& other) = default;

CDinDataChannel& CDinDataChannel::operator=(const CDinDataChannel& other)
{
    assign(other);
    return *this;
}

void CDinDataChannel::assign(const CDinDataChannel& other)
{
    CDataChannel::operator=(other);
}

CDinDataChannel::~CDinDataChannel() = default;
