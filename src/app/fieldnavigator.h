#pragma once

#include <QObject>

namespace terevin {

class Document;
class FormPages;
class FormTabs;

// Takes the user to a field: its tab in front, its page scrolled to show it, the focus in it.
class FieldNavigator : public QObject {
    Q_OBJECT
public:
    FieldNavigator(const Document& document, FormTabs& tabs, const FormPages& pages, QObject* parent = nullptr);

    void reveal(int field);

private:
    const Document& m_document;
    FormTabs& m_tabs;
    const FormPages& m_pages;
};

} // namespace terevin
