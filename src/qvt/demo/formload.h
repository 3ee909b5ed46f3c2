// The part of reading a window's form that Qt's generated setup code leaves out: settings the
// form stores as plain values beside the widgets' own properties, and the end-of-loading call
// of the library's controls.
#pragma once

class QWidget;

namespace qvt {

// Applies, to Form and every widget in it, the stored settings a form may hold beside the
// properties (FontHeight: the font's pixel height as a negative character height; Color on a
// window: its face colour; ColWidths, RowHeights on a list view: sizes from column or row 0,
// separated by commas), then tells every colour selector that loading has ended. Maps the
// desktop font faces the forms name to the free face installed beside the program.
void FinishFormLoading(QWidget* Form);

// The free face used in place of "MS Sans Serif" and "Microsoft Sans Serif".
inline constexpr const char* kSansSerifFace = "Liberation Sans";

} // namespace qvt
