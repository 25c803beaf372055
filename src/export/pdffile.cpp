/*
 * Reads PDF files that have classic cross-reference tables, and extends them by appending.
 * File::parse() checks the end of the file, then follows the chain of tables from the newest to
 * the oldest to fill one map of object offsets; object(), resolved() and pages() look objects up
 * through that map and parse them on demand with Reader. Value keeps tokens as written, so what
 * was read can be serialized again unchanged. Update collects objects over a File and writes them
 * after its bytes with a table and trailer of their own that point back to the old table. Reading
 * failures come back as nullopt or Null, mostly with a reason.
 */
#include "export/pdffile.h"

#include <QSet>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace terevin::pdf {

namespace {

// Deeper nesting than this is no page a browser printed, but a file made to exhaust the stack.
constexpr int MaxDepth = 64;
// How far from the end "startxref" may stand.
constexpr qsizetype TailBytes = 1024;

bool isWhitespace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}

// Tokens end where regular characters end, so "/Type/Page" splits at the second slash and "12]" at
// the bracket, with no space needed between them.
bool isRegular(char c)
{
    return !isWhitespace(c) && !isDelimiter(c);
}

// Signs are refused as well as empty text, so a number that passes cannot become a negative
// offset, count or generation. Callers limit the length themselves before converting.
bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// Reads the object syntax from a position in the bytes; every read stops at their end.
class Reader {
public:
    Reader(QByteArrayView bytes, qsizetype position)
        : m_bytes(bytes)
        , m_pos(position)
    {}

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }

    void skipSpace()
    {
        while (!atEnd()) {
            const char c = m_bytes[m_pos];
            if (isWhitespace(c)) {
                ++m_pos;
            } else if (c == '%') {
                // A comment runs to the end of its line; the line break is left for the next turn
                // of the outer loop, which skips it as white space.
                while (!atEnd() && m_bytes[m_pos] != '\n' && m_bytes[m_pos] != '\r')
                    ++m_pos;
            } else {
                return;
            }
        }
    }

    // A run of regular characters: a number or a keyword.
    QByteArray word()
    {
        // At a delimiter or at the end of the bytes the result is empty and nothing but white
        // space is consumed. Callers count on that: an empty word fails isDigits() and every
        // keyword comparison, so a loop over words stops when the input runs out.
        skipSpace();
        const qsizetype start = m_pos;
        while (!atEnd() && isRegular(m_bytes[m_pos]))
            ++m_pos;
        return m_bytes.sliced(start, m_pos - start).toByteArray();
    }

    // Compares a whole word, so "streams" does not match "stream". On a mismatch the position goes
    // back to before the white space, and the caller can try something else from there.
    bool keyword(QByteArrayView expected)
    {
        const qsizetype start = m_pos;
        if (word() == expected)
            return true;
        m_pos = start;
        return false;
    }

    // Reads one value and leaves the position just after it. The first character chooses the kind;
    // arrays and dictionaries call back here with depth + 1, which is what MaxDepth limits. After
    // nullopt the position means nothing, and callers give up the whole parse.
    std::optional<Value> value(int depth = 0)
    {
        skipSpace();
        if (atEnd() || depth > MaxDepth)
            return std::nullopt;
        const char c = m_bytes[m_pos];
        if (c == '/') {
            ++m_pos;
            const qsizetype start = m_pos;
            while (!atEnd() && isRegular(m_bytes[m_pos]))
                ++m_pos;
            return Value::name(m_bytes.sliced(start, m_pos - start).toByteArray());
        }
        if (c == '(')
            return literalString();
        if (c == '<' && peek(1) == '<')
            return dictionary(depth);
        if (c == '<')
            return hexString();
        if (c == '[')
            return array(depth);
        const QByteArray text = word();
        if (text.isEmpty())
            return std::nullopt; // a delimiter where no value can begin
        if (text == "null")
            return Value();
        if (isDigits(text)) {
            // "12 0 R" is a reference; anything else leaves the number alone.
            const qsizetype after = m_pos;
            // A number is known to be a reference only two words later. In "[12 0 R]" the words
            // "0" and "R" follow, giving reference 12 0; in "[12 0 5]" the "R" is missing, so the
            // position returns to just after "12" and "0" is read as the next item. The limits of
            // 9 and 5 digits keep both numbers within int.
            const QByteArray generation = word();
            if (isDigits(generation) && keyword("R") && text.size() <= 9 && generation.size() <= 5)
                return Value::reference(text.toInt(), generation.toInt());
            m_pos = after;
        }
        return Value::atom(text);
    }

