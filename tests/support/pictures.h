#pragma once

// Comparing pictures of printed pages. Header only: the tests that include it link Qt Gui, the
// other tests need not.
#include <QImage>

#include <cstdlib>

namespace terevin::test {

// The mean difference of two pictures' grey levels, 0 to 255, both reduced to a quarter of the
// first one's size. Two renderers of the same page differ by a few levels (their anti-aliasing
// and stroke weight); two different pages by twenty and more.
inline double greyDifference(const QImage& a, const QImage& b)
{
    const QSize size = a.size() / 4;
    const auto reduced = [&](const QImage& image) {
        return image.convertToFormat(QImage::Format_Grayscale8)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage first = reduced(a);
    const QImage second = reduced(b);
    qint64 total = 0;
    for (int y = 0; y < size.height(); ++y) {
        const uchar* p = first.constScanLine(y);
        const uchar* q = second.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            total += std::abs(int(p[x]) - int(q[x]));
    }
    return double(total) / (qint64(size.width()) * size.height());
}

} // namespace terevin::test
