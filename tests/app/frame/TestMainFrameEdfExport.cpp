// A recording imported from text with its channels' titles, exported as EDF+ through the
// document: EDFlib reads back the chart's titles as the labels and every sample within half
// a digital step of the recorded value.
#include "../document/DocumentUiRecorder.h"
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"

#include "CExportParameters.h"
#include "CPlxDocument.h"
#include "CTextImportDlg.h"
#include "CWxDocumentUi.h"
#include "MainFrameIds.h"
#include "ZvoCsvTable.h"
#include "ZvoTestPaths.h"

#include <edflib.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;

class MainFrameEdfExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document().SetUi(std::make_unique<zvotest::DocumentUiRecorder>());
        // Four analog inputs that carry only their default titles, as a unit gives them.
        CAcquisitionSettings& settings = document().GetAcquisitionSettings();
        settings.m_ain_calibration.clear();
        for (int c = 0; c < 4; ++c) {
            CChannelUnitsSettings units;
            units.m_default_title = wxString::Format("Raw Ch %d", c + 1);
            units.m_hardware_label = wxString::Format("A%d", c + 1);
            settings.m_ain_calibration.push_back(units);
        }
        settings.m_num_ain_available = 4;
        document().DataModule().OnAcquisitionSettingsChanged(false);
        document().OnAcquisitionSettingsChanged();
    }
    void TearDown() override { document().SetUi(std::make_unique<CWxDocumentUi>()); }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    static void Spin(wxSpinCtrl* spin, int value)
    {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->GetEventHandler()->ProcessEvent(event);
    }
    // The file through the import dialog: new file, comma-separated, titles in the first
    // line, two channels after the time column, read at 1000 lines a second.
    void Import(const wxString& name)
    {
        environment.chooser.Answer(environment.Cwd(), name, 0);
        wxCommandEvent event(wxEVT_MENU, ID_IMPORT);
        wxTEST_DIALOG(folder.frame->ProcessWindowEvent(event), ExpectDriven<CTextImportDlg>([](CTextImportDlg& dialog) {
                          dialog.m_mode->SetSelection(CTextImportParameters::NEW_FILE);
                          dialog.m_comma->SetValue(true);
                          wxCommandEvent tick(wxEVT_CHECKBOX, dialog.m_comma->GetId());
                          tick.SetEventObject(dialog.m_comma);
                          tick.SetInt(1);
                          dialog.m_comma->GetEventHandler()->ProcessEvent(tick);
                          Spin(dialog.m_speed_spin, 1000);
                          Spin(dialog.m_channels_spin, 2);
                          Spin(dialog.m_title_row_spin, 1);
                          Spin(dialog.m_units_row_spin, 0);
                          Spin(dialog.m_start_row_spin, 2);
                          Spin(dialog.m_start_column_spin, 2);
                          // The preview pass that reads the titles runs when the dialog is idle.
                          wxIdleEvent idle;
                          dialog.GetEventHandler()->ProcessEvent(idle);
                          dialog.UpdateParameters();
                          return static_cast<int>(wxID_OK);
                      }),
                      ExpectBox(&boxes, wxYES).Optional(), ExpectBox(&boxes, wxNO).Optional(),
                      ExpectBox(&boxes, wxOK).Optional());
    }

    // The first two seconds of MIT-BIH record 100 imported from text and exported as EDF+:
    // EDFlib reads the charts' titles and every sample within half a step.
    void ImportAndExportTheEcg()
    {
        // The first two seconds of MIT-BIH record 100.
        zvotest::CsvTable recording;
        ASSERT_TRUE(recording.Load(std::string(ZVO_TEST_SOURCE_DIR) + "/data/ecg/mitbih-100-0-10min.csv"));
        const size_t rows = 720;
        ASSERT_GE(recording.Rows(), rows);
        const std::vector<std::string> names = {"time_s", "MLII_mV", "V5_mV"};
        std::string text = "time_s,MLII_mV,V5_mV\n";
        for (size_t i = 0; i < rows; ++i) {
            for (const std::string& name : names)
                text += recording.Text(name)[i] + (name == names.back() ? "\n" : ",");
        }
        const std::vector<std::vector<double>> values = {recording.Numbers("MLII_mV"), recording.Numbers("V5_mV")};
        wxFFile(environment.Cwd() + "/ecg.csv", "wb").Write(text.data(), text.size());
        Import("ecg.csv");

        std::vector<wxString> shown;
        for (const Dspl_Channel_info& entry : document().GetCurrentView().m_chart_channels) {
            if (CDisplayChannel* channel = document().DataModule().FindDsplChannelByMappedIndex(entry.m_ch_index))
                shown.push_back(channel->GetTitle());
        }
        ASSERT_EQ(shown, (std::vector<wxString>{"MLII_mV", "V5_mV"}));

        wxString path = environment.Cwd() + "/ecg.edf";
        int count = 0;
        CExportParameters params;
        ASSERT_EQ(document().Export(path, count, 0, params), 0);
        edf_hdr_struct header;
        const wxString written = environment.Cwd() + "/ecg1.edf";
        const int handle = edfopen_file_readonly(written.utf8_str().data(), &header, EDFLIB_DO_NOT_READ_ANNOTATIONS);
        ASSERT_GE(handle, 0) << "EDFlib error " << header.filetype;
        ASSERT_EQ(header.edfsignals, 2);
        for (int s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            const edf_param_struct& signal = header.signalparam[s];
            EXPECT_EQ(wxString(signal.label).Trim(), shown[static_cast<size_t>(s)]);
            std::vector<double> samples(rows);
            ASSERT_EQ(edfread_physical_samples(handle, s, static_cast<int>(rows), samples.data()),
                      static_cast<int>(rows));
            const double step = (signal.phys_max - signal.phys_min) / (signal.dig_max - signal.dig_min);
            for (size_t i = 0; i < rows; ++i) {
                const double recorded = static_cast<float>(values[static_cast<size_t>(s)][i]);
                ASSERT_LE(std::abs(samples[i] - recorded), 0.5 * step * (1 + 1e-9)) << i;
            }
        }
        edfclose_file(handle);
    }

    AppEnvironment environment;
    zvotest::FrameDocumentFolder folder{environment.UserFolder()};
    DialogRecord boxes;
};

TEST_F(MainFrameEdfExport, LabelsAreTheChartsTitlesAndSamplesTheNearestSteps)
{
    ImportAndExportTheEcg();
}

// A unit of one input connected (the emulated ZVO560 a start-up may leave): the file's two
// columns still become two channels, where its input and range cut the import to one.
TEST_F(MainFrameEdfExport, AOneInputUnitConnectedDoesNotCutTheImportedColumns)
{
    std::vector<int> models{17};
    wxString file;
    ASSERT_EQ(document().DataModule().CreateDummyDevice(models, file, false), 0);
    ASSERT_EQ(document().DataModule().GetAcquisitionSettings().m_num_ain_available, 1);
    ImportAndExportTheEcg();
    // The emulated unit goes: a later test's document has none.
    int count = -1;
    document().DataModule().FindDevices(count, false);
}

} // namespace
