#include "CMarksGridTable.h"

#include "CMarkListModel.h"

int CMarksGridTable::GetNumberRows()
{
    return m_model.RowCount();
}

int CMarksGridTable::GetNumberCols()
{
    return CMarkListModel::COL_COUNT;
}

wxString CMarksGridTable::GetValue(int row, int col)
{
    return m_model.Cell(row, col);
}

void CMarksGridTable::SetValue(int row, int col, const wxString& value)
{
    m_model.SetCell(row, col, value);
}

wxString CMarksGridTable::GetColLabelValue(int col)
{
    switch (col) {
    case CMarkListModel::COL_TIME:
        return _("Time");
    case CMarkListModel::COL_FILE_TIME:
        return _("File Time");
    case CMarkListModel::COL_MARK:
        return _("Mark");
    case CMarkListModel::COL_CHANNEL:
        return _("Channel");
    case CMarkListModel::COL_SHOW:
        return _("Show");
    case CMarkListModel::COL_VALUE:
        return _("Channel Value");
    default:
        return wxString();
    }
}