private:
    // Past the end this gives a NUL, which equals none of the characters it is compared with, so
    // callers need no bounds check.
    char peek(qsizetype ahead) const { return m_pos + ahead < m_bytes.size() ? m_bytes[m_pos + ahead] : '\0'; }

    // Starts on the opening parenthesis, which itself raises depth to 1. For "(a(b)c)" depth goes
    // 1, 2, 1, 0 and the loop stops at the last character; an escaped parenthesis is stepped over
    // and does not count. If the bytes run out first, depth is still above zero and the string is
    // refused.
    std::optional<Value> literalString()
    {
        const qsizetype start = m_pos;
        int depth = 0;
        while (!atEnd()) {
            const char c = m_bytes[m_pos++];
            if (c == '\\')
                ++m_pos; // the escaped character, whatever it is
            else if (c == '(')
                ++depth;
            else if (c == ')' && --depth == 0)
                break;
        }
        if (depth != 0 || m_pos > m_bytes.size())
            return std::nullopt;
        Value v;
        v.kind = Value::Kind::String;
        v.text = m_bytes.sliced(start, m_pos - start).toByteArray();
        return v;
    }

    std::optional<Value> hexString()
    {
        const qsizetype end = m_bytes.indexOf('>', m_pos);
        if (end < 0)
            return std::nullopt;
        Value v;
        v.kind = Value::Kind::String;
        // Both angle brackets are kept in the text, because serialized() writes a string's text as
        // it stands.
        v.text = m_bytes.sliced(m_pos, end + 1 - m_pos).toByteArray();
        m_pos = end + 1;
        return v;
    }

    std::optional<Value> array(int depth)
    {
        ++m_pos;
        Value v = Value::array();
        for (;;) {
            skipSpace();
            if (atEnd())
                return std::nullopt;
            // Looked for before each item, so "[]" gives an empty array. One unreadable item makes
            // the whole array unreadable.
            if (m_bytes[m_pos] == ']') {
                ++m_pos;
                return v;
            }
            std::optional<Value> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            v.items.append(std::move(*item));
        }
    }

    std::optional<Value> dictionary(int depth)
    {
        m_pos += 2;
        Value v = Value::dictionary();
        for (;;) {
            skipSpace();
            if (atEnd())
                return std::nullopt;
            if (m_bytes[m_pos] == '>' && peek(1) == '>') {
                m_pos += 2;
                return v;
            }
            const std::optional<Value> key = value(depth + 1);
            if (!key || key->kind != Value::Kind::Name)
                return std::nullopt;
            std::optional<Value> entry = value(depth + 1);
            if (!entry)
                return std::nullopt;
            // Appended without looking for an equal key, so a repeated key stays in the list;
            // find() then returns the first of them.
            v.entries.append({key->text, std::move(*entry)});
        }
    }

    // A view, not a copy: the bytes must outlive the Reader. The values it returns own their text.
    QByteArrayView m_bytes;
    qsizetype m_pos;
};

QByteArray hexOfUtf16(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    // Goes by UTF-16 units, high byte first, so a character outside the basic plane comes out as
    // its surrogate pair. "Aż" becomes FEFF0041017C.
    for (QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes.toHex().toUpper();
}

} // namespace

Value Value::atom(const QByteArray& text)
{
    Value v;
    v.kind = Kind::Atom;
    v.text = text;
    return v;
}

Value Value::integer(qint64 number)
{
    return atom(QByteArray::number(number));
}

