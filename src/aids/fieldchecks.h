#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace terevin {
class Document;
} // namespace terevin

namespace terevin::aids {

// Soft checks of what was typed in the identifiers, dates and hours of the three forms.
// A finding only tells: it never blocks typing, saving or exporting and never changes a value.
// An empty field has no finding; a field typed only in part is judged as it stands. "today" is
// a parameter so that a date in the future is decided the same way in every test.

// One finding: the field it belongs to and what is wrong with it, in Polish.
struct Finding {
    int field = -1; // index of the field in the Document
    QString text;
    bool operator==(const Finding&) const = default;
};

// The checks of one text as typed, in the order they are made; empty when it is fine or empty.
// PESEL: 11 digits, the check digit, a birth date that exists and is not after today.
QStringList checkPesel(const QString& text, QDate today);
// What a PESEL without findings says of its holder; nothing for a PESEL with a finding.
struct PeselHolder {
    QDate birth;
    bool male = false;
};
std::optional<PeselHolder> holderOfPesel(const QString& text, QDate today);
// NIP: 10 digits, hyphens anywhere, the check digit.
QStringList checkNip(const QString& text);
// REGON: 9 or 14 digits, the check digit of the first nine and, for 14, the last one.
QStringList checkRegon(const QString& text);
// A date edit's "dd.mm.yyyy": complete, a real calendar date, not after today.
QStringList checkDate(const QString& dateText, QDate today);
// An hour written "gg:mm", two digits each (hours 0–23, minutes 0–59): the import into Z-KW 17
// takes the first two characters as the whole hour.
QStringList checkClockTime(const QString& text);
// A whole hour 0–23.
QStringList checkWholeHour(const QString& text);

// The fields that can carry a finding, in on-screen order of the card, the protocol and the
// statistical card. A finding of one of them may depend on another field (the injured person's
// PESEL on the date of birth and on Z-KW 01 and 02, a term on the dates it is counted from), so
// the window refreshes all of them when the user leaves any field and after opening a document;
// that is about forty cheap checks.
QList<int> checkedFields(const Document& document);

// The findings of one field (none for a field without checks): those of what was typed, with
// the cross-checks that belong to it (the injured person's PESEL carries the sex and year of
// birth of Z-KW 01 and 02, the date of birth its agreement with that PESEL and with the day of
// the accident), then those of the procedure (procedurechecks.h).
QStringList findingsOf(const Document& document, int field, QDate today);

// Every finding of the three forms, fields in on-screen order, each field's findings in order.
QList<Finding> findings(const Document& document, QDate today);

} // namespace terevin::aids
