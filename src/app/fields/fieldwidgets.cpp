#include "app/fields/fieldwidgets.h"

#include "app/fields/choicegrid.h"
#include "document/documentfile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCompleter>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// Guards a view while it takes the Document's value, so the widget's change signals are
// not taken for the user's edits.
class Showing {
public:
    explicit Showing(bool& flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~Showing() { m_flag = false; }

private:
    bool& m_flag;
};

const QString DateFormat = u"dd.MM.yyyy"_s;

// QLineEdit cuts a text at 32,767 characters by default: it holds what the reader takes.
constexpr int MaxSingleLineLength = int(DocumentFile::MaxValueLength);

// A paragraph separator (U+2029) in a memo's value is a character of its own, as a line separator
// is, but the editor would take it for the break between two lines. It is shown as a line
// separator that this property of its format marks, and given back as it was.
constexpr int KeptParagraphSeparator = QTextFormat::UserProperty + 1;

// Shows a value the Document changed (a paste whose line breaks became blanks, a rule) in a line
// edit. While the user types there the cursor keeps its place counted from the end, which is
// where the text after it, unchanged, begins.
void showInLineEdit(QLineEdit* edit, const QString& value)
{
    const bool typing = edit->hasFocus();
    const qsizetype fromEnd = edit->text().size() - edit->cursorPosition();
    edit->setText(value);
    edit->setCursorPosition(typing ? int(qMax<qsizetype>(0, value.size() - fromEnd)) : 0);
}
// What the user put into a line edit, on one line: a text pasted with line breaks reads at once
// with a blank for each (CR LF, LF or CR), where the user sees it, and the cursor stays after
// what was pasted. The text the Document takes is the one shown.
QString joinLinesWhereTyped(QLineEdit* edit, const QString& text, bool& showing)
{
    if (!text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    const int cursor = edit->cursorPosition();
    int joinedCursor = cursor;
    QString joined;
    joined.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            if (i + 1 < cursor)
                --joinedCursor; // two characters became one before the cursor
            ++i;
        }
        joined += c == u'\r' || c == u'\n' ? QChar(u' ') : c;
    }
    Showing guard(showing);
    edit->setText(joined);
    edit->setCursorPosition(joinedCursor);
    return joined;
}

constexpr int MaxFrameTitleWidth = 300;

// What an editable combo's line edit holds while the combo takes it, so that the combo does not
// build a completer of its own over its items; it is taken away again at once. One for all,
// owned by the application: a line edit leaves a completer it does not own alone.
QCompleter* placeholderCompleter()
{
    static QPointer<QCompleter> placeholder;
    if (!placeholder)
        placeholder = new QCompleter(qApp);
    return placeholder;
}

// The calendar buttons' icon, a small calendar sheet drawn once for all the date edits: a look-up
// in the desktop's icon theme would read the theme's whole index at every start. Kept by the
// application, and gone with it.
QIcon calendarIcon()
{
    struct Kept : QObject {
        using QObject::QObject;
        QIcon icon;
    };
    static QPointer<Kept> kept;
    if (kept)
        return kept->icon;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 40, 40));
    for (int y = 8; y <= 12; y += 3) {
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 2, QColor(90, 90, 90));
    }
    p.end();
    kept = new Kept(qApp);
    kept->icon = QIcon(pixmap);
    return kept->icon;
}

} // namespace

void FieldView::addCompanion(QWidget* companion)
{
    m_companions << companion;
    companion->setEnabled(m_document.isEnabled(m_index));
}

void FieldView::showEnabled(bool enabled)
{
    widget()->setEnabled(enabled);
    for (const QPointer<QWidget>& companion : std::as_const(m_companions)) {
        if (companion)
            companion->setEnabled(enabled);
    }
}

void FieldView::setSpokenName(const QString& name, const QString& description)
{
    m_spokenName = name;
    m_description = description;
    nameForScreenReaders(name, description);
}

