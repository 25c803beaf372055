/*
 * Turns the text typed in identifier, date and hour fields into short Polish findings, reading the
 * document without writing to it. A table ties a field to one kind of check; findingsOf() looks
 * the field up there, runs that check and appends the findings of the procedure. The checks of
 * single texts need no document, while the cross-checks read further fields from it: the injured
 * person's PESEL is compared with a sex and a year, a date of birth with a PESEL and an accident
 * date. Nothing is cached here, so a call judges the document as it stands.
 */
#include "aids/fieldchecks.h"

#include "aids/fieldrules.h"
#include "aids/procedurechecks.h"
#include "document/document.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

// The texts of the findings, short enough for a tooltip and a row of the list.
const QString kOnlyDigits = u"dozwolone są tylko cyfry"_s;
const QString kOnlyDigitsAndHyphens = u"dozwolone są tylko cyfry i łączniki"_s;
// The first placeholder takes a whole phrase from digitCount(), such as "są 3 cyfry", not a bare
// number.
const QString kWrongLength = u"nieprawidłowa długość (%1, powinno być %2)"_s;
const QString kWrongCheckDigit = u"cyfra kontrolna nie zgadza się (powinna być %1)"_s;
// Chained arg() calls fill the lowest placeholder first, so checkRegon() has to pass the position
// before the digit.
const QString kWrongCheckDigitAt = u"cyfra kontrolna na %1. pozycji nie zgadza się (powinna być %2)"_s;
const QString kNoCheckDigit = u"taki numer nie istnieje (cyfra kontrolna wychodzi 10)"_s;
const QString kNoEncodedBirth = u"zakodowana data urodzenia nie istnieje"_s;
const QString kFutureEncodedBirth = u"zakodowana data urodzenia jest w przyszłości"_s;
const QString kSexDisagrees = u"płeć nie zgadza się z polem 01"_s;
const QString kBirthYearDisagrees = u"rok urodzenia nie zgadza się z polem 02"_s;
const QString kIncompleteDate = u"niepełna data (powinno być dd.mm.rrrr)"_s;
const QString kMalformedDate = u"nieprawidłowy zapis daty (powinno być dd.mm.rrrr)"_s;
const QString kNoSuchDate = u"taka data nie istnieje"_s;
const QString kFutureDate = u"data w przyszłości"_s;
const QString kBirthAfterAccident = u"data urodzenia po dniu wypadku"_s;
const QString kBirthDisagreesWithPesel = u"data urodzenia nie zgadza się z numerem PESEL"_s;
const QString kMalformedClockTime = u"nieprawidłowy zapis godziny (powinno być gg:mm)"_s;
const QString kMalformedWholeHour = u"nieprawidłowy zapis godziny (powinna być pełna godzina 0–23)"_s;
const QString kHourOutOfRange = u"godzina poza zakresem 0–23"_s;
const QString kMinutesOutOfRange = u"minuty poza zakresem 0–59"_s;

// InjuredPesel is Pesel plus the comparison with the statistical card. A new kind needs its own
// case in typedFindingsOf(), or its fields get no findings of what was typed.
enum class Check : quint8 { Pesel, InjuredPesel, Nip, Regon, AccidentDate, BirthDate, ClockTime, WholeHour };

// A row of kChecked. The members after check are read by birthDateFindings() alone, so rows of
// other kinds leave them at none.
struct CheckedField {
    FieldName name;
    Check check;
    FieldName pesel = FieldName::none(); // a date of birth: the same form's PESEL of the injured person
    // A date of birth: the day of the accident it must not follow, the form's own or else the
    // statistical card's (the card has no date of the accident of its own).
    FieldName accident = FieldName::none();
    // Consulted when the first accident field holds no real date. The row of object223 leaves it
    // out, since its accident field is object016 already.
    FieldName otherAccident = FieldName::none();
};

// clang-format off
constexpr CheckedField kChecked[] = {
    {u"object213", Check::Nip},
    {u"object313", Check::Regon},
    {u"object205", Check::Pesel},
    {u"object222", Check::InjuredPesel},
    {u"object223", Check::BirthDate, u"object222", u"object016"},
    {u"object412", Check::Nip},
    {u"object413", Check::Regon},
    {u"object414", Check::Pesel},
    {u"object426", Check::AccidentDate},
    {u"object427", Check::ClockTime},
    {u"object520", Check::BirthDate, u"object527", u"object426", u"object016"},
    {u"object527", Check::InjuredPesel},
    {u"object528", Check::Nip},
    {u"object043", Check::Regon},
    {u"object016", Check::AccidentDate},
    {u"object017", Check::WholeHour},
};
// clang-format on

