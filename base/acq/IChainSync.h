// What a unit with sync lines offers, by which chained units find their order.
#pragma once

class IChainSync
{
public:
    virtual ~IChainSync() = default;

    // Unless query_only, drives the Sync Out line to level (its driver on or off as drive
    // says); always the reading of the Sync In line.
    virtual bool SyncStatus(bool level, bool drive, bool query_only) = 0;
};
