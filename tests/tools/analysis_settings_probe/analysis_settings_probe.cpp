// "analysis_settings_probe write <folder>": the test document with fifteen different
// analysis settings records saved as <folder>/analysis.zvodata; prints the path.
// "analysis_settings_probe read <file> <folder>": opens the file in a new document whose
// user folder is <folder>; prints "result <code>", then the analysis section as the data
// module writes it: the begin line, the fifteen records and the end line.
#include "../ProbeMain.h"
#include "AnalysisSettingsFill.h"
#include "CPlxDocument.h"
#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"
#include "ZvoRecordText.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

CPlxDocument& Quiet(CPlxDocument& doc)
{
    doc.SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
    return doc;
}

int Write(const wxString& folder)
{
    CPlxDocument doc;
    Quiet(doc);
    zvotest::FillDocument(doc, folder + "/user");
    zvotest::FillAnalysisSettings(doc.m_data_module);
    const wxString data = folder + "/analysis.zvodata";
    if (doc.SaveFile(data, false, true) != 0)
        return 1;
    std::printf("%s\n", static_cast<const char*>(data.utf8_str()));
    return 0;
}

int Read(const wxString& path, const wxString& folder)
{
    CPlxDocument doc;
    Quiet(doc);
    zvotest::UseUserFolder(doc.m_data_module, folder);
    bool mismatch = true;
    const int result = doc.LoadFile(path, mismatch, true, false);
    std::string section = "BEGIN_OFFLINE_ANALYSIS_SETTINGS \n";
    for (int t = 0; t < CDataModule::NUM_OFFLINE_ANALYSES; ++t)
        section += zvotest::WrittenText(doc.m_data_module.GetAdvAnalysisTableSettings(t));
    section += "END_OFFLINE_ANALYSIS_SETTINGS \n";
    std::printf("result %d\n%s", result, section.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "analysis_settings_probe", Write, Read);
}
