// The pictures of the two-cursor calculations dialog: where the two cursors go.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

// Each kind's picture drawn in code: a typical trace with the two cursors as vertical
// lines and the landmarks the calculation measures.
class CAdvCalcPictures
{
public:
    // The picture size of a kind (0 spirometry, 1 ECG, 2 blood pressure, 3 peak).
    static wxSize PictureSize(int kind);
    // A new bitmap of that size; an empty bitmap for any other kind.
    static wxBitmap Draw(int kind);
};
