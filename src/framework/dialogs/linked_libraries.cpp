/*
 * Builds a table in memory with one row for each package of a fixed list that can be loaded, and
 * shows it in a grid dialog. getLibraryInfo loads a package and collects its path, version and
 * date; MostrarInfoDependencias copies these into the rows. A blank path is the sign between the
 * two that a package is to be left out.
 */
#include "framework/dialogs/linked_libraries.h"

#include <QFileInfo>

#include "framework/dialogs/grid_dialog.h"
#include "platform/core/formats.h"
#include "platform/system/library.h"

namespace pelvar {
namespace {

constexpr const char* kPackages[] = {"LxPelvarPk.bpl",  "LxPelvarPkR.bpl", "LxGnNormaPk.bpl",
                                     "LxGnNrmsePk.bpl", "LxGnProcePk.bpl", "LxGnPse50Pk.bpl",
                                     "LxParaRepPk.bpl"};

constexpr Column kColumns[] = {
    {"LIB_NOMB", Type::Text, "Nombre", 0, 255},
    {"LIB_FILE", Type::Text, "Ruta", 0, 1024},
    {"LIB_VERS", Type::Text, "Versión", 0, 80},
    {"LIB_FECH", Type::Text, "Fecha", 0, 80},
};

struct TDependInfo {
    QString FileName;
    QString Ruta;
    QString Version;
    QString Fecha;
};

// A package that exports no version text is still listed, with its path but with version and date
// blank, as both are filled in only when that text is found.
TDependInfo getLibraryInfo(const QString& name) {
    const Library library(name);
    if (!library.isLoaded())
        return {};
    const QFileInfo file(Library::pathOf(name));
    TDependInfo info{name, file.absolutePath()};
    if (const char* versionData = library.entry<const char>(kVersionInfoSymbol)) {
        for (const QString& line : QString(versionData).split('\n'))
            if (line.section('=', 0, 0) == "FileVersion")
                info.Version = line.section('=', 1).left(80);
        info.Fecha = formats::dateTime({file.lastModified().date(), file.lastModified().time()});
    }
    return info;
}

}  // namespace

void MostrarInfoDependencias(QWidget* parent) {
    DataSet cdsMain("cdsMain");
    cdsMain.addFields(kColumns);
    cdsMain.open();
    for (const char* package : kPackages) {
        const TDependInfo info = getLibraryInfo(package);
        if (info.Ruta.isEmpty())
            continue;
        cdsMain.append();
        cdsMain["LIB_NOMB"].set(info.FileName);
        cdsMain["LIB_FILE"].set(info.Ruta);
        cdsMain["LIB_VERS"].set(info.Version);
        cdsMain["LIB_FECH"].set(info.Fecha);
        cdsMain.post();
    }
    // Appending leaves the cursor on the last row, so it goes back for the grid to open at the
    // top.
    cdsMain.first();

    GridDialog{
        "DlgDependInfo",
        "Librerías Vinculadas",
        "DbgMain",
        {{"LIB_NOMB", {}, 18}, {"LIB_FILE", {}, 36}, {"LIB_VERS", {}, 10}, {"LIB_FECH", {}, 18}}}
        .show(parent, cdsMain);
}

}  // namespace pelvar
