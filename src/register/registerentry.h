#pragma once

#include <QDate>
#include <QString>

namespace terevin {

class Document;

// What the register takes from one document: the protocol's values behind its columns, as the
// document holds them (dates as typed, "" for a blank date).
struct DocumentValues {
    QString protocolNumber; // object400
    QString protocolYear;   // object401
    QString injuredName;    // object428
    QString accidentDate;   // object426
    QString accidentHour;   // object427
    QString accidentPlace;  // see placeOfAccident()
    QString accidentKinds;  // the checked kinds of object480, joined by ", "
    QString injuries;       // object460
    QString protocolDate;   // object511
    QString qualification;  // object470 and object471 as one phrase
    QString incapacityDays; // object029, else object012
    QString conclusions;    // object490
    QString employer;       // object410

    bool operator==(const DocumentValues&) const = default;
};

// What the register keeps of its own, typed into its table: no form holds these, and none of
// them is ever written into a document.
struct OwnValues {
    QString transferDate;   // column 6
    QString incapacityDays; // column 7, in place of the document's number when given
    QString note;           // column 8, after the document's conclusions

    bool operator==(const OwnValues&) const = default;
};

// One document of the register's folder.
struct RegisterEntry {
    QString path;         // relative to the register's folder, with "/"
    qint64 size = -1;     // of the file when it was read
    qint64 modified = -1; // the file's modification time, in milliseconds since the epoch
    // Not empty: the document is listed beside the register, and this says why.
    QString outsideReason;
    DocumentValues values;
    OwnValues own;
    bool duplicateNumber = false; // another document carries the same protocol number and year

    bool inRegister() const { return outsideReason.isEmpty(); }
    // The year the entry belongs to: the protocol's number is given out by the year in which the
    // protocol was drawn up, so the year of the number, else of the protocol's date, else of the
    // accident; 0 when none is known.
    int year() const;
    // The protocol's number as a number for sorting; 0 when it does not begin with one.
    int number() const;
    // "12/2026"; "12" without a year, "" without a number.
    QString numberText() const;
};

namespace RegisterMapping {

// Bumped whenever what is taken from a document changes, so that the values kept from an
// earlier reading are read again.
constexpr int Version = 1;

DocumentValues valuesOf(const Document& document);

// A date as a date edit holds it, "05.03.2024"; an invalid date for any other text.
QDate dateOf(QStringView text);

// Why a document that was read is not in the register; "" when it is. A document belongs to it
// when its protocol names the injured person or carries a number.
QString outsideReason(const DocumentValues& values);

// Column 2's place, as the document says where the accident happened. The worksheet of the
// circumstances holds it: the location the user described on its first page ("Lokalizacja
// zdarzenia", object901), else the firm or the site with its address on the completion page
// (object906, o076, object907), worded as the composer words it. Without either, the wording
// of the Z-KW's item 18 (object118), then of item 20 (object120).
QString placeOfAccident(const Document& document);

} // namespace RegisterMapping

} // namespace terevin
