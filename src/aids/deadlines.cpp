/*
 * Works out the legal time limits of an accident case from dates typed into the document, and
 * words them for display. Two constant tables describe the terms, one for a case with a protocol
 * and one for a case with an accident card. deadlines() picks a table, adds each term to its
 * starting date and compares the end with the date of completion or, without one, with today.
 * deadlineRow() then turns one result into a line of text. Nothing is kept between calls, so both
 * must be given the same day.
 */
#include "aids/deadlines.h"

#include "aids/fieldrules.h"
#include "aids/procedurechecks.h"
#include "aids/workingdays.h"
#include "document/document.h"

#include <span>

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

// WorkingDays goes through addWorkingDays; the other units are plain QDate calendar arithmetic.
enum class Unit : quint8 { Days, WorkingDays, Months, Years };

// A term as the law sets it: counted from one date of the document, done on another.
struct Term {
    const char16_t* duty;
    // Without a valid date here the term has no end, and the row asks for this field instead.
    FieldName from;
    Unit unit;
    int amount;
    FieldName done; // none: a period to keep, never "done"
    // Null exactly where done is none, since no date of completion can then be shown.
    const char16_t* doneVerb;
    const char16_t* basis;
};

// clang-format off
constexpr char16_t kProtocolBasis[] =
    u"§ 9 ust. 1 rozporządzenia Rady Ministrów z dnia 1 lipca 2009 r. w sprawie ustalania okoliczności i przyczyn "
    u"wypadków przy pracy (Dz. U. Nr 105, poz. 870): protokół powypadkowy zespół sporządza „nie później niż w "
    u"terminie 14 dni od dnia uzyskania zawiadomienia o wypadku”; § 9 ust. 2: ustalenie w terminie późniejszym "
    u"„wymaga podania przyczyn tego opóźnienia w treści protokołu powypadkowego”.";
constexpr char16_t kApprovalBasis[] =
    u"§ 13 ust. 1 rozporządzenia Rady Ministrów z dnia 1 lipca 2009 r. w sprawie ustalania okoliczności i przyczyn "
    u"wypadków przy pracy (Dz. U. Nr 105, poz. 870): „Protokół powypadkowy zatwierdza pracodawca nie później niż w "
    u"terminie 5 dni od dnia jego sporządzenia.”";
constexpr char16_t kFirstPartBasis[] =
    u"§ 5 ust. 1 rozporządzenia Ministra Rodziny i Polityki Społecznej z dnia 9 grudnia 2022 r. (Dz. U. z 2022 r. "
    u"poz. 2750), dla wypadków zgłoszonych od 1 stycznia 2023 r.: część I pracodawca „sporządza i przekazuje w "
    u"terminie 14 dni roboczych od dnia, w którym został zatwierdzony protokół powypadkowy lub w którym sporządzono "
    u"[kartę wypadku]”. Dni robocze liczone są od poniedziałku do piątku, bez dni wolnych od pracy (ustawa z dnia "
    u"18 stycznia 1951 r. o dniach wolnych od pracy).";
constexpr char16_t kSecondPartBasis[] =
    u"§ 5 rozporządzenia Ministra Rodziny i Polityki Społecznej z dnia 9 grudnia 2022 r. (Dz. U. z 2022 r. "
    u"poz. 2750): część II uzupełniającą „nie później niż z upływem 6 miesięcy od dnia zatwierdzenia protokołu "
    u"powypadkowego lub od dnia sporządzenia karty wypadku”.";
constexpr char16_t kKeepingBasis[] =
    u"Art. 234 § 3¹ Kodeksu pracy: „Pracodawca jest obowiązany przechowywać protokół ustalenia okoliczności i "
    u"przyczyn wypadku przy pracy wraz z pozostałą dokumentacją powypadkową przez 10 lat.” Przepis nie wskazuje, od "
    u"kiedy liczyć ten okres; tu liczony jest od dnia zatwierdzenia protokołu.";
constexpr char16_t kCardBasis[] =
    u"§ 4 ust. 1 rozporządzenia Ministra Rodziny i Polityki Społecznej z dnia 23 stycznia 2022 r. w sprawie trybu "
    u"uznawania zdarzenia powstałego w okresie ubezpieczenia wypadkowego za wypadek przy pracy, kwalifikacji prawnej "
    u"zdarzenia, wzoru karty wypadku i terminu jej sporządzenia (Dz. U. z 2022 r. poz. 223): kartę wypadku "
    u"sporządza się „nie później niż w terminie 14 dni od dnia uzyskania zawiadomienia o wypadku”.";

// Named once because both tables list these duties, counted from different fields.
constexpr char16_t kFirstPart[] = u"Statystyczna karta wypadku, część I";
constexpr char16_t kSecondPart[] = u"Statystyczna karta wypadku, część II";