const CheckedField* checkedField(int field)
{
    // The result points into the constant table, so it stays valid for the whole run; null means
    // the field has no check of its typed text.
    for (const CheckedField& checked : kChecked) {
        if (checked.name.index() == field)
            return &checked;
    }
    return nullptr;
}

// ASCII digits only: QChar::isDigit() also accepts the decimal digits of other scripts, for which
// the subtraction in digitAt() would give wrong values.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// True for an empty text as well, so callers that must tell empty from filled test that
// themselves.
bool onlyDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// The index must be in range and the character a digit; typedDigits() has made sure of both before
// the identifiers get here.
int digitAt(QStringView digits, int i)
{
    return digits.at(i).unicode() - u'0';
}

// The weighted sum of the first digits, one weight each.
int weightedSum(QStringView digits, std::initializer_list<int> weights)
{
    // Needs at least as many digits as weights. Digits 1, 2, 3 with weights 8, 9, 2 give 8 + 18 +
    // 6 = 32.
    int sum = 0;
    int i = 0;
    for (int weight : weights)
        sum += weight * digitAt(digits, i++);
    return sum;
}

// "jest 1 cyfra", "są 3 cyfry", "jest 10 cyfr", "są 22 cyfry": Polish counts its nouns.
QString digitCount(int n)
{
    if (n == 1)
        return u"jest 1 cyfra"_s;
    const int ones = n % 10;
    // The last two digits together, because 12 to 14 take "cyfr" although they end in 2 to 4, and
    // so does 112, whose remainder is 12.
    const int tens = n % 100;
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        return u"są %1 cyfry"_s.arg(n);
    return u"jest %1 cyfr"_s.arg(n);
}

// The digits of a number as typed (blanks around it dropped, hyphens too where allowed); nothing
// when it is empty, or when it has other characters or a length none of those given, which
// adds the finding.
std::optional<QString> typedDigits(const QString& text, std::initializer_list<qsizetype> lengths, QStringView expected,
                                   QStringList* findings, bool hyphens = false)
{
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return std::nullopt;
    // Hyphens go before the character and length tests, so they do not count towards the length. A
    // text of hyphens alone becomes empty here and is reported as having 0 digits.
    if (hyphens)
        digits.remove(u'-');
    // Comes before the length test and returns, so a text with a stray letter or an inner blank
    // gets this one finding and no remark on its length.
    if (!onlyDigits(digits)) {
        *findings << (hyphens ? kOnlyDigitsAndHyphens : kOnlyDigits);
        return std::nullopt;
    }
    if (std::find(lengths.begin(), lengths.end(), digits.size()) == lengths.end()) {
        *findings << kWrongLength.arg(digitCount(int(digits.size())), expected);
        return std::nullopt;
    }
    return digits;
}

// A PESEL as typed: its findings and, when it has none, the birth date and sex it encodes.
struct PeselReading {
    // Can hold two findings: a wrong check digit does not stop the look at the encoded birth date.
    QStringList findings;
    QDate birth;
    bool male = false;
    // Both conditions matter: an empty text has no findings but no birth date either, and a wrong
    // check digit can leave a real date that must not be used for comparisons.
    bool valid() const { return birth.isValid() && findings.isEmpty(); }
};

PeselReading readPesel(const QString& text, QDate today)
{
    PeselReading reading;
    const std::optional<QString> typed = typedDigits(text, {11}, u"11", &reading.findings);
    if (!typed)
        return reading;
    const QString& digits = *typed;
    // The first digits 0001010000 give 1·9 + 1·3 = 12, remainder 2, check digit 8. The outer
    // remainder turns 10 into 0 when the sum ends in 0.
    const int check = (10 - weightedSum(digits, {1, 3, 7, 9, 1, 3, 7, 9, 1, 3}) % 10) % 10;
    if (digitAt(digits, 10) != check)
        reading.findings << kWrongCheckDigit.arg(check);

    // The month carries the century: +80 for the 1800s, +0, +20, +40, +60 for 1900–2299.
    const int month = digitAt(digits, 2) * 10 + digitAt(digits, 3);
    // Month digits 21 give century 1 and month 1, January of the 2000s. Two digits reach at most
    // 99, and 99 / 20 is 4, so the index stays inside the table.
    const int century = month / 20;
    static constexpr int kCenturies[] = {1900, 2000, 2100, 2200, 1800};
    // A month of 0 or 13 to 19, or a day the month lacks, makes an invalid QDate, which the next
    // test reports.
    const QDate birth(kCenturies[century] + digitAt(digits, 0) * 10 + digitAt(digits, 1), month % 20,
                      digitAt(digits, 4) * 10 + digitAt(digits, 5));
    if (!birth.isValid())
        reading.findings << kNoEncodedBirth;
    else if (birth > today)
        reading.findings << kFutureEncodedBirth;
    // Stored even when there are findings; callers go through valid() before relying on it or on
    // the sex.
    reading.birth = birth;
    reading.male = digitAt(digits, 9) % 2 == 1;
    return reading;
}

