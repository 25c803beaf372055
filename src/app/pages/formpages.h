#pragma once

#include "app/pages/pagebuilder.h"
#include "document/document.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;
class QTabWidget;

namespace terevin {

class FieldEvents;
class FieldView;

// The five tab sheets of the main page control, built from the catalog: each page's content
// in its scroll box; the circumstances tab with its four groups and "Zatwierdź" (Button6), the
// causes tab with its "Zatwierdź" (Button7), both outside the scrolling area. Every field widget
// and named control exists from the start; a page's layout is built when the page is first shown,
// or when someone asks for the page before. It is named "FormPages" among the window's children.
class FormPages : public QObject {
    Q_OBJECT
public:
    FormPages(Document& document, FieldEvents& events, QObject* parent = nullptr);
    ~FormPages() override;

    // The tab's page, laid out.
    QWidget* tabSheet(Tab tab) const;
    QScrollArea* scrollBox(Tab tab) const;
    FieldView* view(int fieldIndex) const { return m_views[static_cast<size_t>(fieldIndex)]; }
    FieldView* view(QStringView name) const;
    // A named control of the pages: a caption, a button, a group's page control.
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    const QList<QTabWidget*>& groups() const { return m_groups; }
    QPushButton* button6() const { return m_button6; }
    QPushButton* button7() const { return m_button7; }

    // Puts the five pages into the main page control, in order, each under its caption.
    void addTo(QTabWidget* pageControl) const;
    bool isLaidOut(Tab tab) const { return !m_unbuilt[static_cast<size_t>(tab)]; }

    // The scroll range of the pages and the heights of the circumstance groups, fitted to
    // what they show: each group's page control ends the margin below the last field of
    // the page it shows.
    void fitToContent(int margin);
    void scrollToTop(Tab tab);

    // The caption of each tab, in the order of the page control.
    static QString caption(Tab tab);

private:
    QWidget* emptyPage(Tab tab);
    void makeForm(Tab tab);
    void makeWorksheet(Tab tab);
    void take(PageParts& parts);
    void layOut(Tab tab) const;

    Document& m_document;
    std::unique_ptr<PageBuilder> m_builder;
    std::array<QWidget*, TabCount> m_sheets{};
    std::array<QScrollArea*, TabCount> m_scrollBoxes{};
    // The parts of each page whose layout is still to be built.
    mutable std::array<std::unique_ptr<PageParts>, TabCount> m_unbuilt;
    std::vector<FieldView*> m_views;
    QHash<QString, QWidget*> m_controls;
    QList<QTabWidget*> m_groups;
    QPushButton* m_button6 = nullptr;
    QPushButton* m_button7 = nullptr;
};

} // namespace terevin