// Rows come out in this order, and they form a chain: object511 completes the first term and
// starts the second, object514 completes the second and starts the other three. Changing one date
// therefore moves the terms after it.
constexpr Term kProtocolTerms[] = {
    {u"Sporządzenie protokołu powypadkowego", u"object431", Unit::Days, 14, u"object511", u"sporządzono", kProtocolBasis},
    {u"Zatwierdzenie protokołu", u"object511", Unit::Days, 5, u"object514", u"zatwierdzono", kApprovalBasis},
    {kFirstPart, u"object514", Unit::WorkingDays, 14, u"object063", u"wypełniono", kFirstPartBasis},
    {kSecondPart, u"object514", Unit::Months, 6, u"object073", u"wypełniono", kSecondPartBasis},
    {u"Przechowywanie protokołu z dokumentacją powypadkową", u"object514", Unit::Years, 10, FieldName::none(), nullptr,
     kKeepingBasis},
};
// A card instead of a protocol: the Z-KW is counted from the day the card was drawn up.
constexpr Term kCardTerms[] = {
    {u"Sporządzenie karty wypadku", u"object231", Unit::Days, 14, u"object242", u"sporządzono", kCardBasis},
    {kFirstPart, u"object242", Unit::WorkingDays, 14, u"object063", u"wypełniono", kFirstPartBasis},
    {kSecondPart, u"object242", Unit::Months, 6, u"object073", u"wypełniono", kSecondPartBasis},
};
// clang-format on

QDate dateIn(const Document& document, FieldName field)
{
    // A field of none is never looked up in the document; it gives the same invalid date as a
    // field without a readable one.
    return field.isNone() ? QDate() : dateOf(document.text(field));
}

// The starting day itself is not counted: 14 days from 1 March end on 15 March. Months and years
// that lack the day fall back to the last one of the month, so 6 months from 31 August end on 28
// or 29 February.
QDate termEnd(QDate from, Unit unit, int amount)
{
    switch (unit) {
    case Unit::Days:
        return from.addDays(amount);
    case Unit::WorkingDays:
        return addWorkingDays(from, amount);
    case Unit::Months:
        return from.addMonths(amount);
    case Unit::Years:
        return from.addYears(amount);
    }
    return {};
}

QString shown(QDate date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

// "dziś", "za 1 dzień", "za 12 dni".
QString daysLeft(qint64 days)
{
    // The count must not be negative. deadlineRow keeps to that by calling this only for a term
    // still to come.
    if (days == 0)
        return u"dziś"_s;
    if (days == 1)
        return u"za 1 dzień"_s;
    return u"za %1 dni"_s.arg(days);
}

} // namespace

QList<Deadline> deadlines(const Document& document, QDate today)
{
    // Text that does not parse as a date counts as not filled. An empty document therefore gets
    // the protocol's table, and its first row asks for object431.
    const auto filled = [&](const char16_t* name) { return dateOf(document.text(document.indexOf(name))).isValid(); };
    // A card rather than a protocol: the card has its dates and the protocol none of its own.
    const bool card = (filled(u"object231") || filled(u"object242")) && !filled(u"object431") &&
                      !filled(u"object511") && !filled(u"object514");
    QList<Deadline> out;
    // The tables differ in length, so both arms are made spans to give the conditional one type
    // that keeps the row count.
    for (const Term& term : card ? std::span<const Term>(kCardTerms) : std::span<const Term>(kProtocolTerms)) {
        Deadline deadline;
        deadline.duty = QString::fromUtf16(term.duty);
        deadline.doneField = term.done.index();
        deadline.basis = QString::fromUtf16(term.basis);
        if (term.doneVerb)
            deadline.doneVerb = QString::fromUtf16(term.doneVerb);
        const QDate from = dateIn(document, term.from);
        if (!from.isValid()) {
            // The row is kept in the list, with no due date and its state left at the default,
            // even if the date of completion is filled.
            deadline.missingField = term.from.index();
            out << deadline;
            continue;
        }
        deadline.due = termEnd(from, term.unit, term.amount);
        deadline.done = dateIn(document, term.done);
        // A date of completion settles the state whatever today is: with a term ending on 15
        // March, done on the 15th is Kept, on the 16th Missed. Without one the last day still
        // counts as to come. The period of keeping has no such date, so it turns to Missed once it
        // has run out.
        if (deadline.done.isValid())
            deadline.state = deadline.done <= deadline.due ? Deadline::State::Kept : Deadline::State::Missed;
        else
            deadline.state = today <= deadline.due ? Deadline::State::ToCome : Deadline::State::Missed;
        out << deadline;
    }
    return out;
}

QString deadlineRow(const Deadline& deadline, QDate today)
{
    const QString head = deadline.duty + u": "_s;
    switch (deadline.state) {
    case Deadline::State::Unknown:
        return head + u"wypełnij pole „%1”"_s.arg(procedureDateCaption(deadline.missingField));
    case Deadline::State::ToCome:
        return head + u"do %1 (%2)"_s.arg(shown(deadline.due), daysLeft(today.daysTo(deadline.due)));
    case Deadline::State::Missed:
        // Missed covers two cases: done too late, where the row names the day it was done, and not
        // done with the term already past.
        if (deadline.done.isValid())
            return head + u"minął %1 (%2 %3)"_s.arg(shown(deadline.due), deadline.doneVerb, shown(deadline.done));
        return head + u"minął %1"_s.arg(shown(deadline.due));
    case Deadline::State::Kept:
        return head +
               u"dotrzymany (%1 %2, termin do %3)"_s.arg(deadline.doneVerb, shown(deadline.done), shown(deadline.due));
    }
    return head;
}

} // namespace terevin::aids
