/// \file
/// The table of standard colours a colour selector starts from: the sixteen basic colours, four
/// extra plain ones, the system colours and the two special values, in the order they are
/// offered.
#pragma once

#include <array>

#include "qvt/platform/color.h"

namespace qvt {

/// The number of standard colours.
inline constexpr int kStandardColorCount = 47;

/// The standard colours: entry `i` (from 0) is palette entry `i + 1` of a new colour selector
/// (TColSel): the twenty plain colours from #clBlack on, then the system colours with #clDefault
/// and #clNone among them.
extern const std::array<TColor, kStandardColorCount> kStandardColors;

} // namespace qvt
