#pragma once

#include "toolkit/PictureName.h"

#include <QString>

// folder + name + ".BPF" for a bare name (IsBarePictureName); empty text
// otherwise, which the picture loader fails on like on any missing file, so
// the caller reports it as every failed load.
QString TicketPicturePath(const QString& folder, const QString& name);
