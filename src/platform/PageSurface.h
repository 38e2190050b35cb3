#pragma once
// A drawing surface that also prints text: the hidden page a text file is
// printed on before it is shown as a picture. Text is measured and printed in
// the font last set, in twips like everything else on the surface; each text
// is one line (it holds no line break).
//
// The viewer's page is a QtDrawSurface at the screen's resolution; without a
// window it is a RecordingSurface with fixed text metrics. The core gets a new
// page from Host().NewPageSurface (platform/Host.h).
#include <string>

#include "platform/DrawSurface.h"

class PageSurface : public DrawSurface {
public:
    // The font by face name and size in points.
    virtual void SetFont(const std::string& name, float points) = 0;
    // Width and height of the text in the font, in twips.
    virtual float TextWidth(const std::string& text) = 0;
    virtual float TextHeight(const std::string& text) = 0;
    // Prints the text in the fore colour with its top-left corner at the current
    // point, which then moves to the start of the next line: x 0, y one line
    // height further down.
    virtual void Print(const std::string& text) = 0;

protected:
    using DrawSurface::DrawSurface;
};
