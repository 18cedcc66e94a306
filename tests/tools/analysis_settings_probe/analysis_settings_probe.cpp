// "analysis_settings_probe write <folder>": the test document with fifteen different
// analysis settings records saved as <folder>/analysis.zvodata; prints the path.
// "analysis_settings_probe read <file> <folder>": opens the file in a new document whose
// user folder is <folder>; prints "result <code>", then the analysis section as the data
// module writes it: the begin line, the fifteen records and the end line.
#include "../ProbeMain.h"
#include "AnalysisSettingsFill.h"
#include "CPlxDocument.h"
#include "DataFileDocument.h"
#include "ZvoRecordText.h"

#include <cstdio>
#include <string>

namespace {

int Write(const wxString& folder)
{
    zvotest::TestDocument test(folder + "/user");
    zvotest::FillDocument(test.doc, folder + "/user");
    zvotest::FillAnalysisSettings(test.Module());
    const wxString data = folder + "/analysis.zvodata";
    if (test.doc.SaveFile(data, false, true) != 0)
        return 1;
    std::printf("%s\n", static_cast<const char*>(data.utf8_str()));
    return 0;
}

int Read(const wxString& path, const wxString& folder)
{
    zvotest::TestDocument test(folder);
    bool mismatch = true;
    const int result = test.doc.LoadFile(path, mismatch, true, false);
    std::string section = "BEGIN_OFFLINE_ANALYSIS_SETTINGS \n";
    for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t)
        section += zvotest::WrittenText(test.Module().GetAdvAnalysisTableSettings(t));
    section += "END_OFFLINE_ANALYSIS_SETTINGS \n";
    std::printf("result %d\n%s", result, section.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "analysis_settings_probe", Write, Read);
}
