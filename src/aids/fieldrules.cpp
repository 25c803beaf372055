/*
 * Applies the effects one field's value has on others: copied or looked-up texts and enabled
 * states. Two tables drive it: Followers, run by follow() on the document's fieldChanged signal,
 * and DoneRules, run by editingDone(). Rules that write text are held back by m_baseline, the
 * value last dealt with, so the baselines must be taken anew once Open or New has filled the
 * document. The catalog decides first whether a field has a rule at all, and the tables are
 * consulted after that.
 */
#include "aids/fieldrules.h"

#include "document/catalog/intoxication.h"
#include "document/document.h"
#include "hints/codeline.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace terevin::aids {

using catalog::OnChange;
using catalog::OnDone;

int partnerOf(int comboNumber)
{
    return comboNumber + 100;
}

std::optional<QString> codeWording(const QString& code, const QStringList& codeLines)
{
    if (code.isEmpty())
        return QString();
    // Both are overwritten as the loop goes on, so the last match wins, and an exact match wins
    // over a begun one wherever it stands.
    std::optional<QString> exact;
    std::optional<QString> begun;
    for (const QString& line : codeLines) {
        const std::optional<CodeLine> codeLine = parseCodeLine(line);
        if (!codeLine)
            continue;
        if (codeLine->code == code)
            exact = codeLine->wording;
        else if (line.startsWith(code))
            begun = line.mid(code.size() + 3);
    }
    // Nothing found differs from an empty wording: lookUpCode() leaves the description alone in
    // the first case and clears it in the second.
    return exact ? exact : begun;
}

QString intoxicationSentence(int item)
{
    // A negative item, as when none is chosen, and one past the table both give an empty text.
    if (item < 0 || item >= int(std::size(catalog::IntoxicationChoices)))
        return QString();
    return QString::fromUtf16(catalog::IntoxicationChoices[item].sentence);
}

QDate dateOf(const QString& dateText)
{
    // Capital MM is the month; in Qt's formats lowercase mm stands for minutes.
    return QDate::fromString(dateText, u"dd.MM.yyyy"_s);
}

void splitAccidentDate(Document& document)
{
    const QDate date = dateOf(document.text(u"object016"));
    // "05.03.2024" is split into "05", "03" and "2024", zeros kept. Without a valid date all three
    // are cleared, so no part of an earlier date remains.
    const bool valid = date.isValid();
    document.setText(u"object036", valid ? date.toString(u"dd"_s) : QString());
    document.setText(u"object037", valid ? date.toString(u"MM"_s) : QString());
    document.setText(u"object038", valid ? date.toString(u"yyyy"_s) : QString());
}

namespace {

// "Brak - firma" has no series and number; any other choice, or none, has them.
void enablePayersDocument(Document& d)
{
    // Item 3 is the company choice. With nothing chosen the comparison fails and both fields are
    // enabled.
    const bool company = d.chosenItem(u"object206") == 3;
    d.setEnabled(u"object207", !company);
    d.setEnabled(u"object208", !company);
}

void copyPreparersName(Document& d)
{
    d.setText(u"object246", d.text(u"object209"));
}

// The memo of the reasons is for "nie jest" (the third item) only; its text stays either way.
void enableCardReasons(Document& d)
{
    d.setEnabled(u"object330", d.chosenItem(u"object234") == 2);
}

void enableProtocolReasons(Document& d)
{
    // Counted from 0, so 2 is the third item, as in enableCardReasons().
    d.setEnabled(u"object472", d.chosenItem(u"object470") == 2);
}

// A typed text that is none of the items leaves the memo as the user wrote it.
void writeIntoxicationSentence(Document& d, FieldName combo, FieldName memo)
{
    const int item = d.chosenItem(combo);
    // Item 0 passes too and empties the memo, its sentence being empty.
    if (item >= 0)
        d.setText(memo, intoxicationSentence(item));
}

void writeCardIntoxicationSentence(Document& d)
{
    writeIntoxicationSentence(d, u"object236", u"object336");
}

void writeProtocolIntoxicationSentence(Document& d)
{
    writeIntoxicationSentence(d, u"object453", u"object553");
}

using Condition = FollowRule::Condition;

// clang-format off
constexpr FollowRule Followers[] = {
    // the unit block X1–X3 of the statistical card
    {u"object045", Condition::ItemChecked, 0, {u"object051", u"object052", u"object053",
                                               u"object151", u"object152", u"object153"}},
    {u"o001",      Condition::ItemChecked, 3, {u"o002"}},
    {u"o003",      Condition::ItemChecked, 3, {u"o004"}},
    {u"o031",      Condition::ItemChecked, 4, {u"o032"}},
    {u"o044",      Condition::Selected,    1, {u"o045"}},
    {u"o056",      Condition::Selected,    1, {u"o057"}},
    {u"o060",      Condition::Selected,    1, {u"o071"}},
    {u"o091",      Condition::Unchecked,   0, {u"o079"}},
};

// The two flags steer when a rule runs: writesText makes editingDone() wait for a changed value,
// enables lets enableAll() run it as well. The date split has neither, so it runs at every editing
// done but not after Open.
constexpr DoneRule DoneRules[] = {
    //  field         rule                                 writes text  enables
    {u"object016", splitAccidentDate,                   false,       false},
    {u"object206", enablePayersDocument,                false,       true},
    {u"object209", copyPreparersName,                   true,        false},
    {u"object234", enableCardReasons,                   false,       true},
    {u"object236", writeCardIntoxicationSentence,       true,        false},
    {u"object453", writeProtocolIntoxicationSentence,   true,        false},
    {u"object470", enableProtocolReasons,               false,       true},
};
// clang-format on

const DoneRule* doneRuleOf(int index)
{
    for (const DoneRule& rule : DoneRules) {
        if (rule.field.index() == index)
            return &rule;
    }
    return nullptr;
}

// The item means an item to be checked for the first two conditions and the selected index for the
// third.
bool holds(const Document& d, const FollowRule& rule)
{
    const int controller = rule.controller.index();
    switch (rule.condition) {
    case Condition::ItemChecked:
        return d.isChecked(controller, rule.item);
    case Condition::Unchecked:
        return !d.isChecked(controller, rule.item);
    case Condition::Selected:
        return d.selectedIndex(controller) == rule.item;
    }
    return false;
}

} // namespace

