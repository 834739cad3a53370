// Turns captions of a form into links that open another program of the suite, or one of its web
// pages, on the current record.
#pragma once

#include <QLabel>
#include <QPointer>

#include "data/session.h"

namespace pelvar {

// A linked label's buddy is a bound widget: it names the data set, and its field is the key unless
// CrearLlavesInformacion gives others.
class TVxInfoAyuda {
public:
    struct LibraryTarget {
        QString path;
        QString parameters;
    };

    explicit TVxInfoAyuda(const Session& session) : session_(session) {}
    ~TVxInfoAyuda() { LimpiarVinculos(); }

    // Replaces every link by those of each label to the path of the same index. A label with an
    // empty path stays a plain one, and lists of different lengths link nothing.
    void AsignarEventosMouseDown(const QList<QLabel*>& labels, const QStringList& paths);
    // Adds links that call the entry "F" + name of a library of the suite, with the parameters and
    // the quoted condition as one wide text, and the handle.
    void AsignarEventosMouseDownDLL(const QList<QLabel*>& labels, int pHandleTareas,
                                    const QList<LibraryTarget>& targets);
    // The other program's columns, and the fields whose values they must equal, separated by ";".
    void CrearLlavesInformacion(const QString& pStringCampos, const QString& pStringLlaves,
                                const QLabel* PLblInfo);
    void LimpiarVinculos();

private:
    struct TInfoAyudaControls : QObject {
        QPointer<QLabel> ObjetoLabel;
        QString Path;
        QString Parametros;
        int HandleTareas = 0;
    };

    struct Key {
        QString column;
        QString field;
    };

    void GenerarInfoLabels(QLabel* label, const LibraryTarget& target, int handle);
    void EjecutarVinculo(const TInfoAyudaControls& link) const;
    static QString ArmarCondicion(const std::vector<Key>& keys, const DataSet& rows);

    const Session& session_;
    std::vector<std::unique_ptr<TInfoAyudaControls>> FListaObjetosControls;
    QHash<const QLabel*, std::vector<Key>> ListaObjetosLLaves;
};

}  // namespace pelvar
