// The about box: versions and dates of client and server, memory and free disk space.
#pragma once

#include <QWidget>

namespace pelvar {

struct AboutInfo {
    QString applicationName;
    QString fileName;
    QString clientDate;
    QString clientVersion;
    QString serverDate;
    QString serverVersion;
};

void PGn_Acercade(QWidget* parent, const AboutInfo& info);

}  // namespace pelvar
