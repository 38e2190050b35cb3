#pragma once
// Colours and captions of a window in one pass: every control whose tag names a
// language text gets that text as its caption; every control but the preview
// picture takes the theme's back and text colours (greyed labels the grey one).
#include "model/PatternModel.h"

class QWidget;

// Object name of the one control whose colours the theme never touches.
inline constexpr const char* PreviewControlName = "PreviewPicture";

void ApplyThemeToForm(QWidget* form);

// Theme colours, red in the low byte.
Long GetThemeBackColour();
Long GetThemeTextColour();
Long GetThemeGreyColour();

// Width and height of the form's client area, one pixel more than its own size;
// in twips (rounded, halves to even) when inTwips is set.
Long GetClientWidth(const QWidget* form, bool inTwips);
Long GetClientHeight(const QWidget* form, bool inTwips);
