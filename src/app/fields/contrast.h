#pragma once

#include <QColor>
#include <QList>

namespace terevin {

// The contrast ratio of two colours as the accessibility guidelines measure it: from 1 (the same
// luminance) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// The colour nearest the wanted one that stands out from every background by at least the ratio:
// the wanted colour made lighter on dark backgrounds or darker on light ones, else black or white.
QColor colourStandingOut(const QColor& wanted, const QList<QColor>& backgrounds, double ratio = 3.0);

} // namespace terevin
