#include "app/pages/fieldnames.h"

#include "document/fieldid.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace terevin {

using catalog::LabelAt;
using catalog::Row;
using catalog::RowType;

namespace {

// An item's caption longer than this is read in the description, not in every field's name.
constexpr qsizetype LongestContext = 80;
// A sentence read up to a field longer than this starts at the gap before the field.
constexpr qsizetype LongestSentence = 120;
// A caption longer than this explains the page rather than the field: it is no description.
constexpr qsizetype LongestDescription = 200;
const QString Gap = u"…"_s;

// "I" of the heading "I. DANE IDENTYFIKACYJNE PŁATNIKA SKŁADEK"; empty for a heading without
// a Roman number.
QString sectionOf(const QString& heading)
{
    const qsizetype dot = heading.indexOf(u". "_s);
    if (dot <= 0)
        return {};
    const QString number = heading.first(dot);
    for (QChar c : number) {
        if (c != u'I' && c != u'V' && c != u'X')
            return {};
    }
    return number;
}

// A fragment that can open a sentence of its own.
bool opensSentence(const QString& text)
{
    return !text.isEmpty() && text.front().isUpper();
}

// "a … b": the gap of a field between two pieces of a sentence, never two gaps in a row.
QString withGap(const QString& before, const QString& after)
{
    QString joined = before;
    if (!joined.endsWith(Gap))
        joined += joined.isEmpty() ? Gap : u' ' + Gap;
    if (!after.isEmpty())
        joined += u' ' + after;
    return joined;
}

// "a: b", or "a b" after a question or a full stop.
QString withPart(const QString& whole, const QString& part)
{
    if (whole.isEmpty() || part.isEmpty())
        return whole + part;
    return whole.endsWith(u'?') || whole.endsWith(u'.') ? whole + u' ' + part : whole + u": "_s + part;
}

// A caption as one line (spokenText).
QString oneLine(QString s)
{
    s.replace(QChar::Nbsp, u' ');
    static const QRegularExpression gap(u" {3,}"_s);
    s.replace(gap, u" … "_s);
    s = s.simplified();
    while (s.endsWith(u':') || s.endsWith(u' '))
        s.chop(1);
    return s;
}

QString text(const char16_t* t)
{
    return t ? oneLine(QString::fromUtf16(t)) : QString();
}

// The two parts of a caption that two fields share ("Miejscowość i data"), split at " oraz " or
// else at " i " outside parentheses.
std::optional<std::pair<QString, QString>> sharedParts(const QString& caption)
{
    for (const QString& joint : {u" oraz "_s, u" i "_s}) {
        int depth = 0;
        qsizetype at = -1;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const QChar c = caption.at(i);
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (depth == 0 && QStringView(caption).sliced(i).startsWith(joint)) {
                if (at >= 0)
                    return std::nullopt; // more than two parts
                at = i;
            }
        }
        if (at > 0)
            return std::pair(caption.first(at), caption.sliced(at + joint.size()));
    }
    return std::nullopt;
}

bool isChoiceGroup(const Row& row)
{
    return row.kind == FieldKind::CheckGroup || row.kind == FieldKind::RadioGroup;
}

QStringList itemsOf(const Row& row)
{
    QStringList items;
    if (!row.items)
        return items;
    for (const QString& item : QString::fromUtf16(row.items).split(u'|'))
        items << oneLine(item);
    return items;
}

// The description edit of a code field: the field one hundred higher ("object101" of "object001").
bool isPartnerOf(const Row& description, const Row& code)
{
    const std::optional<FieldId> a = parseFieldName(QStringView(description.name));
    const std::optional<FieldId> b = parseFieldName(QStringView(code.name));
    return a && b && a->isObject && b->isObject && a->number == b->number + 100;
}

// Works out the names of one tab's rows.
class Namer {
public:
    explicit Namer(std::span<const Row> rows)
        : m_rows(rows)
        , m_numbers(itemNumbers(rows))
        , m_spoken(qsizetype(rows.size()))
        , m_own(qsizetype(rows.size()))
    {}

    QList<SpokenName> names()
    {
        findColumns();
        walk();
        tellApart();
        return m_spoken;
    }

private:
    // A line of the page: its rows in order, fields and words, without the fields inside a group.
    using Line = QList<size_t>;

    void findColumns();
    void walk();
    void nameLine(const Line& line);
    QString sentenceName(const Line& line, qsizetype at);
    QString captionlessName(const Line& line, qsizetype at);
    void tellApart();
    QString prefixed(size_t r, const QString& own) const;

    std::span<const Row> m_rows;
    QStringList m_numbers;
    QList<SpokenName> m_spoken;
    QStringList m_own; // a field's name without its item number or group

