#include "CDacDataChannel.h"

CDacDataChannel::CDacDataChannel() : CDataChannel()
{
    SetChannelCategory(KIND);
}

CDacDataChannel::CDacDataChannel(int mapped_index) : CDataChannel(mapped_index)
{
    SetChannelCategory(KIND);
}

CDacDataChannel::CDacDataChannel(const CDacDataChannel& other) = default;

CDacDataChannel& CDacDataChannel::operator=(const CDacDataChannel& other)
{
    assign(other);
    return *this;
}

void CDacDataChannel::assign(const CDacDataChannel& other)
{
    CDataChannel::operator=(other);
}

CDacDataChannel::~CDacDataChannel() = default;