// The span refers to a constant table, so callers may keep it.
std::span<const FollowRule> followRules()
{
    return Followers;
}

std::span<const DoneRule> doneRules()
{
    return DoneRules;
}

FieldRules::FieldRules(Document& document, const HintStore& hints, QObject* parent)
    : QObject(parent)
    , m_document(document)
    , m_hints(hints)
    , m_baseline(static_cast<size_t>(document.fieldCount()))
{
    // The baselines are taken before any signal can arrive. The enabled states are not set here;
    // that waits for afterOpen() or afterNew().
    takeBaselines();
    connect(&m_document, &Document::fieldChanged, this, &FieldRules::follow);
}

void FieldRules::editingDone(int index)
{
    switch (m_document.info(index).row->done) {
    case OnDone::None:
        break;
    case OnDone::Wybrano:
        if (changedSinceDone(index))
            lookUpCode(index);
        break;
    case OnDone::Own:
        // The order of the tests matters: changedSinceDone() also moves the baseline, so it is
        // asked just for rules that write text.
        if (const DoneRule* rule = doneRuleOf(index); rule && (!rule->writesText || changedSinceDone(index)))
            rule->rule(m_document);
        break;
    }
}

void FieldRules::afterOpen()
{
    takeBaselines();
    followAll();
    enableAll();
}

void FieldRules::afterNew()
{
    takeBaselines();
    followAll();
}

// The baselines stay as they were, so a code or choice the import altered still counts as changed
// at its next editing done.
void FieldRules::afterImport()
{
    enableAll();
}

// Not a pure question: a change is recorded as the new baseline, so asking twice gives true, then
// false. A value changed and put back between two calls counts as unchanged.
bool FieldRules::changedSinceDone(int index)
{
    QString& baseline = m_baseline[static_cast<size_t>(index)];
    const QString now = m_document.text(index);
    if (now == baseline)
        return false;
    baseline = now;
    return true;
}

// Every field whose rule waits for a change compares with the value it has now.
void FieldRules::takeBaselines()
{
    for (int i = 0; i < m_document.fieldCount(); ++i) {
        const OnDone done = m_document.info(i).row->done;
        const DoneRule* rule = done == OnDone::Own ? doneRuleOf(i) : nullptr;
        // Other fields keep an empty baseline, which is never compared.
        if (done == OnDone::Wybrano || (rule && rule->writesText))
            m_baseline[static_cast<size_t>(i)] = m_document.text(i);
    }
}

// The change handlers that enable fields: each dependent follows its controlling value.
void FieldRules::follow(int index)
{
    // A controller in Followers also needs OnChange::Own in the catalog; without it even
    // followAll() passes it by.
    if (m_document.info(index).row->change != OnChange::Own)
        return;
    for (const FollowRule& rule : Followers) {
        if (rule.controller.index() != index)
            continue;
        const bool enabled = holds(m_document, rule);
        // The array has six slots, and a rule with fewer dependents leaves the rest at their
        // default; the loop passes those on as well.
        for (FieldName dependent : rule.dependents)
            m_document.setEnabled(dependent, enabled);
    }
}

void FieldRules::followAll()
{
    for (const FollowRule& rule : Followers)
        follow(rule.controller.index());
}

void FieldRules::enableAll()
{
    // Runs whether or not a value changed, since these rules set enabled states and leave texts
    // alone.
    for (const DoneRule& rule : DoneRules) {
        if (rule.enables)
            rule.rule(m_document);
    }
}

// Code lookup: the wording of the chosen code from the combo's own code list into its
// description edit; for the card's insurance title the code is also the point of the article.
void FieldRules::lookUpCode(int combo)
{
    const FieldInfo& info = m_document.info(combo);
    const QString code = m_document.text(combo);
    // Combo 225 has its description in 325. A negative index means the catalog has no such field,
    // and the wording is skipped.
    const int partner = m_document.catalog().objectIndex(partnerOf(info.number));
    if (partner >= 0) {
        if (const auto wording = codeWording(code, m_hints.lines(hintNumberOf(info.name))))
            m_document.setText(partner, *wording);
    }
    // Stands outside the partner test, so the code is copied even when no wording was found for
    // it.
    if (info.number == 225)
        m_document.setText(u"object334", code);
}

} // namespace terevin::aids
