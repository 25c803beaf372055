// Any bytes filled as a template from a document with awkward values.
#include "export/templatefiller.h"

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first call and kept for the whole run, so all inputs meet the same field
    // values.
    static terevin::Document* document = [] {
        auto* d = new terevin::Document;
        // The value contains its own placeholder, so scanning inserted text again would never end.
        d->setText(u"object211", u"<b>\"$0211&\"</b> Łódź"_s);
        d->setText(u"object232", u"linia 1\n$\nlinia 3"_s);
        d->setText(u"object234", u"nie jest"_s);
        d->setText(u"object815", u"RR 1"_s);
        d->setChecked(u"object480", 2, true);
        return d;
    }();
    terevin::TemplateFiller filler(*document);
    QByteArray output;
    // The result is ignored because a refused template is a valid outcome here.
    filler.fill(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &output);
    return 0;
}