// A date edit's text: its findings, and the date when it holds a real one.
QDate readDate(const QString& dateText, QDate today, QStringList* findings)
{
    // An untouched mask holds just blanks and dots and counts as empty, as does a text of no
    // characters: no date, no finding.
    if (std::all_of(dateText.begin(), dateText.end(), [](QChar c) { return c == u' ' || c == u'.'; }))
        return {};
    // The shape of the date edit's mask, with blanks where nothing was typed yet.
    bool shaped = dateText.size() == 10;
    bool complete = shaped;
    // Stops at the first character that breaks the shape, and does not start unless there are ten.
    // "1 .03.2024" keeps the shape but is incomplete; "12-03-2024" is malformed.
    for (int i = 0; shaped && i < 10; ++i) {
        const QChar c = dateText.at(i);
        if (i == 2 || i == 5)
            shaped = c == u'.';
        else if (c == u' ')
            complete = false;
        else
            shaped = isDigit(c);
    }
    if (!shaped || !complete) {
        *findings << (shaped ? kIncompleteDate : kMalformedDate);
        return {};
    }
    // Ten well-placed characters can still name no day, as in "31.02.2024".
    const QDate date = dateOf(dateText);
    if (!date.isValid())
        *findings << kNoSuchDate;
    else if (date > today)
        *findings << kFutureDate;
    // A future date is returned along with its finding, so birthDateFindings() still compares it.
    return date;
}

// The injured person's PESEL against Z-KW 01 (1 man, 2 woman) and 02 (year of birth), where filled.
void compareWithStatisticalCard(const Document& document, const PeselReading& pesel, QStringList* findings)
{
    // A sex field with anything but 1 or 2, blank included, makes no finding.
    const QString sex = document.text(u"object001").trimmed();
    if ((sex == u"1" && !pesel.male) || (sex == u"2" && pesel.male))
        *findings << kSexDisagrees;
    // Compared as text, so the year has to be written with all its digits: "80" disagrees with
    // 1980.
    const QString year = document.text(u"object002").trimmed();
    if (!year.isEmpty() && year != QString::number(pesel.birth.year()))
        *findings << kBirthYearDisagrees;
}

// Without a real date of birth there is nothing to compare, so the findings of its own text are
// all that is returned.
QStringList birthDateFindings(const Document& document, const CheckedField& field, QDate today)
{
    QStringList out;
    const QDate birth = readDate(document.text(field.name), today, &out);
    if (!birth.isValid())
        return out;
    // Faults of the accident date are reported at that date's own field; here they are collected
    // and dropped.
    QStringList ignored;
    QDate accident = readDate(document.text(field.accident), today, &ignored);
    if (!accident.isValid() && !field.otherAccident.isNone())
        accident = readDate(document.text(field.otherAccident), today, &ignored);
    // A birth on the very day of the accident is accepted.
    if (accident.isValid() && birth > accident)
        out << kBirthAfterAccident;
    // A PESEL with findings of its own is left out, so one mistyped digit there does not also mark
    // the date of birth.
    const PeselReading pesel = readPesel(document.text(field.pesel), today);
    if (pesel.valid() && pesel.birth != birth)
        out << kBirthDisagreesWithPesel;
    return out;
}

} // namespace

QStringList checkPesel(const QString& text, QDate today)
{
    return readPesel(text, today).findings;
}

// Empty text gives nothing too, since it encodes no birth date.
std::optional<PeselHolder> holderOfPesel(const QString& text, QDate today)
{
    const PeselReading reading = readPesel(text, today);
    if (!reading.valid())
        return std::nullopt;
    return PeselHolder{reading.birth, reading.male};
}

QStringList checkNip(const QString& text)
{
    QStringList out;
    const std::optional<QString> digits = typedDigits(text, {10}, u"10", &out, true);
    if (!digits)
        return out;
    // First digits 100000000 give a sum of 6 and so the check digit 6; 010000100 give 5 + 5 = 10,
    // which no single digit can match.
    const int check = weightedSum(*digits, {6, 5, 7, 2, 3, 4, 5, 6, 7}) % 11;
    if (check == 10)
        return {kNoCheckDigit};
    if (digitAt(*digits, 9) != check)
        return {kWrongCheckDigit.arg(check)};
    return {};
}