void FieldView::showFindingToScreenReaders(const QString& finding)
{
    if (finding.isEmpty())
        nameForScreenReaders(m_spokenName, m_description);
    else
        nameForScreenReaders(m_spokenName, m_description.isEmpty() ? finding : finding + u". "_s + m_description);
}

QWidget* FieldView::focusTarget()
{
    QWidget* w = widget();
    if (auto* group = dynamic_cast<ChoiceGroupField*>(this))
        return group->itemButton(0) ? group->itemButton(0) : w;
    return w->focusProxy() ? w->focusProxy() : w;
}

QWidget* FieldView::spokenWidget()
{
    return dynamic_cast<ChoiceGroupField*>(this) ? widget() : focusTarget();
}

void FieldView::nameForScreenReaders(const QString& name, const QString& description)
{
    widget()->setAccessibleName(name);
    widget()->setAccessibleDescription(description);
}

FieldView* FieldView::create(Document& document, int index, QWidget* parent)
{
    FieldView* view = nullptr;
    switch (document.info(index).kind()) {
    case FieldKind::Edit:
        view = new EditField(document, index, parent);
        break;
    case FieldKind::Memo:
        view = new MemoField(document, index, parent);
        break;
    case FieldKind::Combo:
        view = new ComboField(document, index, parent);
        break;
    case FieldKind::DateEdit:
        view = new DateField(document, index, parent);
        break;
    case FieldKind::CheckGroup:
    case FieldKind::RadioGroup:
        view = new ChoiceGroupField(document, index, parent);
        break;
    case FieldKind::CheckBox:
        view = new CheckBoxField(document, index, parent);
        break;
    }
    view->widget()->setObjectName(document.info(index).name);
    view->showValue();
    view->showEnabled(document.isEnabled(index));
    if (!document.info(index).row->visible)
        view->widget()->hide();
    return view;
}

// ---- edit

EditField::EditField(Document& document, int index, QWidget* parent)
    : QLineEdit(parent)
    , FieldView(document, index)
{
    setMaxLength(MaxSingleLineLength);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_showing)
            m_document.setText(m_index, joinLinesWhereTyped(this, text, m_showing));
    });
}

void EditField::showValue()
{
    const QString value = m_document.text(m_index);
    if (text() == value)
        return;
    Showing guard(m_showing);
    showInLineEdit(this, value);
}

// ---- memo

MemoField::MemoField(Document& document, int index, QWidget* parent)
    : LongTextEdit(parent)
    , FieldView(document, index)
{
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_document.setTextSource(m_index, [this] { return m_text; });
    connect(QPlainTextEdit::document(), &QTextDocument::contentsChange, this, &MemoField::takeEdit);
}

MemoField::~MemoField()
{
    m_document.removeTextSource(m_index);
}

// One edit of the user's (typing, a paste, undo): the pieces take it at the cost of the edit, and
// the Document learns that the text changed, without copying or comparing the whole text.
void MemoField::takeEdit(int position, int removed, int added)
{
    if (m_showing)
        return; // showValue() takes the whole text
    QTextDocument* editor = QPlainTextEdit::document();
    const qsizetype size = editor->characterCount() - 1; // every editor ends in a paragraph end of its own
    // A change of the whole text counts that last paragraph end too.
    const qsizetype taken = qBound<qsizetype>(0, qsizetype(removed), m_text.size() - position);
    const QString put = shownText(position, int(qMin<qsizetype>(position + added, size)));
    // As many characters put in as taken out may be the same text (a letter typed over itself):
    // that is no change.
    const bool same = taken == put.size() && m_text.mid(position, taken) == put;
    m_text.replace(position, taken, put);
    if (m_text.size() != size)
        m_text = PiecedText(shownText()); // out of step, which no edit should leave: taken whole
    if (!same)
        m_document.sourceTextChanged(m_index);
}

// The text exactly as it stands: toPlainText() would turn no-break spaces into blanks and
// line separators into line breaks. Only the breaks between paragraphs are line breaks.
QString MemoField::shownText() const
{
    return shownText(0, QPlainTextEdit::document()->characterCount() - 1);
}

