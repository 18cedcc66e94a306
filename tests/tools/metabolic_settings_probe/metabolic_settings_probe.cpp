// "metabolic_settings_probe write <folder>": a settings file <folder>/metabolic.zvoset whose
// breath-by-breath record (type 3) holds a set-up saved in pounds and inches, and whose
// mixing-chamber record (type 4), an old one of five numbers, was read and saved again as the
// metabolic dialog does; prints the path. "metabolic_settings_probe read <file> <folder>":
// opens the file; prints "result <code>" and the two records as the data module writes them.
#include "../ProbeMain.h"
#include "CMetabolicSetupRecord.h"
#include "CPlxDocument.h"
#include "DataFileDocument.h"
#include "ZvoRecordText.h"

#include <cstdio>
#include <string>

namespace {

int WriteMetabolicSettings(const wxString& folder)
{
    zvotest::TestDocument test(folder + "/user");
    zvotest::FillDocument(test.doc, folder + "/user");
    CDataModule& module = test.Module();

    COfflineCalcData& breaths = module.GetAdvAnalysisTableSettings(3);
    breaths = COfflineCalcData();
    breaths.m_analysis_type = 3;
    CMetabolicSetup setup;
    CMetabolicSetupRecord::Load(breaths, setup);
    setup.m_o2 = 1;
    setup.m_co2 = 0;
    setup.m_volume = 2;
    setup.m_heart_rate = 3;
    setup.m_energy = -1;
    setup.m_resp_rate = -1;
    setup.m_sex = 1;
    setup.m_weight_unit = 1;
    setup.m_weight = 176;
    setup.m_height_unit = 1;
    setup.m_height = 66;
    setup.m_age = 35;
    setup.m_max_hr = 188;
    setup.m_systolic = 118;
    setup.m_diastolic = 76;
    setup.m_zone_basis = 1;
    setup.m_name = wxString::FromUTF8("J\xC3\xBCrgen M\xC3\xBCller");
    setup.m_protocol = wxT("ramp 25 W/min");
    CMetabolicSetupRecord::Save(setup, breaths);

    COfflineCalcData& chamber = module.GetAdvAnalysisTableSettings(4);
    chamber = COfflineCalcData();
    chamber.m_analysis_type = 4;
    chamber.m_parameters = {20.93, 0.03, 60, 70, 180};
    CMetabolicSetup chamber_setup;
    CMetabolicSetupRecord::Load(chamber, chamber_setup);
    CMetabolicSetupRecord::Save(chamber_setup, chamber);

    const wxString path = folder + "/metabolic.zvoset";
    if (test.doc.SaveFile(path, true, false) != 0)
        return 1;
    std::printf("%s\n", static_cast<const char*>(path.utf8_str()));
    return 0;
}

int ReadMetabolicSettings(const wxString& path, const wxString& folder)
{
    zvotest::TestDocument test(folder);
    bool mismatch = true;
    const int result = test.doc.LoadFile(path, mismatch, true, false);
    std::string records;
    for (int t : {3, 4})
        records += zvotest::WrittenText(test.Module().GetAdvAnalysisTableSettings(t));
    std::printf("result %d\n%s", result, records.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return probe::Run(argc, argv, "metabolic_settings_probe", WriteMetabolicSettings, ReadMetabolicSettings);
}
