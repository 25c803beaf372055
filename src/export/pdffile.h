#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <utility>

namespace terevin::pdf {

// One value of a PDF file's object syntax. Numbers, strings and names are kept as they are
// written, so that what is copied from one file to another is copied byte for byte.
struct Value {
    enum class Kind { Null, Atom, Name, String, Array, Dictionary, Reference };
    Kind kind = Kind::Null;
    QByteArray text;    // Atom: a number, true or false; Name: without its "/"; String: with its delimiters
    QList<Value> items; // Array
    QList<std::pair<QByteArray, Value>> entries; // Dictionary, in the order of the file
    int number = 0;                              // Reference
    int generation = 0;

    static Value atom(const QByteArray& text);
    static Value integer(qint64 number);
    static Value name(const QByteArray& name);
    static Value reference(int number, int generation = 0);
    static Value array(const QList<Value>& items = {});
    static Value dictionary();
    // A text string as PDF readers show it: UTF-16 with its byte order mark.
    static Value textString(const QString& text);

    bool isDictionary() const { return kind == Kind::Dictionary; }
    bool isName(QByteArrayView name) const { return kind == Kind::Name && text == name; }
    // The whole number of an atom; nullopt for any other value.
    std::optional<qint64> toInteger() const;
    const Value* find(QByteArrayView key) const;
    void set(const QByteArray& key, const Value& value);
    void remove(QByteArrayView key);
    QByteArray serialized() const;
};

// An indirect object: its value and, for a stream, the stream's bytes as they are in the file.
struct Object {
    Value value;
    bool isStream = false;
    QByteArray stream;
};

// A page of a file, with what it inherits from the page tree.
struct Page {
    int number = 0; // the page object's number
    Value dictionary;
    Value resources; // its own or inherited; a reference or a dictionary
    Value mediaBox;
};

// A PDF file with classic cross-reference tables, as the browser engine and Qt write them: its
// objects found through the table and its pages in order. Reading never trusts the file: an
// offset, a length or a loop that does not hold is a reason, never a crash.
class File {
public:
    static std::optional<File> parse(const QByteArray& bytes, QString* reason);

    const QByteArray& bytes() const { return m_bytes; }
    const Value& trailer() const { return m_trailer; }
    qint64 crossReferenceOffset() const { return m_startXref; }
    int size() const; // the trailer's /Size: one more than the highest object number
    int generationOf(int number) const;

    std::optional<Object> object(int number, QString* reason = nullptr) const;
    // The value a reference names, else the value itself; Null when it cannot be read.
    Value resolved(const Value& value) const;
    // Every page, in order; nullopt with the reason when the page tree does not hold.
    std::optional<QList<Page>> pages(QString* reason) const;

private:
    struct Entry {
        qint64 offset = 0;
        int generation = 0;
    };
    bool readCrossReferences(qint64 offset, QString* reason);

    QByteArray m_bytes;
    Value m_trailer;
    qint64 m_startXref = 0;
    QHash<int, Entry> m_entries;
};

// New objects and new versions of objects appended to a file: an incremental update, which
// leaves every byte of the file as it was and adds a cross-reference section for what changed.
class Update {
public:
    explicit Update(const File& base);

    int add(const Object& object); // the new object's number
    void replace(int number, const Object& object);
    // Sets an entry of the trailer, for instance /Info.
    void setTrailer(const QByteArray& key, const Value& value);
    QByteArray bytes() const;

private:
    const File& m_base;
    int m_next;
    QMap<int, Object> m_objects;
    Value m_trailer;
};

// Whether bytes are a whole PDF: its trailer and "%%EOF" at the end, its cross references and
// every page readable. A file cut short, or one that only begins as a PDF does, is not.
bool isComplete(const QByteArray& bytes, QString* reason);

} // namespace terevin::pdf
