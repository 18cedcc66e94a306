// The menus of the main frame that follow the document.
#include "CDocumentMenus.h"

#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include <initializer_list>
#include <utility>

namespace {

// The record flag of a running acquisition.
constexpr int ACQUIRING = 0x10;

} // namespace

// Builds a new menu from top to bottom on each call, so the caller must ask again when the
// recording state or a panel changes. The PV loop, blood pressure, ECG, calcium and action
// potential submenus are there in either state, because their offline items do not depend on
// recording.
wxMenu* CDocumentMenus::AdvancedMenu(CPlxDocument& document, bool pv_online, unsigned long bp_mask, bool met_online,
                                     bool osb_on)
{
    CDocumentUi& ui = document.GetUi();
    CDataModule& module = document.DataModule();
    ui.BeginBusyCursor();
    // Tests just the acquisition bit: flags 0x11 mean running, flags 0x01 mean stopped.
    const bool stopped = !(module.GetRecordFlags() & ACQUIRING);
    auto* menu = new wxMenu;
    // Returns the appended item so that a caller can chain Check to it. Check is valid only for an
    // item made with wxITEM_CHECK.
    auto item = [](wxMenu* m, int id, const wxString& label, wxItemKind kind = wxITEM_NORMAL) {
        return m->Append(id, label, wxString(), kind);
    };
    // The parent menu takes ownership of the submenu through the item and deletes it along with
    // itself, so sub must come from new and must not be deleted elsewhere.
    auto submenu = [menu](int id, const wxString& label, wxMenu* sub) {
        menu->Append(new wxMenuItem(menu, id, label, wxString(), wxITEM_NORMAL, sub));
    };
    // A submenu of plain items, (id, label) each.
    auto plain_submenu = [&](int id, const wxString& label, std::initializer_list<std::pair<int, wxString>> items) {
        auto* sub = new wxMenu;
        for (const auto& [item_id, text] : items)
            item(sub, item_id, text);
        submenu(id, label, sub);
    };

    auto* pv = new wxMenu;
    if (stopped)
        item(pv, ID_PVLOOP_PANEL, _("Online Calculations"), wxITEM_CHECK)->Check(pv_online);
    item(pv, ID_OFFLINE_PVLOOP_CALC, _("Offline Calculations"));
    submenu(ID_PVLOOP_MENU, _("PV Loops"), pv);

    auto* bp = new wxMenu;
    if (stopped) {
        // Toolbar k uses the id ID_PVLOOP_PANEL + k and bit k-1 of the mask, so the eight ids
        // after ID_PVLOOP_PANEL are taken. A mask of 0x5 has bits 0 and 2 set and checks toolbars
        // 1 and 3.
        for (int k = 1; k <= 8; ++k)
            item(bp, ID_PVLOOP_PANEL + k, wxString::Format(_("Online Toolbar %d"), k), wxITEM_CHECK)
                ->Check((bp_mask >> (k - 1)) & 1u);
    }
    item(bp, ID_OFFLINE_BP_CALC, _("Offline Calculations"));
    submenu(ID_BP_MENU, _("Blood Pressure"), bp);

    if (stopped)
        item(menu, ID_BIOFEEDBACK_CALC, _("Bio Feedback"));

    plain_submenu(
        ID_ECG_MENU, _("ECG Analysis"),
        {{ID_OFFLINE_ECG_CALC, _("Offline Calculations")}, {ID_EXPORT_RR_INTERVAL, _("Export RR Intervals...")}});
    plain_submenu(ID_CA_MENU, _("Ca++ Transients"), {{ID_OFFLINE_CA_CALC, _("Offline Calculations")}});
    plain_submenu(ID_ACTION_POTENTIAL_MENU, _("Action Potentials"),
                  {{ID_OFFLINE_ACTION_POTENTIAL_CALC, _("Offline Calculations")}});

    if (stopped) {
        // The part after the tab is the keyboard shortcut, which the toolkit reads from the label,
        // so a translated label must keep the tab and the key name.
        item(menu, ID_OFFLINE_ERG_CALC, _("&ERG Analysis...   \tCtrl+E"));
        auto* metabolic = new wxMenu;
        // The two calibration items are checkable but start without a mark, as no state is passed
        // in for them.
        item(metabolic, ID_CALIBRATE_GASES, _("Calibrate Gases..."), wxITEM_CHECK);
        item(metabolic, ID_CALIBRATE_FLOWHEAD, _("Calibrate FlowHead..."), wxITEM_CHECK);
        metabolic->AppendSeparator();
        item(metabolic, ID_METABOLIC_PANEL, _("Online Calculations"), wxITEM_CHECK)->Check(met_online);
        item(metabolic, ID_OFFLINE_METABOLIC_CALC, _("Offline Calculations"));
        submenu(ID_METABOLIC_MENU, _("Metabolic"), metabolic);
        plain_submenu(ID_EEG_MENU, _("EEG"), {{ID_EEG_VIEW_MONTAGE, _("View Montages")}});
        plain_submenu(
            ID_EEG_MENU, _("ERP"),
            {{ID_OFFLINE_ERP_CALC, _("ERP Calculations")}, {ID_EXPORT_EEG_SEGMENTS, _("Export Segments...")}});
        item(menu, ID_OFFLINE_DR_CALC, _("Dose Response..."));
        item(menu, ID_OFFLINE_LYMPHATIC_CALC, _("Lymphatic Analysis..."));
        item(menu, ID_OFFLINE_RESPIRATORY_CALC, _("Respiratory Analysis..."));
        item(menu, ID_OSB_PANEL, _("OSB Toolbar"), wxITEM_CHECK)->Check(osb_on);
        item(menu, ID_OFFLINE_SPIKE_CALC, _("Spike Sorting..."));
        item(menu, ID_STIMULUS_RESPONSE_CALC, _("Stimulus Response..."));
        item(menu, ID_AUTOMARK_PEAK_ANALYSIS, _("AutoMark Peaks"));
        menu->AppendSeparator();
        item(menu, ID_MANAGE_SCRIPTS, _("Manage Scripts"));
        menu->AppendSeparator();
        // Both ends of the id range count, hence the + 1: ids 100 to 109 would hold 10 scripts.
        AppendScripts(*menu, module.GetScriptingEntries(), ID_SCRIPT_FIRST, ID_SCRIPT_LAST - ID_SCRIPT_FIRST + 1);
    }
    // Pairs with BeginBusyCursor at the top. The toolkit counts these calls, so a return added in
    // between would leave the busy cursor on.
    ui.EndBusyCursor();
    return menu;
}

