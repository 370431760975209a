#pragma once

#include <QString>

// True when a picture name read from the ticket file is a bare file name:
// not empty, no folder separator ('/' or '\'), no drive (':'), no "..", no
// control character. Only such a name is ever turned into a path.
bool IsBarePictureName(const QString& name);

// folder + name + ".BPF" for a bare name; empty text otherwise, which the
// picture loader fails on like on any missing file, so the caller reports
// it as every failed load.
QString TicketPicturePath(const QString& folder, const QString& name);
