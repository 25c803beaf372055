#pragma once

#include "document/document.h"

#include <QIODevice>
#include <QString>

namespace terevin {

// The document file (.qbt): UTF-8 text of CR LF lines, one record per field in sweep order,
// the field's declared name and then the value lines of its kind.
namespace DocumentFile {

struct Result {
    enum class Status { Ok, CannotOpen, CannotWrite, BadChoice, BadMemoCount };
    Status status = Status::Ok;
    int line = 0;        // the line of the file at which reading stopped
    QString systemError; // the system's reason when a file could not be opened or written
    bool ok() const { return status == Status::Ok; }
};

// Writes every field's record. Fails only when the device does.
Result write(const Document& document, QIODevice& device);
// Reads records into the document, driven by the names it finds: a line that names no field
// is skipped, the later of two records wins, a record cut short reads empty lines. Stops at
// a radio-group line that is neither empty nor an index of the group, and at a memo count
// that is not a number; what was read until then stays in the document.
Result read(QIODevice& device, Document& document);

// Replaces the file at path atomically: a failed save leaves the previous file as it was.
Result save(const QString& path, const Document& document);
Result load(const QString& path, Document& document);

} // namespace DocumentFile
} // namespace terevin
