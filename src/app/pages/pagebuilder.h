#pragma once

#include "document/catalog/row.h"
#include "document/document.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <span>

class QTabWidget;
class QVBoxLayout;
class QPushButton;

namespace terevin {

class Caption;
class FieldEvents;
class FieldView;
class FlowLayout;

// What a page holds from the start, by name, and what each of its rows made.
struct PageParts {
    QWidget* content = nullptr;        // the page's widget, in its scroll area
    QList<FieldView*> fields;          // in catalog order
    QHash<QString, QWidget*> controls; // named captions, buttons, page controls
    QList<QTabWidget*> pageControls;   // the circumstance groups, in order
    QList<QWidget*> made;              // by row: what the row made at the start, or null
};

// Lays a tab's catalog rows out as a page: titles and headings, captions with their item
// numbers in the left margin, lines in which words and fields run like text, captions above
// or under fields, the frames of the check and radio groups, and the circumstance groups
// with their two pages. Every field widget and named control carries its system name.
//
// A page is made in two steps. The first makes what the program and its users find by name
// from the start: the widget of every field, the named captions, the buttons and the groups
// with their pages, in the order of the page, and Tab in that order. The second builds the
// rest of the page around them: the lines, the words, the margins and the frames, and places
// the parts in them; a page that is not shown needs none of it yet.
class PageBuilder {
public:
    PageBuilder(Document& document, FieldEvents& events);

    // Makes the parts of a page in its empty content widget (or in the page of its group), without
    // laying anything out.
    PageParts makeParts(std::span<const catalog::Row> rows, QWidget* content);
    // Builds the page's layout around the parts made from the same rows. Give the content widget
    // its scroll area first, so that nothing measures the page before it is shown at its real width.
    void layOut(std::span<const catalog::Row> rows, const PageParts& parts);

    // The width of a field of the given size, in the font of the page.
    static int fieldWidth(catalog::Width width, const QFontMetrics& metrics);

private:
    void makeField(const catalog::Row& row, QWidget* parent, PageParts& parts);
    QWidget* makeNamedCaption(const catalog::Row& row, QWidget* parent, PageParts& parts);

    void addBlock(QWidget* block, const catalog::Row& row, const char16_t* number);
    Caption* numberLabel(bool level, QWidget* parent);
    QSize emptyMargin(bool level);
    void startLine(const catalog::Row& row, const char16_t* number);
    void endLine();
    void addWords(const QString& text, bool bold, QList<QWidget*>* made = nullptr);
    void addInline(QWidget* widget, bool fill, bool bottom = false);
    void addField(const catalog::Row& row, FieldView* view);
    void addText(const catalog::Row& row, QWidget* named);
    void addGroup(const catalog::Row& row, QTabWidget* group);
    void addPage(QWidget* page);
    static void setTabOrder(const QList<FieldView*>& fields);

    Document& m_document;
    FieldEvents& m_events;
    FieldView* m_lastField = nullptr; // the last field made that is not placed beside a group's item
    QWidget* m_content = nullptr;
    QVBoxLayout* m_blocks = nullptr; // where blocks go: the page, or the current group page
    QWidget* m_blockParent = nullptr;
    QWidget* m_lineWidget = nullptr;
    FlowLayout* m_line = nullptr;
    QSize m_emptyMargin[2]; // measured once: without and with the lift that levels it with an edit
};

} // namespace terevin
