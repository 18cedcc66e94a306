// Dense traces of a chart's data image written into its pixels.
#pragma once

#include <wx/colour.h>

#include <cstddef>
#include <vector>

class CTraceColumnRuns;
class wxBitmap;
class wxGraphicsContext;
class wxImage;

// The toolkit fills a path of one rectangle per pixel column slowly (about a microsecond
// per column); the rows of a dense 1-pixel trace are known exactly (CTraceColumnRuns), so
// a chart that draws into a bitmap of its own collects them here and writes them into the
// bitmap's pixels, in the order the traces were drawn. Where the bitmap gives no access to
// its pixels they are filled through a graphics context instead.
class CTraceRaster
{
public:
    // The runs of one trace in its colour, after the ones added before. Traces of one colour
    // added one after another share a column's run where theirs overlap.
    void Add(const CTraceColumnRuns& runs, const wxColour& colour);
    bool IsEmpty() const { return m_runs.empty(); }
    void Clear()
    {
        m_runs.clear();
        m_group_runs.clear();
    }

    // Writes every run into the bitmap (not selected into a device context), 24 bits or
    // 32 with alpha (made opaque where a run is written); false when the bitmap's pixels
    // cannot be reached, leaving it unchanged.
    bool WriteInto(wxBitmap& bitmap) const;
    // Makes every pixel of a 32-bit bitmap with alpha transparent; false for any other.
    static bool ClearToTransparent(wxBitmap& bitmap);
    // Writes every run into the image's colours, and makes its pixels opaque where the
    // image has an alpha channel: a transparent image so written lays the traces over a
    // picture drawn before.
    void WriteInto(wxImage& image) const;
    // Writes every run into pixels of 32 bits in native order, 0xffRRGGBB (the layout of
    // an opaque cairo image surface), of a picture of the size whose rows lie stride bytes
    // apart.
    void WriteInto(unsigned char* pixels, int width, int height, size_t stride) const;
    // Fills every run through the context, one path per colour in order.
    void FillThrough(wxGraphicsContext* gc) const;

private:
    // Calls write(run, row) for every pixel of every run inside a picture of the size.
    template <class Write> void ForEachPixel(int width, int height, Write write) const;

    struct Run
    {
        int column;
        int top;
        int bottom;
        // The colour's components, read once: every pixel of the run takes them.
        unsigned char red;
        unsigned char green;
        unsigned char blue;
    };
    std::vector<Run> m_runs;
    // Per column the last run of the traces of the last colour added, NO_RUN where none.
    static constexpr size_t NO_RUN = static_cast<size_t>(-1);
    std::vector<size_t> m_group_runs;
};
