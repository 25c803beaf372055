#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QStringList>

class QLabel;
class QScrollArea;

namespace terevin {

// The print preview: the pages of a form one below the other, as the printer will have them,
// with "Drukuj..." to go on to the print dialog and "Anuluj" to print nothing.
class PrintPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // The pictures are drawn at 96 dots per inch times the screen's pixel ratio: a page shows at
    // its printed size, sharp on a dense screen too, and smaller only when the window is narrower.
    PrintPreviewDialog(const QString& title, const QStringList& pageImages, QWidget* parent = nullptr);

    int pageCount() const { return int(m_pictures.size()); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Each page as wide as the window allows, at most its printed size.
    void fitPages();

    QScrollArea* m_scroll;
    QList<QPixmap> m_pictures;
    QList<QLabel*> m_pages;
    int m_fittedWidth = -1;
};

} // namespace terevin
