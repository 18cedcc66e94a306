// The calculator commands of the compute probe: one online-calculation record, its input
// channels frame by frame, and the rows its calculator writes.
#pragma once

#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CZvoOnlineBPCalc.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericCalcFn.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlineOSBCalc.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "../ProbeLine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace probe {

// Turns text commands into one calculation and prints what it yields. Command fills a current
// record, its units, its display ranges and its input series one command at a time, and "calcrun"
// then builds a calculator on that record and feeds it the series frame by frame. "calc" comes
// first, because it discards the record, ranges and inputs given before it. The calculator and the
// units are tied to the record by pointer, so they work on this object's own members. Stored
// copies of the record are lent out through Document.
class CalculatorRun
{
public:
    // True when the command was one of the calculator's.
    bool Command(const std::string& cmd, Line& in)
    {
        if (cmd == "calc") {
            // The display ranges in the units members, the pressure and the stored document
            // records survive this reset.
            m_record = CZvoOnlineCalcData();
            m_record.m_published.Clear();
            m_ranges.clear();
            m_inputs.clear();
            m_record.m_type = in.Int();
            m_record.m_average = in.Int();
            m_record.m_sampling_rate = in.Number();
        } else if (cmd == "calcchannels") {
            const std::vector<double> channels = in.Counted();
            m_record.m_channels.assign(channels.begin(), channels.end());
        } else if (cmd == "calcparams") {
            m_record.m_params = in.Counted();
        } else if (cmd == "calcvalues") {
            // A negative count gives an empty list; cast unchecked to size_t it would ask for a
            // huge one.
            m_record.m_values.assign(static_cast<size_t>(std::max(in.Int(), 0)), 0.0);
        } else if (cmd == "calcunits") {
            m_record.m_units1 = &m_units;
            // Read in its own statement because the order in which function arguments are
            // evaluated is unspecified, so two reads inside one call could swap minimum and
            // maximum.
            const double low = in.Number();
            SetRange(low, in.Number());
        } else if (cmd == "calcunits2") {
            m_record.m_units2 = &m_units2;
            m_units2.m_display_min = in.Number();
            m_units2.m_display_max = in.Number();
        } else if (cmd == "calcpressure") {
            m_recording.SetBarometricPressure(static_cast<int>(in.Number()));
        } else if (cmd == "calcstore") {
            // The record becomes number k of the document's list that feed channels read.
            const int number = in.Int();
            // Numbers count from 1: 12 goes to index 11, while 0 and 13 are refused.
            if (number >= 1 && number <= static_cast<int>(m_document.size()))
                m_document[static_cast<size_t>(number - 1)] = m_record;
            else
                std::cerr << "no record number " << number << '\n';
        } else if (cmd == "calcrange") {
            const long frame = static_cast<long>(in.Number());
            const double low = in.Number();
            m_ranges[frame] = {low, in.Number()};
        } else if (cmd == "calcinput") {
            const int index = in.Int();
            const std::vector<double> values = in.Counted();
            // Run indexes its frame array with this key unchecked, so a slot outside the array
            // must be stopped here.
            if (index >= 0 && index < CZvoOnlineGenericCalcFn::NUM_FRAME_CHANNELS)
                m_inputs[index].assign(values.begin(), values.end());
            else
                std::cerr << "no frame slot " << index << '\n';
        } else if (cmd == "calcrun") {
            Run();
        } else {
            return false;
        }
        return true;
    }

    // The document's list of twelve records, numbered from 1.
    std::vector<CZvoOnlineCalcData*>* Document()
    {
        // Refilled on each call with the same addresses, since the records sit in a fixed array.
        // The caller owns nothing, and the list is valid only while this object lives.
        m_document_list.clear();
        for (CZvoOnlineCalcData& record : m_document)
            m_document_list.push_back(&record);
        return &m_document_list;
    }

private:
    void SetRange(double low, double high)
    {
        // Writes into the units object in place, so the record's m_units1, once "calcunits" has
        // set it, needs no new pointer. The range stays after a run, and a second run starts with
        // it.
        m_units.m_display_min = low;
        m_units.m_display_max = high;
    }

