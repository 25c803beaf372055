/*
 * Shows page pictures in a dark scrolling column and ends as accepted or rejected, which is the
 * caller's whole answer. The constructor loads the pictures, makes a label for each and picks a
 * window size from the largest. Showing and resizing then both lead to fitPages(), which refits
 * the labels to the viewport's width. The loaded pictures are kept unscaled in m_pictures,
 * parallel to m_pages, so each fit starts from the full-resolution original and repeated resizing
 * does not blur the pages.
 */
#include "app/printpreviewdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

constexpr int PageSpacing = 12;
constexpr int Margin = 20;
const QColor Surround(0x5a, 0x66, 0x70);

} // namespace

PrintPreviewDialog::PrintPreviewDialog(const QString& title, const QStringList& pageImages, QWidget* parent)
    : QDialog(parent)
    , m_scroll(new QScrollArea(this))
{
    setObjectName(u"PrintPreview"_s);
    setWindowTitle(title);
    setModal(true);

    auto* sheets = new QWidget;
    sheets->setObjectName(u"PreviewPages"_s);
    // Dark around the paper, so that the white pages stand out as sheets.
    sheets->setAutoFillBackground(true);
    QPalette surround = sheets->palette();
    surround.setColor(QPalette::Window, Surround);
    surround.setColor(QPalette::WindowText, Qt::white);
    sheets->setPalette(surround);
    auto* column = new QVBoxLayout(sheets);
    column->setContentsMargins(Margin, Margin, Margin, Margin);
    column->setSpacing(PageSpacing);
    const qreal ratio = devicePixelRatioF();
    QSize largest;
    for (const QString& path : pageImages) {
        QPixmap picture(path);
        // The files hold device pixels. At a ratio of 2, a picture 1588 pixels wide counts as 794
        // wide in the layout, and largest is gathered in that same unit.
        picture.setDevicePixelRatio(ratio);
        m_pictures << picture;
        largest = largest.expandedTo(picture.deviceIndependentSize().toSize());
    }
    // A second loop, because pageCount() is the size of m_pictures: the "Strona 1 z 3" captions
    // need the final count, which is known only after all pictures are in.
    for (int i = 0; i < pageCount(); ++i) {
        auto* page = new QLabel;
        page->setObjectName(u"PreviewPage%1"_s.arg(i + 1));
        page->setPixmap(m_pictures.at(i));
        m_pages << page;
        column->addWidget(page, 0, Qt::AlignHCenter);
        column->addWidget(new QLabel(u"Strona %1 z %2"_s.arg(i + 1).arg(pageCount())), 0, Qt::AlignHCenter);
        column->addSpacing(PageSpacing);
    }
    column->addStretch(1);
    m_scroll->setWidget(sheets);
    m_scroll->setWidgetResizable(true);
    // With the bar permanently there, the viewport's width does not depend on the height of the
    // pages. Otherwise shrinking the pages could remove the bar, widen the viewport and call for
    // another fit.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->verticalScrollBar()->setSingleStep(50);

    auto* buttons = new QDialogButtonBox;
    QPushButton* print = buttons->addButton(u"Drukuj..."_s, QDialogButtonBox::AcceptRole);
    print->setObjectName(u"PreviewPrintButton"_s);
    print->setDefault(true);
    QPushButton* cancel = buttons->addButton(u"Anuluj"_s, QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"PreviewCancelButton"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(8);
    layout->addWidget(m_scroll, 1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(8, 0, 8, 0);
    buttonRow->addWidget(buttons);
    layout->addLayout(buttonRow);

    // Wide enough for a whole page at its size and as tall as a page, as far as the screen allows.
    const QSize wanted(largest.width() + 2 * Margin + m_scroll->verticalScrollBar()->sizeHint().width() +
                           2 * m_scroll->frameWidth(),
                       largest.height() + 2 * Margin + buttons->sizeHint().height() + 16);
    // The 16 in the height is the layout's spacing of 8 plus its bottom margin of 8. The parent's
    // screen is preferred, since the dialog opens over that window, and the size is cut to nine
    // tenths of the available area in each direction.
    const QScreen* screen = parent ? parent->screen() : this->screen();
    resize(screen ? wanted.boundedTo(screen->availableGeometry().size() * 0.9) : wanted);
}

void PrintPreviewDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitPages();
}

void PrintPreviewDialog::showEvent(QShowEvent* event)
{
    // Fitted again here because the viewport may get its final width only when the dialog is
    // shown; if the width is unchanged, fitPages() returns at once.
    QDialog::showEvent(event);
    fitPages();
}

void PrintPreviewDialog::fitPages()
{
    const int available = m_scroll->viewport()->width() - 2 * Margin;
    // Changes of height alone end here, which spares the costly smooth scaling. A width of zero or
    // less, as before the layout has settled, is not recorded, so the next usable width is still
    // fitted.
    if (available == m_fittedWidth || available <= 0)
        return;
    m_fittedWidth = available;
    for (int i = 0; i < pageCount(); ++i) {
        const QPixmap& picture = m_pictures.at(i);
        // Pages are only ever shrunk. A picture that failed to load has width 0; the
        // floating-point division then gives infinity, the minimum is 1.0 and the empty picture is
        // set as it is.
        const qreal scale = std::min(1.0, available / picture.deviceIndependentSize().width());
        if (scale >= 1.0) {
            m_pages.at(i)->setPixmap(picture);
            continue;
        }
        // Scaling works in device pixels and the ratio is put back afterwards. With 397 available,
        // the picture of 1588 pixels at ratio 2 has scale 0.5 and becomes 794 pixels, which show
        // as 397.
        QPixmap fitted = picture.scaledToWidth(qRound(picture.width() * scale), Qt::SmoothTransformation);
        fitted.setDevicePixelRatio(picture.devicePixelRatio());
        m_pages.at(i)->setPixmap(fitted);
    }
}

} // namespace terevin