// A paragraph separator of the value is shown as a line separator marked so: it is given back.
QString MemoField::shownText(int from, int to) const
{
    const QTextDocument* doc = QPlainTextEdit::document();
    QString raw;
    if (from == 0 && to == doc->characterCount() - 1) {
        raw = doc->toRawText();
    } else {
        QTextCursor piece(const_cast<QTextDocument*>(doc));
        piece.setPosition(from);
        piece.setPosition(to, QTextCursor::KeepAnchor);
        raw = piece.selectedText();
    }
    raw.replace(QChar::ParagraphSeparator, u'\n');
    if (!m_marksParagraphSeparators || !raw.contains(QChar::LineSeparator))
        return raw;
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            if (!piece.charFormat().boolProperty(KeptParagraphSeparator))
                continue;
            for (int at = qMax(from, piece.position()); at < qMin(to, piece.position() + piece.length()); ++at) {
                if (raw.at(at - from) == QChar::LineSeparator)
                    raw[at - from] = QChar::ParagraphSeparator;
            }
        }
    }
    return raw;
}

void MemoField::showWithParagraphSeparators(const QString& value)
{
    QString shown = value;
    shown.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    setPlainText(shown);
    QTextDocument* doc = QPlainTextEdit::document();
    doc->setUndoRedoEnabled(false); // marking them is no edit to undo
    QTextCharFormat marked;
    marked.setProperty(KeptParagraphSeparator, true);
    QTextCursor cursor(doc);
    for (qsizetype at = value.indexOf(QChar::ParagraphSeparator); at >= 0;
         at = value.indexOf(QChar::ParagraphSeparator, at + 1)) {
        cursor.setPosition(int(at));
        cursor.setPosition(int(at) + 1, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(marked);
    }
    doc->setUndoRedoEnabled(true);
}

void MemoField::showValue()
{
    if (m_document.sourceHoldsValue(m_index))
        return; // the change was typed here
    const QString value = m_document.text(m_index);
    if (m_text == value)
        return;
    {
        Showing guard(m_showing);
        m_marksParagraphSeparators = value.contains(QChar::ParagraphSeparator);
        if (m_marksParagraphSeparators)
            showWithParagraphSeparators(value);
        else
            setPlainText(value);
    }
    m_text = PiecedText(shownText());
    m_document.shareSourceText(m_index); // when the editor shows the value as it is
}

int MemoField::heightForLines(int lines) const
{
    const QMargins m = contentsMargins();
    return fontMetrics().lineSpacing() * lines + 2 * static_cast<int>(document()->documentMargin()) + m.top() +
           m.bottom() + 2;
}

// ---- combo

ComboField::ComboField(Document& document, int index, QWidget* parent)
    : QComboBox(parent)
    , FieldView(document, index)
{
    // Editable through a line edit of its own: setEditable() would build the list's popup at
    // once, and a line edit without a completer would be given one over the whole list, only
    // to be thrown away. The popup is built when the list is first opened.
    auto* edit = new QLineEdit;
    edit->setPalette(palette());
    edit->setCompleter(placeholderCompleter());
    setLineEdit(edit);
    setCompleter(nullptr);                // a typed code stays as typed, never completed
    setInsertPolicy(QComboBox::NoInsert); // Enter never adds the typed text to the list
    lineEdit()->setMaxLength(MaxSingleLineLength);
    // The items never change, so the size they ask for at the first show is the size for good;
    // adjusting to them on every change would build the popup now.
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    setMaxVisibleItems(20);
    setFocusPolicy(Qt::StrongFocus);
    addItems(info().items);
    setCurrentIndex(-1);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_showing)
            m_document.setText(m_index, joinLinesWhereTyped(lineEdit(), text, m_showing));
    });
}

