// The block's share of a MAT-file export.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <cstdio>
#include <vector>

class CBlock;
class CDisplayChannel;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockMatExport
{
public:
    CBlockMatExport() = delete;

    static int WriteMatLabFile(CBlock& block, FILE* file, const std::vector<CDisplayChannel*>& channels, double& start,
                               double& duration, int block_number, int& mark_counter, int reduction, int per_value);
};
