// The flow calibration file of a flow head (".zvofcd").
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

// What a flow calibration file holds: the signal step of the conductance table, the table
// (entry k for a signal of k steps), the measured table it was fitted to, the fit's
// coefficients (lowest power first) and the version (2: one table for both directions; 1:
// the first half for positive signals, the second for negative ones).
struct CFlowCalData
{
    double step = -1;
    std::vector<double> conductance;
    std::vector<double> measured;
    std::vector<double> coefficients;
    int64_t version = 1;
};

// Writes and reads the file: UTF-8 text with line feeds, every number with a point and 16
// decimals, whatever the user's locale. The writer always writes version 2; the reader takes
// the version, the step and the conductance table (the measured table and the coefficients
// are for the flow-head calibration only) and stops at "END_FLOW_CAL_FILE".
class CFlowCalFile
{
public:
    CFlowCalFile() = delete;

    static const wxString EXTENSION;
    // The path with its extension replaced by (or, without one, given) ".zvofcd".
    static wxString WithExtension(const wxString& path);

    // 0, or ERROR_OPENING_FOR_WRITING when the file could not be created, written or closed.
    static int Write(const wxString& path, const CFlowCalData& data);
    // False when the stream failed.
    static bool Write(wxOutputStream& stream, const CFlowCalData& data);
    // 0 with what the file holds, or ERROR_OPENING_FOR_READING (data at its defaults: step
    // -1, no table, version 1). A file without a step line or table reads as 0 all the same;
    // the caller judges the values.
    static int Read(const wxString& path, CFlowCalData& data);
    static void Read(wxInputStream& stream, CFlowCalData& data);
};
