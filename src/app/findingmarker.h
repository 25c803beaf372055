#pragma once

#include "aids/fieldchecks.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QTimer;

namespace terevin {

class Document;
class FormPages;

// The mark of a field with a finding: a dashed outline and a triangle in its top right-hand
// corner, so that it shows by its shape and not by its colour alone. It is a child laid over the
// field, outside every layout, and lets the mouse through, so nothing on the page moves.
class FindingMarker : public QWidget {
    Q_OBJECT
public:
    explicit FindingMarker(QWidget* field);
    QColor colour() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The soft checks as the window shows them. Each field that can carry a finding holds the
// dynamic property "finding" (its findings joined with "; ", empty when none) and shows it as
// its tooltip and its marker. A finding may depend on other fields, so all of them are checked
// again when the user leaves any field and after the program writes values (Open, New, an
// import, a chosen code), but not while the user types in a field: a number typed half-way is
// not yet wrong. A finding only tells; it never changes a value.
class FindingMarkers : public QObject {
    Q_OBJECT
public:
    static constexpr const char* Property = "finding";

    FindingMarkers(const Document& document, const FormPages& pages, QObject* parent = nullptr);

    void refresh();
    // Every finding of the three forms, fields in on-screen order, as of the last refresh.
    const QList<aids::Finding>& findings() const { return m_findings; }

signals:
    // The findings are not those of the refresh before.
    void findingsChanged();

private:
    void valueChanged(int field);
    void show(int field, const QString& text);

    const Document& m_document;
    const FormPages& m_pages;
    const QList<int> m_checked;
    QList<aids::Finding> m_findings;
    QHash<int, QPointer<FindingMarker>> m_markers;
    QTimer* m_pending; // a refresh after values the program wrote, once they are all written
};

} // namespace terevin
