#pragma once

#include <QString>

namespace terevin {
class Document;
} // namespace terevin

namespace terevin::aids {

// The four import buttons: each copies a fixed list of fields from one form into another,
// always all of them and whatever the source holds, asks nothing, runs no field rule except
// the accident date's split, and returns the line it reports in the hint panel.

// Button5Click: the protocol into the accident card.
QString importCardFromProtocol(Document& document);
// Button4Click: the accident card into the protocol.
QString importProtocolFromCard(Document& document);
// Button2Click: the accident card into the statistical card.
QString importStatisticalFromCard(Document& document);
// Button3Click: the protocol into the statistical card.
QString importStatisticalFromProtocol(Document& document);

} // namespace terevin::aids