wxMenu* CDocumentMenus::ExperimentMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_EXPT_INTRO, _("Introduction"), wxString(), wxITEM_NORMAL);
    menu->Append(ID_EXPT_BACKGROUND, _("Background"), wxString(), wxITEM_NORMAL);
    menu->Append(ID_EXPT_SETUP, _("Setup"), wxString(), wxITEM_NORMAL);
    menu->Append(ID_EXPT_LAB, _("Lab"), wxString(), wxITEM_NORMAL);
    menu->Append(ID_EXPT_APPENDIX, _("Appendix"), wxString(), wxITEM_NORMAL);
    return menu;
}

// Entry i gets the id first_id + i, so a chosen id minus first_id gives the index in the same
// list. The list must therefore keep its order while the menu is in use.
void CDocumentMenus::AppendScripts(wxMenu& menu, const std::vector<CScriptingInfo>& scripts, int first_id, int capacity)
{
    for (size_t i = 0; i < scripts.size(); ++i) {
        const CScriptingInfo& entry = scripts[i];
        // The loop goes on past the limit so that each script left out is traced by its 1-based
        // number. With capacity 3 and five scripts, indexes 0 to 2 get items and entries 4 and 5
        // are traced. A capacity of 0 adds none.
        if (static_cast<int>(i) >= capacity) {
            if (CTraceLog::IsEnabled())
                CTraceLog::Append(
                    wxString::Format(wxT("CDocumentMenus::AppendScripts: entry %d left out, the menu holds %d: "),
                                     static_cast<int>(i) + 1, capacity) +
                    entry.m_menu_text + wxT("\n"));
            continue;
        }
        menu.Append(first_id + static_cast<int>(i), entry.m_menu_text, wxString(), wxITEM_NORMAL);
    }
}
