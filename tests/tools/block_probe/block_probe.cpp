// Drives blocks for the outside checks. One command a line on standard input, one answer
// line each. Floats travel as the 8 hexadecimal digits of their bits.
//
//   display <rate> <start> <time> <channels> <mapped index>... <points before>
//           <blocks> { <speed> <point count> <stores> { <mapped index> <n> <value>... }
//                      <marks> { <sample index> <type> }... }...
//     -> points <p> start <s> time <t> { ch <n> <bits>... }... marks <m> { <display index> <type> <sample index> }...
//   folder <kind: buffer|text> <folder> <speed> <points> <channels> <marks> { <sample index> }...
//     writes a block of raw channels 0 ... channels - 1 (zvotest::FolderBlock) and keeps it
//     for the next command
//   crop <type> <t1> <t2> <suffix>      -> the block afterwards (below)
//   downsample <new speed>              -> the block afterwards (below)
//     block: result <code> folder <folder> speed <speed> points <n> start <yyyy-mm-ddThh:mm:ss.mmm or ->
//            marks <m> <sample index>... { ch <n> <bits>... }...
#include "BlockFolderFixtures.h"
#include "CBlock.h"
#include "CDisplayChannel.h"
#include "../../support/ZvoTestDisplayWindow.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[16];
    std::snprintf(text, sizeof text, "%08" PRIX32, bits);
    return text;
}

void PrintValues(std::ostream& out, const std::deque<float>& values)
{
    out << " ch " << values.size();
    for (float v : values)
        out << ' ' << Bits(v);
}

std::string Display(std::istringstream& in)
{
    double rate, start, time;
    size_t count;
    in >> rate >> start >> time >> count;
    std::vector<CDisplayChannel> channels(count, CDisplayChannel(TestDisplayWindow()));
    for (CDisplayChannel& channel : channels)
        in >> channel.m_mapped_index;
    int before;
    size_t blocks;
    in >> before >> blocks;
    for (CDisplayChannel& channel : channels) {
        channel.ReserveDataSize(0, 1);
        channel.AddData(0.0f, before);
    }
    std::vector<CMark> marks;
    int64_t points = 0;
    std::list<std::deque<float>> stores;
    for (size_t b = 0; b < blocks; ++b) {
        CBlock block(static_cast<int>(b));
        size_t held, mark_count;
        in >> block.m_acq_settings.m_speed >> block.m_acq_settings.m_num_points >> held;
        block.m_display_data.assign(CBlock::NUM_MAPPED_CHANNELS, nullptr);
        for (size_t s = 0; s < held; ++s) {
            size_t index, n;
            in >> index >> n;
            stores.emplace_back();
            for (size_t i = 0; i < n; ++i) {
                double v;
                in >> v;
                stores.back().push_back(static_cast<float>(v));
            }
            block.m_display_data[index] = &stores.back();
        }
        in >> mark_count;
        for (size_t m = 0; m < mark_count; ++m) {
            long index;
            int type;
            in >> index >> type;
            block.m_marks.emplace_back(wxT("m"), block.m_block_number, index, -1, true, static_cast<MARK_TYPE>(type));
        }
        block.GetDataToDisplay(start, time, static_cast<float>(rate), channels, marks, points);
    }
    std::ostringstream out;
    out.precision(17);
    out << "points " << points << " start " << start << " time " << time;
    for (const CDisplayChannel& channel : channels)
        PrintValues(out, channel.GetDisplayData());
    out << " marks " << marks.size();
    for (const CMark& m : marks)
        out << ' ' << m.m_display_index << ' ' << m.m_type << ' ' << m.m_sample_index;
    return out.str();
}

std::unique_ptr<CBlock> g_block;

std::string Folder(std::istringstream& in)
{
    std::string kind, folder;
    double speed;
    int64_t points;
    size_t channels, count;
    in >> kind >> folder >> speed >> points >> channels >> count;
    std::vector<long> marks(count);
    for (long& index : marks)
        in >> index;
    g_block = zvotest::FolderBlock(wxString::FromUTF8(folder), kind == "text", speed, points, channels, marks);
    return "ok";
}

std::string State(int result)
{
    const CBlock& b = *g_block;
    std::ostringstream out;
    out.precision(17);
    const wxDateTime& start = b.m_acq_settings.m_start_time;
    out << "result " << result << " folder " << b.m_block_folder.utf8_string() << " speed " << b.m_acq_settings.m_speed
        << " points " << b.m_acq_settings.m_num_points << " start "
        << (start.IsValid() ? start.Format("%Y-%m-%dT%H:%M:%S.%l").utf8_string() : std::string("-")) << " marks "
        << b.m_marks.size();
    for (const CMark& m : b.m_marks)
        out << ' ' << m.m_sample_index;
    for (const CDataChannel* channel : b.m_all_channels) {
        std::deque<float> values;
        for (uint64_t i = 0; i < channel->GetNumPointsInChannel(); ++i)
            values.push_back(channel->GetData(static_cast<long>(i)));
        PrintValues(out, values);
    }
    return out.str();
}

std::string Crop(std::istringstream& in)
{
    int type;
    double t1, t2;
    std::string suffix;
    in >> type >> t1 >> t2 >> suffix;
    g_block->ResetPointers();
    return State(g_block->CropData(nullptr, type, t1, t2, wxString::FromUTF8(suffix)));
}

std::string DownSample(std::istringstream& in)
{
    float speed;
    in >> speed;
    return State(g_block->DownSample(speed, nullptr));
}

} // namespace

int main()
{
    wxInitializer initializer;
    wxLog::SetActiveTarget(nullptr);
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "display")
            std::cout << Display(in) << '\n';
        else if (command == "folder")
            std::cout << Folder(in) << '\n';
        else if (command == "crop")
            std::cout << Crop(in) << '\n';
        else if (command == "downsample")
            std::cout << DownSample(in) << '\n';
        else
            std::cout << "unknown\n";
        std::cout.flush();
    }
    return 0;
}
