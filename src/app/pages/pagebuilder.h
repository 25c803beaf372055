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

// What a built page holds, by name.
struct BuiltPage {
    QWidget* content = nullptr;        // the page's widget, in its scroll area
    QList<FieldView*> fields;          // in catalog order
    QHash<QString, QWidget*> controls; // named captions, buttons, page controls
    QList<QTabWidget*> pageControls;   // the circumstance groups, in order
};

// Lays a tab's catalog rows out as a page: titles and headings, captions with their item
// numbers in the left margin, lines in which words and fields run like text, captions above
// or under fields, the frames of the check and radio groups, and the circumstance groups
// with their two pages. Every field widget and named control carries its system name.
class PageBuilder {
public:
    PageBuilder(Document& document, FieldEvents& events);

    // Fills the empty content widget of a page; give the widget its scroll area first, so
    // that nothing measures the page before it is shown at its real width.
    BuiltPage build(std::span<const catalog::Row> rows, QWidget* content);

    // The width of a field of the given size, in the font of the page.
    static int fieldWidth(catalog::Width width, const QFontMetrics& metrics);

private:
    struct Line;
    void addBlock(QWidget* block, const catalog::Row& row, const char16_t* number);
    Caption* numberLabel(bool level);
    QSize emptyMargin(bool level);
    QWidget* paragraph(const QString& text, bool bold);
    void startLine(const catalog::Row& row, const char16_t* number);
    void endLine();
    void addWords(const QString& text, bool bold, QList<QWidget*>* made = nullptr);
    void addInline(QWidget* widget, bool fill, bool bottom = false);
    void addField(const catalog::Row& row);
    void addText(const catalog::Row& row);
    void addButton(const catalog::Row& row);
    void addGroup(const catalog::Row& row);
    void addPage(const catalog::Row& row);
    void setTabOrder();

    Document& m_document;
    FieldEvents& m_events;
    BuiltPage m_page;
    QVBoxLayout* m_blocks = nullptr; // where blocks go: the page, or the current group page
    QWidget* m_blockParent = nullptr;
    QTabWidget* m_group = nullptr;
    QWidget* m_lineWidget = nullptr;
    FlowLayout* m_line = nullptr;
    FieldView* m_lastField = nullptr;
    QSize m_emptyMargin[2]; // measured once: without and with the lift that levels it with an edit
};

} // namespace terevin
