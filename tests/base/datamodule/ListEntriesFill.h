// A data module with one of everything the macro, event, montage and metabolic protocol
// entries hold, for the tests of those entries and the seeds of their fuzz harnesses.
#pragma once

#include "CEvent.h"
#include "CMacroSequence.h"
#include "CMetabolicProtocol.h"
#include "CMontageData.h"
#include "DataModuleTestPeer.h"

namespace zvotest {

inline CMontageData UserMontage()
{
    CMontageData montage;
    montage.m_title = wxT("Test ^ montage");
    montage.m_y_range = 0.75;
    montage.m_channels = {CMontageChannelData(wxT("FP1"), wxT("F7")), CMontageChannelData(wxT("F7"), wxT("Gnd"))};
    return montage;
}

// One message contains a line break and the other does not, so both forms pass through the entry.
inline CMetabolicProtocol UserProtocol()
{
    CMetabolicProtocol protocol;
    protocol.m_name = wxT("Ramp");
    protocol.m_baseline_seconds = 30;
    protocol.m_baseline_message = wxT("Sit still\nbreathe normally");
    protocol.m_prestart_message = wxT("Put on the mask");
    protocol.m_equipment = MET_BIKE_CADENCE;
    protocol.m_recovery_value = 3.5;
    protocol.m_speed_units = 1;
    CMetabolicProtocolStage stage;
    stage.m_stage_number = 1;
    stage.m_elapsed_time = 2.5f;
    stage.m_param1 = 100;
    stage.m_param2 = 80;
    // The list holds two copies of the stage. The changes to the second one below leave the first
    // at number 1 and 2.5, while both keep the parameters 100 and 80.
    protocol.m_stages = {stage, stage};
    protocol.m_stages[1].m_stage_number = 2;
    protocol.m_stages[1].m_elapsed_time = 5;
    return protocol;
}

// Operation k carries k + 1 as its first float parameter, so two operations hold 1 and 2 and a
// changed order shows. Zero operations give a macro with a name and an empty list.
inline CMacroSequence Macro(const wxString& name, int operations)
{
    CMacroSequence macro;
    macro.m_name = name;
    for (int k = 0; k < operations; ++k) {
        CMacroObject op(CMacroObject::KIND_WAIT);
        op.m_int_params = {0, 0};
        op.m_float_params = {static_cast<float>(k + 1), 0};
        macro.m_operations.push_back(op);
    }
    return macro;
}

// A document with one of everything the four entries hold.
inline void FillLists(CDataModule& module)
{
    CDataModuleTestPeer::m_eeg_montages(module).push_back(UserMontage());
    CDataModuleTestPeer::m_current_montage(module) = 23;
    CDataModuleTestPeer::m_metabolic_protocols(module).push_back(UserProtocol());
    // Replaces the whole list, unlike the montages and protocols above, which are appended to what
    // the module already has.
    CDataModuleTestPeer::m_macros(module) = {Macro(wxT("First"), 2), Macro(wxT("Empty"), 0), Macro(wxT("Third"), 1)};
    // Starts from an empty array, so the marks added next are the only ones.
    module.SetPresetMarksVector(wxArrayString{});
    module.GetPresetMarksVector().Add(wxT("Baseline"));
    module.GetPresetMarksVector().Add(wxT("Drug ^A2"));
    CEvent event;
    event.m_channel = 2;
    event.m_type = CEvent::TYPE_POSITIVE_EDGE;
    event.m_mark_text = wxT("Peak");
    CDataModuleTestPeer::m_events(module) = {event, event};
    // The two events differ in their channel alone, 2 and 5.
    CDataModuleTestPeer::m_events(module)[1].m_channel = 5;
    CDataModuleTestPeer::m_metabolic_graph_setup(module).m_yaxes.resize(2);
    CDataModuleTestPeer::m_metabolic_graph_setup(module).m_yaxes[1].m_title = wxT("VCO2");
}

} // namespace zvotest
