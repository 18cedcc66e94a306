// The engine's picture value.
#pragma once

#include <wx/string.h>

// A picture the engine hands to a window without decoding it: decoding images needs the
// toolkit's GUI library, which the engine does not link. It names the image file and the
// largest size to decode it to; the window that shows it loads the file as a 24-bit
// bitmap, scaled down to fit when a limit is set. An empty path is the null picture.
class CZvoImageFile
{
public:
    static constexpr int NO_LIMIT = -1;

    CZvoImageFile() = default;
    explicit CZvoImageFile(const wxString& path, int max_width = NO_LIMIT, int max_height = NO_LIMIT)
        : m_path(path), m_max_width(max_width), m_max_height(max_height)
    {
    }

    bool IsOk() const { return !m_path.empty(); }
    void Clear() { *this = CZvoImageFile(); }

    const wxString& GetPath() const { return m_path; }
    int GetMaxWidth() const { return m_max_width; }
    int GetMaxHeight() const { return m_max_height; }

    bool operator==(const CZvoImageFile& other) const
    {
        return m_path == other.m_path && m_max_width == other.m_max_width && m_max_height == other.m_max_height;
    }
    bool operator!=(const CZvoImageFile& other) const { return !(*this == other); }

private:
    wxString m_path;
    int m_max_width = NO_LIMIT;
    int m_max_height = NO_LIMIT;
};