void ComboField::showValue()
{
    // The chosen item is derived from the text, so a text that is already shown is left alone:
    // setting the item would put the cursor at the start while the user types.
    const QString value = m_document.text(m_index);
    if (currentText() == value)
        return;
    Showing guard(m_showing);
    const int item = static_cast<int>(info().items.indexOf(value));
    if (currentIndex() != item)
        setCurrentIndex(item);
    showInLineEdit(lineEdit(), value);
}

void ComboField::wheelEvent(QWheelEvent* event)
{
    event->ignore(); // the page under the combo scrolls instead
}

// The item shown is the one whose text the combo holds (the empty first item of an empty combo),
// which Qt's own index need not be: the step starts from there.
void ComboField::keyPressEvent(QKeyEvent* event)
{
    const bool step = (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) &&
                      !(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier));
    if (step) {
        const int shown = static_cast<int>(info().items.indexOf(currentText()));
        if (shown >= 0 && shown != currentIndex()) {
            Showing guard(m_showing);
            setCurrentIndex(shown);
        }
    }
    QComboBox::keyPressEvent(event);
}

// ---- date edit

DateField::DateField(Document& document, int index, QWidget* parent)
    : QWidget(parent)
    , FieldView(document, index)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    // Day, month, year; the blanks of the mask are the blank pattern of an empty date,
    // and the mask refuses an eleventh character.
    m_edit->setInputMask(u"00.00.0000; "_s);
    m_edit->setFixedWidth(m_edit->fontMetrics().horizontalAdvance(u"00.00.00000"_s) + 14);
    m_button->setIcon(calendarIcon());
    m_button->setToolTip(u"Kalendarz (%1)"_s.arg(calendarKey().toString(QKeySequence::NativeText)));
    m_button->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_edit);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_document.setText(m_index, m_edit->displayText()); });
    connect(m_button, &QToolButton::clicked, this, [this] {
        emit calendarClicked();
        openCalendar();
    });
}

void DateField::showValue()
{
    const QString value = m_document.text(m_index);
    if (m_edit->displayText() == value)
        return;
    Showing guard(m_showing);
    m_edit->setText(value);
    m_edit->setCursorPosition(0);
}

QKeySequence DateField::calendarKey()
{
    return QKeySequence(Qt::AltModifier | Qt::Key_Down);
}

void ComboField::nameForScreenReaders(const QString& name, const QString& description)
{
    FieldView::nameForScreenReaders(name, description);
    lineEdit()->setAccessibleName(name);
}

// The line and its button are named; the widget that holds them is no more than their frame.
void DateField::nameForScreenReaders(const QString& name, const QString& description)
{
    m_edit->setAccessibleName(name);
    m_edit->setAccessibleDescription(description);
    m_button->setAccessibleName(u"Kalendarz: "_s + name);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    if (QKeySequence(event->keyCombination()) == calendarKey()) {
        openCalendar();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DateField::openCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        m_calendar->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
        m_calendar->setFirstDayOfWeek(Qt::Monday);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateField::takeDate);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateField::takeDate);
    }
    const QDate shown = QDate::fromString(m_document.text(m_index), DateFormat);
    m_calendar->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    m_calendar->adjustSize();
    const QPoint below = m_edit->mapToGlobal(QPoint(0, m_edit->height()));
    m_calendar->move(below);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void DateField::takeDate(const QDate& date)
{
    m_calendar->hide();
    m_edit->setText(date.toString(DateFormat));
    m_document.setText(m_index, m_edit->displayText());
    m_edit->setFocus(Qt::PopupFocusReason);
}

// ---- check group and radio group

