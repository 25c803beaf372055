#pragma once

#include "document/catalog/catalog.h"
#include "document/fieldname.h"
#include "document/fieldvalue.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace terevin {

// The documentation of one accident: the values of the 297 fields of the catalog.
// The widgets are views of it; the file reader and writer, New, the export, the composers,
// the imports and the field rules all work on the Document.
//
// Fields are addressed by their index in the catalog (the sweep order), or by a FieldName that
// the compiler has checked. An index that is no field (-1 from indexOf for a name read from a
// file) reads as empty and writes nothing. Every write that changes a value emits fieldChanged
// once, whoever wrote it; a write that leaves the value as it was emits nothing.
class Document : public QObject {
    Q_OBJECT
public:
    // The ten characters of a date edit without a date.
    static inline const QString BlankDate = QStringLiteral("  .  .    ");

    explicit Document(QObject* parent = nullptr);

    const Catalog& catalog() const { return *m_catalog; }
    int fieldCount() const { return m_catalog->fieldCount(); }
    const FieldInfo& info(int index) const { return m_catalog->field(index); }
    // The field of a name read at run time, in any letter case; -1 for none.
    int indexOf(QStringView name) const { return m_catalog->indexOf(name); }
    bool isField(int index) const { return index >= 0 && index < fieldCount(); }

    // Edit, combo, date edit and memo: the text. A memo's line breaks are "\n" here,
    // whatever the writer used ("\r\n", "\r"); the other kinds hold one line, each line break
    // written into them (a paste, an import) turned into a blank.
    QString text(int index) const;
    QString text(FieldName field) const { return text(field.index()); }
    void setText(int index, const QString& text);
    void setText(FieldName field, const QString& text) { setText(field.index(), text); }

    // A memo's hard lines: a line break at the very end does not begin another line.
    QStringList lines(int index) const;

    // A memo's text as the file reader has it: UTF-8 with "\n" between lines. The Document
    // keeps the bytes and decodes them when the text is first read, so a big memo read from a
    // file and written out again (the export, a save) is never decoded. Other fields, and bytes
    // that are not valid UTF-8 or hold a CR, are decoded at once.
    void setUtf8Text(int index, QByteArray utf8);
    // The memo's text as UTF-8 while the Document knows it so (the text is still the one the
    // bytes were given for, read as text since or not); null otherwise.
    QByteArray heldUtf8(int index) const;
    // At most the first count characters of the text, without taking the whole of a long memo.
    QString textStart(int index, qsizetype count) const;
    // Every field's value as it stands, its texts shared rather than copied.
    DocumentSnapshot snapshot() const;
    // The UTF-8 of a memo's text that a writer made from a snapshot ("\n" between lines), kept
    // while the memo still holds that text (its revision is the snapshot's), so that the next
    // save or copy writes the bytes as they are.
    void keepUtf8(int index, quint64 revision, QByteArray utf8) const;
    // What a writer made of the pieces of a memo held in pieces, kept while the memo is held so
    // (through later edits too: a piece that the text still holds is written from it again).
    void keepWrittenPieces(int index, WrittenPieces pieces) const;
    // A field may keep its text in a source while the user edits it (the editor of a memo):
    // each edit only tells the Document that the text changed, and the text is taken from the
    // source when someone reads the field, so an edit costs nothing in proportion to the text.
    // Every reader still gets the text as it stands. The source gives "\n" between lines, in
    // pieces that it keeps up to date, so that taking them copies nothing.
    using TextSource = std::function<PiecedText()>;
    void setTextSource(int index, TextSource source);
    // Takes the source's latest text, then forgets the source.
    void removeTextSource(int index);
    // The text in the field's source changed: fieldChanged, the text taken when next read.
    void sourceTextChanged(int index);
    // The source was just given the field's value and holds it as it is: the Document keeps the
    // source's pieces in place of its own copy of the text.
    void shareSourceText(int index);
    // The last change of the field came from its source, which therefore shows the value.
    bool sourceHoldsValue(int index) const;
    // The source changed since its text was last taken.
    bool isSourceTextPending(int index) const;
    // A source is read only on the Document's own thread (the GUI thread, where the editors are):
    // a read of a changed source from another thread ends the program with a message. Work that
    // reads the Document on another thread takes every changed text first, here.
    void takePendingTexts();

    // Check group: item i; check box: the box itself (item 0).
    bool isChecked(int index, int item = 0) const;
    bool isChecked(FieldName field, int item = 0) const { return isChecked(field.index(), item); }
    void setChecked(int index, int item, bool checked);
    void setChecked(int index, bool checked) { setChecked(index, 0, checked); }
    void setChecked(FieldName field, int item, bool checked) { setChecked(field.index(), item, checked); }
    void setChecked(FieldName field, bool checked) { setChecked(field.index(), 0, checked); }
    int itemCount(int index) const { return isField(index) ? static_cast<int>(info(index).items.size()) : 0; }
    bool anyChecked(int index) const;
    bool anyChecked(FieldName field) const { return anyChecked(field.index()); }

    // Radio group: the selected index, -1 for none. Setting an index outside -1…count-1
    // changes nothing and returns false.
    int selectedIndex(int index) const;
    int selectedIndex(FieldName field) const { return selectedIndex(field.index()); }
    bool setSelectedIndex(int index, int selected);
    bool setSelectedIndex(FieldName field, int selected) { return setSelectedIndex(field.index(), selected); }
    // Radio group: the caption of the selected item, empty when none is selected.
    QString selectedItem(int index) const;
    QString selectedItem(FieldName field) const { return selectedItem(field.index()); }

    // Combo: the position of the item whose text equals the combo's text, or -1.
    int chosenItem(int index) const;
    int chosenItem(FieldName field) const { return chosenItem(field.index()); }
    // Combo: show item i (-1: no choice, empty text).
    void chooseItem(int index, int item);

    // The enabled state of a field (part of the model, not of the file).
    bool isEnabled(int index) const { return isField(index) && m_enabled[static_cast<size_t>(index)]; }
    bool isEnabled(FieldName field) const { return isEnabled(field.index()); }
    void setEnabled(int index, bool enabled);
    void setEnabled(FieldName field, bool enabled) { setEnabled(field.index(), enabled); }

    // Every field takes its empty value (New): texts emptied, dates blank, radio groups on
    // their first item, check items and boxes unchecked, combos empty. Enabled states stay.
    void clear();
signals:
    void fieldChanged(int index);
    void enabledChanged(int index, bool enabled);

private:
    using Value = FieldValue;
    struct Source {
        TextSource text;
        bool pending = false;    // the source changed since its text was taken
        bool holdsValue = false; // the value came from the source, not from a write
    };
    Value emptyValue(int index) const;
    Value startValue(int index) const;
    void assign(int index, Value value);
    const Value& value(int index) const;
    void takeSourceText(int index) const;

    const Catalog* m_catalog;
    // Reading a field whose source changed takes the source's text into its value; reading
    // a memo as text decodes or joins it.
    mutable std::vector<Value> m_values;
    mutable std::vector<Source> m_sources;
    std::vector<bool> m_enabled;
    std::vector<quint64> m_revisions; // each change of a value counts one
};

} // namespace terevin
