// The menus of the main frame whose items follow the document: the Advanced menu (the
// analyses, the online panels and the user scripts) and the Experiment menu.
#pragma once

#include "CScriptingInfo.h"

#include <vector>

class CPlxDocument;
class wxMenu;

class CDocumentMenus
{
public:
    // The menu the main frame shows as "Advanced"; owned by the caller. The online panel
    // items, the metabolic menu and the user scripts appear only while nothing records;
    // the flags give the check marks of the panels shown (bit k-1 of bp_mask for the
    // blood pressure toolbar k).
    static wxMenu* AdvancedMenu(CPlxDocument& document, bool pv_online, unsigned long bp_mask, bool met_online,
                                bool osb_on);
    // The Experiment menu's five entries; owned by the caller.
    static wxMenu* ExperimentMenu();
    // One item per user script, ids from first_id upward; scripts past capacity get none
    // and are traced.
    static void AppendScripts(wxMenu& menu, const std::vector<CScriptingInfo>& scripts, int first_id, int capacity);
};