    std::unique_ptr<CZvoOnlineGenericCalcFn> Make()
    {
        // The BP types form an inclusive range, and a type matching no case gets the generic
        // calculator. Each one receives a pointer to m_record, which must outlive it.
        const int type = m_record.m_type;
        if (type == CZvoOnlineCalcData::TYPE_PV_LOOP)
            return std::make_unique<CZvoOnlinePVLoopCalc>(&m_record);
        if (type >= CZvoOnlineCalcData::TYPE_BP_FIRST && type <= CZvoOnlineCalcData::TYPE_BP_LAST)
            return std::make_unique<CZvoOnlineBPCalc>(&m_record);
        if (type == CZvoOnlineCalcData::TYPE_METABOLIC)
            return std::make_unique<CZvoOnlineMBCartCalc>(&m_record);
        if (type == CZvoOnlineCalcData::TYPE_MIXING_CHAMBER)
            return std::make_unique<CZvoOnlineMixingChamberCalc>(&m_record, &m_recording);
        if (type == CZvoOnlineCalcData::TYPE_VITAL_SIGNS)
            return std::make_unique<CZvoOnlineOSBCalc>(&m_record);
        return std::make_unique<CZvoOnlineGenericCalcFn>(&m_record);
    }

    // Prints the record's parameters after construction, "row frame values..." for every
    // row published, "ends frames..." for the frames whose Eval gave true, and the final
    // results.
    void Run()
    {
        std::unique_ptr<CZvoOnlineGenericCalcFn> calculator = Make();
        Print("params", m_record.m_params);
        // The shortest series sets the length: series of 5 and 3 values give 3 frames. Without
        // inputs it must be 0, or the loop would run to SIZE_MAX.
        size_t frames = m_inputs.empty() ? 0 : SIZE_MAX;
        for (const auto& input : m_inputs)
            frames = std::min(frames, input.second.size());
        // Slots without an input series stay 0 in every frame.
        std::array<float, CZvoOnlineGenericCalcFn::NUM_FRAME_CHANNELS> frame{};
        std::vector<double> ends, last;
        double row[CZvoPublishedRow::CAPACITY];
        for (size_t t = 0; t < frames; ++t) {
            // A change takes effect before its frame is evaluated and holds until the next listed
            // frame.
            const auto range = m_ranges.find(static_cast<long>(t));
            if (range != m_ranges.end())
                SetRange(range->second.first, range->second.second);
            for (const auto& input : m_inputs)
                frame[static_cast<size_t>(input.first)] = input.second[t];
            if (calculator->Eval(frame.data()))
                ends.push_back(static_cast<double>(t));
            const int count = m_record.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY);
            std::vector<double> published(row, row + count);
            // Only a change is printed: rows 1 2, 1 2 and 1 3 at frames 0, 1 and 2 print at frames
            // 0 and 2.
            if (!SameRow(published, last)) {
                published.insert(published.begin(), static_cast<double>(t));
                Print("row", published);
                // The frame number goes before the row is remembered; left in, it would make every
                // later comparison differ.
                published.erase(published.begin());
                last = published;
            }
        }
        Print("ends", ends);
        Print("values", m_record.m_values);
        std::cout << "done\n";
    }

    // Rows with NaN in the same places count as the same row.
    static bool SameRow(const std::vector<double>& a, const std::vector<double>& b)
    {
        // Rows of different length are unequal. NaN never equals itself, so without the second
        // test a row holding one would print again at every frame.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
    }

    static void Print(const char* what, const std::vector<double>& values)
    {
        std::string line = what;
        char text[40];
        for (const double v : values) {
            // Seventeen significant digits read back every double exactly, and the longest such
            // text fits the buffer.
            std::snprintf(text, sizeof text, " %.17g", v);
            line += text;
        }
        std::cout << line << '\n';
    }

    CZvoOnlineCalcData m_record;
    // The settings of the recording the calculator runs in, with the pressure its start stored.
    CAcquisitionSettings m_recording;
    CChannelUnitsSettings m_units, m_units2;
    std::array<CZvoOnlineCalcData, 12> m_document;
    std::vector<CZvoOnlineCalcData*> m_document_list;
    std::map<long, std::pair<double, double>> m_ranges;
    std::map<int, std::vector<float>> m_inputs;
};

} // namespace probe
