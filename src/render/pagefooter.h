#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>

#include <functional>

namespace terevin::render {

// Prints at the foot of every page of a PDF, small and inside the page's bottom margin, the
// form's name at the left and "Strona N z M" at the right, so that a receiver can tell that no
// page is missing; and gives the PDF the form's name as its title. Returns the reason of a
// failure, or an empty string.
// pageDone is told after each page.
QString addPageFooters(QByteArray* pdf, const QString& title, const QMarginsF& marginsMm,
                       const std::function<void(int done, int pages)>& pageDone = {});

} // namespace terevin::render
