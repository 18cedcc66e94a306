// The marks an analysis adds to a block: the peak-analysis automarks with their report
// rows, and the lactate values of an exercise test.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <deque>
#include <map>

class CAutoMarkData;
class CBlock;
class CDisplaySettings;

// CBlock's members of the same names forward here; their comments in CBlock.h say what
// each does.
class CBlockAutomarks
{
public:
    CBlockAutomarks() = delete;

    static int AddAutomarks(CBlock& block, CAutoMarkData& data, wxString& report, const CDisplaySettings& display,
                            bool& flag);
    static int AddMaxRespAutomarks(CBlock& block, CAutoMarkData& data, wxString& report, long first, long end,
                                   const CDisplaySettings& display, bool& flag);
    static void AddLactateMarks(CBlock& block, std::map<float, float>& lactate);

private:
    static bool NextMarkContaining(CBlock& block, int64_t after, const wxString& text, int64_t& at);
    static bool FindWindowEnd(CBlock& block, int kind, int64_t from, int64_t end, const wxString& text, double level,
                              int64_t& at, bool& last, const std::deque<float>& samples);
};
