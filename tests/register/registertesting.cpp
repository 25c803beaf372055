/*
 * Helpers that put documents on disk for the register tests and look up what the register made of
 * them.
 */
#include "registertesting.h"

#include "document/document.h"
#include "document/documentfile.h"
#include "register/registercolumns.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace terevin::test {

void writeDocument(const QString& path, const FieldValues& values)
{
    Document document;
    document.clear();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int field = document.indexOf(it.key());
        QVERIFY2(field >= 0, qPrintable(it.key()));
        // The kind of the field decides how its text is read. For a check group "0,3" checks items
        // 0 and 3, and an empty text checks none; a check box is checked by "t" alone.
        switch (document.info(field).kind()) {
        case FieldKind::RadioGroup:
            document.setSelectedIndex(field, it.value().toInt());
            break;
        case FieldKind::CheckGroup:
            for (const QString& item : it.value().split(u',', Qt::SkipEmptyParts))
                document.setChecked(field, item.toInt(), true);
            break;
        case FieldKind::CheckBox:
            document.setChecked(field, it.value() == u"t");
            break;
        default:
            document.setText(field, it.value());
            break;
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed check returns from this function, not from the test that called it.
    QVERIFY(DocumentFile::save(path, document).ok());
}

const RegisterEntry* findEntry(const RegisterContents& contents, const QString& path)
{
    // The register's entries are searched before the outside ones. The result points into
    // contents, so it must not outlive them.
    for (const auto* list : {&contents.entries, &contents.outside}) {
        for (const RegisterEntry& entry : *list) {
            if (entry.path == path)
                return &entry;
        }
    }
    return nullptr;
}

QStringList columnTexts(const RegisterEntry& entry)
{
    QStringList texts;
    for (int column = 0; column < RegisterColumns::Count; ++column)
        texts << RegisterColumns::text(entry, column);
    return texts;
}

} // namespace terevin::test