    QStringList m_columns; // the captions of the columns of code and description
    // What stands above the row being named.
    QString m_heading;
    QString m_itemCaption; // a caption on lines of its own that the fields after it belong to
    QString m_lastCaption; // the caption of the last field that has one on lines of its own
    int m_linesSinceCaption = 0;
    QString m_subNumber; // "1)" of "1) imię i nazwisko"
    QString m_group;
    QString m_page;
    std::optional<size_t> m_lastGroupField;
    QHash<size_t, QString> m_prefix;  // by row: the number or the group that the name begins with
    QHash<size_t, QString> m_context; // by row: the item's caption that the description holds
};

void Namer::findColumns()
{
    // A line of words alone over the code fields: "Kod lub liczba", "Opis".
    for (size_t r = 0; r + 1 < m_rows.size(); ++r) {
        const Row& a = m_rows[r];
        const Row& b = m_rows[r + 1];
        if (a.type == RowType::Text && b.type == RowType::Text && b.joined && !a.joined) {
            m_columns = {text(a.label), text(b.label)};
            return;
        }
    }
}

void Namer::walk()
{
    Line line;
    struct Beside {
        size_t field;
        size_t group;
    };
    QList<Beside> besides;
    const auto endLine = [&] {
        if (!line.isEmpty())
            nameLine(line);
        line.clear();
    };
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        switch (row.type) {
        case RowType::Title:
        case RowType::Heading:
            endLine();
            m_heading = text(row.label);
            m_itemCaption.clear();
            m_lastCaption.clear();
            m_subNumber.clear();
            continue;
        case RowType::Group:
            endLine();
            m_group = text(row.label);
            m_page.clear();
            [[fallthrough]];
        case RowType::Page:
            endLine();
            if (row.type == RowType::Page)
                m_page = text(row.label);
            m_itemCaption.clear();
            m_lastCaption.clear();
            m_subNumber.clear();
            continue;
        case RowType::Paragraph:
            endLine();
            m_itemCaption = text(row.label);
            m_subNumber.clear();
            continue;
        case RowType::Text:
        case RowType::Button:
            if (!row.joined)
                endLine();
            line << r;
            continue;
        case RowType::Field:
            break;
        }
        if (row.besideItem >= 0) {
            // Inside the frame of the group before it: named once the group is.
            if (m_lastGroupField)
                besides.append({r, *m_lastGroupField});
            continue;
        }
        if (row.labelAt == LabelAt::Paragraph || !row.joined || line.isEmpty()) {
            endLine();
            ++m_linesSinceCaption;
        }
        if (row.number && *row.number) {
            m_itemCaption.clear();
            m_subNumber.clear();
        }
        if (row.labelAt == LabelAt::Paragraph) {
            m_lastCaption = text(row.label);
            m_linesSinceCaption = 1;
            m_itemCaption.clear();
        }
        static const QRegularExpression subNumber(u"^\\d+\\)"_s);
        if (const auto match = subNumber.match(text(row.label)); match.hasMatch())
            m_subNumber = match.captured();
        // What the name begins with: the item's number, else the circumstance group.
        const QString number = m_numbers.at(qsizetype(r));
        m_prefix.insert(r, !number.isEmpty() ? number : m_group.isEmpty() ? QString() : m_group + u':');
        if (m_itemCaption.size() <= LongestDescription)
            m_context.insert(r, m_itemCaption);
        line << r;
        if (isChoiceGroup(row))
            m_lastGroupField = r;
    }
    endLine();
    // A field beside an item of a group is named by the group and the item.
    for (const Beside& b : std::as_const(besides)) {
        const QString item = itemsOf(m_rows[b.group]).value(m_rows[b.field].besideItem);
        m_own[qsizetype(b.field)] = withPart(m_own.at(qsizetype(b.group)), item);
        m_prefix.insert(b.field, m_prefix.value(b.group));
    }
}

