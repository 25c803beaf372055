/*
 * Measures the contrast of two colours from their luminance and finds a shade that reaches a given
 * ratio against a whole list of backgrounds. The wanted colour is tried first, then shades of it
 * in lightness steps, and plain black or white is returned when none of them passes.
 */
#include "app/fields/contrast.h"

#include <algorithm>
#include <cmath>

namespace terevin {

namespace {

double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

bool standsOut(const QColor& colour, const QList<QColor>& backgrounds, double ratio)
{
    return std::all_of(backgrounds.cbegin(), backgrounds.cend(),
                       [&](const QColor& b) { return contrastRatio(colour, b) >= ratio; });
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor colourStandingOut(const QColor& wanted, const QList<QColor>& backgrounds, double ratio)
{
    if (standsOut(wanted, backgrounds, ratio))
        return wanted;
    double darkest = 1;
    for (const QColor& b : backgrounds)
        darkest = std::min(darkest, luminance(b));
    // The darkest background decides the direction. Near luminance 0.18 white and black contrast
    // about equally: 1.05 / 0.23 and 0.23 / 0.05 are both about 4.6.
    const bool darkBackground = darkest < 0.18;
    // Lighter or darker step by step, keeping the hue.
    QColor shade = wanted.toHsl();
    for (int step = 0; step < 20; ++step) {
        const int lightness = std::clamp(shade.lightness() + (darkBackground ? 12 : -12), 0, 255);
        shade.setHsl(shade.hslHue(), shade.hslSaturation(), lightness);
        if (standsOut(shade, backgrounds, ratio))
            return shade.toRgb();
    }
    return darkBackground ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace terevin
