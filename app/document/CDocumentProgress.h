// A progress window of the document, with a button that stops the work.
#pragma once

// Shown from its creation until it goes; the document never makes the window itself.
class CDocumentProgress
{
public:
    virtual ~CDocumentProgress() = default;

    // Shows value, 0 to the range; false once the user asked to stop.
    virtual bool Update(int value) = 0;
    virtual int GetRange() const = 0;
};
