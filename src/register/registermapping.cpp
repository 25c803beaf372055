#include "document/document.h"
#include "register/registerentry.h"
#include "text/integers.h"

#include <QDate>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace terevin {

namespace {

// A one-line value as the register shows it: a blank date is no date.
QString single(const Document& document, FieldName field)
{
    const QString text = document.text(field).trimmed();
    return text == Document::BlankDate.trimmed() ? QString() : text;
}

// A memo's text without blank lines at either end.
QString memo(const Document& document, FieldName field)
{
    QStringList lines = document.lines(field.index());
    while (!lines.isEmpty() && lines.constFirst().trimmed().isEmpty())
        lines.removeFirst();
    while (!lines.isEmpty() && lines.constLast().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString checkedItems(const Document& document, FieldName field)
{
    QStringList items;
    for (int i = 0; i < document.itemCount(field.index()); ++i) {
        if (document.isChecked(field, i))
            items << document.info(field.index()).items.at(i).trimmed();
    }
    return items.join(u", "_s);
}

// "Stwierdza się, że wypadek JEST wypadkiem przy pracy" as the register states it: "jest
// wypadkiem przy pracy", "nie jest wypadkiem przy pracy", "jest traktowany na równi z wypadkiem
// przy pracy". A text typed into the combos instead of a choice is taken as it is.
QString qualificationOf(const Document& document)
{
    QString verb = single(document, u"object470");
    if (verb == u"JEST" || verb == u"NIE JEST")
        verb = verb.toLower();
    const QString kind = single(document, u"object471");
    return kind.isEmpty() || verb.isEmpty() ? verb + kind : verb + u' ' + kind;
}

int yearOfDate(const QString& date)
{
    const QDate parsed = RegisterMapping::dateOf(date);
    return parsed.isValid() ? parsed.year() : 0;
}

} // namespace

int RegisterEntry::year() const
{
    if (const auto number = leadingInteger(values.protocolYear, Blanks::Whitespace);
        number && number->value >= 1000 && number->value <= 9999)
        return number->value;
    if (const int year = yearOfDate(values.protocolDate))
        return year;
    return yearOfDate(values.accidentDate);
}

int RegisterEntry::number() const
{
    const auto number = leadingInteger(values.protocolNumber, Blanks::Whitespace);
    return number && number->value > 0 ? number->value : 0;
}

QString RegisterEntry::numberText() const
{
    if (values.protocolNumber.isEmpty())
        return {};
    return values.protocolYear.isEmpty() ? values.protocolNumber : values.protocolNumber + u'/' + values.protocolYear;
}

namespace RegisterMapping {

QDate dateOf(QStringView text)
{
    // As a date edit writes it; QDate::fromString would take a hundred times as long, and the
    // register sorts thousands of dates.
    text = text.trimmed();
    if (text.size() != 10 || text[2] != u'.' || text[5] != u'.')
        return {};
    int parts[3] = {};
    const qsizetype starts[3] = {0, 3, 6};
    const qsizetype lengths[3] = {2, 2, 4};
    for (int part = 0; part < 3; ++part) {
        for (qsizetype i = starts[part]; i < starts[part] + lengths[part]; ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return {};
            parts[part] = parts[part] * 10 + (text[i].unicode() - u'0');
        }
    }
    return QDate(parts[2], parts[1], parts[0]);
}

QString placeOfAccident(const Document& document)
{
    const QString described = document.lines(FieldName(u"object901").index()).join(u' ').simplified();
    if (!described.isEmpty())
        return described;

    const QString firm = single(document, u"o076");
    const QString address = single(document, u"object907");
    if (!firm.isEmpty() || !address.isEmpty()) {
        // The completion page's sentence: " na terenie firmy <o076>" or " na budowie", then
        // " zlokalizowanej <object907>".
        const QStringList kinds = document.info(FieldName(u"object906").index()).items;
        const int chosen = document.selectedIndex(u"object906");
        QString place = chosen == 0 ? kinds.at(0).trimmed() + u' ' + firm : kinds.at(1).trimmed();
        if (!address.isEmpty())
            place += u" zlokalizowanej "_s + address;
        return place.simplified();
    }

    const QString statistical = single(document, u"object118");
    return statistical.isEmpty() ? single(document, u"object120") : statistical;
}

DocumentValues valuesOf(const Document& document)
{
    DocumentValues values;
    values.protocolNumber = single(document, u"object400");
    values.protocolYear = single(document, u"object401");
    values.injuredName = single(document, u"object428");
    values.accidentDate = single(document, u"object426");
    values.accidentHour = single(document, u"object427");
    values.accidentPlace = placeOfAccident(document);
    values.accidentKinds = checkedItems(document, u"object480");
    values.injuries = memo(document, u"object460");
    values.protocolDate = single(document, u"object511");
    values.qualification = qualificationOf(document);
    values.incapacityDays = single(document, u"object029");
    if (values.incapacityDays.isEmpty())
        values.incapacityDays = single(document, u"object012");
    values.conclusions = memo(document, u"object490");
    values.employer = single(document, u"object410");
    return values;
}

QString outsideReason(const DocumentValues& values)
{
    if (!values.injuredName.isEmpty() || !values.protocolNumber.isEmpty())
        return {};
    return u"protokół wypadku nie podaje numeru ani imienia i nazwiska poszkodowanego"_s;
}

} // namespace RegisterMapping

} // namespace terevin