void Namer::nameLine(const Line& line)
{
    bool sentence = false;
    for (size_t r : line) {
        const Row& row = m_rows[r];
        sentence = sentence || row.type == RowType::Text || (row.isField() && row.labelAt == LabelAt::Before) ||
                   (row.isField() && row.after);
    }
    QList<qsizetype> fields;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (m_rows[line.at(i)].isField())
            fields << i;
    }
    for (qsizetype i : fields) {
        const size_t r = line.at(i);
        const Row& row = m_rows[r];
        const QString label = text(row.label);
        QString own;
        if (!row.visible) {
            own = captionlessName(line, i);
        } else if (row.labelAt == LabelAt::Hidden && !label.isEmpty()) {
            own = label; // the caption it shares with the field before it
        } else if (sentence && (row.labelAt == LabelAt::Before || label.isEmpty())) {
            own = sentenceName(line, i);
        } else if (label.isEmpty()) {
            own = captionlessName(line, i);
        } else {
            own = label;
            if (row.labelAt == LabelAt::Paragraph && row.cellLabel)
                own = withPart(own, text(row.cellLabel));
            if (row.labelAt == LabelAt::Above || row.labelAt == LabelAt::Below) {
                if (!m_subNumber.isEmpty() && !own.startsWith(m_subNumber))
                    own = m_subNumber + u' ' + own;
                // A short caption of the item stands in the name, a long one in the description.
                const QString context = m_context.value(r);
                if (!context.isEmpty() && context.size() <= LongestContext) {
                    own = withPart(context, own);
                    m_context.remove(r);
                }
            }
        }
        if (row.kind == FieldKind::CheckBox && row.items && row.labelAt != LabelAt::Own)
            own = withPart(own, text(row.items));
        m_own[qsizetype(r)] = own;
    }
    // A code and its description under the columns of the page.
    if (fields.size() == 2 && m_columns.size() == 2) {
        const size_t code = line.at(fields.first());
        const size_t description = line.at(fields.last());
        if (isPartnerOf(m_rows[description], m_rows[code])) {
            m_own[qsizetype(description)] = m_own.at(qsizetype(code)) + u", "_s + m_columns.last();
            m_own[qsizetype(code)] += u", "_s + m_columns.first();
        }
    }
}

// The sentence up to the field's gap: its own words before it, after the words before those when
// its own do not open a sentence, and the words right after it.
QString Namer::sentenceName(const Line& line, qsizetype at)
{
    const Row& row = m_rows[line.at(at)];
    const QString own = row.labelAt == LabelAt::Before ? text(row.label) : QString();
    // The piece of the sentence before, and the field that ends it.
    std::optional<size_t> previousField;
    QString previousWords;
    for (qsizetype i = at - 1; i >= 0 && previousWords.isEmpty() && !previousField; --i) {
        const Row& before = m_rows[line.at(i)];
        if (before.isField()) {
            previousField = line.at(i);
            if (before.after)
                previousWords = text(before.after);
        } else if (before.type == RowType::Text) {
            previousWords = text(before.label);
        }
    }
    QString next;
    if (row.after) {
        next = text(row.after);
    } else if (at + 1 < line.size()) {
        const Row& after = m_rows[line.at(at + 1)];
        if (after.type == RowType::Text)
            next = text(after.label);
        else if (own.isEmpty() && after.isField() && after.labelAt == LabelAt::Before)
            next = text(after.label);
    }
    const auto sentenceBefore = [&]() -> QString {
        if (!previousWords.isEmpty())
            return previousWords;
        if (!previousField)
            return {};
        const Row& before = m_rows[*previousField];
        const QString whole = m_own.at(qsizetype(*previousField));
        if (text(before.label).isEmpty() && !whole.endsWith(Gap))
            return {}; // a field named by the words after it
        return whole.size() + own.size() <= LongestSentence ? whole : text(before.label);
    };
    QString name;
    if (own.isEmpty()) {
        // The sentence up to the field, else the words that follow it.
        const QString before = sentenceBefore();
        if (!before.isEmpty())
            return withGap(before, {});
        return next.isEmpty() ? captionlessName(line, at) : withGap({}, next);
    }
    name = opensSentence(own) ? own : sentenceBefore().isEmpty() ? own : withGap(sentenceBefore(), own);
    if (!next.isEmpty())
        name = withGap(name, next);
    return name;
}

// A field without a caption of its own: named after the field before it in its line, the group
// whose last item it continues, the caption of its item (a further row of it), the caption or
// heading above it, or the page of its group.
QString Namer::captionlessName(const Line& line, qsizetype at)
{
    const size_t r = line.at(at);
    const Row& row = m_rows[r];
    if (!row.visible) {
        // A field the page never shows: a part of the next field that it does show.
        for (size_t next = r + 1; next < m_rows.size(); ++next) {
            if (m_rows[next].isField() && m_rows[next].visible) {
                int part = 1;
                for (size_t before = r; before > 0 && m_rows[before - 1].isField() && !m_rows[before - 1].visible;
                     --before)
                    ++part;
                return text(m_rows[next].label) + u", część %1"_s.arg(part);
            }
        }
    }
    if (at > 0 && m_rows[line.at(at - 1)].isField())
        return withGap(m_own.at(qsizetype(line.at(at - 1))), {});
    if (at == 0 && m_lastGroupField && *m_lastGroupField < r) {
        const size_t group = *m_lastGroupField;
        const QStringList items = itemsOf(m_rows[group]);
        bool continues = !items.isEmpty() && QString::fromUtf16(m_rows[group].items).trimmed().endsWith(u':');
        for (size_t between = group + 1; between < r && continues; ++between)
            continues = m_rows[between].besideItem >= 0;
        if (continues)
            return withPart(m_own.at(qsizetype(group)), items.last());
    }
    if (!m_lastCaption.isEmpty())
        return m_lastCaption + u", wiersz %1"_s.arg(m_linesSinceCaption);
    if (!m_itemCaption.isEmpty()) {
        m_context.remove(r);
        return std::exchange(m_itemCaption, {}); // the caption of this field alone
    }
    if (!m_page.isEmpty())
        return m_page;
    return m_heading;
}

