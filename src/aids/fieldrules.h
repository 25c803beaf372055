#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include "document/fieldname.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace terevin {
class Document;
class HintStore;
} // namespace terevin

namespace terevin::aids {

// The description edit of a code combo: its number with the hundreds digit raised by one
// (1 → 101, 53 → 153, 225 → 325).
int partnerOf(int comboNumber);

// The wording of a code in a code list: of the code lines only (a heading or an explanation is
// never copied), the last whose code is the code; failing one, the last that begins with it
// (case and blanks count), without the code and the three characters after it, so "12" has its
// own wording, not that of "12a" after it. Nothing when no code line begins with it. An empty
// code has an empty wording: it would begin every line.
std::optional<QString> codeWording(const QString& code, const QStringList& codeLines);

// The standard sentence of an item of an intoxication combo, by item position (0 is the
// empty item, which gives an empty text); the catalog's table of intoxication choices.
QString intoxicationSentence(int item);

// The date a date edit's text holds ("dd.mm.yyyy"); an invalid date for the blank pattern,
// an empty text or a date typed only in part.
QDate dateOf(const QString& dateText);

// object016EditingDone: the accident date into its hidden day, month and year, or all three
// empty when it holds no date. The import from the protocol runs it too.
void splitAccidentDate(Document& document);

// A field whose value decides whether its dependents can be edited (a change handler of its
// own in the catalog): the dependents are enabled while the condition holds.
struct FollowRule {
    enum class Condition : quint8 { ItemChecked, Unchecked, Selected };
    FieldName controller;
    Condition condition;
    int item; // the item that must be checked, or the index that must be selected
    std::array<FieldName, 6> dependents;
};

// What a field's own editing-done rule does.
struct DoneRule {
    FieldName field;
    void (*rule)(Document&);
    bool writesText; // waits for a change since the last editing done, so as not to overwrite
    bool enables;    // an enabling rule: runs also after Open and after an import
};

std::span<const FollowRule> followRules();
std::span<const DoneRule> doneRules();

// The field rules of one document: what runs when the user has finished with a field, and
// the enabled states that follow a field's value. Everything is read from and written to the
// Document, so the rules run without a window.
//
// The window calls editingDone() when the user leaves a field or releases Enter in it, and the
// after…() hooks at the end of Open, New and an import. The followers (the unit block X1–X3, the
// worksheets' dependent edits) keep in step by themselves through the document's fieldChanged.
class FieldRules : public QObject {
    Q_OBJECT
public:
    FieldRules(Document& document, const HintStore& hints, QObject* parent = nullptr);

    // The field's editing-done rule. The rules that write text (code lookup, the intoxication
    // sentences, the preparer's name) write only when the field's value changed since its last
    // editing done or since Open or New set it, so leaving a field again keeps what was typed
    // after the rule wrote; the enabling rules and the date split run every time.
    void editingDone(int index);

    // The values are the document's own now: they become the values to compare with; the
    // followers and the enabling rules are set from them.
    void afterOpen();
    // As after Open, but the enabling rules of the card and the protocol keep their state.
    void afterNew();
    // The enabling rules of the card and the protocol, from the imported choices.
    void afterImport();

private:
    bool changedSinceDone(int index);
    void takeBaselines();
    void follow(int index);
    void followAll();
    void enableAll();
    void lookUpCode(int combo); // wybrano

    Document& m_document;
    const HintStore& m_hints;
    std::vector<QString> m_baseline; // per field: its value at its last editing done
};

} // namespace terevin::aids
