#pragma once
// Format "0" for the economy's texts: rounded to a whole number, halves away
// from zero, after rounding to the float's 7 significant digits; zero never
// carries a minus sign. The same rule as the views' number formats, which this
// folder may not link.
#include <string>

namespace qv {

std::string wholeNumberText(float value);

}  // namespace qv
