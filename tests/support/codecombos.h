#pragma once

// The code combos: the fields whose hint is the list of their codes and whose wording the
// code lookup copies. One row per combo, named after it, for the tests that go through them all.
#include "document/catalog/catalog.h"

#include <QTest>

namespace terevin::test {

inline void addCodeComboRows(const char* column)
{
    QTest::addColumn<int>(column);
    const Catalog& catalog = Catalog::instance();
    for (int i = 0; i < catalog.fieldCount(); ++i) {
        if (catalog.field(i).isCodeCombo())
            QTest::newRow(qPrintable(catalog.field(i).name)) << i;
    }
}

} // namespace terevin::test
