// The arithmetic of the metabolic-cart panel's values grid and online graph.
#pragma once

#include "COnlineMCGraphSetupData.h"

#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

class CZvoOnlineCalcData;

// Pure helpers, so that the panel's rules are tested without windows: font sizes, the
// outputs the grid shows, cell texts, the store of one value row per completed period,
// the graph's capacity and the points of each value in its band.
class COnlineMCDisplayMath
{
public:
    COnlineMCDisplayMath() = delete;

    // The mixing-chamber outputs: numbers 0 to 19, 0 the running period number.
    static constexpr int NUM_OUTPUTS = 20;
    // The grid shows at most this many rows.
    static constexpr int MAX_GRID_ROWS = 19;

    // A nominal point size divided by the display scaling, integer part.
    static int ScaledFontSize(int nominal, float scaling);
    // The grid's row font: the grid's height shared by the rows and one more, five eighths
    // of it, divided by the display scaling; at least 1.
    static int GridRowFontSize(int grid_height, int rows, float scaling);
    // The selected outputs the grid shows: the first 19 that are output numbers.
    static std::vector<int> GridOutputs(const std::vector<int32_t>& selected);
    // A value with the output's decimals; "-" for a value that is not a number or is
    // infinite, or an output the row does not hold.
    static wxString CellText(const std::vector<double>& row, int output);
    // The row label of an output: "#" for the period number, else its short label.
    static wxString RowLabel(int output);

    // Reads the record's latest published row (the worker writes the live one) into
    // latest. When its period number (output 0) is finite and differs from last_period,
    // a copy goes to rows, last_period takes it and the result is true.
    static bool TakeRow(const CZvoOnlineCalcData& record, std::vector<double>& latest,
                        std::vector<std::vector<double>>& rows, float& last_period);
    // Why the grid holds no values yet, for the status line: the gas channels the record
    // names none for (an entry below 0), one line each ("No volume channel"), or with all
    // three "Averaging window not yet filled" until a row has come; empty once one has.
    static wxString EmptyValuesReason(const CZvoOnlineCalcData& record, size_t rows);

    // How many periods the time axis holds: time span / period, integer part. When rows
    // do not fit, rows + 1, and the time span widens to period x that. 0 for a period
    // that is not above 0 (the graph then stays empty).
    static int Capacity(int32_t& time_span, double period, size_t rows);
    // The points of every axis: row r at x = r / capacity, each value in its axis's band
    // (the first axis on top); a value that is not finite, or an axis whose value index
    // the rows do not hold, gives no point; an axis with equal limits draws on its band's
    // lower edge.
    static std::vector<std::vector<std::pair<double, double>>>
    SeriesPoints(const std::vector<std::vector<double>>& rows, const std::vector<CYaxisData>& axes, int capacity);
    // The height of a value in band `axis` of `axes`, from 0 at the bottom to 1.
    static double BandY(int axis, int axes, double value, float ymin, float ymax);
};
