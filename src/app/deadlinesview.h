#pragma once

#include <QWidget>

class QListWidget;
class QTimer;

namespace terevin {

class Document;

// "Terminy": the terms the open document's dates set, as of today, one row each
// ("<obowiązek>: do dd.mm.rrrr (za N dni)", "… minął …", "… dotrzymany …", or the field to
// fill), the provision in each row's tooltip (deadlinesList). A click on a row takes the user
// to the date it needs or the one that records its doing. The rows follow the document while
// the section is shown.
class DeadlinesView : public QWidget {
    Q_OBJECT
public:
    DeadlinesView(const Document& document, QWidget* parent);

    void refresh();
    QListWidget* list() const { return m_list; }

signals:
    void fieldRequested(int field);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const Document& m_document;
    QListWidget* m_list;
    QTimer* m_pending; // a refresh once the values being written are all written
};

} // namespace terevin
