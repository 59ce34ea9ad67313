// Reads a file that must be a regular file, without ever blocking: FIFOs,
// devices, sockets and folders are refused, also behind a symbolic link.
#pragma once

#include <QByteArray>

#include <optional>

namespace morvane {

// The whole file, or nullopt when it cannot be opened, is no regular file,
// cannot be read or holds more than maxBytes.
// nativePath is the file system's bytes for the name, whatever their encoding.
std::optional<QByteArray> ReadRegularFile(const QByteArray &nativePath, qint64 maxBytes);

} // namespace morvane
