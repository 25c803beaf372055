/*
 * Turns what the document already holds into suggested values, and writes such a list back as a
 * separate step. proposalsFromProtocol only reads: it passes sex, year of birth and occupation
 * through one collector, then matches the ticked causes to codes and deals these out to the free
 * cause rows. The collector drops empty and unchanged values and builds the line the user reads.
 * writeProposals does not compare again with what the fields hold by then, so a list describes the
 * document as it stood when the list was built.
 */
#include "aids/importproposals.h"

#include "aids/fieldchecks.h"
#include "aids/fieldrules.h"
#include "document/document.h"
#include "hints/codeline.h"
#include "hints/hintnumber.h"
#include "hints/hintstore.h"

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

// The rows of item 27, top to bottom.
constexpr FieldName kCauseRows[] = {u"object027", u"object030", u"object031", u"object032",
                                    u"object033", u"object034", u"object035"};
const QString NoFurtherCause = u"-"_s;

// A field's label up to its explanation in brackets: "27. Przyczyny wypadku".
QString shortLabel(const Document& document, int field)
{
    const QString label = document.info(field).label();
    const qsizetype bracket = label.indexOf(u" ("_s);
    return bracket < 0 ? label : label.first(bracket);
}

// "2 – kobieta": a code with its wording as the code lookup finds it, or the code alone.
QString codeWithWording(const HintStore& hints, int combo, const QString& code, const Document& document)
{
    const std::optional<QString> wording = codeWording(code, hints.lines(hintNumberOf(document.info(combo).name)));
    // A missing wording and an empty one both fall back to the bare code, so no dash is left
    // hanging.
    return wording && !wording->isEmpty() ? code + u" – "_s + *wording : code;
}

// The same words, but for the case of the first letter.
bool sameWording(const QString& a, const QString& b)
{
    // Two empty texts do not match; the check also guarantees the first character that front() and
    // sliced(1) need.
    if (a.size() != b.size() || a.isEmpty())
        return false;
    return a.front().toLower() == b.front().toLower() && QStringView(a).sliced(1) == QStringView(b).sliced(1);
}

// Gathers proposals in the order of the calls. It keeps a reference to the document, which must
// outlive it.
class Proposals {
public:
    explicit Proposals(const Document& document)
        : m_document(document)
    {}

    // A value for a field; nothing when it is empty or already there.
    void propose(FieldName target, const QString& value, const QString& shown, const QString& source)
    {
        // Blanks around the field's text do not count: a field holding " 1 " already has the value
        // "1".
        const QString current = m_document.text(target).trimmed();
        if (value.isEmpty() || current == value)
            return;
        Proposal proposal{target.index(), value, current, {}};
        // One arg() call fills all three places at once, so a "%1" inside a value is not taken for
        // a place marker.
        proposal.text = u"%1: %2 (%3)"_s.arg(shortLabel(m_document, target.index()), shown, source);
        if (proposal.replaces())
            proposal.text += u" — w polu jest teraz: „%1”"_s.arg(current);
        m_list << proposal;
    }

    // The row is a zero-based index into kCauseRows; a negative one means that no row is left.
    void proposeCause(int row, const QString& code, const QString& shown)
    {
        if (row < 0) {
            // The first row serves here only as a target to take the label from; the final false
            // makes writeProposals pass over the entry.
            Proposal proposal{kCauseRows[0].index(), code, {}, {}, false};
            proposal.text = u"%1: %2 — brak wolnego wiersza"_s.arg(shortLabel(m_document, proposal.target), shown);
            m_list << proposal;
            return;
        }
        const int target = kCauseRows[row].index();
        // The current value stays empty even if the row holds "-", so replaces() is false and a
        // dash counts as free.
        Proposal proposal{target, code, {}, {}};
        // The label comes from the first row whatever the target, and rows are counted from 1 for
        // the user: index 2, object032, reads "wiersz 3".
        proposal.text = u"%1, wiersz %2: %3 (z arkusza „Przyczyny wypadku”)"_s.arg(
            shortLabel(m_document, kCauseRows[0].index()), QString::number(row + 1), shown);
        m_list << proposal;
    }

    // Empties the collector, so it is the last call on it.
    QList<Proposal> take() { return std::move(m_list); }

private:
    const Document& m_document;
    QList<Proposal> m_list;
};

// The codes of list 27 whose wording is a cause ticked in the causes worksheet, in the
// worksheet's order, each once.
QStringList tickedCauseCodes(const Document& document, const HintStore& hints)
{
    const QStringList lines = hints.lines(hintNumberOf(u"object027"));
    QList<CodeLine> codes;
    for (const QString& line : lines) {
        if (std::optional<CodeLine> code = parseCodeLine(line); code && code->code != NoFurtherCause)
            codes << *code;
    }
    QStringList found;
    for (int field = 0; field < document.fieldCount(); ++field) {
        const FieldInfo& info = document.info(field);
        if (info.tab != Tab::Causes || info.kind() != FieldKind::CheckGroup)
            continue;
        for (int item = 0; item < info.items.size(); ++item) {
            if (!document.isChecked(field, item))
                continue;
            // A ticked item yields at most one code. A code already found does not end the search,
            // so a later code with the same wording can still be taken.
            for (const CodeLine& code : codes) {
                // The wording the lookup will write for the code must be this very one.
                if (sameWording(code.wording, info.items.at(item)) && codeWording(code.code, lines) == code.wording &&
                    !found.contains(code.code)) {
                    found << code.code;
                    break;
                }
            }
        }
    }
    return found;
}

} // namespace

QList<Proposal> proposalsFromProtocol(const Document& document, const HintStore& hints, QDate today)
{
    Proposals proposals(document);
    const QString pesel = document.text(u"object527").trimmed();
    // Without a holder, neither sex nor year is proposed.
    if (const std::optional<PeselHolder> holder = holderOfPesel(pesel, today)) {
        const QString source = u"z numeru PESEL %1"_s.arg(pesel);
        const QString sex = holder->male ? u"1"_s : u"2"_s;
        proposals.propose(u"object001", sex, codeWithWording(hints, FieldName(u"object001").index(), sex, document),
                          source);
        const QString year = QString::number(holder->birth.year());
        proposals.propose(u"object002", year, year, source);
    }
    const QString occupation = document.text(u"object622").trimmed();
    proposals.propose(u"object005", occupation, occupation, u"kod zawodu z protokołu"_s);

    QStringList held;
    QList<int> freeRows;
    for (int row = 0; row < int(std::size(kCauseRows)); ++row) {
        const QString code = document.text(kCauseRows[row]).trimmed();
        // A row with "-" is free just like an empty one; any other text is held and keeps its row.
        if (code.isEmpty() || code == NoFurtherCause)
            freeRows << row;
        else
            held << code;
    }
    const int combo = kCauseRows[0].index();
    for (const QString& code : tickedCauseCodes(document, hints)) {
        // A cause already on the card is not proposed again and uses up no row.
        if (held.contains(code))
            continue;
        // Each new code takes the lowest free row. With rows 0 and 2 held, the codes go to 1, 3,
        // 4, 5 and 6, and a sixth gets -1.
        proposals.proposeCause(freeRows.isEmpty() ? -1 : freeRows.takeFirst(), code,
                               codeWithWording(hints, combo, code, document));
    }
    return proposals.take();
}

void writeProposals(Document& document, FieldRules& rules, const QList<Proposal>& proposals)
{
    for (const Proposal& proposal : proposals) {
        if (!proposal.writable)
            continue;
        document.setText(proposal.target, proposal.value);
        rules.editingDone(proposal.target);
    }
}

} // namespace terevin::aids
