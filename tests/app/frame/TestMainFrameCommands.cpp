// The frame's command table: every command event of every row reaches that row's handler
// and no other, every update rule its row, and the rows' names tell them apart. The
// table is bound on a bare event handler that records which row each event reached.
#include "CMainFrameCommands.h"
#include "CZvoBaseChart.h"
#include "MainFrameIds.h"
#include "mmMultiButton.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <set>
#include <string>
#include <vector>

namespace {

struct KindEvent
{
    unsigned kind;
    wxEventType type;
};

// A function, not a table made at start: the program's own event types are made during
// static initialisation, in no set order.
std::vector<KindEvent> Kinds()
{
    return {
        {CFrameCommand::MENU, wxEVT_MENU},
        {CFrameCommand::BUTTON, wxEVT_BUTTON},
        {CFrameCommand::DROP_TOGGLE, wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE},
        {CFrameCommand::CHART_CURSORS, wxEVT_ZVO_CHART_CURSORS_MOVE},
    };
}

// The table bound on a bare handler; each event leaves the row it reached.
class BoundTable
{
public:
    BoundTable()
    {
        CMainFrameCommands::Bind(
            m_sink,
            [this](const CFrameCommand& row, wxCommandEvent&) {
                m_reached = &row;
                ++m_calls;
            },
            [this](const CFrameCommand& row, wxUpdateUIEvent&) {
                m_updated = &row;
                ++m_calls;
            });
    }

    // The row a command event of that type and id reached, or null.
    const CFrameCommand* Command(wxEventType type, int id)
    {
        Reset();
        wxCommandEvent event(type, id);
        m_sink.ProcessEvent(event);
        return m_calls == 1 ? m_reached : nullptr;
    }
    const CFrameCommand* Update(int id)
    {
        Reset();
        wxUpdateUIEvent event(id);
        m_sink.ProcessEvent(event);
        return m_calls == 1 ? m_updated : nullptr;
    }

private:
    void Reset()
    {
        m_reached = m_updated = nullptr;
        m_calls = 0;
    }

    wxEvtHandler m_sink;
    const CFrameCommand* m_reached = nullptr;
    const CFrameCommand* m_updated = nullptr;
    int m_calls = 0;
};

// Both ends of a row's range and one id inside it.
std::set<int> IdsOf(const CFrameCommand& row)
{
    return {row.first_id, (row.first_id + row.last_id) / 2, row.last_id};
}

TEST(MainFrameCommands, EveryCommandEventOfARowReachesThatRowOnce)
{
    BoundTable table;
    for (const CFrameCommand& row : CMainFrameCommands::Rows()) {
        for (const KindEvent& kind : Kinds()) {
            for (int id : IdsOf(row)) {
                SCOPED_TRACE(std::string(row.name) + " " + std::to_string(id) + " kind " + std::to_string(kind.kind));
                const CFrameCommand* reached = table.Command(kind.type, id);
                if (row.kinds & kind.kind) {
                    ASSERT_EQ(reached, &row);
                    EXPECT_TRUE(reached->handler == row.handler);
                } else {
                    EXPECT_NE(reached, &row);
                }
            }
        }
    }
}

TEST(MainFrameCommands, EveryUpdateRuleAnswersItsOwnRowOnly)
{
    BoundTable table;
    for (const CFrameCommand& row : CMainFrameCommands::Rows()) {
        for (int id : IdsOf(row)) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(id));
            const CFrameCommand* updated = table.Update(id);
            if (row.update) {
                ASSERT_EQ(updated, &row);
                EXPECT_TRUE(updated->update == row.update);
            } else {
                EXPECT_EQ(updated, nullptr);
            }
        }
    }
}

// The blood-pressure bars' command spans nine ids, but only the first item follows the
// bars' state.
TEST(MainFrameCommands, RangesAndUpdateRulesKeepTheirExtent)
{
    BoundTable table;
    const CFrameCommand* first = CMainFrameCommands::Find(ID_BP_PANEL_FIRST);
    const CFrameCommand* last = CMainFrameCommands::Find(ID_BP_PANEL_LAST);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(first->handler == last->handler);
    EXPECT_NE(table.Update(ID_BP_PANEL_FIRST), nullptr);
    EXPECT_EQ(table.Update(ID_BP_PANEL_FIRST + 1), nullptr);
    EXPECT_EQ(table.Command(wxEVT_MENU, ID_BP_PANEL_LAST + 1), CMainFrameCommands::Find(ID_BP_PANEL_LAST + 1));
    EXPECT_EQ(table.Command(wxEVT_MENU, ID_RECENT_FILE_LAST), CMainFrameCommands::Find(ID_RECENT_FILE_FIRST));
    // A command that has no button answers none.
    EXPECT_EQ(table.Command(wxEVT_BUTTON, wxID_SAVEAS), nullptr);
}

TEST(MainFrameCommands, RowsAreNamedLabelledAndWellFormed)
{
    std::set<std::string> names;
    for (const CFrameCommand& row : CMainFrameCommands::Rows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "a second row is named " << row.name;
        EXPECT_NE(std::string(row.label), "");
        EXPECT_NE(std::string(row.handler_name), "");
        EXPECT_NE(row.handler, nullptr);
        EXPECT_NE(row.kinds & CFrameCommand::ALL_KINDS, 0u);
        EXPECT_EQ(row.kinds & ~CFrameCommand::ALL_KINDS, 0u);
        EXPECT_LE(row.first_id, row.last_id);
    }
}

} // namespace
