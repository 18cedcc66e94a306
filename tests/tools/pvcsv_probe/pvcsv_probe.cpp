// "pvcsv_probe write <folder>": with the C library's locale set to de_DE.UTF-8, the
// pressure-volume loop's rows go to <folder>/pv.csv (the header, then one row per request).
// Prints the short labels of the outputs shown, tab-separated, on one line, then each row's
// values as given to the record ("%.17g", blank-separated), one line each.
#include "../ProbeMain.h"

#include "CDataModule.h"
#include "CZvoOnlineCalcData.h"

#include <clocale>
#include <cstdio>
#include <vector>

namespace {

const char* const PV_PROBE_LOCALE = "de_DE.UTF-8";

int WritePVRows(const wxString& folder)
{
    if (std::setlocale(LC_ALL, PV_PROBE_LOCALE) == nullptr) {
        std::fprintf(stderr, "the locale %s is not installed (tools/install-deps.sh makes it)\n", PV_PROBE_LOCALE);
        return 1;
    }
    CDataModule module;
    CZvoOnlineCalcData& record = module.GetOnlineData(CZvoOnlineCalcData::TYPE_PV_LOOP);
    record.m_values_used = {1, 2, 3, 5, 9, 10};
    record.m_enabled = 1;
    record.m_export_mode = 2;
    record.m_export_file = folder + wxT("/pv.csv");
    const std::vector<std::vector<double>> rows = {
        {0, 0.5, 72.25, 8.75, 0, 120.123456789, 0, 0, 0, 1e7, -0.125},
        {0, 1.0, 71.5, 9.0625, 0, 118.5, 0, 0, 0, 2.5e-5, -3.75e-7},
        {0, 1.5, 70, -4.5, 0, 123456789, 0, 0, 0, 0.001, 99999.5},
    };
    for (const std::vector<double>& row : rows) {
        record.m_values = row;
        if (!module.GetPVLoopDataString().empty())
            return 1;
    }
    // What this probe prints is read in the C locale.
    std::setlocale(LC_ALL, "C");
    const char* separator = "";
    for (const int32_t output : record.m_values_used) {
        const wxString& label = CZvoOnlineCalcData::Online_PVLOOP_Short_Labels[static_cast<size_t>(output)];
        std::printf("%s%s", separator, static_cast<const char*>(label.utf8_str()));
        separator = "\t";
    }
    std::printf("\n");
    for (const std::vector<double>& row : rows) {
        separator = "";
        for (const int32_t output : record.m_values_used) {
            std::printf("%s%.17g", separator, row[static_cast<size_t>(output)]);
            separator = " ";
        }
        std::printf("\n");
    }
    return 0;
}

int ReadNoPVFile(const wxString&, const wxString&)
{
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "pvcsv_probe", WritePVRows, ReadNoPVFile);
}
