#include "register/registercolumns.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace terevin::RegisterColumns {

namespace {

QString joined(const QString& first, const QString& separator, const QString& second)
{
    if (first.isEmpty())
        return second;
    return second.isEmpty() ? first : first + separator + second;
}

QString placeAndDate(const DocumentValues& values)
{
    QString when = values.accidentDate;
    if (!values.accidentHour.isEmpty())
        when = joined(when, u" "_s, u"godz. "_s + values.accidentHour);
    return joined(values.accidentPlace, u", "_s, when);
}

} // namespace

QString caption(int column)
{
    switch (column) {
    case Number:
        return u"Lp."_s;
    case InjuredName:
        return u"Imię i nazwisko poszkodowanego"_s;
    case PlaceAndDate:
        return u"Miejsce i data wypadku"_s;
    case Consequences:
        return u"Informacje dotyczące skutków wypadku dla poszkodowanego"_s;
    case ProtocolDate:
        return u"Data sporządzenia protokołu powypadkowego"_s;
    case Qualification:
        return u"Stwierdzenie, czy wypadek jest wypadkiem przy pracy"_s;
    case TransferDate:
        return u"Data przekazania do Zakładu Ubezpieczeń Społecznych wniosku o świadczenia z tytułu wypadku przy "
               u"pracy"_s;
    case IncapacityDays:
        return u"Liczba dni niezdolności do pracy"_s;
    case OtherInformation:
        return u"Inne informacje, niebędące danymi osobowymi, których zamieszczenie w rejestrze jest celowe, w tym "
               u"wnioski i zalecenia profilaktyczne zespołu powypadkowego"_s;
    default:
        return {};
    }
}

QString text(const RegisterEntry& entry, int column)
{
    const DocumentValues& values = entry.values;
    switch (column) {
    case Number:
        return entry.numberText();
    case InjuredName:
        return values.injuredName;
    case PlaceAndDate:
        return placeAndDate(values);
    case Consequences:
        return joined(values.accidentKinds, u"\n"_s, values.injuries);
    case ProtocolDate:
        return values.protocolDate;
    case Qualification:
        return values.qualification;
    case TransferDate:
        return entry.own.transferDate;
    case IncapacityDays:
        return entry.own.incapacityDays.isEmpty() ? values.incapacityDays : entry.own.incapacityDays;
    case OtherInformation:
        return joined(values.conclusions, u"\n"_s, entry.own.note);
    default:
        return {};
    }
}

bool isOwn(int column)
{
    return column == TransferDate || column == IncapacityDays || column == OtherInformation;
}

QString ownValue(const OwnValues& own, int column)
{
    switch (column) {
    case TransferDate:
        return own.transferDate;
    case IncapacityDays:
        return own.incapacityDays;
    case OtherInformation:
        return own.note;
    default:
        return {};
    }
}

void setOwnValue(OwnValues& own, int column, const QString& value)
{
    switch (column) {
    case TransferDate:
        own.transferDate = value;
        break;
    case IncapacityDays:
        own.incapacityDays = value;
        break;
    case OtherInformation:
        own.note = value;
        break;
    default:
        break;
    }
}

} // namespace terevin::RegisterColumns