ChoiceGroupField::ChoiceGroupField(Document& document, int index, QWidget* parent)
    : QGroupBox(parent)
    , FieldView(document, index)
{
    const bool radio = info().kind() == FieldKind::RadioGroup;
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(8, 4, 8, 6);
    frame->setSpacing(4);
    if (info().row->labelAt == catalog::LabelAt::Title && !info().label().isEmpty()) {
        // A frame's title cannot wrap: a long one stands inside the frame, above the items.
        const QString label = info().label();
        if (fontMetrics().horizontalAdvance(label) <= MaxFrameTitleWidth) {
            setTitle(label);
        } else {
            auto* caption = new QLabel(label, this);
            caption->setWordWrap(true);
            caption->setTextFormat(Qt::PlainText);
            caption->setBuddy(this);
            frame->addWidget(caption);
        }
    }
    if (title().isEmpty() && frame->count() == 0)
        frame->setContentsMargins(8, 6, 8, 6);
    auto* grid = new ChoiceGrid(info().row->columns);
    frame->addLayout(grid);
    if (radio) {
        m_radios = new QButtonGroup(this);
        connect(m_radios, &QButtonGroup::idClicked, this,
                [this](int item) { m_document.setSelectedIndex(m_index, item); });
    }
    for (int item = 0; item < info().items.size(); ++item) {
        QAbstractButton* button =
            radio ? static_cast<QAbstractButton*>(new QRadioButton) : static_cast<QAbstractButton*>(new QCheckBox);
        auto* choice = new ChoiceItem(button, info().items.at(item), this);
        grid->addWidget(choice);
        m_items << choice;
        if (radio) {
            m_radios->addButton(button, item);
        } else {
            connect(button, &QAbstractButton::clicked, this,
                    [this, item](bool checked) { m_document.setChecked(m_index, item, checked); });
        }
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The group is named as a field; each item by its caption, with the group as its description.
void ChoiceGroupField::nameForScreenReaders(const QString& name, const QString& description)
{
    FieldView::nameForScreenReaders(name, description);
    for (int item = 0; item < m_items.size(); ++item) {
        QAbstractButton* button = m_items.at(item)->button();
        button->setAccessibleName(m_items.at(item)->caption()->text().simplified());
        button->setAccessibleDescription(description.isEmpty() ? name : name + u". "_s + description);
    }
}

QAbstractButton* ChoiceGroupField::itemButton(int item) const
{
    return item >= 0 && item < m_items.size() ? m_items.at(item)->button() : nullptr;
}

void ChoiceGroupField::placeBeside(int item, QWidget* widget)
{
    if (item >= 0 && item < m_items.size())
        m_items.at(item)->addBeside(widget);
}

void ChoiceGroupField::showValue()
{
    Showing guard(m_showing);
    if (m_radios) {
        const int selected = m_document.selectedIndex(m_index);
        // With no selection every button is off, which an exclusive group does not allow.
        m_radios->setExclusive(false);
        for (int item = 0; item < m_items.size(); ++item)
            m_items.at(item)->button()->setChecked(item == selected);
        m_radios->setExclusive(true);
        return;
    }
    for (int item = 0; item < m_items.size(); ++item)
        m_items.at(item)->button()->setChecked(m_document.isChecked(m_index, item));
}

// ---- check box

CheckBoxField::CheckBoxField(Document& document, int index, QWidget* parent)
    : QWidget(parent)
    , FieldView(document, index)
    , m_box(new QCheckBox)
    , m_item(new ChoiceItem(m_box, info().items.isEmpty() ? info().label() : info().items.first(), this))
{
    setFocusProxy(m_box);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(m_box, &QCheckBox::clicked, this, [this](bool checked) { m_document.setChecked(m_index, checked); });
}

void CheckBoxField::showValue()
{
    Showing guard(m_showing);
    m_box->setChecked(m_document.isChecked(m_index));
}

void CheckBoxField::nameForScreenReaders(const QString& name, const QString& description)
{
    FieldView::nameForScreenReaders(name, description);
    m_box->setAccessibleName(name);
    m_box->setAccessibleDescription(description);
}

int CheckBoxField::heightForWidth(int width) const
{
    return m_item->heightForWidth(width);
}

QSize CheckBoxField::sizeHint() const
{
    return m_item->sizeHint();
}

QSize CheckBoxField::minimumSizeHint() const
{
    return m_item->minimumSizeHint();
}

void CheckBoxField::resizeEvent(QResizeEvent*)
{
    m_item->setGeometry(rect());
}

} // namespace terevin
