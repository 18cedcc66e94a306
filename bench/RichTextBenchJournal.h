// Pieces of the large journals that the rich-text benchmarks save: a table of four rows
// and three columns, a small picture, and a folder of the benchmark's own for the files
// it writes.
#pragma once

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include <cstdlib>

namespace zvobench {

inline void AppendJournalTable(wxRichTextParagraph* paragraph, int number)
{
    auto* table = new wxRichTextTable(paragraph);
    table->CreateTable(4, 3);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            wxRichTextCell* cell = table->GetCell(row, column);
            cell->Clear();
            cell->AddParagraph(wxString::Format("%d.%d.%d", number, row, column));
        }
    }
    paragraph->AppendChild(table);
}

inline wxImage JournalPicture(int number)
{
    wxImage image(64, 48);
    image.SetRGB(wxRect(0, 0, 64, 48), static_cast<unsigned char>(number * 12), 90, 160);
    image.SetRGB(wxRect(number, number, 8, 8), 250, 250, 0);
    return image;
}

// Made under /tmp, removed with everything in it when the object goes.
struct BenchFolder
{
    BenchFolder()
    {
        char pattern[] = "/tmp/benchjournalXXXXXX";
        if (::mkdtemp(pattern))
            path = pattern;
    }
    ~BenchFolder()
    {
        if (!path.empty())
            wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    wxString path;
};

} // namespace zvobench