QStringList checkRegon(const QString& text)
{
    QStringList out;
    const std::optional<QString> typed = typedDigits(text, {9, 14}, u"9 albo 14", &out);
    if (!typed)
        return out;
    const QString& digits = *typed;
    // A remainder of 10 gives the check digit 0.
    const int nine = weightedSum(digits, {8, 9, 2, 3, 4, 5, 6, 7}) % 11 % 10;
    if (digits.size() == 9)
        return digitAt(digits, 8) == nine ? QStringList() : QStringList{kWrongCheckDigit.arg(nine)};
    // The two check digits are judged separately, so a 14-digit number can get both findings.
    if (digitAt(digits, 8) != nine)
        out << kWrongCheckDigitAt.arg(9).arg(nine);
    // The sum takes in the ninth digit as typed, with weight 6, even when it was found wrong
    // above.
    const int fourteen = weightedSum(digits, {2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8}) % 11 % 10;
    if (digitAt(digits, 13) != fourteen)
        out << kWrongCheckDigitAt.arg(14).arg(fourteen);
    return out;
}

QStringList checkDate(const QString& dateText, QDate today)
{
    QStringList out;
    readDate(dateText, today, &out);
    return out;
}

QStringList checkClockTime(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    // Exactly five characters with the colon in the middle, so "9:05" is malformed and must be
    // "09:05".
    const bool shaped = typed.size() == 5 && typed.at(2) == u':';
    // The parts are cut out only once the length is known, which keeps first() and sliced() in
    // range. They are views into typed and must not outlive it.
    const QStringView hours = shaped ? QStringView(typed).first(2) : QStringView();
    const QStringView minutes = shaped ? QStringView(typed).sliced(3) : QStringView();
    if (!shaped || !onlyDigits(hours) || !onlyDigits(minutes))
        return {kMalformedClockTime};
    QStringList out;
    // Hours and minutes are tested independently: "24:60" gives two findings.
    if (hours.toInt() > 23)
        out << kHourOutOfRange;
    if (minutes.toInt() > 59)
        out << kMinutesOutOfRange;
    return out;
}

QStringList checkWholeHour(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    if (!onlyDigits(typed))
        return {kMalformedWholeHour};
    // toInt() returns 0 for a number too big for an int, which would pass as midnight without this
    // flag. Leading zeros are fine: "08" is 8.
    bool fits = false;
    const int hour = typed.toInt(&fits);
    if (!fits || hour > 23)
        return {kHourOutOfRange};
    return {};
}

QList<int> checkedFields(const Document& document)
{
    const QList<int> procedure = procedureCheckedFields();
    QList<int> out;
    // The order of the tabs here sets the order of the result, and so of findings().
    for (const Tab tab : {Tab::Card, Tab::Protocol, Tab::Statistical}) {
        for (int field : document.catalog().fieldsOf(tab)) {
            // One test for both sources, so a field with a typed check and a procedure check is
            // listed once.
            if (checkedField(field) || procedure.contains(field))
                out << field;
        }
    }
    return out;
}

namespace {

// The findings of what was typed in the field, with the cross-checks that belong to it.
QStringList typedFindingsOf(const Document& document, int field, QDate today)
{
    const CheckedField* checked = checkedField(field);
    if (!checked)
        return {};
    const QString text = document.text(field);
    switch (checked->check) {
    case Check::Pesel:
        return checkPesel(text, today);
    case Check::InjuredPesel: {
        const PeselReading pesel = readPesel(text, today);
        // The comparison with the card waits for a PESEL without findings, as its sex and year
        // mean nothing otherwise.
        QStringList out = pesel.findings;
        if (pesel.valid())
            compareWithStatisticalCard(document, pesel, &out);
        return out;
    }
    case Check::Nip:
        return checkNip(text);
    case Check::Regon:
        return checkRegon(text);
    case Check::AccidentDate:
        return checkDate(text, today);
    case Check::BirthDate:
        return birthDateFindings(document, *checked, today);
    case Check::ClockTime:
        return checkClockTime(text);
    case Check::WholeHour:
        return checkWholeHour(text);
    }
    // Each kind returns above; this line serves a value outside the enumeration.
    return {};
}

} // namespace

QStringList findingsOf(const Document& document, int field, QDate today)
{
    // A field missing from kChecked contributes an empty first part and can still have findings of
    // the procedure.
    return typedFindingsOf(document, field, today) + procedureFindingsOf(document, field);
}

QList<Finding> findings(const Document& document, QDate today)
{
    QList<Finding> out;
    for (int field : checkedFields(document)) {
        for (const QString& text : findingsOf(document, field, today))
            out << Finding{field, text};
    }
    return out;
}

} // namespace terevin::aids