QString Namer::prefixed(size_t r, const QString& own) const
{
    const QString prefix = m_prefix.value(r);
    return prefix.isEmpty() ? own : prefix + u' ' + own;
}

// Fields that would share a name are told apart by what differs: the parts of a caption they
// share, the first choice of a group, the heading above them, and at last their order.
void Namer::tellApart()
{
    const auto collisions = [this] {
        QHash<QString, QList<size_t>> byName;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            if (m_rows[r].isField())
                byName[prefixed(r, m_own.at(qsizetype(r)))] << r;
        }
        QList<QList<size_t>> same;
        for (const QList<size_t>& rows : std::as_const(byName)) {
            if (rows.size() > 1)
                same << rows;
        }
        return same;
    };
    for (const QList<size_t>& rows : collisions()) {
        for (size_t r : rows) {
            // The second of two fields sharing a caption keeps it hidden; both take a part of it.
            const Row& row = m_rows[r];
            const bool second = row.labelAt == LabelAt::Hidden;
            const size_t first = second && r > 0 ? r - 1 : r;
            const size_t pair = second ? r : r + 1;
            if (pair >= m_rows.size() || m_rows[pair].labelAt != LabelAt::Hidden || !m_rows[first].isField() ||
                text(m_rows[first].label) != text(m_rows[pair].label))
                continue;
            const QString caption = text(m_rows[first].label);
            const auto parts = sharedParts(caption);
            const QString part = parts ? (second ? parts->second : parts->first) : u"pole %1 z 2"_s.arg(second ? 2 : 1);
            m_own[qsizetype(r)] =
                parts ? withPart(m_own.at(qsizetype(r)), part) : m_own.at(qsizetype(r)) + u", "_s + part;
        }
    }
    for (const QList<size_t>& rows : collisions()) {
        for (size_t r : rows) {
            const QStringList items = itemsOf(m_rows[r]);
            if (isChoiceGroup(m_rows[r]) && !items.isEmpty())
                m_own[qsizetype(r)] = withGap(m_own.at(qsizetype(r)), items.first());
        }
    }
    for (const QList<size_t>& rows : collisions()) {
        for (size_t r : rows) {
            // A caption the line above already reads whole: what it asks of this field, in brackets at its end.
            const QString label = text(m_rows[r].label);
            const qsizetype open = label.lastIndexOf(u'(');
            if (m_rows[r].labelAt == LabelAt::Hidden && label.endsWith(u')') && open > 0)
                m_own[qsizetype(r)] = label.sliced(open + 1).chopped(1);
        }
    }
    for (const QList<size_t>& rows : collisions()) {
        for (size_t r : rows) {
            if (!m_prefix.value(r).isEmpty())
                continue; // the number tells the section
            for (size_t above = r; above > 0; --above) {
                const Row& heading = m_rows[above - 1];
                if (heading.type == RowType::Heading || heading.type == RowType::Title) {
                    m_own[qsizetype(r)] = withPart(text(heading.label), m_own.at(qsizetype(r)));
                    break;
                }
            }
        }
    }
    for (const QList<size_t>& rows : collisions()) {
        for (qsizetype i = 1; i < rows.size(); ++i)
            m_own[qsizetype(rows.at(i))] += u" (%1)"_s.arg(i + 1);
    }
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].isField())
            m_spoken[qsizetype(r)] = {prefixed(r, m_own.at(qsizetype(r))), m_context.value(r)};
    }
}

} // namespace

QString spokenText(const char16_t* t)
{
    return text(t);
}

QStringList itemNumbers(std::span<const Row> rows)
{
    QStringList numbers;
    numbers.reserve(qsizetype(rows.size()));
    QString section;
    QString number;
    for (const Row& row : rows) {
        if (row.type == RowType::Heading || row.type == RowType::Title) {
            section = sectionOf(QString::fromUtf16(row.label));
            number.clear();
        }
        // A dash in the margin is a bullet of the item above, no number of its own.
        const QString own = row.number ? QString::fromUtf16(row.number) : QString();
        if (std::any_of(own.cbegin(), own.cend(), [](QChar c) { return c.isDigit(); }))
            number = own;
        numbers << (section.isEmpty() || number.isEmpty() ? number : section + u'.' + number);
    }
    return numbers;
}

QList<SpokenName> spokenNames(std::span<const Row> rows)
{
    return Namer(rows).names();
}

} // namespace terevin
