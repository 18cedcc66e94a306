// "read <file> <folder>": imports the EDF file into a new block through the data module,
// working in folder, and prints what the block holds. "edflib <file>": reads the file with
// EDFlib alone and prints the same facts as the library gives them. Lines:
//   result <1 imported | 0 refused>        (read only)
//   refused <the message>                  (read only, when refused)
//   start <YYYY-MM-DD HH:MM:SS>
//   speed <samples per second>             (read only)
//   channel <i> <count> <step>\t<title>\t<units>    (step: one digital step, edflib only)
//   samples <i> <value>...
//   mark <onset in seconds or sample index>\t<text>
#include "../ProbeMain.h"

#include "RecordedBlocks.h"

#include <edflib.h>

#include <wx/log.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>
#include <vector>

// A namespace of its own: the probes may be compiled together.
namespace edfimportprobe {

class ErrorLines : public wxLog
{
public:
    ErrorLines() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~ErrorLines() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level == wxLOG_Error)
            errors.push_back(text);
    }

private:
    wxLog* m_previous;
};

// The values with six decimals, in the C locale's form.
wxString Numbers(const std::vector<double>& values)
{
    std::string line;
    line.reserve(values.size() * 12);
    char number[64];
    for (double value : values) {
        std::snprintf(number, sizeof number, "%.6f ", value);
        line += number;
    }
    return wxString::FromAscii(line.c_str());
}

int Write(const wxString&)
{
    return 2;
}

int Read(const wxString& path, const wxString& folder)
{
    auto module = std::make_unique<CDataModule>();
    zvotest::UseUserFolder(*module, folder);
    bool imported = false;
    std::vector<wxString> errors;
    {
        ErrorLines log;
        imported = module->ImportEDFFile(path);
        errors = log.errors;
    }
    probe::PrintLine(wxString::Format(wxT("result %d"), imported ? 1 : 0));
    for (const wxString& error : errors)
        probe::PrintLine(wxT("refused ") + error);
    auto& blocks = CDataModuleTestPeer::m_block_list(*module);
    if (!blocks.empty()) {
        const COnlineBlock* block = blocks.front().get();
        probe::PrintLine(wxT("start ") + block->m_acq_settings.m_start_time.Format(wxT("%Y-%m-%d %H:%M:%S")));
        probe::PrintLine(wxString::Format(wxT("speed %g"), block->m_acq_settings.m_speed));
        for (size_t c = 0; c < block->m_analog_channels.size(); ++c) {
            const CDataChannel& channel = block->m_analog_channels[c];
            const CChannelUnitsSettings& units = block->m_acq_settings.m_ain_calibration[c];
            std::vector<double> values;
            for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
                values.push_back(channel.GetData(static_cast<long>(i)));
            probe::PrintLine(wxString::Format(wxT("channel %zu %zu 0\t"), c, values.size()) + units.GetTitle() +
                             wxT("\t") + units.m_units);
            probe::PrintLine(wxString::Format(wxT("samples %zu "), c) + Numbers(values));
        }
        for (const CMark& mark : block->m_marks)
            probe::PrintLine(wxString::Format(wxT("mark %lld\t"), static_cast<long long>(mark.m_sample_index)) +
                             mark.m_text);
    }
    module.reset();
    return 0;
}

// The file as EDFlib alone reads it.
int ReadWithEDFlib(const char* path)
{
    edf_hdr_struct header{};
    if (edfopen_file_readonly(path, &header, EDFLIB_READ_ANNOTATIONS) != 0) {
        probe::PrintLine(wxString::Format(wxT("refused %d"), header.filetype));
        return 0;
    }
    probe::PrintLine(wxString::Format(wxT("start %04d-%02d-%02d %02d:%02d:%02d"), header.startdate_year,
                                      header.startdate_month, header.startdate_day, header.starttime_hour,
                                      header.starttime_minute, header.starttime_second));
    for (int s = 0; s < header.edfsignals; ++s) {
        const edf_param_struct& signal = header.signalparam[s];
        const double step = (signal.phys_max - signal.phys_min) / static_cast<double>(signal.dig_max - signal.dig_min);
        std::vector<double> values(static_cast<size_t>(signal.smp_in_file));
        const int read = edfread_physical_samples(header.handle, s, static_cast<int>(values.size()), values.data());
        values.resize(static_cast<size_t>(read < 0 ? 0 : read));
        probe::PrintLine(wxString::Format(wxT("channel %d %zu %.9g\t"), s, values.size(), step) +
                         wxString::FromUTF8(signal.label).Strip(wxString::trailing) + wxT("\t") +
                         wxString::FromUTF8(signal.physdimension).Strip(wxString::trailing));
        probe::PrintLine(wxString::Format(wxT("samples %d "), s) + Numbers(values));
    }
    for (long long n = 0; n < header.annotations_in_file; ++n) {
        edf_annotation_struct annotation{};
        if (edf_get_annotation(header.handle, static_cast<int>(n), &annotation) != 0)
            break;
        probe::PrintLine(wxString::FromCDouble(static_cast<double>(annotation.onset) / EDFLIB_TIME_DIMENSION, 7) +
                         wxT("\t") + wxString::FromUTF8(annotation.annotation));
    }
    edfclose_file(header.handle);
    return 0;
}

} // namespace edfimportprobe

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "edflib") == 0)
        return edfimportprobe::ReadWithEDFlib(argv[2]);
    return probe::Run(argc, argv, "edf_import_probe", edfimportprobe::Write, edfimportprobe::Read);
}
