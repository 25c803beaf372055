#pragma once

#include "app/fields/longtextedit.h"
#include "document/document.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>

class QButtonGroup;
class QCalendarWidget;

namespace terevin {

class ChoiceItem;
class ChoiceGrid;

// What every field widget is: a view of one field of the Document. The widget writes the
// user's edits into the Document; showValue() takes the Document's value into the widget
// and never writes back, so a change never echoes. Its companions (the field's label) follow
// its enabled state.
class FieldView {
public:
    FieldView(Document& document, int index)
        : m_document(document)
        , m_index(index)
    {}
    virtual ~FieldView() = default;

    int fieldIndex() const { return m_index; }
    const FieldInfo& info() const { return m_document.info(m_index); }
    virtual QWidget* widget() = 0;
    virtual void showValue() = 0;

    void addCompanion(QWidget* companion);
    void showEnabled(bool enabled);

    // What a screen reader says of the field: its name, and a description to which a finding of
    // the soft checks comes first.
    void setSpokenName(const QString& name, const QString& description);
    void showFindingToScreenReaders(const QString& finding);
    QString spokenName() const { return m_spokenName; }
    QString spokenDescription() const { return m_description; }
    // The widget that takes the focus for the field: a date edit's line, a group's first item, a
    // check box's box, else the field's widget.
    QWidget* focusTarget();
    // The widget a screen reader announces for the field: a group's frame, else the focus target.
    QWidget* spokenWidget();

    // Creates the widget of the field's kind, named after the field.
    static FieldView* create(Document& document, int index, QWidget* parent);

protected:
    // Names the widgets that a screen reader meets: the field's own, and its line, box or items.
    virtual void nameForScreenReaders(const QString& name, const QString& description);

    Document& m_document;
    const int m_index;
    bool m_showing = false; // set while showValue() writes into the widget

private:
    QList<QPointer<QWidget>> m_companions;
    QString m_spokenName;
    QString m_description;
};

class EditField : public QLineEdit, public FieldView {
    Q_OBJECT
public:
    EditField(Document& document, int index, QWidget* parent);
    QWidget* widget() override { return this; }
    void showValue() override;
};

// The memo is the Document's text source while the user types: it keeps its text in pieces, up
// to date edit by edit, and an edit only tells the Document that the text changed; the Document
// takes the pieces, which copies nothing, when someone reads it.
class MemoField : public LongTextEdit, public FieldView {
    Q_OBJECT
public:
    MemoField(Document& document, int index, QWidget* parent);
    ~MemoField() override;
    QWidget* widget() override { return this; }
    void showValue() override;
    // The text as the Document holds it: "\n" between lines, every other character as typed.
    const PiecedText& text() const { return m_text; }
    // The height of the given number of text lines.
    int heightForLines(int lines) const;

private:
    void takeEdit(int position, int removed, int added);
    // The editor's whole text, read from the editor itself, and the characters from..to of it.
    QString shownText() const;
    QString shownText(int from, int to) const;
    void showWithParagraphSeparators(const QString& value);

    PiecedText m_text;
    bool m_marksParagraphSeparators = false;
};

class ComboField : public QComboBox, public FieldView {
    Q_OBJECT
public:
    ComboField(Document& document, int index, QWidget* parent);
    QWidget* widget() override { return this; }
    void showValue() override;

protected:
    // The wheel never changes a choice: over a closed combo it scrolls the page.
    void wheelEvent(QWheelEvent* event) override;
    // Up and Down step through the items from the one the combo shows, as on other desktops.
    void keyPressEvent(QKeyEvent* event) override;
    void nameForScreenReaders(const QString& name, const QString& description) override;
};

class DateField : public QWidget, public FieldView {
    Q_OBJECT
public:
    DateField(Document& document, int index, QWidget* parent);
    QWidget* widget() override { return this; }
    void showValue() override;
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }

    // The calendar opens from the keyboard as on other desktops.
    static QKeySequence calendarKey();

signals:
    void calendarClicked();

protected:
    void nameForScreenReaders(const QString& name, const QString& description) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openCalendar();
    void takeDate(const QDate& date);

    QLineEdit* m_edit;
    QToolButton* m_button;
    QPointer<QCalendarWidget> m_calendar;
};

// A framed list of items: the check group and the radio group.
class ChoiceGroupField : public QGroupBox, public FieldView {
    Q_OBJECT
public:
    ChoiceGroupField(Document& document, int index, QWidget* parent);
    QWidget* widget() override { return this; }
    void showValue() override;
    QAbstractButton* itemButton(int item) const;
    // Places a widget inside the frame, right of the given item.
    void placeBeside(int item, QWidget* widget);

protected:
    void nameForScreenReaders(const QString& name, const QString& description) override;

private:
    QList<ChoiceItem*> m_items;
    QButtonGroup* m_radios = nullptr;
};

class CheckBoxField : public QWidget, public FieldView {
    Q_OBJECT
public:
    CheckBoxField(Document& document, int index, QWidget* parent);
    QWidget* widget() override { return this; }
    void showValue() override;
    QCheckBox* checkBox() const { return m_box; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void nameForScreenReaders(const QString& name, const QString& description) override;

private:
    QCheckBox* m_box;
    ChoiceItem* m_item;
};

} // namespace terevin
