#include "aids/procedurechecks.h"

#include "aids/fieldrules.h"
#include "document/document.h"

#include <algorithm>
#include <span>

using namespace Qt::StringLiterals;

namespace terevin::aids {

namespace {

// A date of the procedure and how a finding names it.
struct ProcedureDate {
    FieldName name;
    const char16_t* caption;
};

// clang-format off
// The protocol's dates in the order the procedure takes them: the accident, its report, the
// team's work from its first to its last day, drawing up, acquainting the injured person with
// the protocol, approval and delivery.
constexpr ProcedureDate kProtocolDates[] = {
    {u"object426", u"data wypadku"},
    {u"object431", u"data zgłoszenia wypadku"},
    {u"object424", u"pierwszy dzień ustaleń zespołu"},
    {u"object425", u"ostatni dzień ustaleń zespołu"},
    {u"object511", u"data sporządzenia protokołu"},
    {u"object713", u"data zapoznania z protokołem"},
    {u"object514", u"data zatwierdzenia protokołu"},
    {u"object715", u"data doręczenia lub przesłania protokołu"},
};
// The card's: the report, drawing up, receipt.
constexpr ProcedureDate kCardDates[] = {
    {u"object231", u"data zgłoszenia wypadku"},
    {u"object242", u"data sporządzenia karty wypadku"},
    {u"object244", u"data odebrania karty wypadku"},
};

// A term in calendar days from one date to another. Past it, the reasons must be given in the
// field for them (§ 9 ust. 2 of the regulation of 2009 for the protocol; the card's item IV.3);
// a term without such a field has its finding on the later date.
struct Term {
    FieldName from;
    FieldName done;
    FieldName reasons;
    int days;
    const char16_t* finding; // %1: the days it took
};
constexpr Term kTerms[] = {
    {u"object431", u"object511", u"object512", 14,
     u"protokół sporządzono %1 dni po zgłoszeniu (termin 14 dni): podaj przeszkody lub trudności"},
    {u"object511", u"object514", FieldName::none(), 5, u"zatwierdzono %1 dni po sporządzeniu (termin 5 dni)"},
    {u"object231", u"object242", u"object243", 14,
     u"kartę wypadku sporządzono %1 dni po zgłoszeniu (termin 14 dni): podaj przeszkody lub trudności"},
};

// "Nie jest" needs its justification and the evidence (§ 12 ust. 1 of the regulation of 2009;
// the card's item III.4 asks for both).
struct Justification {
    FieldName choice;
    const char16_t* notAccident;
    FieldName memo;
};
constexpr Justification kJustifications[] = {
    {u"object470", u"NIE JEST", u"object472"},
    {u"object234", u"nie jest", u"object330"},
};
// clang-format on

const FieldName kInsurancePoint = u"object225";
const FieldName kStatisticalAccidentDate = u"object016";
const FieldName kProtocolAccidentDate = u"object426";

const QString kNoJustification = u"uzasadnij i wskaż dowody"_s;
const QString kEarlierThan = u"data wcześniejsza niż %1 (%2)"_s;
const QString kOtherAccidentDate = u"data wypadku inna niż w protokole (%1)"_s;
const QString kRepealedPoint = u"punkt uchylony — sprawdź tytuł ubezpieczenia"_s;

QString shown(QDate date)
{
    return date.toString(u"dd.MM.yyyy"_s);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// A date that comes before one of the dates the procedure sets earlier: the latest of those it
// comes before, so that each date has one finding of its order at most.
void orderFindings(const Document& document, std::span<const ProcedureDate> dates, int field, QStringList* out)
{
    const auto at =
        std::find_if(dates.begin(), dates.end(), [&](const ProcedureDate& d) { return d.name.index() == field; });
    if (at == dates.end())
        return;
    const QDate date = dateOf(document.text(field));
    if (!date.isValid())
        return;
    const ProcedureDate* latest = nullptr;
    QDate latestDate;
    for (auto earlier = dates.begin(); earlier != at; ++earlier) {
        const QDate d = dateOf(document.text(earlier->name));
        if (d.isValid() && d > date && (!latest || d > latestDate)) {
            latest = &*earlier;
            latestDate = d;
        }
    }
    if (latest)
        *out << kEarlierThan.arg(QString::fromUtf16(latest->caption), shown(latestDate));
}

void termFindings(const Document& document, int field, QStringList* out)
{
    for (const Term& term : kTerms) {
        const FieldName on = term.reasons.isNone() ? term.done : term.reasons;
        if (on.index() != field)
            continue;
        const QDate from = dateOf(document.text(term.from));
        const QDate done = dateOf(document.text(term.done));
        if (!from.isValid() || !done.isValid())
            continue;
        const qint64 took = from.daysTo(done);
        if (took > term.days && (term.reasons.isNone() || isBlank(document.text(term.reasons))))
            *out << QString::fromUtf16(term.finding).arg(took);
    }
}

} // namespace

QList<int> procedureCheckedFields()
{
    QList<int> fields;
    for (const ProcedureDate& date : kProtocolDates)
        fields << date.name.index();
    for (const ProcedureDate& date : kCardDates)
        fields << date.name.index();
    for (const Term& term : kTerms)
        fields << (term.reasons.isNone() ? term.done : term.reasons).index();
    for (const Justification& justification : kJustifications)
        fields << justification.memo.index();
    fields << kInsurancePoint.index() << kStatisticalAccidentDate.index();
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

QStringList procedureFindingsOf(const Document& document, int field)
{
    QStringList out;
    termFindings(document, field, &out);
    for (const Justification& justification : kJustifications) {
        if (justification.memo.index() == field &&
            document.text(justification.choice) == QStringView(justification.notAccident) &&
            isBlank(document.text(field)))
            out << kNoJustification;
    }
    orderFindings(document, kProtocolDates, field, &out);
    orderFindings(document, kCardDates, field, &out);
    if (field == kStatisticalAccidentDate.index()) {
        const QDate statistical = dateOf(document.text(field));
        const QDate protocol = dateOf(document.text(kProtocolAccidentDate));
        if (statistical.isValid() && protocol.isValid() && statistical != protocol)
            out << kOtherAccidentDate.arg(shown(protocol));
    }
    if (field == kInsurancePoint.index() && repealedInsurancePoints().contains(document.text(field).trimmed()))
        out << kRepealedPoint;
    return out;
}

const QStringList& repealedInsurancePoints()
{
    static const QStringList points{u"3a"_s, u"14"_s};
    return points;
}

QString procedureDateCaption(int field)
{
    for (std::span<const ProcedureDate> dates :
         {std::span<const ProcedureDate>(kProtocolDates), std::span<const ProcedureDate>(kCardDates)}) {
        for (const ProcedureDate& date : dates) {
            if (date.name.index() == field)
                return QString::fromUtf16(date.caption);
        }
    }
    return {};
}

} // namespace terevin::aids
