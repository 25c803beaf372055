#pragma once

#include <QString>
#include <QStringList>

namespace terevin {
class Document;
}

namespace terevin::aids {

struct ComposedCauses {
    QString text;         // CR LF between lines
    QStringList warnings; // in order T, O, L: the categories with no cause checked
};

// The causes text of the worksheet for the destination memo. "Brak przyczyn" gives the short
// text and no warnings; otherwise every category without a checked cause is warned about,
// and the text is written all the same.
ComposedCauses composeCauses(const Document& document);

} // namespace terevin::aids