Value Value::name(const QByteArray& name)
{
    Value v;
    v.kind = Kind::Name;
    v.text = name;
    return v;
}

Value Value::reference(int number, int generation)
{
    Value v;
    v.kind = Kind::Reference;
    v.number = number;
    v.generation = generation;
    return v;
}

Value Value::array(const QList<Value>& items)
{
    Value v;
    v.kind = Kind::Array;
    v.items = items;
    return v;
}

Value Value::dictionary()
{
    Value v;
    v.kind = Kind::Dictionary;
    return v;
}

Value Value::textString(const QString& text)
{
    Value v;
    v.kind = Kind::String;
    v.text = '<' + hexOfUtf16(text) + '>';
    return v;
}

std::optional<qint64> Value::toInteger() const
{
    // Eighteen characters always fit in 64 bits, since the largest qint64 has nineteen digits.
    // Atoms such as "true" or "1.5" fail the conversion and give nullopt too.
    if (kind != Kind::Atom || text.size() > 18)
        return std::nullopt;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The pointer leads into entries, so it holds only until the dictionary is changed or destroyed.
const Value* Value::find(QByteArrayView key) const
{
    for (const auto& [name, value] : entries) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

void Value::set(const QByteArray& key, const Value& value)
{
    // An existing key keeps its place in the order; only a new one goes to the end.
    for (auto& [name, old] : entries) {
        if (name == key) {
            old = value;
            return;
        }
    }
    entries.append({key, value});
}

void Value::remove(QByteArrayView key)
{
    entries.removeIf([&](const std::pair<QByteArray, Value>& entry) { return entry.first == key; });
}

QByteArray Value::serialized() const
{
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Atom:
    case Kind::String:
        return text;
    case Kind::Name:
        // Escapes in a name were never decoded when it was read, so it can be written back without
        // encoding.
        return '/' + text;
    case Kind::Reference:
        return QByteArray::number(number) + ' ' + QByteArray::number(generation) + " R";
    case Kind::Array: {
        QByteArray out = "[";
        for (qsizetype i = 0; i < items.size(); ++i)
            out += (i ? " " : "") + items.at(i).serialized();
        return out + ']';
    }
    case Kind::Dictionary: {
        QByteArray out = "<<";
        for (const auto& [name, value] : entries)
            out += '/' + name + ' ' + value.serialized() + '\n';
        return out + ">>";
    }
    }
    return {};
}

std::optional<File> File::parse(const QByteArray& bytes, QString* reason)
{
    File file;
    file.m_bytes = bytes;
    if (!bytes.startsWith("%PDF-")) {
        *reason = u"to nie jest plik PDF"_s;
        return std::nullopt;
    }
    const qsizetype tailStart = std::max<qsizetype>(0, bytes.size() - TailBytes);
    // The last occurrences count, because each incremental update appends its own "startxref" and
    // "%%EOF". Both must lie in the last 1024 bytes, in this order, with only white space after
    // them; for a file of 5000 bytes that means from offset 3976 on. A marker that is not found
    // gives -1 and fails the same comparison.
    const qsizetype eof = bytes.lastIndexOf("%%EOF");
    const qsizetype startxref = bytes.lastIndexOf("startxref");
    if (eof < tailStart || startxref < tailStart || startxref > eof ||
        !QByteArrayView(bytes).sliced(eof + 5).trimmed().isEmpty()) {
        *reason = u"plik PDF nie ma zakończenia (jest niepełny)"_s;
        return std::nullopt;
    }
    Reader tail(bytes, startxref + 9);
    const QByteArray offset = tail.word();
    if (!isDigits(offset) || offset.size() > 15) {
        *reason = u"plik PDF nie wskazuje tablicy odsyłaczy"_s;
        return std::nullopt;
    }
    file.m_startXref = offset.toLongLong();
    if (!file.readCrossReferences(file.m_startXref, reason))
        return std::nullopt;
    return file;
}

// Follows the tables from the newest one back through /Prev and fills m_entries and m_trailer. An
// offset met twice is an error, so a /Prev chain that closes on itself ends. Each offset must lead
// to the word "xref": a file whose references are kept in a stream has an object there and is
// refused.
bool File::readCrossReferences(qint64 first, QString* reason)
{
    QSet<qint64> visited;
    for (qint64 offset = first; offset >= 0;) {
        if (offset >= m_bytes.size() || visited.contains(offset)) {
            *reason = u"tablica odsyłaczy pliku PDF jest uszkodzona"_s;
            return false;
        }
        visited.insert(offset);
        Reader reader(m_bytes, offset);
        if (!reader.keyword("xref")) {
            *reason = u"plik PDF nie ma tablicy odsyłaczy, którą można odczytać"_s;
            return false;
        }
        for (;;) {
            const QByteArray start = reader.word();
            if (start == "trailer")
                break;
            const QByteArray count = reader.word();
            // Nine digits each keep firstNumber + i within int: at most 999999999 + 999999998 =
            // 1999999997. A count larger than the table really is fails at the first word that
            // does not fit an entry.
            if (!isDigits(start) || !isDigits(count) || start.size() > 9 || count.size() > 9) {
                *reason = u"tablica odsyłaczy pliku PDF jest uszkodzona"_s;
                return false;
            }
            const int firstNumber = start.toInt();
            const int entries = count.toInt();
            for (int i = 0; i < entries; ++i) {
                const QByteArray where = reader.word();
                const QByteArray generation = reader.word();
                const QByteArray type = reader.word();
                if (!isDigits(where) || !isDigits(generation) || where.size() > 15 || generation.size() > 5 ||
                    (type != "n" && type != "f")) {
                    *reason = u"tablica odsyłaczy pliku PDF jest uszkodzona"_s;
                    return false;
                }
                // A newer section, read first, wins over the older ones.
                if (type == "n" && !m_entries.contains(firstNumber + i))
                    m_entries.insert(firstNumber + i, {where.toLongLong(), generation.toInt()});
            }
        }
        const std::optional<Value> trailer = reader.value();
        if (!trailer || !trailer->isDictionary()) {
            *reason = u"plik PDF nie ma czytelnego zakończenia (trailer)"_s;
            return false;
        }
        // The newest trailer is read first and is the one kept; older ones only supply their
        // /Prev.
        if (m_trailer.kind == Value::Kind::Null)
            m_trailer = *trailer;
        const Value* previous = trailer->find("Prev");
        offset = previous ? previous->toInteger().value_or(-1) : -1;
        // A missing /Prev ends the chain normally, while one that is there but is no whole number,
        // or is negative, is damage. Both give -1, so the pointer tells them apart.
        if (previous && offset < 0) {
            *reason = u"tablica odsyłaczy pliku PDF jest uszkodzona"_s;
            return false;
        }
    }
    if (!m_trailer.find("Root")) {
        *reason = u"plik PDF nie wskazuje swojego katalogu (Root)"_s;
        return false;
    }
    return true;
}

// A missing or unreadable /Size gives 0, and the upper limit of 16777216 leaves room in int for
// the numbers Update hands out from here on.
int File::size() const
{
    const Value* size = m_trailer.find("Size");
    return size ? int(std::clamp<qint64>(size->toInteger().value_or(0), 0, 1 << 24)) : 0;
}

int File::generationOf(int number) const
{
    // A number without an entry gets a default Entry, so its generation is 0. Update::bytes()
    // relies on this for objects it adds.
    return m_entries.value(number).generation;
}

// Finds the object by its table entry, then checks that its own header carries the same number, so
// a table shifted by a few bytes is noticed. Unlike in pages(), reason may be null here.
std::optional<Object> File::object(int number, QString* reason) const
{
    const auto fail = [&](const QString& why) -> std::optional<Object> {
        if (reason)
            *reason = u"obiekt %1 pliku PDF: %2"_s.arg(number).arg(why);
        return std::nullopt;
    };
    const auto entry = m_entries.constFind(number);
    if (entry == m_entries.cend())
        return fail(u"nie ma go w tablicy odsyłaczy"_s);
    if (entry->offset >= m_bytes.size())
        return fail(u"leży poza plikiem"_s);
    Reader reader(m_bytes, entry->offset);
    if (reader.word() != QByteArray::number(number) || !isDigits(reader.word()) || !reader.keyword("obj"))
        return fail(u"nie zaczyna się tam, gdzie wskazuje tablica"_s);
    std::optional<Value> value = reader.value();
    if (!value)
        return fail(u"ma błędną składnię"_s);
    Object object;
    object.value = std::move(*value);
    if (!reader.keyword("stream"))
        return object;
    qsizetype start = reader.position();
    // Only one line end, CR LF or a single CR or LF, is passed over. Skipping all white space
    // would eat stream data that happens to begin with such bytes.
    if (start < m_bytes.size() && m_bytes[start] == '\r')
        ++start;
    if (start < m_bytes.size() && m_bytes[start] == '\n')
        ++start;
    const Value* length = object.value.find("Length");
    // A length given as a reference is read from its own object, which holds a plain number.
    const std::optional<qint64> bytes =
        !length ? std::nullopt
                : (length->kind == Value::Kind::Reference && length->number != number ? resolved(*length) : *length)
                      .toInteger();
    // Compared with what is left after start rather than by adding, so a huge length cannot
    // overflow. A missing length, or one that refers to this very object, arrives here as nullopt.
    if (!bytes || *bytes < 0 || *bytes > m_bytes.size() - start)
        return fail(u"strumień ma błędną długość"_s);
    Reader after(m_bytes, start + *bytes);
    // The length is believed only if "endstream" follows the data, with white space allowed
    // between them.
    if (!after.keyword("endstream"))
        return fail(u"strumień ma błędną długość"_s);
    object.isStream = true;
    object.stream = m_bytes.sliced(start, *bytes);
    return object;
}

Value File::resolved(const Value& value) const
{
    Value current = value;
    // A chain of references is followed a few steps, never around a loop.
    for (int step = 0; current.kind == Value::Kind::Reference; ++step) {
        if (step > 8)
            return {};
        const std::optional<Object> found = object(current.number);
        if (!found)
            return {};
        current = found->value;
    }
    return current;
}

std::optional<QList<Page>> File::pages(QString* reason) const
{
    reason->clear();
    // parse() has already refused a file without /Root, so find() does not return null here.
    const Value catalog = resolved(*m_trailer.find("Root"));
    const Value* root = catalog.find("Pages");
    if (!catalog.isDictionary() || !root || root->kind != Value::Kind::Reference) {
        *reason = u"plik PDF nie ma drzewa stron"_s;
        return std::nullopt;
    }
    QList<Page> pages;
    QSet<int> visited;
    // Walks the tree in order, handing down what a node gives its pages.
    const std::function<bool(int, Value, Value, int)> walk = [&](int number, Value resources, Value mediaBox,
                                                                 int depth) {
        // A node met a second time fails the whole walk, whether the tree loops or two parents
        // share a page.
        if (depth > MaxDepth || visited.contains(number))
            return false;
        visited.insert(number);
        const std::optional<Object> node = object(number, reason);
        if (!node || !node->value.isDictionary())
            return false;
        // Kept as written, possibly as a reference, while the media box below is resolved at once.
        if (const Value* own = node->value.find("Resources"))
            resources = *own;
        if (const Value* own = node->value.find("MediaBox"))
            mediaBox = resolved(*own);
        const Value* type = node->value.find("Type");
        if (type && type->isName("Page")) {
            pages.append({number, node->value, resources, mediaBox});
            return true;
        }
        // Whatever is not marked as a page must be an inner node with an array of kids.
        const Value kids = node->value.find("Kids") ? resolved(*node->value.find("Kids")) : Value();
        if (kids.kind != Value::Kind::Array)
            return false;
        for (const Value& kid : kids.items) {
            if (kid.kind != Value::Kind::Reference || !walk(kid.number, resources, mediaBox, depth + 1))
                return false;
        }
        return true;
    };
    if (!walk(root->number, Value(), Value(), 0)) {
        // object() may have given a more exact reason during the walk; the general one is used
        // only if the reason cleared at the start is still empty.
        if (reason->isEmpty())
            *reason = u"drzewo stron pliku PDF jest uszkodzone"_s;
        return std::nullopt;
    }
    if (pages.isEmpty()) {
        *reason = u"plik PDF nie ma żadnej strony"_s;
        return std::nullopt;
    }
    return pages;
}

// Numbers for new objects start at the base's /Size, so with a /Size of 20 the first two are 20
// and 21. The File is held by reference and must outlive the Update.
Update::Update(const File& base)
    : m_base(base)
    , m_next(base.size())
    , m_trailer(base.trailer())
{
    // These locate the base's own older tables. bytes() sets a new /Prev that leads to the base's
    // newest table, and the rest of the trailer, /Root included, carries over.
    m_trailer.remove("Prev");
    m_trailer.remove("XRefStm");
}

int Update::add(const Object& object)
{
    const int number = m_next++;
    m_objects.insert(number, object);
    return number;
}

// Takes the number of an object in the base or of one added here; a second call for the same
// number replaces the first.
void Update::replace(int number, const Object& object)
{
    m_objects.insert(number, object);
}

void Update::setTrailer(const QByteArray& key, const Value& value)
{
    m_trailer.set(key, value);
}

QByteArray Update::bytes() const
{
    QByteArray out = m_base.bytes();
    if (!out.endsWith('\n') && !out.endsWith('\r'))
        out += '\n';
    QMap<int, qint64> offsets;
    for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
        offsets.insert(it.key(), out.size());
        Value value = it->value;
        // Set from the real stream size, so callers need not keep /Length right, and a length that
        // was a reference becomes a plain number. The line break written before "endstream" is not
        // counted.
        if (it->isStream)
            value.set("Length", Value::integer(it->stream.size()));
        out += QByteArray::number(it.key()) + ' ' + QByteArray::number(m_base.generationOf(it.key())) + " obj\n" +
               value.serialized() + '\n';
        if (it->isStream)
            out += "stream\n" + it->stream + "\nendstream\n";
        out += "endobj\n";
    }
    const qint64 xref = out.size();
    out += "xref\n";
    // One subsection for each run of consecutive numbers.
    for (auto it = offsets.cbegin(); it != offsets.cend();) {
        // Finds the end of the run: for objects 3, 4 and 9 the first pass writes the header "3 2"
        // with two entries and the second "9 1" with one. This needs the ascending order that QMap
        // gives.
        auto end = it;
        int count = 0;
        while (end != offsets.cend() && end.key() == it.key() + count) {
            ++end;
            ++count;
        }
        out += QByteArray::number(it.key()) + ' ' + QByteArray::number(count) + '\n';
        // Each entry has to be exactly 20 bytes: ten digits, a space, five digits and " n " with
        // the line feed. Readers may compute an entry's place from that width.
        for (; it != end; ++it)
            out += QByteArray::number(it.value()).rightJustified(10, '0') + ' ' +
                   QByteArray::number(m_base.generationOf(it.key())).rightJustified(5, '0') + " n \n";
    }
    Value trailer = m_trailer;
    trailer.set("Size", Value::integer(std::max(m_next, m_base.size())));
    trailer.set("Prev", Value::integer(m_base.crossReferenceOffset()));
    out += "trailer\n" + trailer.serialized() + "\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

bool isComplete(const QByteArray& bytes, QString* reason)
{
    const std::optional<File> file = File::parse(bytes, reason);
    // pages() runs only if parse() succeeded, so the reason comes from the first check that
    // failed. Page contents are not read, only the page objects and the tree above them.
    return file && file->pages(reason).has_value();
}

} // namespace terevin::pdf
