// The delegate that draws a colour selector's drop-down items through TColSel::DrawItem.
#pragma once

class QAbstractItemDelegate;

namespace qvt {

class TColSel;

// A delegate owned by Owner.
QAbstractItemDelegate* MakeColSelItemDelegate(TColSel* Owner);

} // namespace qvt
