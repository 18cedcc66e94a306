// The macros, preset marks, events, montages, exercise protocols and online graph set-up of
// a data file saved and opened through the document.
#include "CPlxDocument.h"

#include "DataFileDocument.h"
#include "DocumentUiRecorder.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using P = CDataModuleTestPeer;

struct ListDocument
{
    explicit ListDocument(const wxString& user_folder)
    {
        auto recorder = std::make_unique<zvotest::DocumentUiRecorder>();
        ui = recorder.get();
        doc.SetUi(std::move(recorder));
        zvotest::UseUserFolder(doc.DataModule(), user_folder);
        doc.SetUserFolder(user_folder);
    }
    CPlxDocument doc;
    zvotest::DocumentUiRecorder* ui = nullptr;
};

TEST(PlxDocumentListEntries, ADataFileBringsBackItsMacrosEventsMontagesAndProtocols)
{
    zvotest::TempDir dir;
    ListDocument saved(dir.File("saved"));
    zvotest::FillDocument(saved.doc, dir.File("saved"));
    CDataModule& dm = saved.doc.DataModule();

    CMacroSequence macro;
    macro.m_name = wxT("Protocol run");
    CMacroObject message(CMacroObject::KIND_MESSAGE);
    message.m_int_params = {0, 1};
    message.m_string_params = {wxT("Start now\nand breathe")};
    macro.m_operations = {CMacroObject(CMacroObject::KIND_GENERAL), message};
    P::m_macros(dm) = {macro, CMacroSequence()};
    dm.GetPresetMarksVector().Clear();
    dm.GetPresetMarksVector().Add(wxT("Rest"));
    CEvent event;
    event.m_channel = 1;
    event.m_mark_text = wxT("Beat");
    P::m_events(dm) = {event};
    CMontageData montage;
    montage.m_title = wxT("Mine");
    montage.m_channels = {CMontageChannelData(wxT("C3"), wxT("Ref"))};
    P::m_eeg_montages(dm).push_back(montage);
    P::m_current_montage(dm) = 23;
    P::m_erp_topo_values(dm)[0] = 12.7f;
    P::m_erp_topo_setting(dm) = 3;
    CMetabolicProtocol protocol;
    protocol.m_name = wxT("Walk");
    P::m_metabolic_protocols(dm).push_back(protocol);
    P::m_metabolic_graph_setup(dm).m_time_max = 900;
    P::m_metabolic_graph_setup(dm).m_yaxes.resize(1);
    P::m_metabolic_graph_setup(dm).m_yaxes[0].m_title = wxT("HR");

    const wxString path = dir.File("lists.zvodata");
    ASSERT_EQ(saved.doc.SaveFile(path, false, true), 0);
    ListDocument loaded(dir.File("loaded"));
    bool mismatch = true;
    ASSERT_EQ(loaded.doc.LoadFile(path, mismatch, true, false), 0);
    EXPECT_FALSE(mismatch);
    CDataModule& back = loaded.doc.DataModule();

    ASSERT_EQ(P::m_macros(back).size(), 2u);
    EXPECT_EQ(P::m_macros(back)[0].m_name, "Protocol run");
    ASSERT_EQ(P::m_macros(back)[0].m_operations.size(), 2u);
    EXPECT_EQ(P::m_macros(back)[0].m_operations[1].m_string_params[0], "Start now\nand breathe");
    EXPECT_TRUE(P::m_macros(back)[1].m_operations.empty());
    EXPECT_EQ(back.GetPresetMarksVector(), dm.GetPresetMarksVector());
    ASSERT_EQ(P::m_events(back).size(), 1u);
    EXPECT_EQ(P::m_events(back)[0].m_mark_text, "Beat");
    ASSERT_EQ(P::m_eeg_montages(back).size(), 24u);
    EXPECT_EQ(P::m_eeg_montages(back).back().m_title, "Mine");
    EXPECT_EQ(P::m_eeg_montages(back).back().m_channels.at(0).m_reference_label, "Ref");
    EXPECT_EQ(P::m_current_montage(back), 23);
    EXPECT_EQ(P::m_erp_topo_values(back)[0], 12.0f);
    EXPECT_EQ(P::m_erp_topo_setting(back), 3);
    ASSERT_EQ(P::m_metabolic_protocols(back).size(), 20u);
    EXPECT_EQ(P::m_metabolic_protocols(back).back().m_name, "Walk");
    EXPECT_EQ(P::m_metabolic_protocols(back).front().m_name, "RMR");
    EXPECT_EQ(P::m_metabolic_graph_setup(back).m_time_max, 900);
    ASSERT_EQ(P::m_metabolic_graph_setup(back).m_yaxes.size(), 1u);
    EXPECT_EQ(P::m_metabolic_graph_setup(back).m_yaxes[0].m_title, "HR");
}

} // namespace
