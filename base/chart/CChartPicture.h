// A chart's own picture, kept from paint to paint.
#pragma once

#include "CDenseTraceRenderer.h"
#include "IDisplayCopies.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class wxGraphicsContext;
class wxImage;
struct _cairo_surface; // cairo_surface_t
struct _cairo_device;  // cairo_device_t

// A picture of 32-bit pixels (a cairo image surface) that a chart draws into once and
// paints from at every paint: the toolkit's vector drawing goes in through a graphics
// context (Draw), dense traces straight into its pixels (Pixels), and a paint copies it
// onto the window in one paint (PaintOnto). An opaque picture painted onto a window keeps
// a copy on the display's side too (by default, where the window's display keeps copies): a
// paint sends only the pixel columns that changed since the paint before, instead of the
// whole picture at every paint, and a picture shifted left is shown from further on in
// that copy, whose columns form a ring, so that only the columns that came free are sent.
// A transparent picture lays what was written over the target. GUI thread.
class CChartPicture
{
public:
    explicit CChartPicture(bool transparent = false, const IDisplayCopies& copies = zvochart::DisplaySideCopies());
    ~CChartPicture();
    CChartPicture(const CChartPicture&) = delete;
    CChartPicture& operator=(const CChartPicture&) = delete;

    // A picture of the size, made anew only when the size changes (its pixels are then
    // undefined); false when no picture can be made.
    bool Ensure(int width, int height);
    bool IsOk() const { return static_cast<bool>(m_surface); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The pixels to write into; Changed tells the picture once they were written (all
    // columns, or the columns from … to − 1).
    TracePixels Pixels() const;
    void Changed();
    void Changed(int from, int to);

    // Every pixel the colour (0xRRGGBB); Clear makes every pixel transparent (0).
    void Fill(uint32_t colour);
    void Clear();
    // The pixel columns from … to − 1 of a picture of the same size.
    void CopyColumns(const CChartPicture& from, int first, int end);
    // A transparent picture laid over this one at its top left (where both reach), the
    // pixels those of painting it over this one.
    void LayOver(const CChartPicture& over);
    // The pixels of a transparent picture laid over those of another (opaque: its pixels
    // count as opaque whatever their top byte holds), where both reach; for any thread.
    static void LayPixelsOver(const TracePixels& under, const TracePixels& over, bool opaque);
    // Moves every row left by the columns; the columns that come free on the right keep
    // what they held. The pixels themselves stay where they are: the picture starts further
    // on in a store of twice its width, and moves back to the store's start once it reaches
    // the end (so that Pixels may lie elsewhere after a shift).
    void ShiftLeft(int columns);

    // Draws through a graphics context on the picture, without antialiasing and with the
    // pixel offset for thin lines as given; false where the toolkit offers no such context.
    bool Draw(const std::function<void(wxGraphicsContext*)>& draw, bool offset);
    // Paints the picture at the top left of the target, whose native context must be a
    // cairo context; false (nothing painted) otherwise.
    bool PaintOnto(wxGraphicsContext* target);
    // The picture as an image (for the contexts that are not cairo's, and for tests); a
    // transparent picture's image has an alpha channel.
    wxImage ToImage() const;
    // The display's copy holds the picture as it is (nothing written or moved since the
    // last paint sent it).
    bool ShownAsIs() const;
    // The columns changed since the last paint sent to the display's copy now, so that the
    // next paint only puts the copy on its target; false, with nothing sent, where no paint
    // made a copy yet.
    bool SendToDisplay();

    // Where the target draws unclipped into an image (one unit to a pixel, as a bitmap's
    // memory DC does): fills its width × height at the top left with the colour (0xRRGGBB)
    // and draws there through the target itself, as Draw would on a picture (no picture is
    // filled and copied then). False, with nothing done, otherwise. Without fill the target's
    // pixels are drawn over as they are.
    static bool DrawOnto(wxGraphicsContext* target, int width, int height, uint32_t colour,
                         const std::function<void(wxGraphicsContext*)>& draw, bool fill = true);

    // Lays what write puts into pixels (of a picture of the size) over what the target
    // drew so far, at its top left: straight into the target's own pixels where it draws
    // unclipped into an image, one unit to a pixel, otherwise through a transparent
    // picture painted over it. False when neither can be had.
    static bool WriteOnto(wxGraphicsContext* target, int width, int height,
                          const std::function<void(const TracePixels&)>& write);

    // How many pixel columns the paints so far sent to the display's copies (all
    // pictures): what a live pass costs on the way to the screen.
    static int64_t ColumnsSent();

private:
    // The copy on the display's side, brought up to date: its ring turned by the shifts
    // since the last paint, the changed columns sent. False where the target keeps none (it
    // draws into an image, or the display gives no copy).
    bool UpdateDisplayCopy(struct _cairo_surface* target);
    // The columns from … to − 1 sent to the copy, at their places in its ring.
    void SendColumns(const TracePixels& pixels, int from, int to);
    // Every changed column sent, the copy's ring turned by the shifts since.
    void SendChanged();
    void DropDisplayCopy();
    // The store's pixel columns, and the picture's surface over those from m_offset on.
    int StoreColumns() const;
    void ShowStoreFrom(int offset);
    void DropView();
    // A store of room to shift into, the picture at its start.
    bool WidenStore();

    bool m_transparent;
    // The pixels, in a surface of the picture's width or (once it shifted) wider; the
    // picture is the part from column m_offset on (m_surface, the store itself where it
    // starts at column 0).
    std::shared_ptr<_cairo_surface> m_store;
    int m_offset = 0;
    std::shared_ptr<_cairo_surface> m_surface;
    int m_width = 0;
    int m_height = 0;
    // Where the display's copy is kept; the copy, on the display of m_device, and its column
    // that holds the picture's column 0; the columns changed since they were last sent, and
    // the columns the picture moved left since then.
    const IDisplayCopies& m_copies;
    std::unique_ptr<IDisplayCopy> m_display_copy;
    _cairo_device* m_device = nullptr;
    int m_display_type = -1;
    int m_origin = 0;
    std::vector<unsigned char> m_changed;
    int m_moved = 0;
};
